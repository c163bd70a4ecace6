#pragma once
// tel: links for the desktop's phone app: a stored phone text and its country
// turned into a number in international form (RFC 3966), with the help of
// libphonenumber.

#include <optional>
#include <string>
#include <string_view>

namespace dial {

// The countries of the country lists, in list order (0 to 10), and their
// ISO 3166 region codes. The preferences' twelfth item, "Other", has none.
struct Country {
    const char* name;
    const char* region;
};
inline constexpr Country kCountries[] = {
    {"Canada", "CA"}, {"Denmark", "DK"},        {"France", "FR"},        {"Germany", "DE"},
    {"Italy", "IT"},  {"Netherlands", "NL"},    {"Norway", "NO"},        {"Spain", "ES"},
    {"Sweden", "SE"}, {"United Kingdom", "GB"}, {"United States", "US"},
};

// The region of a country name, matched exactly; nullptr for any other text.
const char* regionOf(std::string_view countryName);

struct TelLink {
    enum class Problem {
        None,
        NoNumber,       // the phone text holds no digit
        UnknownCountry, // no country to read the number in, and no "+" before it
        NotValid,       // not a telephone number of its country
    };
    Problem problem = Problem::None;
    std::string link;  // "tel:+1-602-555-1212;ext=45"
    std::string shown; // "+1 602-555-1212 ext. 45", as phone apps show it
};

// The link for phone, read as a number of country (a name of kCountries;
// any other text, empty included, leaves only numbers written with "+" and
// their country code). A North American number of seven digits is local and
// takes localCode as its area code. The digits of extension, when there are
// any, are added as ";ext=". Texts are Windows-1252.
TelLink telLink(std::string_view phone, std::string_view country, std::string_view localCode,
                std::string_view extension);

} // namespace dial
