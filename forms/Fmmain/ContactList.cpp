// Showing the controller's contact list, phone panel and commands.

#include "forms/Fmmain/Fmmain.h"

#include "forms/Fmfind/Fmfind.h"
#include "forms/chrome/Chrome.h"

#include "controls/Picklist/Picklist.h"
#include "platform/ansi/AnsiQt.h"
#include "platform/intl/Intl.h"
#include "platform/widgets/SpeedBar.h"

int TfrmMain::ContactCount() const {
    return lstContacts->count();
}

void TfrmMain::BuildContactList() {
    controller_.buildList();
}

// The list and the undo state are refreshed even when a build did not complete. The find window,
// the tab stops and the count wait for a complete one.
void TfrmMain::listBuilt(bool complete) {
    showList();
    showUndo();
    // Called as a build ends, however it ends: nothing may escape from here.
    if (complete && frmFind != nullptr && frmFind->isVisible())
        chrome::guarded([this] { frmFind->reload(controller_.findIndex()); });
    if (!complete)
        return;
    const int w = controller_.nameColumnWidth();
    // The second stop lies 80 units past the first: a name column of 150 gives "150;230".
    lstContacts->setTabStops(QStringLiteral("%1;%2").arg(w).arg(w + 80));
    // The count is taken from the list control, so showList() must have filled it by now.
    lblContactNumber->setText(QString::fromStdString(intl::formatThousands(ContactCount(), true)));
}

void TfrmMain::showList() {
    lstContacts->clear();
    lstContacts->beginUpdate(); // put in order once
    for (const ContactLine& line : controller_.lines())
        lstContacts->add(line.text);
    lstContacts->endUpdate();
    showSelection();
}

// What is enabled and shown comes from the controller, not from the list control, so the
// controller must have settled its selection before this runs.
void TfrmMain::showSelection() {
    const MainController::Offered& on = controller_.offered();
    const std::pair<TSpeedItem*, bool> items[] = {
        {btnEdit, on.edit},     {btnDelete, on.remove},       {btnNotes, on.notes},
        {btnChange, on.change}, {btnHomePhone, on.homePhone}, {btnBusPhone, on.businessPhone},
    };
    for (const auto& [item, enabled] : items)
        item->setEnabled(enabled);
    // The mobile phone appears among the actions alone: the table of buttons above has no entry
    // for it, and the labels below show no mobile number.
    const std::pair<QAction*, bool> actions[] = {
        {mniEdit, on.edit},
        {mniDelete, on.remove},
        {mniNotes, on.notes},
        {mniChange, on.change},
        {mniHomePhone, on.homePhone},
        {mniBusinessPhone, on.businessPhone},
        {mniMobilePhone, on.mobilePhone},
    };
    for (const auto& [action, enabled] : actions)
        action->setEnabled(enabled);
    const MainController::PhonePanel& phones = controller_.phonePanel();
    lblHomePhone->setText(ansi::toQString(phones.home));
    lblBusPhone->setText(ansi::toQString(phones.business));
    lblBusPhoneExt->setText(ansi::toQString(phones.extension));
}
