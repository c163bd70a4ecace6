/*
 * Pins the positions of the country boxes to their telephone masks: each mask is run through the
 * mask engine and judged by the entry template and length it yields, then names are looked up back
 * to positions. The last test joins both lookups with the edit control, entering an Italian number
 * and feeding its stored text to a second control.
 */
#include "forms/Fminput/CountryMasks.h"

#include "platform/mask/MaskEngine.h"
#include "platform/widgets/MaskEdit.h"

#include <gtest/gtest.h>

TEST(CountryMasks, EachCountryHasItsTemplateAndStoredLength) {
    struct Row {
        const char* country;
        const char* entryTemplate;
        size_t length;
    };
    const Row rows[] = {
        {"Canada", "(___) ___-____", 14},        {"Denmark", "__ __ __ __", 11},
        {"France", "__-__-__-__", 11},           {"Germany", "(___ __) _____", 14},
        {"Italy", "(____) ________", 15},        {"Netherlands", "0____-_______", 13},
        {"Norway", "__ __ __ __", 11},           {"Spain", "(___)_______", 12},
        {"Sweden", "______-____", 11},           {"United Kingdom", "0____ _______", 13},
        {"United States", "(___) ___-____", 14},
    };
    // The loop indexes rows by country position, so a size mismatch has to stop the test here,
    // before it reads past the table.
    ASSERT_EQ(std::size(rows), kCountryNames.size());
    for (size_t i = 0; i < kCountryNames.size(); ++i) {
        SCOPED_TRACE(rows[i].country);
        EXPECT_STREQ(kCountryNames[i], rows[i].country);
        const maskedit::EditMask mask(phoneMask(static_cast<int>(i)).toStdString());
        EXPECT_EQ(mask.entryTemplate(), rows[i].entryTemplate);
        EXPECT_EQ(mask.length(), rows[i].length);
        EXPECT_LE(mask.length(), 15u); // what a stored telephone text holds
    }
    // Canada and the United States share one mask, as do Denmark and Norway; the positions just
    // outside 0 to 10 give an empty one.
    EXPECT_EQ(phoneMask(0), phoneMask(10));
    EXPECT_EQ(phoneMask(1), phoneMask(6));
    EXPECT_EQ(phoneMask(-1), "");
    EXPECT_EQ(phoneMask(11), "");
}

TEST(CountryMasks, CountriesMatchOnlyExactly) {
    EXPECT_EQ(countryPosition("Canada"), 0);
    EXPECT_EQ(countryPosition("Italy"), 4);
    EXPECT_EQ(countryPosition("United States"), 10);
    EXPECT_EQ(countryPosition("united states"), -1);
    EXPECT_EQ(countryPosition("France "), -1);
    EXPECT_EQ(countryPosition(" France"), -1);
    EXPECT_EQ(countryPosition("Other"), -1);
    EXPECT_EQ(countryPosition(""), -1);
}

TEST(CountryMasks, AFullItalianNumberFitsTheRecordAndReadsBack) {
    TMaskEdit edit;
    edit.setEditMask(phoneMask(countryPosition("Italy")));
    edit.setMaskText(QStringLiteral("(0612) 34567890"));
    EXPECT_EQ(edit.maskText(), "(0612) 34567890");
    EXPECT_EQ(edit.maskText().size(), 15);
    EXPECT_EQ(edit.firstUnfilledRequired(), -1);

    // The stored text read back into a fresh input is the same number.
    TMaskEdit reopened;
    reopened.setEditMask(phoneMask(4));
    reopened.setMaskText(edit.maskText().left(15));
    EXPECT_EQ(reopened.maskText(), "(0612) 34567890");

    // Without the area code the eight digits are still a valid number.
    reopened.setMaskText(QStringLiteral("(    ) 34567890"));
    // The blanks between the parentheses count as optional places, so no required one is left
    // unfilled.
    EXPECT_EQ(reopened.firstUnfilledRequired(), -1);
    EXPECT_EQ(reopened.maskText(), "(    ) 34567890");
}
