// tel: links for each country of the lists, and the numbers that get none.

#include "dial/TelLink.h"

#include <gtest/gtest.h>

namespace {

using Problem = dial::TelLink::Problem;

TEST(TelLink, EachCountryInItsOwnPhoneMask) {
    struct Case {
        const char* country;
        const char* phone; // as the editor's mask of that country stores it
        const char* link;
        const char* shown;
    };
    // The grouping of the results comes from libphonenumber, not from the stored text: Spain's
    // "(91 )2345678" becomes 912-34-56-78. The leading 0 is dropped for Germany, Sweden and
    // others, but belongs to the number in Italy and stays.
    const Case cases[] = {
        {"Canada", "(416) 555-0199", "tel:+1-416-555-0199", "+1 416-555-0199"},
        {"Denmark", "32 12 34 56", "tel:+45-32-12-34-56", "+45 32 12 34 56"},
        {"France", "01-23-45-67-89", "tel:+33-1-23-45-67-89", "+33 1 23 45 67 89"},
        {"Germany", "(0211) 1234 5678", "tel:+49-211-12345678", "+49 211 12345678"},
        {"Italy", "(06  ) 12345678", "tel:+39-06-1234-5678", "+39 06 1234 5678"},
        {"Netherlands", "020-1234567", "tel:+31-20-123-4567", "+31 20 123 4567"},
        {"Norway", "22 12 34 56", "tel:+47-22-12-34-56", "+47 22 12 34 56"},
        {"Spain", "(91 )2345678", "tel:+34-912-34-56-78", "+34 912 34 56 78"},
        {"Sweden", "081234-5678", "tel:+46-8-123-456-78", "+46 8 123 456 78"},
        {"United Kingdom", "02079 460958", "tel:+44-20-7946-0958", "+44 20 7946 0958"},
        {"United States", "(602) 555-1212", "tel:+1-602-555-1212", "+1 602-555-1212"},
    };
    // A country added to the list without a case here stops the test.
    ASSERT_EQ(std::size(cases), std::size(dial::kCountries));
    for (const Case& c : cases) {
        // The local code 602 goes in for each country, but only a North American number of seven
        // digits may take it, and there is none among these.
        const dial::TelLink tel = dial::telLink(c.phone, c.country, "602", "");
        EXPECT_EQ(tel.problem, Problem::None) << c.country;
        EXPECT_EQ(tel.link, c.link) << c.country;
        EXPECT_EQ(tel.shown, c.shown) << c.country;
    }
}

TEST(TelLink, ExtensionAndTheUsersOwnAreaCode) {
    const dial::TelLink tel = dial::telLink("(602) 555-1212", "United States", "602", "45");
    EXPECT_EQ(tel.link, "tel:+1-602-555-1212;ext=45");
    EXPECT_EQ(tel.shown, "+1 602-555-1212 ext. 45");
    // Only the extension's digits: nothing else may reach the link.
    EXPECT_EQ(dial::telLink("(602) 555-1212", "United States", "602", "4;a=5").link,
              "tel:+1-602-555-1212;ext=45");
    // A blank extension has no digits, so no empty ";ext=" may be left at the end.
    EXPECT_EQ(dial::telLink("(602) 555-1212", "United States", "602", " ").link,
              "tel:+1-602-555-1212");
    // No area code typed: the number is in the user's own area.
    EXPECT_EQ(dial::telLink("(   ) 555-1212", "United States", "480", "").link,
              "tel:+1-480-555-1212");
    // Canada follows the same rule as the United States: seven digits take the user's area code.
    EXPECT_EQ(dial::telLink("(   ) 555-1212", "Canada", "416", "").link, "tel:+1-416-555-1212");
    // Elsewhere seven digits are just seven digits.
    EXPECT_EQ(dial::telLink("22 12 34 5", "Norway", "602", "").problem, Problem::NotValid);
}

TEST(TelLink, NumbersWithoutALink) {
    struct Case {
        const char* what;
        const char* phone;
        const char* country;
        const char* localCode;
        Problem problem;
    };
    // Digits are looked for before the country, and the country before validity. "(099) 555-1212"
    // has the right length but no real area code; "+99 123" needs no country because of its plus,
    // and fails only as a number.
    const Case cases[] = {
        {"empty", "", "United States", "602", Problem::NoNumber},
        {"unfilled mask", "(   )    -    ", "United States", "602", Problem::NoNumber},
        {"too short", "(602) 555-12", "United States", "602", Problem::NotValid},
        {"no such area code", "(099) 555-1212", "United States", "602", Problem::NotValid},
        {"blank area code and no own code", "(   ) 555-1212", "United States", "",
         Problem::NotValid},
        {"too long for Denmark", "32 12 34 56 78", "Denmark", "602", Problem::NotValid},
        {"country not in the lists", "(0211) 1234 5678", "Deutschland", "602",
         Problem::UnknownCountry},
        {"no country", "(602) 555-1212", "", "602", Problem::UnknownCountry},
        {"case matters", "(602) 555-1212", "united states", "602", Problem::UnknownCountry},
        {"international but no such number", "+99 123", "", "602", Problem::NotValid},
    };
    for (const Case& c : cases) {
        // An extension is passed in each case, so a link begun before the failure, even one
        // holding nothing but the extension, would be noticed.
        const dial::TelLink tel = dial::telLink(c.phone, c.country, c.localCode, "45");
        EXPECT_EQ(tel.problem, c.problem) << c.what;
        EXPECT_EQ(tel.link, "") << c.what;
    }
}

TEST(TelLink, ANumberWrittenWithItsCountryCodeNeedsNoCountry) {
    // The plus brings its own country code, so an empty country does no harm. "Other" is not in
    // kCountries and has the same effect as no country.
    EXPECT_EQ(dial::telLink("+44 20 7946 0958", "", "602", "").link, "tel:+44-20-7946-0958");
    EXPECT_EQ(dial::telLink("+44 20 7946 0958", "Other", "602", "").link, "tel:+44-20-7946-0958");
    // Not read as a local North American number although it has seven digits.
    EXPECT_EQ(dial::telLink("+45 3212 345", "United States", "602", "").problem, Problem::NotValid);
}

} // namespace
