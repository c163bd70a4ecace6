// Find... and Undo Delete: the Contacts menu's items after the Windows release's.
// Both end with a contact highlighted exactly as a click on its line does.

#include "forms/Fmmain/Fmmain.h"

#include "controls/Picklist/Picklist.h"
#include "forms/Fmfind/Fmfind.h"
#include "forms/chrome/Chrome.h"
#include "store/ListLine.h"

void TfrmMain::mniFindClick() {
    if (frmFind == nullptr) {
        frmFind = new TfrmFind(this, [this](const find::Match& m) {
            chrome::guarded([&] { highlightContact(m.recordNo, controller_.placementFor(m)); });
        });
    }
    // Each opening reads the file as it is now; while open, every list build
    // hands it a fresh index.
    frmFind->reload(controller_.findIndex());
    frmFind->show();
    frmFind->raise();
    frmFind->activateWindow();
    frmFind->focusFind();
}

void TfrmMain::mniUndoDeleteClick() {
    if (!controller_.canUndoDelete())
        return;
    MainController::Restored r{};
    try {
        r = controller_.undoDelete();
    } catch (...) {
        showUndo(); // a contact that cannot come back is no longer offered
        throw;
    }
    highlightContact(r.recordNo, r.placement);
}

void TfrmMain::highlightContact(int recordNo, const find::Placement& placement) {
    if (placement.switchListing)
        btnPagesClick();
    if (placement.allCategories)
        mniAllCategoriesClick();
    for (int i = 0; i < lstContacts->count(); ++i) {
        if (store::recordNoFromLine(lstContacts->item(i)) == recordNo) {
            lstContacts->setItemIndex(i);
            lstContactsClick();
            return;
        }
    }
}

void TfrmMain::showUndo() {
    mniUndoDelete->setEnabled(controller_.canUndoDelete());
}
