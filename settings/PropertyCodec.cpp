/*
 * Converts property values to settings text and back, as pairs of encode and decode functions that
 * share no state. For enumerations and sets the caller passes the identifier list, where an
 * identifier's index is its ordinal and, in a set, its bit number. Text that cannot be used yields
 * zero, no value or no bit.
 */
#include "settings/PropertyCodec.h"

#include "platform/ansi/Ansi.h"

#include "platform/rtl/SysUtils.h"

#include <charconv>
#include <cstdlib>

namespace settings {
namespace {

// Bounds encodeSet and decodeSet alike, so an identifier at index 16 or later is neither written
// nor read.
constexpr unsigned kSetMembers = 16;

using ansi::equalNoCase;
using ansi::trimBlanks;

} // namespace

std::string encodeInteger(int value) {
    return std::to_string(value);
}

// A stored 0 and unreadable text give the same result, so a caller cannot tell them apart.
int decodeInteger(std::string_view text) {
    return rtl::tryStrToInt(trimBlanks(text)).value_or(0);
}

std::string encodeChar(char value) {
    return value == '\0' ? std::string() : std::string(1, value);
}

// The text is not trimmed, so a single blank survives as a value.
std::optional<char> decodeChar(std::string_view text) {
    if (text.empty())
        return std::nullopt;
    return text.front();
}

std::string encodeEnumeration(int ordinal, const std::vector<std::string>& identifiers) {
    if (ordinal < 0 || static_cast<std::size_t>(ordinal) >= identifiers.size())
        return {};
    return identifiers[static_cast<std::size_t>(ordinal)];
}

std::optional<int> decodeEnumeration(std::string_view text,
                                     const std::vector<std::string>& identifiers) {
    text = trimBlanks(text);
    // The first match wins: of two identifiers that differ only in case, the lower ordinal is
    // returned.
    for (std::size_t i = 0; i < identifiers.size(); ++i)
        if (equalNoCase(text, identifiers[i]))
            return static_cast<int>(i);
    return std::nullopt;
}

std::string encodeFloat(double value) {
    char buf[64];
    // Fifteen digits hide binary rounding: 0.1 + 0.2 comes out as "0.3".
    const auto res = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::general, 15);
    std::string text(buf, res.ptr);
    // The run-time library's spelling of the exponent: "1E20", "1.5E-7".
    const std::size_t e = text.find('e');
    if (e != std::string::npos) {
        std::string exponent = text.substr(e + 1);
        std::string sign;
        if (!exponent.empty() && (exponent.front() == '+' || exponent.front() == '-')) {
            if (exponent.front() == '-')
                sign = "-";
            exponent.erase(0, 1);
        }
        // Drops leading zeros but keeps the last digit: "1.5e-07" has the exponent "07", which
        // becomes "7" and gives "1.5E-7".
        exponent.erase(0, std::min(exponent.find_first_not_of('0'), exponent.size() - 1));
        text = text.substr(0, e) + "E" + sign + exponent;
    }
    return text;
}

double decodeFloat(std::string_view text) {
    text = trimBlanks(text);
    // std::from_chars does not accept a leading plus sign.
    if (!text.empty() && text.front() == '+')
        text.remove_prefix(1);
    double value = 0;
    const auto res = std::from_chars(text.data(), text.data() + text.size(), value);
    // The number must fill the whole text, so "1.5x" gives 0, as does "1E999", which is out of
    // range.
    if (res.ec != std::errc() || res.ptr != text.data() + text.size())
        return 0;
    return value;
}

std::string encodeSet(unsigned bits, const std::vector<std::string>& identifiers) {
    std::string out = "[";
    bool first = true;
    for (unsigned i = 0; i < kSetMembers && i < identifiers.size(); ++i) {
        if (!(bits & (1u << i)))
            continue;
        if (!first)
            out += ',';
        out += identifiers[i];
        first = false;
    }
    return out + "]";
}

unsigned decodeSet(std::string_view text, const std::vector<std::string>& identifiers) {
    unsigned bits = 0;
    std::size_t i = 0;
    const auto isSeparator = [](char c) {
        return c == ' ' || c == '\t' || c == ',' || c == '[' || c == ']';
    };
    while (i < text.size()) {
        while (i < text.size() && isSeparator(text[i]))
            ++i;
        const std::size_t start = i;
        while (i < text.size() && !isSeparator(text[i]))
            ++i;
        // An empty piece occurs only at the end of the text, after trailing separators such as the
        // closing bracket.
        if (i == start)
            continue;
        const auto member = decodeEnumeration(text.substr(start, i - start), identifiers);
        // With identifiers a, b and c, "[a,c]" sets bits 0 and 2, which is 5. A repeated name sets
        // the same bit again.
        if (member && static_cast<unsigned>(*member) < kSetMembers)
            bits |= 1u << static_cast<unsigned>(*member);
    }
    return bits;
}

} // namespace settings
