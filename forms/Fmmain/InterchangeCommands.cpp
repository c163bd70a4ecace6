// The File menu's import and export of contacts: the file dialog, the export
// choices, a progress dialog while the work runs, and the summary box.

#include "forms/Fmmain/ExportDialog.h"
#include "forms/Fmmain/Fmmain.h"
#include "platform/dialogs/Dialogs.h"

#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QProgressDialog>
#include <QStringList>
#include <atomic>
#include <exception>
#include <thread>

namespace {

// The file dialogs' filters, in the user's language once the program runs.
QString vCardFilter() {
    return QCoreApplication::translate("TfrmMain", "vCard files (*.vcf *.vcard)");
}
QString csvFilter() {
    return QCoreApplication::translate("TfrmMain", "CSV files (*.csv)");
}

// The box shows this many lines of the summary's list at most; a longer list
// ends with how many more there are.
constexpr size_t kSummaryLinesShown = 40;

// A progress dialog over the window for a long import or export, and the
// thread the work runs on meanwhile, so the window keeps drawing and Cancel
// answers however long a step takes. Cancel stops the work at its next report
// (an import then adds nothing).
class Progress {
public:
    Progress(QWidget* window, const QString& label)
        : dialog_(label, QCoreApplication::translate("TfrmMain", "Cancel"), 0, 0, window) {
        dialog_.setObjectName(QStringLiteral("dlgProgress"));
        dialog_.setWindowTitle(QStringLiteral("Orvandy"));
        dialog_.setAccessibleName(label);
        // No other window may start a command on the same files meanwhile.
        dialog_.setWindowModality(Qt::ApplicationModal);
        dialog_.setMinimumDuration(500);
        dialog_.setAutoReset(false);
        dialog_.setAutoClose(false);
        QObject::connect(&dialog_, &QProgressDialog::canceled, [this] { cancelled_ = true; });
    }
    // Called on the work's thread: the dialog is told through the window's.
    interchange::Progress callback() {
        return [this](int done, int total) {
            QMetaObject::invokeMethod(
                &dialog_,
                [this, done, total] {
                    dialog_.setMaximum(total);
                    dialog_.setValue(done);
                },
                Qt::QueuedConnection);
            return !cancelled_;
        };
    }
    MainController::Background background() {
        return [](const std::function<void()>& job) {
            QEventLoop loop;
            std::exception_ptr failure;
            std::thread worker([&] {
                try {
                    job();
                } catch (...) {
                    failure = std::current_exception();
                }
                QMetaObject::invokeMethod(&loop, &QEventLoop::quit, Qt::QueuedConnection);
            });
            loop.exec();
            worker.join();
            if (failure)
                std::rethrow_exception(failure);
        };
    }

private:
    QProgressDialog dialog_;
    std::atomic<bool> cancelled_ = false;
};

std::filesystem::path pathOf(const QString& path) {
    return std::filesystem::path(QFile::encodeName(path).toStdString());
}

} // namespace

void TfrmMain::showSummary(const std::vector<std::string>& lines) {
    QStringList shown;
    for (const std::string& line : lines) {
        if (static_cast<size_t>(shown.size()) == kSummaryLinesShown + 5) {
            shown << QCoreApplication::translate("TfrmMain", "... and %1 more")
                         .arg(lines.size() - shown.size());
            break;
        }
        shown << QString::fromStdString(line);
    }
    dialogs::dialogs().messageDlg(dialogs::summaryMessage(shown), dialogs::MsgType::Information,
                                  dialogs::mbOK);
}

void TfrmMain::mniImportContactsClick() {
    const std::optional<QString> file = dialogs::dialogs().fileDialog(
        false, tr("Import Contacts"), {vCardFilter(), csvFilter(), tr("All files (*)")},
        QDir::homePath(), this);
    if (!file)
        return;
    std::vector<std::string> summary;
    try {
        Progress progress(this, tr("Importing contacts..."));
        summary =
            controller_.importContacts(pathOf(*file), progress.callback(), progress.background());
    } catch (const interchange::Cancelled&) {
        showSummary({tr("The import was stopped: no contact was added.").toStdString()});
        return;
    }
    showSummary(summary);
}

void TfrmMain::mniExportContactsClick() {
    TfrmExport choices(this);
    if (dialogs::dialogs().showModal(choices) != QDialog::Accepted)
        return;
    const interchange::Format format = choices.format();
    const bool csv =
        format == interchange::Format::CsvGoogle || format == interchange::Format::CsvOutlook;
    const QStringList filters =
        csv ? QStringList{csvFilter(), vCardFilter()} : QStringList{vCardFilter(), csvFilter()};
    const QString suggested = QDir::home().filePath(csv ? QStringLiteral("contacts.csv")
                                                        : QStringLiteral("contacts.vcf"));
    const std::optional<QString> file =
        dialogs::dialogs().fileDialog(true, tr("Export Contacts"), filters, suggested, this);
    if (!file)
        return;
    std::vector<std::string> summary;
    try {
        Progress progress(this, tr("Exporting contacts..."));
        summary = controller_.exportContacts(pathOf(*file), format, choices.listShownOnly(),
                                             progress.callback(), progress.background());
    } catch (const interchange::Cancelled&) {
        showSummary({tr("The export was stopped: no file was written.").toStdString()});
        return;
    }
    showSummary(summary);
}
