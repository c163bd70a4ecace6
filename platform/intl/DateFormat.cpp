/*
 * Turns date values into text and typed text back into date values, following the patterns and
 * separators that formats() holds at the moment of the call. The formatters walk a pattern from
 * left to right, copying quoted parts and replacing runs of equal letters. Reading splits the text
 * into numbers first, then gives them their meaning by the first date letter of the same pattern,
 * so a change of format changes both directions together. The current year comes from orvclock,
 * which lets tests fix it.
 */
#include "platform/intl/DateFormat.h"

#include "platform/ansi/Ansi.h"
#include "platform/clock/Clock.h"
#include "platform/i18n/Translate.h"
#include "platform/intl/Intl.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Exceptions.h"

#include <cctype>
#include <cmath>
#include <vector>

namespace intl {
namespace {

bool isBlank(char c) {
    return c == ' ';
}

// The cast matters: std::tolower is undefined for negative values other than EOF, which a plain
// char above 127 can be.
char lower(char c) {
    return static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
}

// Width is a minimum, so longer numbers are not cut: 5 at width 2 gives "05", 87 at width 4 gives
// "0087". The value must not be negative, or the zeros would land before the sign.
std::string padded(int value, size_t width) {
    std::string digits = std::to_string(value);
    if (digits.size() < width)
        digits.insert(0, width - digits.size(), '0');
    return digits;
}

// Needs i < s.size(). The result is at least 1, so a loop that advances by it moves on at each
// step.
size_t runLength(std::string_view s, size_t i) {
    size_t n = 1;
    while (i + n < s.size() && s[i + n] == s[i])
        ++n;
    return n;
}

// Copies a quoted part of a format starting at s[i]; returns the index after it.
size_t copyQuoted(std::string_view s, size_t i, std::string& out) {
    const char quote = s[i];
    size_t j = i + 1;
    while (j < s.size() && s[j] != quote)
        out += s[j++];
    // A quote that is never closed takes the rest of the format; the index returned is then
    // s.size(), which ends the caller's loop.
    return j < s.size() ? j + 1 : j;
}

enum class Order { MonthDayYear, DayMonthYear, YearMonthDay };

Order dateOrder() {
    for (const char c : formats().shortDateFormat) {
        switch (lower(c)) {
        case 'y':
            return Order::YearMonthDay;
        case 'd':
            return Order::DayMonthYear;
        case 'm':
            return Order::MonthDayYear;
        default:
            break;
        }
    }
    return Order::MonthDayYear;
}

struct Number {
    int value = 0;
    size_t digits = 0;
};

// Gives two or three numbers for a usable date, but also a single one, which the caller has to
// refuse. The digit count is kept beside the value because "5", "05" and "0005" are equal as
// numbers, yet as years the first two are short and the last is not.
std::optional<std::vector<Number>> splitNumbers(std::string_view text) {
    const char sep = formats().dateSeparator;
    std::vector<Number> numbers;
    size_t i = 0;
    for (;;) {
        while (i < text.size() && isBlank(text[i]))
            ++i;
        Number n;
        while (i < text.size() && text[i] >= '0' && text[i] <= '9') {
            // Leading zeros count too, so "00001" is refused. The limit also keeps the value at
            // 9999 or less, far from overflow.
            if (++n.digits > 4)
                return std::nullopt;
            n.value = n.value * 10 + (text[i++] - '0');
        }
        if (n.digits == 0)
            return std::nullopt;
        numbers.push_back(n);
        while (i < text.size() && isBlank(text[i]))
            ++i;
        if (i == text.size())
            return numbers;
        // Reached with text left over after a number: it must be a separator, and after a third
        // number not even that is allowed. A separator at the very end passes here and fails on
        // the next round, which finds no digits.
        if (text[i] != sep || numbers.size() == 3)
            return std::nullopt;
        ++i;
    }
}

} // namespace

std::string formatShortDate(double dateValue) {
    const rtl::Ymd date = rtl::decodeDate(dateValue);
    const std::string_view pattern = formats().shortDateFormat;
    std::string out;
    for (size_t i = 0; i < pattern.size();) {
        const char c = pattern[i];
        if (c == '\'' || c == '"') {
            i = copyQuoted(pattern, i, out);
            continue;
        }
        const size_t n = runLength(pattern, i);
        switch (lower(c)) {
        case 'd':
            out += padded(date.day, n >= 2 ? 2 : 1);
            break;
        case 'm':
            out += padded(date.month, n >= 2 ? 2 : 1);
            break;
        case 'y':
            // The run length is ignored on purpose: "yy" shows 1999 in full, since "99" could be
            // read back as another century.
            out += padded(date.year, 4);
            break;
        case '/':
            out.append(n, formats().dateSeparator);
            break;
        default:
            out.append(n, c);
            break;
        }
        i += n;
    }
    return out;
}

int expandYear(int twoDigitYear, int currentYear) {
    const int first = currentYear - 80;
    // Puts the two digits into the century of the window's first year, then moves on by a century
    // if that falls before the window. For 2025 the window starts at 1945: 45 gives 1945 and
    // stays, 44 gives 1944 and becomes 2044.
    int year = first - first % 100 + twoDigitYear;
    if (year < first)
        year += 100;
    return year;
}

std::optional<double> tryParseShortDate(std::string_view text) {
    const std::optional<std::vector<Number>> numbers = splitNumbers(text);
    if (!numbers || numbers->size() < 2)
        return std::nullopt;
    const std::vector<Number>& n = *numbers;
    const Order order = dateOrder();
    const int currentYear = rtl::decodeDate(orvclock::now()).year;
    int year = currentYear;
    int month = 0;
    int day = 0;
    if (n.size() == 2) {
        // With two numbers only the order of day and month counts, so a year-first format reads
        // them as month and day, like a month-first one.
        month = order == Order::DayMonthYear ? n[1].value : n[0].value;
        day = order == Order::DayMonthYear ? n[0].value : n[1].value;
    } else {
        Number y;
        switch (order) {
        case Order::MonthDayYear:
            month = n[0].value, day = n[1].value, y = n[2];
            break;
        case Order::DayMonthYear:
            day = n[0].value, month = n[1].value, y = n[2];
            break;
        case Order::YearMonthDay:
            y = n[0], month = n[1].value, day = n[2].value;
            break;
        }
        // The digits typed decide, not the value: "45" slides to a year near today, while "0045"
        // is the year 45.
        year = y.digits <= 2 ? expandYear(y.value, currentYear) : y.value;
    }
    if (!rtl::isValidDate(year, month, day))
        return std::nullopt;
    return rtl::encodeDate(year, month, day);
}

double parseShortDate(std::string_view text) {
    if (const std::optional<double> value = tryParseShortDate(text))
        return *value;
    // The typed text is converted because the message is UTF-8 while the text is in the program's
    // single-byte character set.
    throw rtl::EConvertError(
        i18n::arg(i18n::translate("intl", "'%1' is not a valid date"), {ansi::toUtf8(text)}));
}

// Goes over the pattern twice. An AM/PM token usually stands after the hour it affects, so the
// first pass only finds out whether there is one, and the second writes the text.
std::string formatLongTime(double dateValue) {
    const rtl::Hms t = rtl::decodeTime(dateValue);
    const FormatSettings& f = formats();
    const std::string_view pattern = f.longTimeFormat;
    const bool pm = t.hour >= 12;

    // Compares without regard to the pattern's case; the token itself must be given in lower case.
    auto startsWith = [&](size_t i, std::string_view token) {
        if (pattern.size() - i < token.size())
            return false;
        for (size_t k = 0; k < token.size(); ++k)
            if (lower(pattern[i + k]) != token[k])
                return false;
        return true;
    };
    bool twelveHour = false;
    for (size_t i = 0; i < pattern.size(); ++i) {
        if (pattern[i] == '\'' || pattern[i] == '"') {
            std::string ignored;
            // One less than the index after the quote, because the loop's own increment follows.
            // Quoted text is skipped so that an "ampm" inside it does not switch the clock.
            i = copyQuoted(pattern, i, ignored) - 1;
        } else if (startsWith(i, "ampm") || startsWith(i, "am/pm") || startsWith(i, "a/p")) {
            twelveHour = true;
        }
    }

    std::string out;
    for (size_t i = 0; i < pattern.size();) {
        const char c = pattern[i];
        if (c == '\'' || c == '"') {
            i = copyQuoted(pattern, i, out);
            continue;
        }
        if (startsWith(i, "ampm")) {
            out += pm ? f.timePmString : f.timeAmString;
            i += 4;
            continue;
        }
        if (startsWith(i, "am/pm")) {
            // Copies the letters from the pattern itself, which keeps their case: for "AM/PM" the
            // afternoon text starts three characters on and gives "PM".
            out += pattern.substr(pm ? i + 3 : i, 2);
            i += 5;
            continue;
        }
        if (startsWith(i, "a/p")) {
            out += pattern[pm ? i + 2 : i];
            i += 3;
            continue;
        }
        const size_t n = runLength(pattern, i);
        const size_t width = n >= 2 ? 2 : 1;
        switch (c) {
        case 'h': {
            int hour = t.hour;
            if (twelveHour) {
                // Hours 0 and 12 both leave 0 and are shown as 12; 13 becomes 1.
                hour %= 12;
                if (hour == 0)
                    hour = 12;
            }
            out += padded(hour, width);
            break;
        }
        case 'H':
            out += padded(t.hour, width);
            break;
        case 'm':
        case 'M':
            out += padded(t.minute, width);
            break;
        case 's':
        case 'S':
            out += padded(t.second, width);
            break;
        case ':':
            out.append(n, f.timeSeparator);
            break;
        default:
            out.append(n, c);
            break;
        }
        i += n;
    }
    return out;
}

std::string formatTimeStamp(double dateTimeValue) {
    const std::string date = formatShortDate(dateTimeValue);
    const rtl::Hms t = rtl::decodeTime(dateTimeValue);
    if (t.hour == 0 && t.minute == 0 && t.second == 0)
        return date;
    return date + " " + formatLongTime(dateTimeValue);
}

} // namespace intl
