#pragma once
// Dates and times as the user sees and types them, in the formats of
// intl::formats().
//
// Dates are always shown with four-digit years, whatever the short date format
// says about the year, so that every date shown reads back as itself. A year
// typed with one or two digits is taken from the hundred years that end 19
// years after the current one (see expandYear).

#include <optional>
#include <string>
#include <string_view>

namespace intl {

// The short date of a date value's whole part. A whole part of 0 or less (no
// date) is shown with day, month and year all 0 in the same pattern, "0/0/0000"
// under M/d/yyyy; it does not read back as a date.
std::string formatShortDate(double dateValue);

// Reads a short date: two or three numbers of one to four digits separated by
// the date separator, blanks allowed before each number and separator and after
// the last number. Their order follows the first of the letters Y, M, D in the
// short date format (month, day, year when none); two numbers are day and month
// of the current year. Throws rtl::EConvertError "'%s' is not a valid date".
double parseShortDate(std::string_view text);
std::optional<double> tryParseShortDate(std::string_view text);

// The full year of a year typed with one or two digits: the year ending in
// those digits from 80 years before currentYear to 19 years after it. The
// window leans to the past because what is typed here is mostly birthdays and
// dates of last contact; in 2025, 45 is 1945 and 44 is 2044.
int expandYear(int twoDigitYear, int currentYear);

// The time of day in the long time format. Tokens: h and hh the hour, on a
// 12-hour clock when the format holds an AM/PM token and on a 24-hour clock
// otherwise; H and HH the hour on a 24-hour clock; m, mm minutes; s, ss
// seconds; AMPM the morning or afternoon text of the formats; am/pm (any case)
// "am" or "pm" written in the case of the format; ":" the time separator. Text
// in single or double quotes and any other character stand as written.
std::string formatLongTime(double dateValue);

// A time stamp: the short date, then a blank and the long time, both left out
// when the time of day (to the nearest millisecond) is under one second.
std::string formatTimeStamp(double dateTimeValue);

} // namespace intl
