#include "platform/ansi/Ansi.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <vector>

TEST(Ansi, RoundTripThroughUtf8) {
    std::string all;
    for (int b = 1; b < 256; ++b)
        all += static_cast<char>(b);
    bool lossless = false;
    EXPECT_EQ(ansi::fromUtf8(ansi::toUtf8(all), &lossless), all);
    EXPECT_TRUE(lossless);
    EXPECT_EQ(ansi::toUtf8("\x80"), "\xE2\x82\xAC"); // euro sign
    EXPECT_EQ(ansi::fromUtf8("\xE2\x82\xAC"), "\x80");
    EXPECT_EQ(ansi::fromUtf8("\xE4\xB8\xAD", &lossless), "?"); // a CJK character
    EXPECT_FALSE(lossless);
    EXPECT_FALSE(ansi::isAnsi(0x4E2D));
}

TEST(Ansi, ListCollation) {
    // Case ignored, accents beside the base letter, tab before any letter, and
    // equal lines ordered by their record number as text.
    std::vector<std::string> lines = {"smith\tb\t9", "Smith\tb\t12", "\xC9lan\t\t3", "Elk\t\t4",
                                      "Smithe\t\t5", "zed\t\t6",     "Ezra\t\t7",    "ada\t\t8"};
    std::sort(lines.begin(), lines.end(), [](const std::string& a, const std::string& b) {
        return ansi::compareText(a, b) < 0;
    });
    const std::vector<std::string> expected = {"ada\t\t8",    "\xC9lan\t\t3", "Elk\t\t4",
                                               "Ezra\t\t7",   "Smith\tb\t12", "smith\tb\t9",
                                               "Smithe\t\t5", "zed\t\t6"};
    EXPECT_EQ(lines, expected);
    EXPECT_LT(ansi::compareText("abc", "ABD"), 0);
    EXPECT_LT(ansi::compareText("abc", "ABC"), 0); // lower case first on a tie
    EXPECT_EQ(ansi::compareText("abc", "abc"), 0);
    EXPECT_LT(ansi::compareText("e", "\xE9"), 0);
    EXPECT_LT(ansi::compareText("\xE9", "f"), 0);
}

TEST(Ansi, FoldIgnoresCaseAndAccents) {
    EXPECT_EQ(ansi::foldText("\xC9mile Z\xFCrich"), "emile zurich");
    EXPECT_EQ(ansi::foldText("\x8A\x9E\x8C\xDF"), "szos"); // S and z with caron, OE, sharp s
    // Digits, punctuation and the two non-letters among the Latin-1 letters stay.
    EXPECT_EQ(ansi::foldText("(602) 555-1212 \xD7\xF7@"), "(602) 555-1212 \xD7\xF7@");
    // Every byte the collation puts beside a letter folds to that letter.
    for (int b = 0; b < 256; ++b) {
        const auto f = ansi::foldChar(static_cast<unsigned char>(b));
        if (f != b) {
            EXPECT_TRUE(f >= 'a' && f <= 'z') << b;
        }
    }
}
