/*
 * Converts Windows-1252 bytes to and from Unicode and UTF-8, and compares, folds and trims such
 * text without using the system locale. One table, kHigh, serves both directions: toUnicode
 * indexes it and fromUnicode searches it, and the UTF-8 functions build on these two. Ordering and
 * folding likewise share weightOf, which gives a byte its primary, secondary and tertiary weight.
 * equalNoCase and upperCase stay apart from those weights and change ASCII letters alone.
 */
#include "platform/ansi/Ansi.h"

#include <array>
#include <cstdint>
#include <cstring>

namespace ansi {
namespace {

// Bytes 0x80..0x9F of Windows-1252; 0 where the code page assigns nothing.
constexpr std::array<char32_t, 32> kHigh = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

// Compared in this order: primary tells characters apart, secondary accents, tertiary case. A
// lower number sorts first.
struct Weight {
    int primary = 0;
    int secondary = 0;
    int tertiary = 0;
};

// Latin-1 letters 0xC0..0xFF: base letter (0 for the two symbols) and accent.
struct Accented {
    char base;
    int accent;
};
// Indexed by byte minus 0xC0, so 0xC9 is entry 9, {'e', 2}. The accent numbers become secondary
// weights and matter just between variants of one base letter.
constexpr std::array<Accented, 64> kLatin1 = {{
    {'a', 1}, {'a', 2}, {'a', 3}, {'a', 4}, {'a', 5}, {'a', 6}, {'a', 7},  {'c', 1},  // C0
    {'e', 1}, {'e', 2}, {'e', 3}, {'e', 5}, {'i', 1}, {'i', 2}, {'i', 3},  {'i', 5},  // C8
    {'d', 8}, {'n', 4}, {'o', 1}, {'o', 2}, {'o', 3}, {'o', 4}, {'o', 5},  {0, 0},    // D0
    {'o', 9}, {'u', 1}, {'u', 2}, {'u', 3}, {'u', 5}, {'y', 2}, {'t', 10}, {'s', 11}, // D8
    {'a', 1}, {'a', 2}, {'a', 3}, {'a', 4}, {'a', 5}, {'a', 6}, {'a', 7},  {'c', 1},  // E0
    {'e', 1}, {'e', 2}, {'e', 3}, {'e', 5}, {'i', 1}, {'i', 2}, {'i', 3},  {'i', 5},  // E8
    {'d', 8}, {'n', 4}, {'o', 1}, {'o', 2}, {'o', 3}, {'o', 4}, {'o', 5},  {0, 0},    // F0
    {'o', 9}, {'u', 1}, {'u', 2}, {'u', 3}, {'u', 5}, {'y', 2}, {'t', 10}, {'y', 5},  // F8
}};

// 0xD7, the multiplication sign, sits among the capitals and is left out. 0xDF is past the range,
// so sharp s counts as lower case.
bool isUpper(unsigned char b) {
    return (b >= 'A' && b <= 'Z') || (b >= 0xC0 && b <= 0xDE && b != 0xD7) || b == 0x8A ||
           b == 0x8C || b == 0x8E || b == 0x9F;
}

// b supplies nothing but the case. Letters are four apart from 3000, so 'e' gets 3016 and 'z'
// 3100; foldChar divides by the same four to get the letter back, so change both together.
Weight letter(char base, int accent, unsigned char b) {
    return {3000 + (base - 'a') * 4, accent, isUpper(b) ? 1 : 0};
}

// Primary weight groups: controls < punctuation and symbols < digits < letters.
Weight weightOf(unsigned char b) {
    if (b < 32 || b == 127)
        return {b + 1, 0, 0};
    if (b >= 'a' && b <= 'z')
        return letter(static_cast<char>(b), 0, b);
    if (b >= 'A' && b <= 'Z')
        return letter(static_cast<char>(b - 'A' + 'a'), 0, b);
    if (b >= '0' && b <= '9')
        return {2000 + (b - '0'), 0, 0};
    switch (b) {
    case 0x8A:
    case 0x9A:
        return letter('s', 6, b); // S with caron
    case 0x8E:
    case 0x9E:
        return letter('z', 6, b); // Z with caron
    case 0x8C:
    case 0x9C:
        return letter('o', 12, b); // OE ligature
    case 0x9F:
        return letter('y', 5, b); // Y with diaeresis
    case 0x83:
        return letter('f', 13, b); // f with hook
    case 0xAA:
        return letter('a', 14, b); // feminine ordinal
    case 0xBA:
        return letter('o', 14, b); // masculine ordinal
    case 0xB2:
        return {2002, 1, 0}; // superscript two
    case 0xB3:
        return {2003, 1, 0};
    case 0xB9:
        return {2001, 1, 0};
    default:
        break;
    }
    if (b >= 0xC0) {
        const Accented& a = kLatin1[b - 0xC0];
        if (a.base != 0)
            return letter(a.base, a.accent, b);
    }
    // Symbols land between 132 (space) and 347 (0xF7), above 128, the highest control weight, and
    // below the digits at 2000.
    return {100 + b, 0, 0};
}

} // namespace

char32_t toUnicode(unsigned char byte) {
    if (byte >= 0x80 && byte <= 0x9F) {
        const char32_t c = kHigh[byte - 0x80];
        return c != 0 ? c : byte;
    }
    return byte;
}

int fromUnicode(char32_t ch) {
    if (ch < 0x80 || (ch >= 0xA0 && ch <= 0xFF))
        return static_cast<int>(ch);
    for (int i = 0; i < 32; ++i) {
        // A 0 entry stands for the control of the byte's own value: U+0081 gives 0x81, but U+0080
        // gives -1, because byte 0x80 is the euro sign.
        if (kHigh[i] == ch || (kHigh[i] == 0 && ch == char32_t(0x80 + i)))
            return 0x80 + i;
    }
    return -1;
}

void appendUtf8(std::string_view ansi, std::string& out) {
    // Each byte's UTF-8 sequence, worked out once: an export converts every
    // field of tens of thousands of records.
    struct Sequence {
        char bytes[3];
        unsigned char size;
    };
    // Three bytes suffice, since the code page has no character above U+FFFF. The euro sign,
    // U+20AC, takes the last branch and becomes E2 82 AC.
    static const std::array<Sequence, 256> table = [] {
        std::array<Sequence, 256> t{};
        for (int b = 0; b < 256; ++b) {
            const char32_t c = toUnicode(static_cast<unsigned char>(b));
            Sequence& s = t[static_cast<size_t>(b)];
            if (c < 0x80) {
                s = {{static_cast<char>(c)}, 1};
            } else if (c < 0x800) {
                s = {{static_cast<char>(0xC0 | (c >> 6)), static_cast<char>(0x80 | (c & 0x3F))}, 2};
            } else {
                s = {{static_cast<char>(0xE0 | (c >> 12)),
                      static_cast<char>(0x80 | ((c >> 6) & 0x3F)),
                      static_cast<char>(0x80 | (c & 0x3F))},
                     3};
            }
        }
        return t;
    }();
    // Most text is ASCII: copied as it is, found eight bytes at a time.
    size_t plain = 0;
    for (uint64_t word = 0; plain + sizeof word <= ansi.size(); plain += sizeof word) {
        std::memcpy(&word, ansi.data() + plain, sizeof word);
        // The mask tests the top bit of all eight bytes at once, whatever the byte order. On a hit
        // plain stays at the start of the word and the loop below finds the exact byte.
        if (word & 0x8080808080808080u)
            break;
    }
    while (plain < ansi.size() && static_cast<unsigned char>(ansi[plain]) < 0x80)
        ++plain;
    out.append(ansi, 0, plain);
    ansi.remove_prefix(plain);
    if (ansi.empty())
        return;
    const size_t start = out.size();
    // Room for the worst case, three bytes for each one left, so the loop writes without checks;
    // the last resize cuts off what was not used.
    out.resize(start + ansi.size() * 3);
    char* d = out.data() + start;
    for (unsigned char b : ansi) {
        if (b < 0x80) {
            *d++ = static_cast<char>(b);
            continue;
        }
        const Sequence& s = table[b];
        for (unsigned char i = 0; i < s.size; ++i)
            *d++ = s.bytes[i];
    }
    out.resize(static_cast<size_t>(d - out.data()));
}

std::string toUtf8(std::string_view ansi) {
    std::string out;
    appendUtf8(ansi, out);
    return out;
}

std::string fromUtf8(std::string_view utf8, bool* lossless) {
    std::string out;
    out.reserve(utf8.size());
    bool ok = true;
    size_t i = 0;
    while (i < utf8.size()) {
        const auto b = static_cast<unsigned char>(utf8[i]);
        char32_t c;
        size_t len;
        if (b < 0x80) {
            c = b;
            len = 1;
        } else if ((b & 0xE0) == 0xC0) {
            c = b & 0x1F;
            len = 2;
        } else if ((b & 0xF0) == 0xE0) {
            c = b & 0x0F;
            len = 3;
        } else if ((b & 0xF8) == 0xF0) {
            c = b & 0x07;
            len = 4;
        } else {
            // A stray continuation byte or an invalid lead byte. U+FFFD has no Windows-1252 byte,
            // so it comes out as '?' and clears ok below.
            c = 0xFFFD;
            len = 1;
        }
        if (i + len > utf8.size()) {
            c = 0xFFFD;
            len = utf8.size() - i;
        } else {
            for (size_t k = 1; k < len; ++k) {
                const auto cb = static_cast<unsigned char>(utf8[i + k]);
                if ((cb & 0xC0) != 0x80) {
                    c = 0xFFFD;
                    // Stops before the byte that broke the sequence so that it is read afresh: C3
                    // 41 gives "?A", not a lone '?'.
                    len = k;
                    break;
                }
                c = (c << 6) | (cb & 0x3F);
            }
        }
        const int a = fromUnicode(c);
        if (a < 0) {
            ok = false;
            out += '?';
        } else {
            out += static_cast<char>(a);
        }
        i += len;
    }
    if (lossless)
        *lossless = ok;
    return out;
}

// One pass: the first primary difference decides at once, while the first accent, case and byte
// differences are just remembered. "Smith\t12" sorts before "smith\t9": S against s is noted, then
// '1' (2001) goes before '9' (2009).
int compareText(std::string_view a, std::string_view b) {
    const size_t n = std::min(a.size(), b.size());
    int secondary = 0;
    int tertiary = 0;
    int bytes = 0;
    for (size_t i = 0; i < n; ++i) {
        const auto ca = static_cast<unsigned char>(a[i]);
        const auto cb = static_cast<unsigned char>(b[i]);
        if (ca == cb)
            continue;
        const Weight wa = weightOf(ca);
        const Weight wb = weightOf(cb);
        if (wa.primary != wb.primary)
            return wa.primary < wb.primary ? -1 : 1;
        if (secondary == 0 && wa.secondary != wb.secondary)
            secondary = wa.secondary < wb.secondary ? -1 : 1;
        if (tertiary == 0 && wa.tertiary != wb.tertiary)
            tertiary = wa.tertiary < wb.tertiary ? -1 : 1;
        if (bytes == 0)
            bytes = ca < cb ? -1 : 1;
    }
    // Length counts before accents and case, so "AB" comes before "abc" although capitals lose a
    // tie.
    if (a.size() != b.size())
        return a.size() < b.size() ? -1 : 1;
    if (secondary != 0)
        return secondary;
    if (tertiary != 0)
        return tertiary;
    return bytes;
}

unsigned char foldChar(unsigned char b) {
    // Built once from the collation's weights, so the two can never disagree.
    static const std::array<unsigned char, 256> table = [] {
        std::array<unsigned char, 256> t{};
        for (int i = 0; i < 256; ++i) {
            const int primary = weightOf(static_cast<unsigned char>(i)).primary;
            // 0xC9 has primary 3016, so (3016 - 3000) / 4 = 4 gives 'e'. A superscript two weighs
            // 2002, is no letter and stays.
            const bool isLetter = primary >= 3000 && primary < 3000 + 26 * 4;
            t[i] = static_cast<unsigned char>(isLetter ? 'a' + (primary - 3000) / 4 : i);
        }
        return t;
    }();
    return table[b];
}

std::string foldText(std::string_view s) {
    std::string out(s);
    for (char& c : out)
        c = static_cast<char>(foldChar(static_cast<unsigned char>(c)));
    return out;
}

// Accents and accented capitals are not folded: 0xC9 and 0xE9 differ here, though foldChar gives
// 'e' for both.
bool equalNoCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (upCase(a[i]) != upCase(b[i]))
            return false;
    return true;
}

char upCase(char c) {
    return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 32) : c;
}

std::string upperCase(std::string_view s) {
    std::string out(s);
    for (char& c : out)
        c = upCase(c);
    return out;
}

// Returns a view into the caller's text, valid only as long as that text is; all-blank input gives
// an empty view.
std::string_view trimBlanks(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t'))
        s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t'))
        s.remove_suffix(1);
    return s;
}

} // namespace ansi
