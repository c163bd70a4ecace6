// New, Edit and Notes open the contact editor, which is being built.
#include "forms/Fmmain/Fmmain.h"

void TfrmMain::openEditor(TfrmInput&) {}
void TfrmMain::btnNewClick() {}
void TfrmMain::btnEditClick() {}
void TfrmMain::btnNotesClick() {}
