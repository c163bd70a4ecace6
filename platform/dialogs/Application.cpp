#include "platform/dialogs/Application.h"

#include "platform/dialogs/Dialogs.h"
#include "platform/i18n/Translations.h"

#include <QDialog>
#include <QLibraryInfo>
#include <QSocketNotifier>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <exception>
#include <sys/socket.h>
#include <unistd.h>

namespace dialogs {
namespace {

bool endingNow = false;

// The signal handler's end of the socket pair and the event loop's: a handler
// may do next to nothing safely, so it only writes a byte, and the loop wakes
// on it (the usual pattern for Unix signals in Qt).
int signalSocket[2] = {-1, -1};

void onSignal(int signo) {
    const int saved = errno;
    const auto byte = static_cast<unsigned char>(signo);
    (void)!::write(signalSocket[0], &byte, 1);
    errno = saved;
}

} // namespace

QTranslator* installQtTranslations(QCoreApplication& app, const QLocale& locale) {
    auto* qt = new QTranslator(&app);
    if (!qt->load(locale, QStringLiteral("qtbase"), QStringLiteral("_"),
                  QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete qt;
        return nullptr;
    }
    app.installTranslator(qt);
    return qt;
}

Application::Application(int& argc, char** argv) : QApplication(argc, argv) {
    // The title of the minimised program and of the error reports. No display
    // name is set: Qt would append it to every window title.
    setApplicationName(QStringLiteral("Orvandy"));
    installQtTranslations(*this, QLocale::system());
    i18n::useLanguage(QLocale::system(), this);
}

bool Application::notify(QObject* receiver, QEvent* event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception& e) {
        reportException(e);
    }
    return true;
}

void Application::endOnSignals() {
    if (signalSocket[0] >= 0)
        return;
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0, signalSocket) != 0) {
        std::fprintf(stderr, "orvandy: %s: %s\n",
                     qPrintable(QCoreApplication::translate(
                         "dialogs", "the program cannot take termination signals")),
                     std::strerror(errno));
        return;
    }
    auto* notifier = new QSocketNotifier(signalSocket[1], QSocketNotifier::Read, this);
    connect(notifier, &QSocketNotifier::activated, this, [this] {
        unsigned char byte = 0;
        while (::read(signalSocket[1], &byte, 1) > 0) {
        }
        end();
    });
    struct sigaction action {};
    action.sa_handler = onSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART | SA_RESETHAND;
    for (const int signo : {SIGTERM, SIGHUP, SIGINT}) {
        struct sigaction before {};
        if (::sigaction(signo, nullptr, &before) == 0 && before.sa_handler != SIG_IGN)
            ::sigaction(signo, &action, nullptr);
    }
}

void Application::end() {
    if (endingNow)
        return;
    endingNow = true;
    // From the top: a window opened over another closes first, as its user
    // would close them. Each leaves its exec() when control returns to it.
    for (QWidget* shown = nullptr; QWidget* modal = activeModalWidget();) {
        if (modal == shown)
            break; // it refused to close
        shown = modal;
        if (auto* dialog = qobject_cast<QDialog*>(modal))
            dialog->reject();
        else
            modal->close();
    }
    QCoreApplication::exit(0);
}

bool Application::ending() {
    return endingNow;
}

bool Application::event(QEvent* event) {
    // The session manager's quit, and Qt's own once the last window is closed.
    if (event->type() == QEvent::Quit) {
        end();
        return true;
    }
    return QApplication::event(event);
}

} // namespace dialogs
