/*
 * Checks the line texts, the number read back from them, the dial rule and the list build. The
 * first three work on values in memory. The last writes four contacts to a data file in a
 * temporary directory, deletes one, then runs the build repeatedly with different listings and
 * categories, clearing the shared lines between runs that are compared.
 */
#include "store/ListLine.h"

#include "platform/rtl/Exceptions.h"
#include "tests/support/Records.h"
#include "tests/support/TestFiles.h"

#include <gtest/gtest.h>
#include <vector>

namespace {

// Category 0 stands for no category at all. The caption falls back to the last name when the
// company is empty, so a contact with neither has an empty caption.
ContactRecord contact(int no, const char* last, const char* first, const char* company,
                      bool white = true, bool yellow = false, int category = 0) {
    std::vector<int> categories;
    if (category)
        categories.push_back(category);
    return testing_support::makeRecord({.texts = {{fields::kCaption, company[0] ? company : last},
                                                  {fields::kLastName, last},
                                                  {fields::kFirstName, first},
                                                  {fields::kCompanyName, company}},
                                        .recordNo = no,
                                        .white = white,
                                        .yellow = yellow,
                                        .categories = categories});
}

} // namespace

TEST(ListLine, BothFormsOfTheLine) {
    const ContactRecord smith = contact(12, "Smith", "John", "Acme Tools");
    EXPECT_EQ(store::whitePagesLine(smith), "Smith, John\tAcme Tools\t12");
    EXPECT_EQ(store::yellowPagesLine(smith), "Acme Tools\tSmith, John\t12");
    EXPECT_EQ(store::whitePagesLine(contact(3, "Doe", "", "")), "Doe\t\t3");
    EXPECT_EQ(store::whitePagesLine(contact(4, "", "Ann", "")), "Ann\t\t4");
    // A negative number keeps its sign, and an empty name still leaves its column, hence two tabs
    // in a row.
    EXPECT_EQ(store::yellowPagesLine(contact(-2, "", "", "X")), "X\t\t-2");
}

TEST(ListLine, RecordNumberReadBackFromTheLine) {
    struct Case {
        const char* line;
        int expected;
    };
    const Case cases[] = {
        {"Smith, John\tAcme Tools\t12", 12},
        {"Doe\t\t3", 3},                     // empty company column
        {"\t\t32767", 32767},                // both columns empty
        {"A very long name\tcompany\t7", 7}, // last eight characters "mpany\t7"
        {"x\tyz\t1234567", 1234567},
        {"5", 5}, // shorter than eight, no tab
    };
    for (const Case& c : cases)
        EXPECT_EQ(store::recordNoFromLine(c.line), c.expected) << c.line;
    // The last eight characters are "Company\t"; the cut after the tab leaves an empty text, which
    // does not convert.
    EXPECT_THROW(store::recordNoFromLine("Name\tCompany\t"), rtl::EConvertError);
}

TEST(ListLine, DialCommandsFollowTheSeventhCharacter) {
    EXPECT_FALSE(store::phoneDialable("(   )    -    ")); // mask left unfilled
    EXPECT_FALSE(store::phoneDialable("(602)    -    ")); // only the area code
    EXPECT_TRUE(store::phoneDialable("(   ) 555-1212"));
    EXPECT_TRUE(store::phoneDialable(""));      // empty counts as not blank
    EXPECT_TRUE(store::phoneDialable("12345")); // short phone
}

TEST(ListLine, BuildFiltersByListingAndCategory) {
    testing_support::TempDir dir;
    store::ContactFile file;
    file.assign(dir / "Orvandy3.dat");
    file.create();
    const std::vector<ContactRecord> records = {
        contact(0, "Smith", "John", "Acme", true, true, 3),
        contact(1, "Longername", "Maximilian", "", true, false, 0), // not in category 3
        contact(2, "Free", "", "", true, true, 3),
        contact(3, "Neither", "", "Nowhere Inc", false, false, 3),
    };
    // Written in order from an empty file, so each contact's record number equals its position;
    // deleteContact(2, ...) below relies on this to hit "Free".
    for (ContactRecord r : records)
        file.write(r);
    file.close();
    ContactRecord freed = records[2];
    file.deleteContact(2, freed);

    ContactRecord buffer = zeroRecord();
    std::vector<std::string> lines;
    auto collect = [&](bool yellow) {
        // yellow is captured by value because the returned callback runs after collect's own
        // parameter is gone.
        return [&, yellow](const ContactRecord& r) {
            lines.push_back(yellow ? store::yellowPagesLine(r) : store::whitePagesLine(r));
        };
    };
    // Category "0" lets all through, so only the listing and the in-use test filter here: "Free"
    // was deleted and "Neither" is in no listing.
    int w = store::buildContactLines(file, buffer, false, "0", collect(false));
    EXPECT_EQ(lines,
              (std::vector<std::string>{"Smith, John\tAcme\t0", "Longername, Maximilian\t\t1"}));
    EXPECT_EQ(w, 10 + 10 + 10);
    lines.clear();
    // Category 3: the second contact adds no line but still widens the column.
    w = store::buildContactLines(file, buffer, false, "3", collect(false));
    EXPECT_EQ(lines, (std::vector<std::string>{"Smith, John\tAcme\t0"}));
    EXPECT_EQ(w, 30);
    lines.clear();
    // Only Smith is in use and in the yellow listing. The width now comes from the company,
    // "Acme": 4 + 10 = 14.
    w = store::buildContactLines(file, buffer, true, "0", collect(true));
    EXPECT_EQ(lines, (std::vector<std::string>{"Acme\tSmith, John\t0"}));
    EXPECT_EQ(w, 14);
    lines.clear();
    // A category above 10 matches no record, yet the width is still that of the longest white
    // pages name.
    EXPECT_EQ(store::buildContactLines(file, buffer, false, "11", collect(false)), 30);
    EXPECT_TRUE(lines.empty());
    // The conversion happens inside the walk, so the exception passes out through the scan once a
    // qualifying record is met.
    EXPECT_THROW(store::buildContactLines(file, buffer, false, "abc", collect(false)),
                 rtl::EConvertError);
}
