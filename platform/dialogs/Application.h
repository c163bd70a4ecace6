#pragma once
// The application object: the one place where an exception that escaped a
// handler is caught and shown in the default error report; the program goes on.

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
};

} // namespace dialogs
