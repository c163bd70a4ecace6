/*
 * Checks the tidying rules through tables of inputs and expected results, one table for the
 * capital letter and one for splitting the contact name. Each failure prints the input that caused
 * it.
 */
#include "forms/Fminput/Normalise.h"

#include <gtest/gtest.h>

using editor::capitalFirst;
using editor::splitContactName;

TEST(Normalise, CapitalFirstLetterKeepsKCharactersAfterIt) {
    struct Case {
        const char* text;
        size_t kept;
        const char* expected;
    };
    // `kept` does not count the capital: the 30-character text with 24 comes out 25 long, and "zz"
    // with 0 leaves just "Z".
    const Case cases[] = {
        {"new york", 25, "New york"},
        {"\xE9lan", 25, "\xE9lan"}, // accented letters stay as they are
        {" boston", 25, " boston"},
        {"", 25, ""},
        {"x", 24, "X"},
        {"abcdefghijklmnopqrstuvwxyz0123", 24, "Abcdefghijklmnopqrstuvwxy"},
        {"zz", 0, "Z"},
        {"1st avenue", 30, "1st avenue"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(capitalFirst(c.text, c.kept), c.expected) << c.text;
}

TEST(Normalise, ContactNameSplitsAtTheFirstCommaWithoutBlanks) {
    struct Case {
        const char* caption;
        bool hasComma;
        const char* last;
        const char* first;
        const char* company;
    };
    // A second comma stays in the first name, which still loses its blanks. `hasComma` tells
    // "Smith," from a name without a comma, whose blanks are all kept.
    const Case cases[] = {
        {"smith, john", true, "smith", "john", ""},
        {"van der Berg, Anna Maria", true, "vanderBerg", "AnnaMaria", ""},
        {", Anna", true, "", "Anna", ""},
        {"Smith,", true, "Smith", "", ""},
        {"Smith, John, Jr.", true, "Smith", "John,Jr.", ""},
        {"Acme Corp.", false, "", "", "Acme Corp."},
        {"   ", false, "", "", "   "},
    };
    for (const Case& c : cases) {
        const auto split = splitContactName(c.caption);
        EXPECT_EQ(split.hasComma, c.hasComma) << c.caption;
        EXPECT_EQ(split.lastName, c.last) << c.caption;
        EXPECT_EQ(split.firstName, c.first) << c.caption;
        EXPECT_EQ(split.companyName, c.company) << c.caption;
    }
}
