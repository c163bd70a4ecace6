#pragma once
// The desktop's phone app, reached through tel: links.

#include <string>

namespace dial {

// Whether a program on this desktop is registered for tel: links (asks
// xdg-mime, which reads the desktop's own choice of applications).
bool desktopTakesTelLinks();

// Hands a tel: link to the desktop; false when it refused.
bool openOnDesktop(const std::string& link);

} // namespace dial
