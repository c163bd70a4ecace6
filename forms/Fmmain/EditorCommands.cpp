// New, Edit and Notes: the contact editor opened on the contact or prepared
// for a new one.

#include "forms/Fmmain/Fmmain.h"

#include "controls/Picklist/Picklist.h"
#include "forms/Fminput/Fminput.h"
#include "platform/clock/Clock.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/intl/DateFormat.h"

// The personal page for the white pages, the business page for the yellow.
void TfrmMain::openOnListingPage(TfrmInput& editor) {
    editor.selectPage(controller_.listing() == Listing::YellowPages ? QStringLiteral("&Business")
                                                                    : QStringLiteral("&Personal"));
}

void TfrmMain::btnNewClick() {
    controller_.prepareNew();
    const std::unique_ptr<TfrmInput> editor = std::make_unique<TfrmInput>(*this);
    openOnListingPage(*editor);
    editor->prepareNewContact(controller_.listing() == Listing::YellowPages,
                              controller_.newContactCountry(),
                              QString::fromStdString(intl::formatShortDate(orvclock::now())));
    dialogs::dialogs().showModal(*editor);
}

void TfrmMain::btnEditClick() {
    if (lstContacts->itemIndex() < 0)
        return;
    controller_.prepareEdit();
    const std::unique_ptr<TfrmInput> editor = std::make_unique<TfrmInput>(*this);
    openOnListingPage(*editor);
    dialogs::dialogs().showModal(*editor);
}

void TfrmMain::btnNotesClick() {
    controller_.prepareNotes();
    const std::unique_ptr<TfrmInput> editor = std::make_unique<TfrmInput>(*this);
    editor->selectPage(QStringLiteral("&Notes"));
    dialogs::dialogs().showModal(*editor);
}
