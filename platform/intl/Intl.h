#pragma once
// International formats: the short date format, separators and the long time
// format. The program reads them from the POSIX locale at start-up; tests set
// them explicitly. Defaults are those of a US Windows installation.

#include <string>

namespace intl {

struct FormatSettings {
    std::string shortDateFormat = "M/d/yyyy";
    char dateSeparator = '/';
    std::string longTimeFormat = "h:mm:ss AMPM";
    char timeSeparator = ':';
    std::string timeAmString = "AM";
    std::string timePmString = "PM";
    char thousandSeparator = ',';
    char decimalSeparator = '.';
};

// The formats in force for the whole program.
FormatSettings& formats();

// Fills formats() from the locale named by LC_ALL / LC_TIME / LC_NUMERIC;
// anything the locale does not give keeps the Windows US default. Only
// separators that are single Windows-1252 characters are taken.
void loadFromLocale();

// A POSIX date format ("%m/%d/%Y", "%d.%m.%Y", "%Y-%m-%d") as a short date
// pattern ("/" standing for the separator) and its separator, into out.
// Days and months are padded as the locale pads them, years always get four
// digits; the US order keeps the unpadded US Windows default. False, out untouched, for a format
// the program cannot show (more than one separator, other fields).
bool fromPosixDate(const char* posix, FormatSettings& out);

// Integer with the thousands separator every three digits ("#,##0");
// zeroAsEmpty gives the "#,###" form, in which 0 shows as nothing.
std::string formatThousands(long long n, bool zeroAsEmpty = false);

} // namespace intl
