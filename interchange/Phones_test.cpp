// Phones as peers write them, into the mask of their contact's country, and
// out again in a form any peer can dial.

#include "interchange/Phones.h"

#include "store/Countries.h"

#include <gtest/gtest.h>

namespace {

using interchange::countryPosition;
using interchange::phoneForPeers;
using interchange::phoneFromPeers;

TEST(Phones, PeersWritingsLandInTheCountrysMask) {
    struct Row {
        const char* given;
        const char* country;
        const char* stored;
        const char* extension;
    };
    // The writings take different paths. "+1 602-555-1212" has its code cut off and its digits
    // laid straight into the mask, while "602.555.1212" goes through libphonenumber first. The
    // seven digits of "555-1212" leave three optional positions over, which become the blanks in
    // front. For Germany the trunk 0 is put before 301234567, giving "(030 12) 34567".
    const Row rows[] = {
        {"+1 602-555-1212", "United States", "(602) 555-1212", ""},
        {"602.555.1212", "United States", "(602) 555-1212", ""},
        {"tel:+16025551212", "United States", "(602) 555-1212", ""},
        {"tel:+1-602-555-1212;ext=77", "Canada", "(602) 555-1212", "77"},
        {"(602) 555-1212 x12", "United States", "(602) 555-1212", "12"},
        {"555-1212", "United States", "(   ) 555-1212", ""},
        {"+49 30 1234567", "Germany", "(030 12) 34567", ""},
        {"020 7946 0958", "United Kingdom", "0207  9460958", ""},
        {"+44 2079 460958", "United Kingdom", "02079 460958 ", ""}, // our own form
        {"06 1234 5678", "Italy", "(  06) 12345678", ""},
        {"+45 12 34 56 78", "Denmark", "12 34 56 78", ""},
        {"+1 602-555-1212", "", "+1 602-555-1212", ""},                // no country: as given
        {"+44 20 7946 0958", "United States", "+44 20 7946 0958", ""}, // another country's
        {"ask at the desk", "United States", "ask at the desk", ""},
    };
    for (const Row& r : rows) {
        // A failed EXPECT does not stop the loop, so the trace tells which writing it belongs to.
        SCOPED_TRACE(r.given);
        const auto in = phoneFromPeers(QString::fromUtf8(r.given), countryPosition(r.country));
        EXPECT_EQ(in.stored, r.stored);
        EXPECT_EQ(in.extension, r.extension);
    }
}

TEST(Phones, StoredTextsGoOutDialableAndComeBackUnchanged) {
    struct Row {
        const char* stored;
        const char* country;
        const char* text;
        const char* uri;
    };
    // The British row gets no URI because its digits alone, 02079460958, would be laid as "0207
    // 9460958", with the blank in the first group, and so would not read back into the stored
    // text.
    const Row rows[] = {
        {"(602) 555-1212", "United States", "+1 (602) 555-1212", "tel:+1-602-555-1212"},
        {"(030 12) 34567", "Germany", "+49 (30 12) 34567", "tel:+49-30-12-34567"},
        {"02079 460958 ", "United Kingdom", "+44 2079 460958 ", ""}, // blanks inside
        {"(   ) 555-1212", "United States", "(   ) 555-1212", ""},   // no area code
        {"12-34-56-78", "France", "+33 12-34-56-78", "tel:+33-12-34-56-78"},
        {"555 1234", "", "555 1234", ""},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.stored);
        const int country = countryPosition(r.country);
        const auto out = phoneForPeers(r.stored, country);
        EXPECT_EQ(out.text, r.text);
        EXPECT_EQ(out.telUri, r.uri);
        // Trimming drops the blank at the end of "+44 2079 460958 ", so phoneFromPeers has to pad
        // the text to the mask's length again.
        EXPECT_EQ(phoneFromPeers(QString::fromStdString(out.text).trimmed(), country).stored,
                  r.stored);
        // A URI comes back by another path: "+49-30-12-34567" does not fit the mask as written, so
        // its digits get the trunk 0 and are laid anew.
        if (!out.telUri.empty()) {
            EXPECT_EQ(phoneFromPeers(QString::fromStdString(out.telUri), country).stored, r.stored);
        }
    }
}

TEST(Phones, CountriesByNameIsoCodeAndOtherNames) {
    // The expected numbers are positions in kCountries, so reordering that table changes them.
    EXPECT_EQ(interchange::recogniseCountry(QStringLiteral("United States")), 10);
    EXPECT_EQ(interchange::recogniseCountry(QStringLiteral("usa")), 10);
    EXPECT_EQ(interchange::recogniseCountry(QStringLiteral("GB")), 9);
    EXPECT_EQ(interchange::recogniseCountry(QStringLiteral("Deutschland")), 3);
    EXPECT_EQ(interchange::recogniseCountry(QStringLiteral("España")), 7);
    // Other names are compared whole, so "Northern Ireland" under GB does not match here.
    EXPECT_EQ(interchange::recogniseCountry(QStringLiteral("Ireland")), -1);
    // The bound comes from store::kCountryNames while countryIsoCode indexes kCountries, so the
    // two lists must keep the same length.
    for (size_t i = 0; i < store::kCountryNames.size(); ++i)
        EXPECT_EQ(interchange::recogniseCountry(
                      QString::fromLatin1(interchange::countryIsoCode(static_cast<int>(i)))),
                  static_cast<int>(i));
}

} // namespace
