// Selecting a contact and the commands on it and on the listing.

#include "forms/Fmmain/Fmmain.h"

#include "controls/Picklist/Picklist.h"
#include "forms/chrome/Chrome.h"
#include "platform/ansi/AnsiQt.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/widgets/SpeedBar.h"
#include "store/ListLine.h"

using chrome::setHint;

void TfrmMain::lstContactsClick() {
    const int index = lstContacts->itemIndex();
    if (index < 0)
        return;
    const int recordNo = store::recordNoFromLine(lstContacts->item(index));
    session_.CurrentRecordNo = static_cast<int16_t>(recordNo);
    // Read into a buffer first: a failed read must leave the current contact
    // (and the commands acting on it) as they were.
    ContactRecord r = session_.CurrentContact;
    session_.ContactFile.readContact(session_.CurrentRecordNo, r);
    session_.CurrentContact = r;

    for (TSpeedItem* item : {btnEdit, btnDelete, btnChange})
        item->setEnabled(true);
    for (QAction* a : {mniEdit, mniDelete, mniChange})
        a->setEnabled(true);
    lblHomePhone->setText(ansi::toQString(r.HomePhone.str()));
    lblBusPhone->setText(ansi::toQString(r.BusPhone.str()));
    lblBusPhoneExt->setText(ansi::toQString(r.BusPhoneExt.str()));
    const bool hasNotes = !r.NotesFile.empty();
    btnNotes->setEnabled(hasNotes);
    mniNotes->setEnabled(hasNotes);
    // The dial commands would follow store::phoneDialable(HomePhone / BusPhone);
    // dialing is not part of this program yet, so they stay disabled.
}

void TfrmMain::btnDeleteClick() {
    const dialogs::Result answer = dialogs::dialogs().messageDlg(
        dialogs::programMessage(QStringLiteral("Do you wish to delete this contact?")),
        dialogs::MsgType::Warning, dialogs::mbYes | dialogs::mbNo, true);
    if (answer != dialogs::Result::Yes)
        return;
    // The record goes back with only its Caption emptied; the buffer changes
    // only once it is written.
    ContactRecord r = session_.CurrentContact;
    session_.ContactFile.deleteContact(session_.CurrentRecordNo, r);
    session_.CurrentContact = r;
    BuildContactList();
}

void TfrmMain::btnPagesClick() {
    const bool toYellow = !settings.radYellow;
    if (toYellow) {
        btnChange->setHint(QStringLiteral("Move contact to white pages"));
        btnChange->setCaption(QStringLiteral("Move to White"));
        mniChange->setText(QStringLiteral("Move to White"));
        setHint(mniChange, QStringLiteral("Move contact to white pages"));
        btnPages->setCaption(QStringLiteral("White Pages"));
        btnPages->setPicture(btnWhitePagesPicture);
        btnPages->setHint(QStringLiteral("Go to white pages"));
        mniPages->setText(QStringLiteral("White Pages"));
        setHint(mniPages, QStringLiteral("Go to white pages"));
        lstContacts->setColor(QColor(255, 255, 0));
    } else {
        btnChange->setHint(QStringLiteral("Move contact to yellow pages"));
        btnChange->setCaption(QStringLiteral("Move to Yellow"));
        mniChange->setText(QStringLiteral("Move to Yellow"));
        setHint(mniChange, QStringLiteral("Move contact to yellow pages"));
        btnPages->setCaption(QStringLiteral("Yellow Pages"));
        btnPages->setPicture(btnYellowPagesPicture);
        btnPages->setHint(QStringLiteral("Go to yellow pages"));
        mniPages->setText(QStringLiteral("Yellow Pages"));
        setHint(mniPages, QStringLiteral("Go to yellow pages"));
        lstContacts->setColor(QColor(255, 255, 255));
    }
    settings.radYellow = toYellow;
    BuildContactList();
}

void TfrmMain::btnChangeClick() {
    ContactRecord r = session_.CurrentContact;
    if (settings.radYellow) {
        r.WhitePages = 1;
        r.YellowPages = 0;
    } else {
        r.WhitePages = 0;
        r.YellowPages = 1;
    }
    session_.ContactFile.writeContact(session_.CurrentRecordNo, r);
    session_.CurrentContact = r;
    BuildContactList();
}
