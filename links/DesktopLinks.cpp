/*
 * Parses a finished link in strict mode, so that a malformed one gives false before
 * QDesktopServices is asked to start anything in the user's session.
 */
#include "links/DesktopLinks.h"

#include <QDesktopServices>
#include <QUrl>

namespace links {

bool openOnDesktop(const std::string& url) {
    const QUrl link(QString::fromStdString(url), QUrl::StrictMode);
    return link.isValid() && QDesktopServices::openUrl(link);
}

std::string noProgramMessage(const std::string& url) {
    const std::string scheme = url.substr(0, url.find(':'));
    return "The desktop has no program to open " + scheme +
           " links with, or it could not be "
           "started";
}

} // namespace links
