#pragma once
// Date values: an IEEE double whose whole part counts days of the proleptic
// Gregorian calendar with 1 January of year 1 as day 1 (1 January 2000 is
// 730120); the fraction is the time of day.

namespace rtl {

struct Ymd {
    int year = 0;
    int month = 0;
    int day = 0;
};

bool isLeapYear(int year);
int daysInMonth(int year, int month);

// Whether year/month/day is a real date of the years 1 to 9999.
bool isValidDate(int year, int month, int day);

// Day number of a valid date (see isValidDate).
double encodeDate(int year, int month, int day);

// The date of a value's whole part; {0, 0, 0} when it is 0 or less or past
// 31 December 9999.
Ymd decodeDate(double value);

struct Hms {
    int hour = 0;
    int minute = 0;
    int second = 0;
    int millisecond = 0;
};

// The time of day of a value's fraction, rounded to the nearest millisecond.
Hms decodeTime(double value);

} // namespace rtl
