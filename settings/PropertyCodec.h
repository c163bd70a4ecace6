#pragma once
// How the settings file spells a stored property's value, by the property's
// type. Text is Windows-1252 bytes; identifiers are matched without regard to
// ASCII case. A decoder that finds no usable value says so, and the store then
// applies the fallback of that type.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace settings {

enum class PropertyType { Integer, Char, Enumeration, Float, String, Set };

// Decimal; colours too (white is 16777215).
std::string encodeInteger(int value);
// Text that is not a 32-bit number gives 0.
int decodeInteger(std::string_view text);

// The one character; NUL gives the empty text.
std::string encodeChar(char value);
// The first character; nullopt for the empty text.
std::optional<char> decodeChar(std::string_view text);

// The identifier of the ordinal ("True", "bsSingle"); empty when out of range.
std::string encodeEnumeration(int ordinal, const std::vector<std::string>& identifiers);
// The ordinal of the identifier; nullopt when none matches.
std::optional<int> decodeEnumeration(std::string_view text,
                                     const std::vector<std::string>& identifiers);

// General notation with 15 significant digits: "0.5", "1E20", "1.5E-7".
std::string encodeFloat(double value);
// Text that is not a decimal number gives 0.
double decodeFloat(std::string_view text);

// "[a,b]": the identifiers of the set bits 0 to 15, in bit order.
std::string encodeSet(unsigned bits, const std::vector<std::string>& identifiers);
// Split at blanks, commas, "[" and "]"; pieces that name no member are skipped.
unsigned decodeSet(std::string_view text, const std::vector<std::string>& identifiers);

} // namespace settings
