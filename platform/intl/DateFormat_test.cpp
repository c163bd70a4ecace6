/*
 * Checks how dates and times are shown and read under different formats, mostly with tables of
 * cases. The fixture fixes the clock at a moment in March 2025 and puts the program-wide formats
 * back after each test, because the functions under test take both from shared state. A test
 * therefore has to set its pattern and separator before it calls them.
 */
#include "platform/intl/DateFormat.h"

#include "platform/clock/Clock.h"
#include "platform/intl/Intl.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Exceptions.h"

#include <gtest/gtest.h>

namespace {

struct DateFormatTest : ::testing::Test {
    void SetUp() override {
        // Only saves the formats and does not reset them: tests that set none count on the
        // defaults still being in force.
        saved = intl::formats();
        // 14 March 2025, 10:30
        orvclock::setNowForTesting([] { return rtl::encodeDate(2025, 3, 14) + 0.4375; });
    }
    void TearDown() override {
        intl::formats() = saved;
        orvclock::setNowForTesting({});
    }
    static void use(const char* pattern, char sep) {
        intl::formats().shortDateFormat = pattern;
        intl::formats().dateSeparator = sep;
    }
    intl::FormatSettings saved;
};

// Days counted with 1 January 0001 as day 1: 1999 years of 365 days make 729635, their 484 leap
// days bring it to 730119, and the next day is this one.
constexpr double kJan1st2000 = 730120;

} // namespace

TEST_F(DateFormatTest, ShowsFourDigitYearsInEachOrder) {
    struct Case {
        const char* pattern;
        char sep;
        double value;
        const char* shown;
    };
    // The number of letters decides the padding of day and month but not of the year, and "/" in a
    // pattern stands for the separator. So 9 March 2005 under "dd/MM/yy" with a dot is
    // "09.03.2005".
    const Case cases[] = {
        {"M/d/yyyy", '/', kJan1st2000, "1/1/2000"},
        {"M/d/yy", '/', rtl::encodeDate(1999, 12, 31), "12/31/1999"},
        {"MM/dd/yy", '/', rtl::encodeDate(2005, 3, 9), "03/09/2005"},
        {"dd/MM/yy", '.', rtl::encodeDate(2005, 3, 9), "09.03.2005"},
        {"d/M/yyyy", '-', rtl::encodeDate(1, 1, 1), "1-1-0001"},
        {"yyyy/MM/dd", '-', rtl::encodeDate(9999, 12, 31), "9999-12-31"},
        {"yy/M/d", '/', rtl::encodeDate(87, 6, 5), "0087/6/5"},
        // No date: day, month and year all 0 in the same pattern.
        {"M/d/yyyy", '/', 0, "0/0/0000"},
        {"M/d/yy", '/', -3.5, "0/0/0000"},
        {"dd/MM/yyyy", '.', 0.75, "00.00.0000"},
        {"yyyy/MM/dd", '-', 0, "0000-00-00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pattern);
        use(c.pattern, c.sep);
        EXPECT_EQ(intl::formatShortDate(c.value), c.shown);
    }
}

TEST_F(DateFormatTest, ReadsDatesInTheOrderOfTheFormat) {
    struct Case {
        const char* pattern;
        char sep;
        const char* text;
        int year, month, day; // 0: not a valid date
    };
    // The short years depend on the fixture's clock: in 2025, 45 is the oldest year of the window
    // and 44 the newest. Among the refused texts, "00001/2/2000" fails on its five digits although
    // its value is 1, and the tab fails because only a space counts as a blank.
    const Case cases[] = {
        {"M/d/yyyy", '/', "3/14/2025", 2025, 3, 14},
        {"M/d/yyyy", '/', " 03 / 4 /1999 ", 1999, 3, 4},
        {"M/d/yyyy", '/', "5/3", 2025, 5, 3},
        {"M/d/yyyy", '/', "2/29/2024", 2024, 2, 29},
        {"M/d/yyyy", '/', "12/31/9999", 9999, 12, 31},
        {"M/d/yyyy", '/', "1/1/0001", 1, 1, 1},
        {"M/d/yyyy", '/', "1/1/250", 250, 1, 1},
        {"M/d/yyyy", '/', "1/1/45", 1945, 1, 1},
        {"M/d/yyyy", '/', "1/1/44", 2044, 1, 1},
        {"M/d/yyyy", '/', "1/1/5", 2005, 1, 1},
        {"M/d/yyyy", '/', "1/1/0", 2000, 1, 1},
        {"dd/MM/yy", '.', "14.3.2025", 2025, 3, 14},
        {"dd/MM/yy", '.', "5.3", 2025, 3, 5},
        {"dd/MM/yy", '.', "31.12.99", 1999, 12, 31},
        {"yyyy/MM/dd", '-', "2025-03-14", 2025, 3, 14},
        {"yyyy/MM/dd", '-', "87-6-5", 1987, 6, 5},
        {"yyyy/MM/dd", '-', "6-5", 2025, 6, 5}, // two numbers: month and day
        {"e/e/e", '/', "3/4/2001", 2001, 3, 4}, // none of Y, M, D: month first
        {"M/d/yyyy", '/', "2/30/2001", 0, 0, 0},
        {"M/d/yyyy", '/', "2/29/2023", 0, 0, 0},
        {"M/d/yyyy", '/', "13/1/2001", 0, 0, 0},
        {"M/d/yyyy", '/', "0/1/2001", 0, 0, 0},
        {"M/d/yyyy", '/', "1/0/2001", 0, 0, 0},
        {"M/d/yyyy", '/', "1/1/0000", 0, 0, 0},
        {"M/d/yyyy", '/', "1/1/10000", 0, 0, 0},
        {"M/d/yyyy", '/', "0/0/0000", 0, 0, 0},
        {"M/d/yyyy", '/', "", 0, 0, 0},
        {"M/d/yyyy", '/', "   ", 0, 0, 0},
        {"M/d/yyyy", '/', "5", 0, 0, 0},
        {"M/d/yyyy", '/', "1/2/3/4", 0, 0, 0},
        {"M/d/yyyy", '/', "1//2000", 0, 0, 0},
        {"M/d/yyyy", '/', "1/2/", 0, 0, 0},
        {"M/d/yyyy", '/', "/1/2", 0, 0, 0},
        {"M/d/yyyy", '/', "1 2/3", 0, 0, 0},
        {"M/d/yyyy", '/', "1/2/2000x", 0, 0, 0},
        {"M/d/yyyy", '/', "+1/2/2000", 0, 0, 0},
        {"M/d/yyyy", '/', "1.2.2000", 0, 0, 0},
        {"M/d/yyyy", '/', "00001/2/2000", 0, 0, 0},
        {"M/d/yyyy", '/', "\t1/2/2000", 0, 0, 0},
        {"dd/MM/yy", '.', "30.2.2001", 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.pattern) + " \"" + c.text + "\"");
        // Has to come before the parse, which takes both order and separator from the formats in
        // force.
        use(c.pattern, c.sep);
        const std::optional<double> v = intl::tryParseShortDate(c.text);
        if (c.year == 0) {
            EXPECT_FALSE(v);
            continue;
        }
        // An ASSERT rather than an EXPECT, since it leaves the test before the empty optional
        // would be dereferenced below.
        ASSERT_TRUE(v);
        EXPECT_EQ(*v, rtl::encodeDate(c.year, c.month, c.day));
    }
}

TEST_F(DateFormatTest, RefusesATextThatIsNotADate) {
    try {
        intl::parseShortDate("2/30/2001");
        // Reached only when the call returns normally; without it a parser that accepted the text
        // would pass unnoticed.
        FAIL() << "no exception";
    } catch (const rtl::EConvertError& e) {
        EXPECT_STREQ(e.what(), "'2/30/2001' is not a valid date");
    }
    try {
        // One byte for the accented letter goes in, and the message must hold its two-byte UTF-8
        // form.
        intl::parseShortDate("caf\xe9");
        FAIL() << "no exception";
    } catch (const rtl::EConvertError& e) {
        EXPECT_STREQ(e.what(), "'caf\xc3\xa9' is not a valid date");
    }
    EXPECT_EQ(intl::parseShortDate("1/1/2000"), kJan1st2000);
}

TEST_F(DateFormatTest, TwoDigitYearsSlideWithToday) {
    // Both edges of the window are tried for two current years: 2025 gives 1945 to 2044, and 2000
    // gives 1920 to 2019.
    EXPECT_EQ(intl::expandYear(45, 2025), 1945);
    EXPECT_EQ(intl::expandYear(44, 2025), 2044);
    EXPECT_EQ(intl::expandYear(0, 2025), 2000);
    EXPECT_EQ(intl::expandYear(99, 2025), 1999);
    EXPECT_EQ(intl::expandYear(19, 2000), 2019);
    EXPECT_EQ(intl::expandYear(20, 2000), 1920);
    // Moves today to 2090, so the window becomes 2010 to 2109. The dates below are parsed, which
    // shows that the parser takes the year from the clock, for short years and for a missing year
    // alike.
    orvclock::setNowForTesting([] { return rtl::encodeDate(2090, 1, 1); });
    EXPECT_EQ(intl::parseShortDate("1/1/10"), rtl::encodeDate(2010, 1, 1));
    EXPECT_EQ(intl::parseShortDate("1/1/09"), rtl::encodeDate(2109, 1, 1));
    EXPECT_EQ(intl::parseShortDate("7/4"), rtl::encodeDate(2090, 7, 4));
}

TEST_F(DateFormatTest, EveryShownDateReadsBackAsItself) {
    const char* patterns[][2] = {{"M/d/yy", "/"}, {"dd/MM/yy", "."}, {"yyyy/MM/dd", "-"}};
    for (const auto& p : patterns) {
        use(p[0], p[1][0]);
        // Day 1 is 1 January 0001 and 3652059 is 31 December 9999. A step of 997 days samples the
        // whole range at different days and months without trying each date.
        for (double v = 1; v <= 3652059; v += 997) {
            SCOPED_TRACE(intl::formatShortDate(v));
            // The quarter day added is 6:00 in the morning; it must not show in the date, so the
            // value read back is the whole number v.
            ASSERT_EQ(intl::parseShortDate(intl::formatShortDate(v + 0.25)), v);
        }
        // The steps above end at 3652012, so the last day of the range needs a check of its own.
        EXPECT_EQ(intl::parseShortDate(intl::formatShortDate(3652059)), 3652059);
        EXPECT_EQ(intl::parseShortDate(intl::formatShortDate(orvclock::now())),
                  rtl::encodeDate(2025, 3, 14));
        // Day value 0 is shown with month and day 0, which no calendar date has, so it must be
        // refused and not read as some real date.
        EXPECT_FALSE(intl::tryParseShortDate(intl::formatShortDate(0)));
    }
}

TEST_F(DateFormatTest, LongTimeTokens) {
    // This is 13:05:09, an afternoon time, so that the 12-hour and 24-hour clocks give different
    // hours; the two below are seven seconds past midnight and 9:00:00.
    const double t0905 = (13 * 3600 + 5 * 60 + 9) / 86400.0;
    const double t0007 = 7 / 86400.0;
    const double t0900 = 9 * 3600 / 86400.0;
    struct Case {
        const char* format;
        double value;
        const char* shown;
    };
    // Midnight and noon both show hour 12 and differ only in the AM/PM text. "H" stays on the
    // 24-hour clock even beside that token, hence "13:05 PM", and the last case shows that the
    // date part of a value has no effect on the time.
    const Case cases[] = {
        {"h:mm:ss AMPM", t0905, "1:05:09 PM"},
        {"h:mm:ss AMPM", t0007, "12:00:07 AM"},
        {"hh:mm:ss AMPM", t0900, "09:00:00 AM"},
        {"h:mm:ss AMPM", 0.5, "12:00:00 PM"},
        {"hh:mm:ss", t0905, "13:05:09"},
        {"h:m:s", t0007 + t0900, "9:0:7"},
        {"HH:mm", t0007, "00:00"},
        {"H:mm AMPM", t0905, "13:05 PM"},
        {"h:mm am/pm", t0905, "1:05 pm"},
        {"h:mm AM/PM", t0900, "9:00 AM"},
        {"h:mm a/p", t0905, "1:05 p"},
        {"'at' HH\"h\"mm", t0905, "at 13h05"},
        {"h:mm:ss AMPM", 730120 + t0905, "1:05:09 PM"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.format);
        intl::formats().longTimeFormat = c.format;
        EXPECT_EQ(intl::formatLongTime(c.value), c.shown);
    }
    intl::formats().longTimeFormat = "hh:mm:ss";
    // The colons in the pattern stand for the separator, so the shown text changes although the
    // pattern does not.
    intl::formats().timeSeparator = '.';
    EXPECT_EQ(intl::formatLongTime(t0905), "13.05.09");
}

TEST_F(DateFormatTest, TimeStampLeavesOutATimeUnderOneSecond) {
    const double ms = 1 / 86400000.0;
    EXPECT_EQ(intl::formatTimeStamp(kJan1st2000), "1/1/2000");
    // The time is rounded to whole milliseconds first: 999.4 becomes 999, still second 0, so no
    // time is shown, while 999.6 becomes 1000 and shows as one second past midnight.
    EXPECT_EQ(intl::formatTimeStamp(kJan1st2000 + 999.4 * ms), "1/1/2000");
    EXPECT_EQ(intl::formatTimeStamp(kJan1st2000 + 999.6 * ms), "1/1/2000 12:00:01 AM");
    EXPECT_EQ(intl::formatTimeStamp(kJan1st2000 + 0.5), "1/1/2000 12:00:00 PM");
    EXPECT_EQ(intl::formatTimeStamp(orvclock::now()), "3/14/2025 10:30:00 AM");
    use("dd/MM/yy", '.');
    intl::formats().longTimeFormat = "HH:mm:ss";
    EXPECT_EQ(intl::formatTimeStamp(orvclock::now()), "14.03.2025 10:30:00");
}
