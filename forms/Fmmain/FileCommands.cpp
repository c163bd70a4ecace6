// The File menu's backup and restore, and the conversion of the earlier
// release's data file at activation. The work is the store's; here are the
// boxes around it.

#include "forms/Fmmain/Fmmain.h"

#include "platform/ansi/AnsiQt.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/rtl/Files.h"
#include "store/Backup.h"
#include "store/Import.h"

#include <QStringList>

namespace {

QStringList toLines(const std::vector<std::string>& lines) {
    QStringList out;
    for (const std::string& line : lines)
        out << ansi::toQString(line);
    return out;
}

void inform(const std::vector<std::string>& summaryLines) {
    dialogs::dialogs().messageDlg(dialogs::summaryMessage(toLines(summaryLines)),
                                  dialogs::MsgType::Information, dialogs::mbOK);
}

void warn(const std::string& message) {
    dialogs::dialogs().messageDlg(dialogs::programMessage(ansi::toQString(message)),
                                  dialogs::MsgType::Warning, dialogs::mbOK);
}

} // namespace

void TfrmMain::mniBackupClick() {
    inform(store::backupSummaryLines(
        store::backupContacts(session_.DataFilePath, session_.BackupFilePath)));
}

void TfrmMain::mniRestoreClick() {
    const std::optional<int> restored = store::restoreContacts(
        session_.BackupFilePath, session_.DataFilePath, session_.CurrentContact);
    if (!restored) {
        warn(store::kNoBackupMessage);
        return;
    }
    BuildContactList();
    inform(store::restoreSummaryLines(*restored));
}

void TfrmMain::ImportOldFile() {
    // Copied from an old disk, the files carry upper-case names.
    const std::filesystem::path older =
        rtl::findFileNoCase(rtl::programDir(), store::kOldDataFileName);
    const std::filesystem::path olderBackup =
        rtl::findFileNoCase(rtl::programDir(), store::kOldBackupFileName);
    const store::ImportResult result = store::importOldFile(
        older, olderBackup, session_.DataFilePath, session_.CurrentContact, [this](int inUse) {
            if (oldFileImportDeclined)
                return false;
            const dialogs::Result answer = dialogs::dialogs().messageDlg(
                dialogs::programMessage(ansi::toQString(store::importConfirmText(inUse))),
                dialogs::MsgType::Confirmation, dialogs::mbYes | dialogs::mbNo);
            oldFileImportDeclined = answer != dialogs::Result::Yes;
            return !oldFileImportDeclined;
        });
    if (!result.deleteError.empty())
        warn(store::oldFileNotDeletedText(older.filename().string(), result.deleteError));
}
