#include "platform/dialogs/Application.h"

#include "platform/dialogs/Dialogs.h"

#include <exception>

namespace dialogs {

Application::Application(int& argc, char** argv) : QApplication(argc, argv) {
    // The title of the minimised program and of the error reports. No display
    // name is set: Qt would append it to every window title.
    setApplicationName(QStringLiteral("Orvandy"));
}

bool Application::notify(QObject* receiver, QEvent* event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception& e) {
        reportException(e);
    }
    return true;
}

} // namespace dialogs
