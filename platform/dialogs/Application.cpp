#include "platform/dialogs/Application.h"

#include "platform/dialogs/Dialogs.h"

#include <QLibraryInfo>
#include <exception>

namespace dialogs {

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
