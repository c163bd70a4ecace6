// New, Edit and Notes: the contact editor opened on the contact or prepared
// for a new one.

#include "forms/Fmmain/Fmmain.h"

#include "controls/Picklist/Picklist.h"
#include "forms/Fminput/EditorEdits.h"
#include "forms/Fminput/Fminput.h"
#include "platform/ansi/AnsiQt.h"
#include "platform/clock/Clock.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/intl/DateFormat.h"
#include "platform/rtl/SysUtils.h"
#include "platform/widgets/DateEdit.h"
#include "platform/widgets/MaskEdit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>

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
    for (QWidget* c : editor->components()) {
        if (auto* check = qobject_cast<QCheckBox*>(c)) {
            check->setChecked(false);
        } else if (auto* combo = qobject_cast<QComboBox*>(c)) {
            // An index outside the list leaves no item chosen.
            combo->setCurrentIndex(country >= 0 && country < combo->count() ? country : -1);
        } else if (auto* edit = qobject_cast<QLineEdit*>(c); edit && !qobject_cast<TMaskEdit*>(c)) {
            edit->clear();
        }
    }
    editor->chkWhitePages->setChecked(!settings.radYellow);
    editor->chkYellowPages->setChecked(settings.radYellow);
    editor->mmoNotes->clear();
    const QString today = QString::fromStdString(intl::formatShortDate(orvclock::now()));
    editor->edtBirthday->setText(today);
    editor->edtLastContactDate->setText(today);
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
