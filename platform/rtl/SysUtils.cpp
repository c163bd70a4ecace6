/*
 * Parses a 32-bit integer in one pass over the text; the throwing form only wraps the optional
 * one, so both accept the same texts.
 */
#include "platform/rtl/SysUtils.h"

#include "platform/ansi/Ansi.h"
#include "platform/rtl/Exceptions.h"

namespace rtl {

std::optional<int> tryStrToInt(std::string_view text) {
    size_t i = 0;
    while (i < text.size() && text[i] == ' ')
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) {
        negative = text[i] == '-';
        ++i;
    }
    int base = 10;
    if (i < text.size() && text[i] == '$') {
        base = 16;
        ++i;
    } else if (i + 1 < text.size() && text[i] == '0' &&
               (text[i + 1] == 'x' || text[i + 1] == 'X')) {
        base = 16;
        i += 2;
    }
    // Nothing is left to read after the blanks, sign and prefix: an empty text, "-", "$" and "0x"
    // end here.
    if (i >= text.size())
        return std::nullopt;
    long long value = 0;
    for (; i < text.size(); ++i) {
        const char c = text[i];
        int digit;
        if (c >= '0' && c <= '9')
            digit = c - '0';
        else if (base == 16 && c >= 'a' && c <= 'f')
            digit = c - 'a' + 10;
        else if (base == 16 && c >= 'A' && c <= 'F')
            digit = c - 'A' + 10;
        else
            return std::nullopt;
        value = value * base + digit;
        // Checked after each digit, so value is at most 0x100000000 when the next one is added and
        // long long cannot overflow, however long the text.
        if (value > 0x100000000LL)
            return std::nullopt;
    }
    if (negative)
        value = -value;
    if (base == 10 && (value > 2147483647LL || value < -2147483648LL))
        return std::nullopt;
    if (base == 16) {
        if (value > 0xFFFFFFFFLL || value < -2147483648LL)
            return std::nullopt;
        // Hex digits give a bit pattern: "$FFFFFFFF" becomes -1, while decimal 4294967295 was
        // refused above.
        return static_cast<int>(static_cast<unsigned int>(value));
    }
    return static_cast<int>(value);
}

int strToInt(std::string_view text) {
    if (auto v = tryStrToInt(text))
        return *v;
    throw invalidInteger(ansi::toUtf8(text));
}

} // namespace rtl
