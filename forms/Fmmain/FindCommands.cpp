// Find... and Undo Delete: the Contacts menu's items after the Windows release's.
// Both end with a contact highlighted exactly as a click on its line does.

#include "forms/Fmmain/Fmmain.h"

#include "controls/Picklist/Picklist.h"
#include "forms/Fmfind/Fmfind.h"
#include "forms/chrome/Chrome.h"
#include "platform/widgets/WindowFrame.h"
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
    // Beside the main window, never over the list whose line Enter highlights.
    if (!frmFind->isVisible())
        windowframe::placeBeside(*frmFind, *this);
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
    const std::vector<ContactLine>& lines = controller_.lines();
    for (size_t row = 0; row < lines.size(); ++row) {
        if (lines[row].recordNo == recordNo) {
            lstContacts->setItemIndex(static_cast<int>(row));
            lstContactsClick();
            return;
        }
    }
}

void TfrmMain::showUndo() {
    mniUndoDelete->setEnabled(controller_.canUndoDelete());
}
