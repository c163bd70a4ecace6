// The File menu's backup and restore, and the conversion of the earlier
// release's data file at activation: the controller's commands, and the boxes
// it asks the window to show. Their texts are UTF-8, as the program's error
// reports: the paths in them are spelt as the file system spells them.

#include "forms/Fmmain/Fmmain.h"

#include "platform/dialogs/Dialogs.h"

#include <QStringList>

void TfrmMain::mniBackupClick() {
    controller_.backup();
    showUndo();
}

void TfrmMain::mniRestoreClick() {
    controller_.restore();
}

bool TfrmMain::confirmImport(const std::string& question) {
    return dialogs::dialogs().messageDlg(dialogs::programMessage(QString::fromStdString(question)),
                                         dialogs::MsgType::Confirmation,
                                         dialogs::mbYes | dialogs::mbNo) == dialogs::Result::Yes;
}

void TfrmMain::inform(const std::vector<std::string>& summaryLines) {
    QStringList lines;
    for (const std::string& line : summaryLines)
        lines << QString::fromStdString(line);
    dialogs::dialogs().messageDlg(dialogs::summaryMessage(lines), dialogs::MsgType::Information,
                                  dialogs::mbOK);
}

void TfrmMain::warn(const std::string& message) {
    dialogs::dialogs().messageDlg(dialogs::programMessage(QString::fromStdString(message)),
                                  dialogs::MsgType::Warning, dialogs::mbOK);
}
