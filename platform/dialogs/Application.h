#pragma once
// The application object: the one place where an exception that escaped a
// handler is caught and shown in the default error report; the program goes on.

#include <QApplication>

namespace dialogs {

class Application : public QApplication {
public:
    Application(int& argc, char** argv);
    bool notify(QObject* receiver, QEvent* event) override;
};

} // namespace dialogs
