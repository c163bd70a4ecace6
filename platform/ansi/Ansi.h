#pragma once
// Windows-1252 text. Records, notes and the settings file hold these bytes; the
// conversion to Unicode happens only where text meets a widget or a file name.

#include <string>
#include <string_view>

namespace ansi {

// The Unicode character of a Windows-1252 byte (the five unassigned bytes map
// to the C1 control of the same value, as Windows' own conversion does).
char32_t toUnicode(unsigned char byte);

// The Windows-1252 byte of a Unicode character, or -1 when it has none.
int fromUnicode(char32_t ch);

inline bool isAnsi(char32_t ch) {
    return fromUnicode(ch) >= 0;
}

std::string toUtf8(std::string_view ansi);
// The same, appended to out.
void appendUtf8(std::string_view ansi, std::string& out);

// Characters without a Windows-1252 byte become '?'; *lossless reports whether
// any did.
std::string fromUtf8(std::string_view utf8, bool* lossless = nullptr);

// The list collation: case ignored, accented letters beside their base letters,
// control characters (the tab among them) before punctuation, punctuation before
// digits, digits before letters. Ties are broken by accents, then case (lower
// first), then the bytes, so the order is total and the same on every machine.
int compareText(std::string_view a, std::string_view b);

// The byte a character is matched by when case and accents are ignored, by the
// same letters the collation groups: a letter gives its base letter in lower
// case ('\xC9' and 'E' give 'e', the ligature '\x8C' gives 'o'); every other
// byte stays as it is.
unsigned char foldChar(unsigned char b);
std::string foldText(std::string_view s);

// Equal when ASCII letters are compared without regard to case (how the
// platform matched file, section and key names).
bool equalNoCase(std::string_view a, std::string_view b);

// ASCII-only capitals: 'a'..'z' become 'A'..'Z', every other byte stays.
char upCase(char c);
std::string upperCase(std::string_view s);

// s without the blanks and tabs before and after it (how names, values and
// typed words are read wherever surrounding white space does not count).
std::string_view trimBlanks(std::string_view s);

} // namespace ansi
