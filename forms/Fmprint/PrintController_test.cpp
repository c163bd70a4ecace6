/*
 * Tests the controller without widgets or a printer, on a data file in a temporary folder. The
 * fixture binds the file's name but writes nothing, so each test decides what open finds there: no
 * file, a file of contacts, or a directory in its place. Expected entries end with the record
 * number, which counts from 0 in the order the contacts are written.
 */
#include "forms/Fmprint/PrintController.h"

#include "forms/Fmprint/Fixtures_test.h"
#include "tests/support/TestFiles.h"

#include <gtest/gtest.h>

namespace {

using printfix::Person;
using printing::Listing;
using printing::PrintController;

std::array<std::string, 10> unnamed() {
    std::array<std::string, 10> names;
    // The name that open takes for an unnamed category, so these ten add no items to the box.
    names.fill("User Defined");
    return names;
}

class PrintControllerTest : public ::testing::Test {
protected:
    PrintControllerTest() { file.assign(dir / "Orvandy3.dat"); }

    // Declaration order matters: the folder must exist before its path is used, and the controller
    // keeps a reference to file, which therefore has to outlive it.
    testing_support::TempDir dir;
    store::ContactFile file;
    PrintController c{file};
};

TEST_F(PrintControllerTest, CategoryBoxOffersNamedCategoriesWithTheirPaddedNumbers) {
    c.open(unnamed());
    EXPECT_EQ(c.categoryItems(),
              (std::vector<std::string>{"All Categories", "----------------------"}));

    auto names = unnamed();
    names[2] = "Friends";
    names[9] = "Golf";
    // A second open builds the box anew: two fixed items and two named ones make four, with
    // nothing left over from the first call.
    c.open(names);
    ASSERT_EQ(c.categoryItems().size(), 4u);
    EXPECT_EQ(c.categoryItems()[2], "Friends" + std::string(58, ' ') + "3");
    EXPECT_EQ(c.categoryItems()[3], "Golf" + std::string(57, ' ') + "10");
    EXPECT_EQ(c.categoryIndex(), 0);
    EXPECT_EQ(c.CategoryText(), "All Categories");

    struct Case {
        int chosen;
        int index;
        int filter;
        std::string title;
    };
    // The order counts: the separator is chosen while Friends is active, so index, filter and
    // title all have something to fall back from.
    const Case cases[] = {
        {3, 3, 10, "Golf"},
        {2, 2, 3, "Friends"},
        {1, 0, 0, "All Categories"}, // the separator snaps back
        {0, 0, 0, "All Categories"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.chosen);
        c.chooseCategoryItem(k.chosen);
        EXPECT_EQ(c.categoryIndex(), k.index);
        EXPECT_EQ(c.categoryFilter(), k.filter);
        EXPECT_EQ(c.CategoryText(), k.title);
    }
}

TEST_F(PrintControllerTest, ListingsCategoriesAndTabStops) {
    // The two flags put Ann in both listings, Bob in the white pages only, Cy in the yellow pages
    // only and Dee in neither. The last contact has an empty caption and so counts as deleted.
    printfix::writeFile(dir / "Orvandy3.dat",
                        {
                            {"Ann", "Ann", "Smith", "Zeta Ltd", "", "", "", true, true, {3}},
                            {"Bob", "Bob", "", "Acme", "", "", "", true, false, {}},
                            {"Cy", "Cyrus", "Longname", "B Co", "", "", "", false, true, {3}},
                            {"Dee", "Dee", "Nolist", "", "", "", "", false, false, {3}},
                            {"", "Deleted", "Verylongdeletedname", "", "", "", "", true, true},
                        });
    auto names = unnamed();
    names[2] = "Friends";
    c.open(names);
    EXPECT_EQ(c.listing(), Listing::AllContacts);
    EXPECT_EQ(c.lines(), (std::vector<std::string>{"Bob\tAcme\t1", "Longname, Cyrus\tB Co\t2",
                                                   "Nolist, Dee\t\t3", "Smith, Ann\tZeta Ltd\t0"}));
    EXPECT_EQ(c.tabStops(), "23;103"); // Longname + Cyrus + 10; the deleted name counts not

    c.setListing(printing::Listing::WhitePages);
    EXPECT_EQ(c.lines(), (std::vector<std::string>{"Bob\tAcme\t1", "Smith, Ann\tZeta Ltd\t0"}));
    // Smith and Ann give 5 + 3 + 10 = 18; Cyrus Longname, who would give 23, is not in this
    // listing.
    EXPECT_EQ(c.tabStops(), "18;98");

    // Under a category the tab stops still measure the whole listing.
    c.chooseCategoryItem(2);
    EXPECT_EQ(c.lines(), (std::vector<std::string>{"Smith, Ann\tZeta Ltd\t0"}));
    EXPECT_EQ(c.tabStops(), "18;98");

    // The category stays; the entries go by company.
    c.setListing(printing::Listing::YellowPages);
    EXPECT_EQ(c.categoryFilter(), 3);
    EXPECT_EQ(c.lines(),
              (std::vector<std::string>{"B Co\tLongname, Cyrus\t2", "Zeta Ltd\tSmith, Ann\t0"}));
    // Measured on the company now: "Zeta Ltd" has 8 characters, and 8 + 10 = 18.
    EXPECT_EQ(c.tabStops(), "18;98");

    c.setListing(printing::Listing::AllContacts);
    EXPECT_EQ(c.lines().size(), 3u); // Ann, Cy and Dee are in Friends
    EXPECT_EQ(c.categoryFilter(), 3);
}

TEST_F(PrintControllerTest, MissingDataFileIsCreatedEmpty) {
    c.open(unnamed());
    EXPECT_TRUE(c.lines().empty());
    // With no contact to measure the width stays 0, without the 10 that is added per name.
    EXPECT_EQ(c.tabStops(), "0;80");
    EXPECT_TRUE(std::filesystem::exists(dir / "Orvandy3.dat"));
    EXPECT_EQ(std::filesystem::file_size(dir / "Orvandy3.dat"), 0u);
}

TEST_F(PrintControllerTest, UnreadableDataFileFailsWithTheInputOutputError) {
    // A directory under the file's name makes opening fail even for root, whom file permissions
    // would not stop.
    std::filesystem::create_directory(dir / "Orvandy3.dat");
    EXPECT_THROW(c.open(unnamed()), rtl::Exception);
}

} // namespace
