/*
 * Converts calendar dates to day numbers and back, and splits a fraction into a time of day. Both
 * directions count whole years by formula and earlier months from one shared table, so they invert
 * each other for valid dates. Encoding does no checking itself: a month outside 1 to 12 would
 * index past the table.
 */
#include "platform/rtl/DateTime.h"

#include <cmath>

namespace rtl {
namespace {

// Row 1 is for leap years; entry 0 is filler so that months index from 1.
constexpr int kDaysBefore[2][13] = {
    {0, 0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334},
    {0, 0, 31, 60, 91, 121, 152, 182, 213, 244, 274, 305, 335},
};

long long daysBeforeYear(long long y) { // days of years 1 .. y-1
    const long long p = y - 1;
    return p * 365 + p / 4 - p / 100 + p / 400;
}

} // namespace

bool isLeapYear(int year) {
    return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0);
}

int daysInMonth(int year, int month) {
    static constexpr int kDays[13] = {0, 31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12)
        return 0;
    return month == 2 && isLeapYear(year) ? 29 : kDays[month];
}

bool isValidDate(int year, int month, int day) {
    return year >= 1 && year <= 9999 && month >= 1 && month <= 12 && day >= 1 &&
           day <= daysInMonth(year, month);
}

double encodeDate(int year, int month, int day) {
    return static_cast<double>(daysBeforeYear(year) + kDaysBefore[isLeapYear(year)][month] + day);
}

Ymd decodeDate(double value) {
    // Written as a negation so that NaN is turned away too.
    if (!(value >= 1.0) || value >= 3652060.0) // 3652059 is 31 December 9999
        return {};
    const long long n = static_cast<long long>(std::floor(value));
    int year = static_cast<int>((n - 1) / 366) + 1; // never past the year sought
    // 730120 starts at 1995 and steps up to 2000, which has 730119 days before it.
    while (daysBeforeYear(year + 1) < n)
        ++year;
    const int dayOfYear = static_cast<int>(n - daysBeforeYear(year));
    const bool leap = isLeapYear(year);
    int month = 12;
    // Day 60 of a leap year is not past the 60 before March, so it is 29 February.
    while (kDaysBefore[leap][month] >= dayOfYear)
        --month;
    return {year, month, dayOfYear - kDaysBefore[leap][month]};
}

Hms decodeTime(double value) {
    const double fraction = value - std::floor(value);
    long long ms = std::llround(fraction * 86400000.0);
    // Just before midnight rounding can reach a full day, which would give hour 24.
    if (ms >= 86400000)
        ms = 86399999;
    Hms t;
    t.hour = static_cast<int>(ms / 3600000);
    t.minute = static_cast<int>(ms / 60000 % 60);
    t.second = static_cast<int>(ms / 1000 % 60);
    t.millisecond = static_cast<int>(ms % 1000);
    return t;
}

} // namespace rtl
