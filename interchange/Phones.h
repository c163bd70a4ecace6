#pragma once
// The eleven countries by their names and ISO codes, and telephone numbers laid
// into the mask of their contact's country.
//
// A stored telephone text is the masked text of its country: "(602) 555-1212".
// On the way out it becomes the international form, "+1 (602) 555-1212", the
// country code before the stored text with its trunk prefix dropped, so that
// any peer can dial it and it reads back into exactly the same text; a text
// with a group of the mask left empty ("(   ) 555-1212") goes out as it is. On
// the way in, those forms (and "tel:" URIs) are read directly; every other
// writing ("602.555.1212", "+44 20 7946 0958") is parsed by libphonenumber
// and its national number laid into the mask position by position.

#include <QString>
#include <optional>
#include <string>
#include <string_view>

namespace interchange {

// The list position (0 to 10) of a country name exactly as the country boxes
// hold it, or -1.
int countryPosition(std::string_view name);

// The list position of a country as peers write it: the box's name, an ISO
// 3166 code ("US", "GB", "DE", ...) or a common other name ("USA",
// "Deutschland"), case ignored; -1 for any other country.
int recogniseCountry(const QString& text);

// The ISO 3166 code of a list position ("US").
const char* countryIsoCode(int position);

// What peers write for a stored telephone text (Windows-1252 bytes) of a
// contact in the country at position country (-1: none), as Windows-1252
// bytes like the stored text.
struct PhoneOut {
    std::string text;   // "+1 (602) 555-1212", or the stored text as it is
    std::string telUri; // "tel:+1-602-555-1212", empty when the text is no number
};
// The URI is only made when asked for.
PhoneOut phoneForPeers(std::string_view stored, int country, std::string_view extension = {},
                       bool withUri = true);

// A telephone number given by a peer, for a contact in the country at
// position country (-1: none). stored is the text to store (not yet cut to the
// field); extension the extension found in it ("x12", ";ext=12"), if any.
struct PhoneIn {
    std::string stored;
    std::string extension;
};
PhoneIn phoneFromPeers(const QString& given, int country);

} // namespace interchange
