// The Help menu and its tool bar buttons: the help file through the help
// system, and the about box.

#include "forms/Fmmain/About.h"
#include "forms/Fmmain/Fmmain.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/help/WinHelp.h"

namespace {
constexpr std::uint32_t kContentsTopic = 1004;
}

void TfrmMain::mniHelpContentsClick() {
    WinHelp(this, help::helpFilePath(), HELP_CONTEXT, kContentsTopic);
}

void TfrmMain::mniSearchForHelpOnClick() {
    WinHelp(this, help::helpFilePath(), HELP_PARTIALKEY, std::string_view());
}

void TfrmMain::mniHowtoUseHelpClick() {
    WinHelp(this, help::helpFilePath(), HELP_HELPONHELP, 0u);
}

void TfrmMain::sysAboutClick() {
    TfrmAbout frmAbout(this);
    dialogs::dialogs().showModal(frmAbout);
}

void TfrmMain::helpQuit() {
    WinHelp(this, help::helpFilePath(), HELP_QUIT, 0u);
}
