/*
 * Passes tel: links from Qt to an xdg-open process while the object lives: the constructor
 * registers open() for that scheme and the destructor withdraws it.
 */
#include "tests/support/OffscreenDesktop.h"

#include <QDesktopServices>
#include <QProcess>
#include <QStandardPaths>

namespace testing_support {

OffscreenDesktop::OffscreenDesktop() {
    // Qt looks the method up by this name at run time, so open must stay a slot.
    QDesktopServices::setUrlHandler(QStringLiteral("tel"), this, "open");
}

OffscreenDesktop::~OffscreenDesktop() {
    QDesktopServices::unsetUrlHandler(QStringLiteral("tel"));
}

bool OffscreenDesktop::available() {
    return !QStandardPaths::findExecutable(QStringLiteral("xdg-open")).isEmpty() &&
           !QStandardPaths::findExecutable(QStringLiteral("xdg-mime")).isEmpty();
}

void OffscreenDesktop::open(const QUrl& url) {
    QProcess xdg;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // xdg-open hands links to scheme handlers only where a display is named.
    env.insert(QStringLiteral("DISPLAY"), QStringLiteral(":99"));
    xdg.setProcessEnvironment(env);
    xdg.start(QStringLiteral("xdg-open"), {url.toString(QUrl::FullyEncoded)});
    // A process still running after ten seconds is killed when xdg is destroyed.
    xdg.waitForFinished(10000);
}

} // namespace testing_support
