// New, Edit and Notes: the contact editor opened on the contact or prepared
// for a new one. The editor hands its results back to the controller.

#include "forms/Fmmain/Fmmain.h"

#include "controls/Picklist/Picklist.h"
#include "forms/Fminput/ContactEditor.h"
#include "platform/ansi/AnsiQt.h"
#include "platform/clock/Clock.h"
#include "platform/intl/DateFormat.h"

void TfrmMain::showEditor() {
    showContactEditor(this, controller_.editorInput(intl::formatShortDate(orvclock::now())),
                      controller_);
    // The editor handed the category names back as it closed.
    for (int k = 1; k <= 10; ++k)
        mniCat[static_cast<size_t>(k - 1)]->setText(ansi::toQString(controller_.categoryName(k)));
}

void TfrmMain::btnNewClick() {
    if (!controller_.syncRules().writesOffered())
        return;
    controller_.prepareNew();
    showEditor();
}

void TfrmMain::btnEditClick() {
    // Enter and a double click come here, also while a sync holds the editor back.
    if (lstContacts->itemIndex() < 0 || !controller_.syncRules().writesOffered())
        return;
    controller_.prepareEdit();
    showEditor();
}

void TfrmMain::btnNotesClick() {
    if (!controller_.syncRules().writesOffered())
        return;
    controller_.prepareNotes();
    showEditor();
}
