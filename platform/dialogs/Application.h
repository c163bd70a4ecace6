#pragma once
// The application object: the one place where an exception that escaped a
// handler is caught and shown in the default error report; the program goes on.
//
// It also ends the program as Exit does when the system asks it to end (a
// termination signal, the session manager's quit): the modal windows open are
// closed, each keeping its settings as when its user closes it, every event
// loop returns, and main() then closes the main window, which saves its own.

#include <QApplication>
#include <QLocale>
#include <QTranslator>

namespace dialogs {

// Qt's own texts (the print and file dialogs, the buttons of its boxes) in the
// language of locale, from the translations Qt installs; none for English or
// a language Qt has no translation for. Returns the translator installed
// (owned by app), or null.
QTranslator* installQtTranslations(QCoreApplication& app, const QLocale& locale);

class Application : public QApplication {
public:
    Application(int& argc, char** argv);
    bool notify(QObject* receiver, QEvent* event) override;

    // SIGTERM (logout, shutdown), SIGHUP (the terminal gone) and SIGINT
    // (Ctrl+C) end the program as end() does; a signal the program was started
    // with ignored (nohup) stays ignored. A second such signal while ending
    // kills the program outright, as without this.
    void endOnSignals();
    // Ends the program as Exit does; for a signal, on the event loop.
    void end();
    // Set from end() on: boxes and modal windows opened then return at once
    // as cancelled, their text going to the standard error instead, so that
    // nothing holds up the end.
    static bool ending();

protected:
    bool event(QEvent* event) override;
};

} // namespace dialogs
