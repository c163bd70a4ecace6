#include "platform/intl/Intl.h"

#include <gtest/gtest.h>

TEST(Intl, ThousandsPatterns) {
    intl::formats() = intl::FormatSettings{};
    EXPECT_EQ(intl::formatThousands(0), "0");
    EXPECT_EQ(intl::formatThousands(0, true), "");
    EXPECT_EQ(intl::formatThousands(1234), "1,234");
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
    };
    const Case cases[] = {
        {"%m/%d/%Y", "M/d/yyyy", '/'}, {"%d.%m.%Y", "d/M/yyyy", '.'}, {"%Y-%m-%d", "yyyy/M/d", '-'},
        {"%d/%m/%y", "d/M/yyyy", '/'}, {"%D", "M/d/yyyy", '/'},       {"%F", "yyyy/M/d", '-'},
    };
    for (const Case& c : cases) {
        intl::FormatSettings f;
        ASSERT_TRUE(intl::fromPosixDate(c.posix, f)) << c.posix;
        EXPECT_EQ(f.shortDateFormat, c.pattern) << c.posix;
        EXPECT_EQ(f.dateSeparator, c.separator) << c.posix;
    }
    intl::FormatSettings untouched;
    for (const char* bad : {"%d.%m/%Y", "%A %d %B %Y", ""})
        EXPECT_FALSE(intl::fromPosixDate(bad, untouched)) << bad;
    EXPECT_EQ(untouched.shortDateFormat, "M/d/yyyy");
}
