#pragma once
// The 8-bit character sets of the ISO 8859 family that peers' files still
// carry, besides Windows-1252: Latin-2 (central European) and Latin-9 (western
// European with the euro sign). Qt converts them only when built with ICU.

namespace ansi {

// The Unicode character of a byte in ISO-8859-2.
char32_t latin2ToUnicode(unsigned char byte);

// The Unicode character of a byte in ISO-8859-15.
char32_t latin9ToUnicode(unsigned char byte);

} // namespace ansi
