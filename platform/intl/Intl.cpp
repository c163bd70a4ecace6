/*
 * Holds the one set of formats that the program shares, fills it from the user's locale and writes
 * integers with thousands separators. Loading starts from the defaults and replaces a setting only
 * where the locale gives a form the program can use, so a strange locale still leaves working
 * formats. Date patterns pass through fromPosixDate, which translates them or refuses them whole.
 */
#include "platform/intl/Intl.h"

#include <clocale>
#include <cstdlib>
#include <cstring>
#include <langinfo.h>
#include <locale.h>

namespace intl {

// Built on the first call and then shared: a caller that writes through the reference changes what
// later formatting and parsing do. There is no lock around it.
FormatSettings& formats() {
    static FormatSettings settings;
    return settings;
}

// Builds the pattern in locals and writes to out only at the end, so a refusal halfway leaves out
// as it was. "%d.%m.%Y" becomes "dd/MM/yyyy" with '.' as separator.
bool fromPosixDate(const char* posix, FormatSettings& out) {
    std::string pattern;
    char sep = 0;
    for (const char* p = posix; *p; ++p) {
        if (*p == '%' && p[1]) {
            ++p;
            switch (*p) {
            case 'd':
                pattern += "dd";
                break;
            case 'e': // padded with a blank, which a short date does not have
                pattern += "d";
                break;
            case 'm':
                pattern += "MM";
                break;
            case 'y':
            case 'Y':
                pattern += "yyyy";
                break;
            case 'D':
                pattern += "MM/dd/yyyy";
                sep = '/';
                break;
            case 'F':
                pattern += "yyyy/MM/dd";
                sep = '-';
                break;
            default:
                return false;
            }
        } else {
            // The first literal character becomes the separator and later ones must equal it:
            // "%d.%m/%Y" is refused at the slash.
            if (sep == 0)
                sep = *p;
            if (*p != sep)
                return false;
            pattern += '/';
        }
    }
    if (sep == 0 || pattern.empty())
        return false;
    // The locale's zero padding holds, except for the US order with slashes:
    // there the program keeps the short date of a US Windows installation,
    // which its users know without padding (2/3/2000).
    if (pattern == "MM/dd/yyyy" && sep == '/')
        pattern = FormatSettings{}.shortDateFormat;
    out.shortDateFormat = pattern;
    out.dateSeparator = sep;
    return true;
}

void loadFromLocale() {
    FormatSettings& f = formats();
    // Drops what an earlier load or a caller had set, so the result depends on the locale alone.
    f = FormatSettings{};
    // A locale object of its own leaves the process's global locale alone, so number formatting
    // elsewhere in the C library does not change.
    locale_t loc = newlocale(LC_TIME_MASK | LC_NUMERIC_MASK, "", static_cast<locale_t>(0));
    if (loc == static_cast<locale_t>(0))
        return;
    // Follows the order in which POSIX looks up a category; a variable that is set but empty
    // counts as not set.
    const char* name = std::getenv("LC_ALL");
    if (!name || !*name)
        name = std::getenv("LC_TIME");
    if (!name || !*name)
        name = std::getenv("LANG");
    // The C and POSIX locales say nothing about the user's habits: keep the defaults.
    if (name && (std::strcmp(name, "C") != 0 && std::strcmp(name, "POSIX") != 0 &&
                 std::strncmp(name, "C.", 2) != 0)) {
        FormatSettings candidate = f;
        if (fromPosixDate(nl_langinfo_l(D_FMT, loc), candidate))
            f = candidate;
        const char* thousands = nl_langinfo_l(THOUSEP, loc);
        // The setting is one char, so a separator that takes several bytes, such as a no-break
        // space in UTF-8, is passed over and the default stays.
        if (thousands && std::strlen(thousands) == 1)
            f.thousandSeparator = thousands[0];
        const char* decimal = nl_langinfo_l(RADIXCHAR, loc);
        if (decimal && std::strlen(decimal) == 1)
            f.decimalSeparator = decimal[0];
        const char* am = nl_langinfo_l(AM_STR, loc);
        const char* pm = nl_langinfo_l(PM_STR, loc);
        if (am && pm && *am && *pm) {
            f.timeAmString = am;
            f.timePmString = pm;
        } else {
            // A locale without both texts uses the 24-hour clock; this format has no AM/PM token,
            // so formatLongTime counts hours from 0 to 23.
            f.longTimeFormat = "hh:mm:ss";
        }
    }
    // The strings from nl_langinfo_l may not be used after this, so they are copied into the
    // settings first.
    freelocale(loc);
}

std::string formatThousands(long long n, bool zeroAsEmpty) {
    if (n == 0)
        return zeroAsEmpty ? std::string() : std::string("0");
    const bool negative = n < 0;
    // Negating as unsigned also works for the smallest long long, whose positive counterpart does
    // not fit the signed type.
    unsigned long long v =
        negative ? 0ULL - static_cast<unsigned long long>(n) : static_cast<unsigned long long>(n);
    std::string digits = std::to_string(v);
    std::string out;
    const char sep = formats().thousandSeparator;
    for (size_t i = 0; i < digits.size(); ++i) {
        // A separator goes before a digit when the digits left, this one included, are a multiple
        // of three: in 1234567 before the 2 and the 5. The test for i > 0 keeps 123456 from
        // starting with one.
        if (i > 0 && (digits.size() - i) % 3 == 0 && sep != 0)
            out += sep;
        out += digits[i];
    }
    return negative ? "-" + out : out;
}

} // namespace intl
