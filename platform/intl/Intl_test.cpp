/*
 * Checks the grouping of thousands and the translation of POSIX date formats into the program's
 * own patterns. Both tests write to the shared formats() and set it back to the defaults at their
 * end, so that other tests find it unchanged.
 */
#include "platform/intl/Intl.h"

#include "platform/intl/DateFormat.h"
#include "platform/rtl/DateTime.h"

#include <gtest/gtest.h>

TEST(Intl, ThousandsPatterns) {
    intl::formats() = intl::FormatSettings{};
    EXPECT_EQ(intl::formatThousands(0), "0");
    EXPECT_EQ(intl::formatThousands(0, true), "");
    EXPECT_EQ(intl::formatThousands(1234), "1,234");
    // Only 0 is affected by the flag; other numbers look the same with and without it.
    EXPECT_EQ(intl::formatThousands(32767, true), "32,767");
    EXPECT_EQ(intl::formatThousands(1234567), "1,234,567");
    intl::formats().thousandSeparator = '.';
    EXPECT_EQ(intl::formatThousands(1234), "1.234");
    intl::formats() = intl::FormatSettings{};
}

TEST(Intl, ShortDateFormatFromThePosixLocale) {
    struct Case {
        const char* posix;
        const char* pattern;
        char separator;
        const char* shown;
    };
    // The D_FMT of en_US, de_DE, sv_SE, en_GB, and the shorthands; 3 February
    // 2000 as each then shows it.
    const Case cases[] = {
        {"%m/%d/%Y", "M/d/yyyy", '/', "2/3/2000"},
        {"%d.%m.%Y", "dd/MM/yyyy", '.', "03.02.2000"},
        {"%Y-%m-%d", "yyyy/MM/dd", '-', "2000-02-03"},
        {"%d/%m/%y", "dd/MM/yyyy", '/', "03/02/2000"},
        {"%D", "M/d/yyyy", '/', "2/3/2000"},
        {"%F", "yyyy/MM/dd", '-', "2000-02-03"},
        {"%e.%m.%Y", "d/MM/yyyy", '.', "3.02.2000"},
    };
    for (const Case& c : cases) {
        intl::FormatSettings f;
        ASSERT_TRUE(intl::fromPosixDate(c.posix, f)) << c.posix;
        EXPECT_EQ(f.shortDateFormat, c.pattern) << c.posix;
        EXPECT_EQ(f.dateSeparator, c.separator) << c.posix;
        // Formatting and parsing read the shared settings and take no format argument, so the
        // translated one must be put in force before the next two checks.
        intl::formats() = f;
        EXPECT_EQ(intl::formatShortDate(rtl::encodeDate(2000, 2, 3)), c.shown) << c.posix;
        EXPECT_EQ(intl::parseShortDate(c.shown), rtl::encodeDate(2000, 2, 3)) << c.posix;
    }
    intl::formats() = intl::FormatSettings{};
    intl::FormatSettings untouched;
    // Refused in turn for a second separator, for a weekday field that has no counterpart, and for
    // having no field at all.
    for (const char* bad : {"%d.%m/%Y", "%A %d %B %Y", ""})
        EXPECT_FALSE(intl::fromPosixDate(bad, untouched)) << bad;
    // One object goes through all the refused formats, so a partial write by one of them would
    // show here.
    EXPECT_EQ(untouched.shortDateFormat, "M/d/yyyy");
}
