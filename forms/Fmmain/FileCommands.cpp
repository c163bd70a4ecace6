#include "forms/Fmmain/Fmmain.h"

void TfrmMain::mniBackupClick() {}
void TfrmMain::mniRestoreClick() {}
void TfrmMain::ImportOldFile() {}
