// The number composed for each kind of phone text and setting.

#include "dial/DialString.h"

#include <gtest/gtest.h>

namespace {

// One row of the table: the inputs that vary and the number they must give. expected is compared
// with an optional, and an empty optional equals no text, so a refused number fails the row even
// where expected is "".
struct Case {
    const char* what;
    const char* phone;
    const char* homeCountry;
    const char* busCountry;
    bool outLine;
    bool localLongDistance;
    // Set for each row so that codes of other lengths can be tried: the area code cut from the
    // phone text has at most three characters, so the four of "602 " cannot match it.
    const char* localCode;
    const char* expected;
};

// The design settings (outside line "9,", long distance "1", area code 602)
// unless a case says otherwise.
const Case kCases[] = {
    {"local number", "(602) 555-1212", "United States", "", true, false, "602", "9,5551212"},
    {"long distance", "(212) 555-0100", "United States", "", true, false, "602", "9,12125550100"},
    {"local with local long distance", "(602) 555-1212", "United States", "", true, true, "602",
     "9,15551212"},
    {"blank area code is local", "(   ) 555-1212", "United States", "", true, false, "602",
     "9,5551212"},
    {"local without outside line", "(602) 555-1212", "United States", "", false, false, "602",
     "5551212"},
    {"long distance without outside line", "(212) 555-0100", "United States", "", false, false,
     "602", "12125550100"},
    {"North American by the business country", "(212) 555-0100", "Germany", "United States", true,
     false, "602", "9,12125550100"},
    {"Canada counts too", "(416) 555-0199", "", "Canada", false, false, "602", "14165550199"},
    {"other countries keep their digits only", "(0211) 1234 5678", "Germany", "", true, false,
     "602", "021112345678"},
    {"plus, letters and blanks dropped", "+49 (0)211-CALL 12", "Germany", "France", true, true,
     "602", "49021112"},
    {"area code followed by a blank never matches", "(602) 555-1212", "United States", "", false,
     false, "602 ", "16025551212"},
    {"empty area code: short texts are local", "(", "United States", "", false, false, "", ""},
    {"empty area code: a whole number is long distance", "(602) 555-1212", "United States", "",
     false, false, "", "16025551212"},
    {"countries match exactly", "(602) 555-1212", "canada", "USA", true, false, "602",
     "6025551212"},
    {"digits without mask are cut by position", "5551212", "United States", "", false, false, "602",
     "15512"},
    {"empty North American text: the prefixes only", "", "United States", "", true, false, "602",
     "9,1"},
    {"empty text elsewhere: nothing", "", "Sweden", "", true, false, "602", ""},
};

TEST(ComposeDialNumber, EveryRule) {
    for (const Case& c : kCases) {
        // Settings are built anew for each row, so one row's OutLine or LocalCode does not carry
        // over into the next.
        dial::DialSettings s;
        s.OutLine = c.outLine;
        s.LocalCode = c.localCode;
        EXPECT_EQ(
            dial::composeDialNumber(c.phone, c.homeCountry, c.busCountry, s, c.localLongDistance),
            c.expected)
            << c.what;
    }
}

// Only digits of the phone text reach the modem: a text with anything else
// where digits are dialled is not dialled at all.
TEST(ComposeDialNumber, ATextWithOtherThanDigitsWhereDigitsAreDialledIsRefused) {
    struct Refused {
        const char* what;
        const char* phone;
    };
    // Each text has its bad character inside one of the cuts, at positions 2 to 4, 7 to 9 or 11 to
    // 14. "555-1212" gives the area code "55-", and "(602) 5;5-1212" gives the exchange "5;5".
    const Refused refused[] = {
        {"a carriage return and a new command", "(602) +++-\rATZ"},
        {"a semicolon ends the dial string", "(602) 5;5-1212"},
        {"in the line number", "(602) 555-12;2"},
        {"in a long-distance area code", "(2\r2) 555-0100"},
        {"a letter", "(602) 555-121O"},
        {"a blank where a digit is dialled", "(602) 555-121 "},
        {"a partly blank area code", "(60 ) 555-1212"},
        {"a hyphen cut into the area code", "555-1212"},
        {"a comma (a modem's pause)", "(602) 5,5-1212"},
    };
    dial::DialSettings s;
    s.OutLine = true;
    for (const Refused& r : refused) {
        EXPECT_FALSE(dial::composeDialNumber(r.phone, "United States", "", s, false)) << r.what;
        // The flag adds a prefix to local numbers but has no part in the digit checks, so the
        // refusal must be the same.
        EXPECT_FALSE(dial::composeDialNumber(r.phone, "United States", "", s, true)) << r.what;
    }
    // Elsewhere the digits are taken out of any text, so nothing else reaches
    // the modem there either.
    EXPECT_EQ(dial::composeDialNumber("(602) +++-\rATZ", "Germany", "", s, false), "602");
    // The user's own area code is not dialled, whatever it holds.
    s.LocalCode = "6;2";
    // The match with LocalCode comes before the digit check of the area code, so 6;2 is passed
    // over and only 555 and 1212 are checked and added.
    EXPECT_EQ(dial::composeDialNumber("(6;2) 555-1212", "United States", "", s, false),
              "9,5551212");
}

TEST(ComposeDialNumber, PrefixesAreUsedAsTheyStand) {
    dial::DialSettings s;
    s.OutLine = true;
    s.OutsideLine = " 8 w";
    // Area code 212 is not the default 602, so the long-distance branch runs and its empty prefix
    // adds nothing between " 8 w" and 212.
    s.LongDistance = "";
    EXPECT_EQ(dial::composeDialNumber("(212) 555-0100", "United States", "", s, false),
              " 8 w2125550100");
}

TEST(ModemCommand, PrefixNumberSemicolonHAndCarriageReturnUpTo79Characters) {
    EXPECT_EQ(dial::modemCommand("ATL3DT", "9,5551212"), "ATL3DT9,5551212;h\r");
    // modemCommand looks at the length only, so an empty number still gives a command.
    EXPECT_EQ(dial::modemCommand("ATL3DT", ""), "ATL3DT;h\r");
    // Sixty characters of prefix leave 16 for the number, since ";h\r" takes 3: 60 + 16 + 3 = 79
    // passes, and one digit more makes 80.
    const std::string prefix(60, 'A');
    EXPECT_EQ(dial::modemCommand(prefix, std::string(16, '5'))->size(), 79u);
    EXPECT_FALSE(dial::modemCommand(prefix, std::string(17, '5')));
    // The prefix can break the limit without any number: 255 + 0 + 3 = 258.
    EXPECT_FALSE(dial::modemCommand(std::string(255, 'A'), ""));
}

TEST(LocalLongDistance, HintFollowsTheCheckMark) {
    // The function returns a char pointer, so the characters are compared here, not the addresses.
    EXPECT_STREQ(dial::localLongDistanceHint(true), "Turn local long distance off");
    EXPECT_STREQ(dial::localLongDistanceHint(false), "Turn local long distance on");
}

} // namespace
