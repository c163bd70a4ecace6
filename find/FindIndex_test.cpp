#include "find/FindIndex.h"

#include "platform/rtl/Exceptions.h"
#include "store/ContactFile.h"
#include "store/ContactStore.h"
#include "tests/support/FileFaults.h"
#include "tests/support/Records.h"
#include "tests/support/StoredExtras.h"
#include "tests/support/TestFiles.h"

#include <gtest/gtest.h>

namespace {

struct Contact {
    const char* last;
    const char* first;
    const char* company = "";
    const char* homeCity = "";
    const char* busCity = "";
    const char* homeEmail = "";
    const char* busEmail = "";
    const char* homePhone = "";
    const char* busPhone = "";
    const char* busFax = "";
    bool white = true;
    bool yellow = false;
};

ContactRecord makeRecord(int recordNo, const Contact& c) {
    return testing_support::makeRecord(
        {.texts = {{fields::kLastName, c.last},
                   {fields::kFirstName, c.first},
                   {fields::kCaption, std::string(c.last) + ", " + c.first},
                   {fields::kCompanyName, c.company},
                   {fields::kHomeCity, c.homeCity},
                   {fields::kBusCity, c.busCity},
                   {fields::kHomeEmail, c.homeEmail},
                   {fields::kBusEmail, c.busEmail},
                   {fields::kHomePhone, c.homePhone},
                   {fields::kBusPhone, c.busPhone},
                   {fields::kBusFax, c.busFax}},
         .recordNo = recordNo,
         .white = c.white,
         .yellow = c.yellow});
}

// The record numbers found for a text typed.
std::vector<int> found(const find::FindIndex& index, std::string_view typed) {
    std::vector<int> out;
    for (uint32_t i : index.find(typed))
        out.push_back(index.entry(i).recordNo);
    return out;
}

class FindIndexTest : public ::testing::Test {
protected:
    void SetUp() override {
        index.add(makeRecord(0, {.last = "Smith",
                                 .first = "John",
                                 .company = "Acme Tools",
                                 .homeCity = "Phoenix",
                                 .homeEmail = "jsmith@example.com",
                                 .homePhone = "(602) 555-1212"}));
        index.add(makeRecord(1, {.last = "Dupr\xE9",
                                 .first = "\xC9mile",
                                 .company = "Caf\xE9 Z\xFCrich",
                                 .busCity = "Montr\xE9\x61l",
                                 .busEmail = "EMILE@Cafe.example",
                                 .busFax = "+41 44 668 1800",
                                 .white = false,
                                 .yellow = true}));
        index.add(makeRecord(2, {.last = "Jones",
                                 .first = "Ann",
                                 .busPhone = "(480) 121-5559",
                                 .white = true,
                                 .yellow = true}));
        ContactRecord deleted = makeRecord(3, {.last = "Smith", .first = "Gone"});
        deleted.Caption.length = 0;
        index.add(deleted);
        index.add(makeRecord(4, {.last = "Smith", .first = "Nowhere", .white = false}));
        index.finish();
    }
    find::FindIndex index;
};

TEST_F(FindIndexTest, MatchingRules) {
    struct Case {
        const char* typed;
        std::vector<int> records;
    };
    const Case cases[] = {
        // A phone by its digits, however it is written.
        {"5551212", {0}},
        {"555-1212", {0}},
        {"602 555 1212", {0}},
        {"(602) 555-1212", {0}},
        {"+1 602 555 1212", {0}},
        {"001 602 555 1212", {0}},
        {"555 12", {0}},
        {"1212", {0}},
        {"+41 44 668", {1}},
        {"0041446681800", {1}},
        {"121", {2, 0}}, // Jones's 121-5559 and Smith's 555-1212, in list order
        // Case and accents ignored, on both sides.
        {"emile", {1}},
        {"\xC9MILE", {1}},
        {"dupre", {1}},
        {"montreal", {1}},
        {"cafe zurich", {1}},
        {"SMITH", {0}},
        // Company, cities, e-mail addresses.
        {"acme", {0}},
        {"phoenix", {0}},
        {"jsmith@ex", {0}},
        {"emile@cafe", {1}},
        // Every word somewhere, in any order, a phone among them.
        {"john smith", {0}},
        {"smith 555", {0}},
        {"smith 480", {}},
        // No match across two fields, nor in fields not searched.
        {"smithjohn", {}},
        {"toolsphoenix", {}},
        // Nothing typed finds nothing.
        {"", {}},
        {"   ", {}},
        {"zzz", {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(found(index, c.typed), c.records) << '"' << c.typed << '"';
}

TEST_F(FindIndexTest, ListsWhatTheWindowShowsInListOrder) {
    // Deleted contacts and those in neither listing are never found.
    ASSERT_EQ(index.size(), 3u);
    EXPECT_EQ(found(index, "n"), (std::vector<int>{1, 2, 0})); // Dupré, Jones, Smith
    const find::Match m = index.entry(index.find("emile").at(0));
    EXPECT_EQ(m.name, "Dupr\xE9, \xC9mile");
    EXPECT_EQ(m.company, "Caf\xE9 Z\xFCrich");
    EXPECT_FALSE(m.whitePages);
    EXPECT_TRUE(m.yellowPages);
}

// The mobile and every other phone by their digits, the extra e-mail
// addresses word by word; a match shows the contact as its record does.
TEST(FindIndexExtras, MobileOtherPhonesAndEmails) {
    store::Extras extras;
    extras.phones = {{"+44 7700 900123", {"cell"}},
                     {"(   )    -    ", {"home"}}, // an unfilled mask adds nothing
                     {"030 1234 5678", {"work", "fax"}}};
    extras.emails = {{"ann.private@example.org", {"home"}}, {"\xC3\xA5sa@example.se", {}}};
    find::FindIndex index;
    index.add(makeRecord(0, {.last = "Jones", .first = "Ann", .company = "Acme"}), &extras);
    index.add(makeRecord(1, {.last = "Smith", .first = "John", .homePhone = "(602) 555-1212"}));
    index.finish();
    struct Case {
        const char* typed;
        std::vector<int> records;
    };
    const Case cases[] = {
        {"7700 900123", {0}}, {"+44 7700 900123", {0}},   {"030 1234", {0}},
        {"ann.private", {0}}, {"jones example.org", {0}}, {"\xC5SA@", {0}},
        {"555 1212", {1}},    {"acme 7700", {0}},         {"privatejones", {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(found(index, c.typed), c.records) << '"' << c.typed << '"';
    const find::Match m = index.entry(index.find("7700").at(0));
    EXPECT_EQ(m.name, "Jones, Ann");
    EXPECT_EQ(m.company, "Acme");
}

// A store written by another program may hold more than an entry's 16-bit
// lengths take: the values past them are left out whole, and the contact
// keeps its name, company and the values before them.
TEST(FindIndexExtras, FarTooManyValuesLeaveTheEntryWhole) {
    store::Extras extras;
    for (int i = 0; i < 8000; ++i) {
        extras.emails.push_back({"mail" + std::to_string(10000 + i) + "@example.org", {}});
        extras.phones.push_back({"0" + std::to_string(1000000 + i), {"cell"}});
    }
    find::FindIndex index;
    index.add(makeRecord(0, {.last = "Jones", .first = "Ann", .company = "Acme"}), &extras);
    index.add(makeRecord(1, {.last = "Smith", .first = "John"}));
    index.finish();
    EXPECT_EQ(found(index, "mail10000@"), std::vector<int>{0});
    EXPECT_EQ(found(index, "01000000"), std::vector<int>{0});
    EXPECT_TRUE(index.find("mail17999@").empty());
    EXPECT_TRUE(index.find("01007999").empty());
    const find::Match m = index.entry(index.find("mail10000@").at(0));
    EXPECT_EQ(m.name, "Jones, Ann");
    EXPECT_EQ(m.company, "Acme");
    EXPECT_EQ(found(index, "smith"), std::vector<int>{1});
}

// The names and companies shown are made from the texts the index searches:
// each field stays its own whatever its neighbours hold, and matching folds
// what is kept as it is spelt.
TEST(FindIndexEntry, NameAndCompanyAsSpeltWhateverTheFieldsBeside) {
    find::FindIndex index;
    index.add(makeRecord(0, {.last = "", .first = "Cher", .company = "", .homeCity = "Paris"}));
    index.add(makeRecord(1, {.last = "OLSEN", .first = "", .company = "\xC5RHUS A/S"}));
    index.add(makeRecord(2, {.last = "Lee\nAl", .first = "Bo", .company = "Next\nLine"}));
    index.finish();
    struct Case {
        const char* typed;
        std::string name, company;
    };
    const Case cases[] = {
        {"cher", "Cher", ""},
        {"olsen arhus", "OLSEN", "\xC5RHUS A/S"},
        {"lee al", "Lee Al, Bo", "Next Line"}, // a damaged file's line break kept as a blank
    };
    for (const Case& c : cases) {
        const std::vector<uint32_t> hits = index.find(c.typed);
        ASSERT_EQ(hits.size(), 1u) << c.typed;
        EXPECT_EQ(index.entry(hits[0]).name, c.name);
        EXPECT_EQ(index.entry(hits[0]).company, c.company);
    }
    EXPECT_TRUE(index.find("paris cher").size() == 1u && index.find("cherp").empty())
        << "no match across two fields";
}

TEST(FindQuery, PhoneLikeQueries) {
    const find::Query q = find::parseQuery("  +1 (602) 555 ");
    EXPECT_TRUE(q.phoneLike);
    EXPECT_EQ(q.digits, "1602555");
    EXPECT_EQ(q.national, "602555");
    EXPECT_EQ(q.text, "+1 (602) 555");
    EXPECT_FALSE(find::parseQuery("j555").phoneLike);
    EXPECT_TRUE(find::parseQuery("555").national.empty());
}

TEST(FindPlacement, SwitchesListingAndCategoryOnlyWhenNeeded) {
    find::Match m;
    m.whitePages = true;
    m.categories = 1u << 2; // category 3
    struct Case {
        bool yellowShown;
        int category;
        bool yellow, switchListing, allCategories;
    };
    const Case cases[] = {
        {false, 0, false, false, false}, {false, 3, false, false, false},
        {false, 4, false, false, true},  {true, 0, false, true, false},
        {true, 11, false, true, true},
    };
    for (const Case& c : cases) {
        const find::Placement p = find::placementFor(m, c.yellowShown, c.category);
        EXPECT_EQ(p.yellowPages, c.yellow);
        EXPECT_EQ(p.switchListing, c.switchListing);
        EXPECT_EQ(p.allCategories, c.allCategories) << c.category;
    }
    m.yellowPages = true; // in both: stays on the listing shown
    EXPECT_FALSE(find::placementFor(m, true, 0).switchListing);
}

TEST(FindIndexFile, ReadsTheDataFileWhole) {
    testing_support::TempDir dir;
    std::string bytes;
    for (int i = 0; i < 3; ++i) {
        const ContactRecord r = makeRecord(i, {.last = "Name", .first = "Some"});
        bytes.append(reinterpret_cast<const char*>(&r), sizeof r);
    }
    testing_support::writeBytes(dir / "Orvandy3.dat", bytes + "partial");
    EXPECT_EQ(find::FindIndex::fromFile(dir / "Orvandy3.dat").size(), 3u);
    EXPECT_EQ(find::FindIndex::fromFile(dir / "missing.dat").size(), 0u);
    EXPECT_FALSE(std::filesystem::exists(dir / "missing.dat"));
}

// With the contact store, each record is found by the extras bound to it; a
// row staged for a record that never reached the file is not its contact's.
TEST(FindIndexFile, SearchesTheStoresPhonesAndEmails) {
    testing_support::TempDir dir;
    const ContactRecord jones = makeRecord(0, {.last = "Jones", .first = "Ann"});
    const ContactRecord smith = makeRecord(1, {.last = "Smith", .first = "John"});
    testing_support::writeBytes(dir / store::kDataFileName,
                                testing_support::bytesOf(jones) + testing_support::bytesOf(smith));
    store::Extras annsExtras;
    annsExtras.phones = {{"+44 7700 900123", {"cell"}}};
    annsExtras.emails = {{"ann.private@example.org", {"home"}}};
    store::Extras johnsExtras;
    johnsExtras.phones = {{"0171 555 0199", {"cell"}}};
    testing_support::storeExtras(dir / store::kStoreFileName,
                                 {{jones, annsExtras}, {smith, johnsExtras}});
    store::ContactStore s(dir / store::kStoreFileName);
    {
        // A Save of John's whose record write failed: his new mobile waits staged.
        ContactRecord edited = smith;
        edited.FirstName.set("Jon");
        store::Extras unsaved;
        unsaved.phones = {{"0999 888 777", {"cell"}}};
        store::ContactStore::Transaction tx(s);
        s.stage(1, &smith, edited, &unsaved);
        tx.commit();
    }
    const find::FindIndex index = find::FindIndex::fromFile(dir / store::kDataFileName, &s);
    struct Case {
        const char* typed;
        std::vector<int> records;
    };
    const Case cases[] = {
        {"7700 900", {0}},
        {"ann.private", {0}},
        {"0171 555", {1}},
        {"888 777", {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(found(index, c.typed), c.records) << '"' << c.typed << '"';
    EXPECT_TRUE(find::FindIndex::fromFile(dir / store::kDataFileName).find("7700").empty());

    // Once the record is on file, the staged row is John's.
    ContactRecord edited = smith;
    edited.FirstName.set("Jon");
    store::ContactFile f;
    f.assign(dir / store::kDataFileName);
    f.writeContact(1, edited);
    const find::FindIndex after = find::FindIndex::fromFile(dir / store::kDataFileName, &s);
    EXPECT_EQ(found(after, "888 777"), std::vector<int>{1});
    EXPECT_TRUE(after.find("0171").empty());
}

} // namespace
