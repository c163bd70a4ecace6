/*
 * Turns a stored phone text into a tel: link and a readable form with libphonenumber. telLink
 * looks first for digits, then for a country or a leading plus, then for a valid number; the first
 * check that fails sets problem and returns with link and shown empty.
 */
#include "dial/TelLink.h"

#include "platform/ansi/Ansi.h"

#include <phonenumbers/phonenumberutil.h>

namespace dial {
namespace {

using i18n::phonenumbers::PhoneNumber;
using i18n::phonenumbers::PhoneNumberUtil;

std::string digitsOf(std::string_view text) {
    std::string digits;
    for (char c : text)
        if (c >= '0' && c <= '9')
            digits += c;
    return digits;
}

// Blanks and the mask's parenthesis may precede the plus: "(+44" counts, "0+44" does not.
bool writtenInternationally(std::string_view text) {
    const auto first = text.find_first_not_of(" \t(");
    return first != std::string_view::npos && text[first] == '+';
}

} // namespace

const char* regionOf(std::string_view countryName) {
    for (const Country& c : kCountries)
        if (countryName == c.name)
            return c.region;
    return nullptr;
}

TelLink telLink(std::string_view phone, std::string_view country, std::string_view localCode,
                std::string_view extension) {
    TelLink result;
    if (digitsOf(phone).empty()) {
        result.problem = TelLink::Problem::NoNumber;
        return result;
    }
    const bool international = writtenInternationally(phone);
    const char* region = regionOf(country);
    if (!region && !international) {
        result.problem = TelLink::Problem::UnknownCountry;
        return result;
    }
    std::string text = ansi::toUtf8(phone);
    // "ZZ" is libphonenumber's unknown region; only a text with its own country code gets this far
    // without a region.
    const std::string_view regionCode = region ? region : "ZZ";
    if (!international && (regionCode == "US" || regionCode == "CA")) {
        // The phone mask leaves a number typed without its area code with a
        // blank one: such a number is in the user's own area.
        const std::string digits = digitsOf(phone);
        // "(   ) 555-1212" with localCode "480" becomes 4805551212. With an empty localCode it
        // stays at seven digits and fails below.
        if (digits.size() == 7)
            text = digitsOf(localCode) + digits;
    }
    const PhoneNumberUtil& util = *PhoneNumberUtil::GetInstance();
    PhoneNumber number;
    // A number with a plus may belong to another country than the contact's; one without must be
    // valid in that very region.
    if (util.Parse(text, std::string(regionCode), &number) != PhoneNumberUtil::NO_PARSING_ERROR ||
        !(international ? util.IsValidNumber(number)
                        : util.IsValidNumberForRegion(number, std::string(regionCode)))) {
        result.problem = TelLink::Problem::NotValid;
        return result;
    }
    // The contact's extension field wins over one typed into the number.
    if (const std::string ext = digitsOf(extension); !ext.empty())
        number.set_extension(ext);
    util.Format(number, PhoneNumberUtil::RFC3966, &result.link);
    util.Format(number, PhoneNumberUtil::INTERNATIONAL, &result.shown);
    return result;
}

} // namespace dial
