// New, Edit and Notes: the contact editor opened on the contact or prepared
// for a new one.

#include "forms/Fmmain/Fmmain.h"

#include "controls/Picklist/Picklist.h"
#include "forms/Fminput/Fminput.h"
#include "platform/ansi/AnsiQt.h"
#include "platform/clock/Clock.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/intl/DateFormat.h"
#include "platform/rtl/SysUtils.h"

// The personal page for the white pages, the business page for the yellow.
void TfrmMain::openOnListingPage(TfrmInput& editor) {
    if (!settings.radYellow) {
        session_.EditorStartPage = 0;
        editor.selectPage(QStringLiteral("&Personal"));
    } else {
        editor.selectPage(QStringLiteral("&Business"));
        session_.EditorStartPage = 1;
    }
}

void TfrmMain::btnNewClick() {
    session_.NewContact = true;
    const std::unique_ptr<TfrmInput> editor = std::make_unique<TfrmInput>(*this);
    openOnListingPage(*editor);
    const int country = rtl::tryStrToInt(ansi::fromQString(settings.Country)).value_or(-1);
    editor->prepareNewContact(settings.radYellow, country,
                              QString::fromStdString(intl::formatShortDate(orvclock::now())));
    dialogs::dialogs().showModal(*editor);
}

void TfrmMain::btnEditClick() {
    if (lstContacts->itemIndex() < 0)
        return;
    session_.NewContact = false;
    const std::unique_ptr<TfrmInput> editor = std::make_unique<TfrmInput>(*this);
    openOnListingPage(*editor);
    dialogs::dialogs().showModal(*editor);
}

void TfrmMain::btnNotesClick() {
    session_.EditorStartPage = 2;
    session_.NewContact = false;
    const std::unique_ptr<TfrmInput> editor = std::make_unique<TfrmInput>(*this);
    editor->selectPage(QStringLiteral("&Notes"));
    dialogs::dialogs().showModal(*editor);
}
