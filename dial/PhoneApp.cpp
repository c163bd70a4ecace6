/*
 * Asks xdg-mime for the desktop's tel: program and opens links through Qt.
 */
#include "dial/PhoneApp.h"

#include <QDesktopServices>
#include <QProcess>
#include <QUrl>

namespace dial {

bool desktopTakesTelLinks() {
    QProcess query;
    query.start(QStringLiteral("xdg-mime"), {QStringLiteral("query"), QStringLiteral("default"),
                                             QStringLiteral("x-scheme-handler/tel")});
    // The second wait collects the killed process before query is destroyed.
    if (!query.waitForFinished(5000)) {
        query.kill();
        query.waitForFinished(1000);
        return false;
    }
    // Success alone is not enough: with no program registered, the output is empty.
    return query.exitStatus() == QProcess::NormalExit && query.exitCode() == 0 &&
           !query.readAllStandardOutput().trimmed().isEmpty();
}

bool openOnDesktop(const std::string& link) {
    return QDesktopServices::openUrl(QUrl(QString::fromStdString(link), QUrl::StrictMode));
}

} // namespace dial
