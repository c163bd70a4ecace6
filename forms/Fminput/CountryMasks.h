#pragma once
// The countries of the editor's country boxes and the telephone mask of each.

#include <QString>
#include <array>

// The list of the country boxes, in list order (positions 0 to 10).
extern const std::array<const char*, 11> kCountryNames;

// PhoneMasks: the edit mask of each list position. Italy's is
// "!\(9999\) 00000000;1;_": the number written without the inner blank, so
// the four-digit area code in parentheses and all eight digits fit the 15
// characters a stored telephone text holds.
extern const std::array<const char*, 11> PhoneMasks;

// PhoneMasks[position]; "" for any other position (no list item selected).
QString phoneMask(int position);

// The list position of a country name, matched exactly (same letters, same
// case, no blanks trimmed); -1 when it matches none.
int countryPosition(const QString& exactText);
