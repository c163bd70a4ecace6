#pragma once
// Links built from a contact's fields: "Send E-mail" makes a mailto: link of
// an e-mail address, "Open Web Site" an http(s): link of a web site. Text that
// makes no sound link is refused with the reason, so nothing odd is ever handed
// to the desktop (no other scheme, no address with blanks or stray characters).

#include <string>
#include <string_view>

namespace links {

struct Link {
    std::string url;   // UTF-8, every byte outside plain URL characters percent-encoded
    std::string error; // UTF-8; set when the text was refused
    bool ok() const { return error.empty(); }
};

// From an e-mail field's Windows-1252 text, blanks around it ignored and a
// "mailto:" in front of it allowed.
Link emailLink(std::string_view text);

// From a web site field's Windows-1252 text: an http:// or https:// address, or
// a site's name and path alone ("www.example.com/about"), which gets http://.
Link webLink(std::string_view text);

} // namespace links
