#include "forms/Fmmain/Fmmain.h"

void TfrmMain::mniHelpContentsClick() {}
void TfrmMain::mniSearchForHelpOnClick() {}
void TfrmMain::mniHowtoUseHelpClick() {}
void TfrmMain::sysAboutClick() {}
void TfrmMain::helpQuit() {}
