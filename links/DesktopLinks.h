#pragma once
// The one place a link leaves the program: handed to the desktop, which opens
// it in the user's mail program or web browser (through xdg-open on most
// desktops). Links come from links::emailLink or links::webLink.

#include <string>

namespace links {

// False when the desktop has no program for the link or could not start it.
bool openOnDesktop(const std::string& url);

// The text to show when openOnDesktop failed.
std::string noProgramMessage(const std::string& url);

} // namespace links
