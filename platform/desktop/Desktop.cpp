/*
 * Parses a link strictly and hands it to the desktop only when valid.
 */
#include "platform/desktop/Desktop.h"

#include <QDesktopServices>
#include <QUrl>

namespace desktop {

bool openUrl(const std::string& url) {
    const QUrl link(QString::fromStdString(url), QUrl::StrictMode);
    return link.isValid() && QDesktopServices::openUrl(link);
}

} // namespace desktop
