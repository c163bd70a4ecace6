// Start-up: the application title, the program and Windows directories, the
// lock of the program directory and the stale temporary files it covers, the
// international formats, then the main window and the message loop, and the
// end on a signal or at the session's end as on Exit.

#include "app/CommandLine.h"
#include "app/ProgramLock.h"
#include "app/ProgramPaths.h"
#include "forms/Fmmain/Fmmain.h"
#include "interchange/CountryNames.h"
#include "platform/dialogs/Application.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/i18n/Translations.h"
#include "platform/intl/Intl.h"
#include "platform/rtl/Files.h"

#include <QMessageBox>
#include <QSessionManager>
#include <clocale>
#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
    std::setlocale(LC_ALL, "");
    // The user's language for the command line's answers too.
    i18n::useLanguage(QLocale::system());
    // Help, the version, an import or an export answer without a window (and
    // without a display).
    if (const std::optional<int> code = app::runCommandLine(argc, argv))
        return *code;
    // The country names are read through gettext, which is chosen by an
    // environment variable set meanwhile: read them while this is the only
    // thread (an import later reads them on a thread of its own).
    interchange::warmCountryNames();
    dialogs::Application application(argc, argv);
    application.endOnSignals();

    std::vector<std::string> args;
    for (int i = 1; i < argc; ++i)
        args.emplace_back(argv[i]);
    const app::ProgramPaths paths =
        app::resolvePaths(args, [](const char* n) { return std::getenv(n); });
    if (!paths.error.empty()) {
        std::fprintf(stderr, "orvandy: %s\n%s", paths.error.c_str(), app::usageText().c_str());
        return 2;
    }
    std::error_code ec;
    std::filesystem::create_directories(paths.programDir, ec);
    if (ec) {
        QMessageBox::critical(
            nullptr, QStringLiteral("Orvandy"),
            QCoreApplication::translate("app", "Cannot create the program directory %1: %2.")
                .arg(QString::fromStdString(paths.programDir.string()),
                     QString::fromStdString(ec.message())));
        return 1;
    }
    // Held until the program ends; the kernel drops it however that happens.
    const app::ProgramLock lock(paths.programDir);
    if (lock.state() == app::ProgramLock::State::Busy) {
        const std::string text = app::alreadyRunningText(paths.programDir);
        std::fprintf(stderr, "orvandy: %s\n", text.c_str());
        dialogs::dialogs().messageDlg(dialogs::programMessage(QString::fromStdString(text)),
                                      dialogs::MsgType::Warning, dialogs::mbOK);
        return 1;
    }
    if (lock.state() == app::ProgramLock::State::Refused) {
        const std::string text = app::lockRefusedText(paths.programDir, lock.error());
        std::fprintf(stderr, "orvandy: %s\n", text.c_str());
        dialogs::dialogs().messageDlg(dialogs::programMessage(QString::fromStdString(text)),
                                      dialogs::MsgType::Error, dialogs::mbOK);
        return 1;
    }
    if (lock.state() == app::ProgramLock::State::Held) {
        app::removeStaleTemps(paths.programDir);
    } else {
        // Only a folder this user cannot write comes here: no lock file could
        // be made in it, nor contacts changed; the program still shows them.
        std::fprintf(stderr, "orvandy: %s\n",
                     qPrintable(QCoreApplication::translate(
                                    "app", "the program directory cannot be written, so it is "
                                           "not locked: %1")
                                    .arg(QString::fromStdString(lock.error()))));
    }
    std::filesystem::create_directories(paths.windowsDir, ec);
    rtl::setProgramDir(paths.programDir);
    rtl::setWindowsDir(paths.windowsDir);
    intl::loadFromLocale();

    TfrmMain frmMain;
    // The session manager saves the session before it may end the program;
    // the settings then are those a close would write.
    QObject::connect(&application, &QGuiApplication::commitDataRequest, &frmMain,
                     [&frmMain](QSessionManager&) { frmMain.saveSettings(); });
    QObject::connect(&application, &QGuiApplication::saveStateRequest, &frmMain,
                     [&frmMain](QSessionManager&) { frmMain.saveSettings(); });
    frmMain.start();
    // Ended by a signal or the session manager while a box at start was open,
    // the program does not go on to its event loop.
    const int code = dialogs::Application::ending() ? 0 : application.exec();
    // Exit has closed the window already; any other end closes it here, which
    // saves its settings as Exit does.
    if (frmMain.isVisible())
        frmMain.close();
    return code;
}
