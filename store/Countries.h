#pragma once
// The eleven countries of the editor's country boxes, in list order, and the
// telephone mask of each: a stored telephone text is the masked text of its
// contact's country. Plain data, so the editor and the file interchange read
// the same table.

#include <array>

namespace store {

inline constexpr std::array<const char*, 11> kCountryNames = {
    "Canada", "Denmark", "France", "Germany",        "Italy",         "Netherlands",
    "Norway", "Spain",   "Sweden", "United Kingdom", "United States",
};

// Italy's mask is written without the inner blank, so the four-digit area code
// in parentheses and all eight digits fit the 15 characters a stored telephone
// text holds.
inline constexpr std::array<const char*, 11> kPhoneMasks = {
    "!\\(999\\) 000-0000;1;_",  // Canada
    "00 09 99 99;1;_",          // Denmark
    "!00\\-00\\-00\\-00;1;_",   // France
    "!\\(999 99\\) 99999;1;_",  // Germany
    "!\\(9999\\) 00000000;1;_", // Italy
    "!\\00099\\-0000999;1;_",   // Netherlands
    "00 09 99 99;1;_",          // Norway
    "!\\(999\\)0000000;1;_",    // Spain
    "000000\\-0000;1;_",        // Sweden
    "!\\00009 0000099;1;_",     // United Kingdom
    "!\\(999\\) 000-0000;1;_",  // United States
};

} // namespace store
