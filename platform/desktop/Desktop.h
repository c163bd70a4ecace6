#pragma once
// The one place a link leaves the program: handed to the desktop, which opens
// it with the program the user chose for its scheme (through xdg-open on most
// desktops): the mail program, the web browser, the phone app.

#include <string>

namespace desktop {

// url: UTF-8, already percent-encoded. False when it is not a valid URL, or
// the desktop has no program for it or could not start it.
bool openUrl(const std::string& url);

} // namespace desktop
