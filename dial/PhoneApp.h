#pragma once
// The desktop's phone app, reached through tel: links.

namespace dial {

// Whether a program on this desktop is registered for tel: links (asks
// xdg-mime, which reads the desktop's own choice of applications).
bool desktopTakesTelLinks();

} // namespace dial
