#pragma once
// Text-to-number conversion as the run-time library does it.

#include <optional>
#include <string>
#include <string_view>

namespace rtl {

// Leading blanks, an optional sign, then decimal digits (or "$"/"0x" and hex
// digits), nothing after them, within 32 bits. std::nullopt otherwise.
std::optional<int> tryStrToInt(std::string_view text);

// As tryStrToInt; throws EConvertError "'%s' is not a valid integer value".
int strToInt(std::string_view text);

} // namespace rtl
