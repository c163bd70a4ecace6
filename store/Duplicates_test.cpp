/*
 * Runs candidate contacts against a small set of records and checks which record the search
 * reports and how the warning reads. findBothWays puts one question to a plain walk over the
 * records and to keys built from those same records, and expectSame requires one answer from both,
 * so a rule changed in only one of the two paths shows up. Two further tests cover what these
 * helpers do not reach: keys that have fallen behind their records, and a search in a file on
 * disk.
 */
#include "store/Duplicates.h"

#include "tests/support/Records.h"
#include "tests/support/TestFiles.h"

#include <gtest/gtest.h>

namespace {

ContactRecord contact(int recordNo, const char* caption) {
    return testing_support::makeRecord(
        {.texts = {{fields::kCaption, caption}}, .recordNo = recordNo});
}

// Each record number equals the record's position here. The values to be met lie in a home phone,
// a business fax and a business e-mail, while the cases below give theirs in other fields, so a
// match has to reach across fields.
std::vector<ContactRecord> onFile() {
    ContactRecord smith = contact(0, "Smith, John");
    smith.HomePhone.set("(602) 555-1212");
    smith.BusEmail.set("John.Smith@Acme.example");
    ContactRecord cafe = contact(1, "Caf\xE9 Z\xFCrich");
    cafe.BusFax.set("+41 44 668 1800");
    ContactRecord gone = contact(2, "Deleted Person");
    gone.HomePhone.set("(480) 999-0000");
    // A caption of length 0 takes the contact out of use but leaves its phone in the record, so a
    // search that forgot to skip it would still find the number.
    gone.Caption.length = 0;
    ContactRecord unfilled = contact(3, "Doe, Jane");
    unfilled.HomePhone.set("(602)    -    "); // the mask left unfilled
    return {smith, cafe, gone, unfilled};
}

// What the walk finds, and what the keys of the same records find.
struct BothWays {
    std::optional<store::Duplicate> walked, keyed;
};
BothWays findBothWays(const std::vector<ContactRecord>& records, const ContactRecord& candidate,
                      int own = -1) {
    store::DuplicateKeys keys;
    // The keys go in by position in the vector, not by RecordNo; the two differ once a test
    // inserts a record at the front.
    for (size_t p = 0; p < records.size(); ++p)
        keys.set(static_cast<int>(p), records[p]);
    // at() throws on a position outside the records, so a wrong one fails the test instead of
    // reading past the vector.
    const auto readAt = [&](int p) { return records.at(static_cast<size_t>(p)); };
    return {store::findDuplicate(records, candidate, own),
            store::findDuplicate(keys, readAt, candidate, own)};
}

void expectSame(const BothWays& b) {
    // ASSERT_EQ leaves only this helper, not the test that called it; it also guards the
    // dereference of keyed below.
    ASSERT_EQ(b.walked.has_value(), b.keyed.has_value());
    if (b.walked) {
        EXPECT_EQ(b.keyed->recordNo, b.walked->recordNo);
        EXPECT_EQ(b.keyed->caption, b.walked->caption);
        EXPECT_EQ(b.keyed->matched, b.walked->matched);
    }
}

TEST(Duplicates, TheThreeTriggersAndWhatTheyName) {
    struct Case {
        const char* caption;
        const char* homePhone;
        const char* busPhone;
        const char* homeEmail;
        int recordNo; // -1: no duplicate
        // Null where the wording is not compared.
        const char* message;
    };
    // In the "Fax" case the home phone's ten digits are only the first ten of the fax number
    // 41446681800; the business phone has all eleven and makes the match.
    const Case cases[] = {
        // The name, case, accents and blanks ignored.
        {"smith,john", "", "", "", 0, "Smith, John is already in Orvandy. Save this contact too?"},
        {"  SMITH ,  JOHN ", "", "", "", 0, nullptr},
        {"cafe zurich", "", "", "", 1, nullptr},
        {"Smith, Joan", "", "", "", -1, nullptr},
        // A phone by its digits, in any of the three phones.
        {"J. Smith", "", "602-555-1212", "", 0,
         "Smith, John is already in Orvandy ((602) 555-1212). Save this contact too?"},
        {"Fax", "(414) 466-8180", "41446681800", "", 1,
         "Caf\xE9 Z\xFCrich is already in Orvandy (+41 44 668 1800). Save this contact too?"},
        // An e-mail address, case ignored.
        {"Johnny", "", "", " john.smith@acme.EXAMPLE ", 0,
         "Smith, John is already in Orvandy (John.Smith@Acme.example). Save this contact too?"},
        // Deleted contacts, numbers too short to tell, blank names: no warning.
        {"Deleted Person", "(480) 999-0000", "", "", -1, nullptr},
        {"Someone", "(602)    -    ", "", "", -1, nullptr},
        {"   ", "", "", "", -1, nullptr},
    };
    const std::vector<ContactRecord> records = onFile();
    for (const Case& c : cases) {
        // No record on file has the number 9, and own stays -1, so no record is left out of the
        // search.
        ContactRecord r = contact(9, c.caption);
        r.HomePhone.set(c.homePhone);
        r.BusPhone.set(c.busPhone);
        r.HomeEmail.set(c.homeEmail);
        const BothWays b = findBothWays(records, r);
        const auto& d = b.walked;
        // An empty result counts as -1. Stopping here also protects *d below, since the cases with
        // a message expect a record.
        ASSERT_EQ(d ? d->recordNo : -1, c.recordNo) << c.caption;
        if (c.message) {
            EXPECT_EQ(store::duplicateMessage(*d), c.message);
        }
        expectSame(b);
    }
}

TEST(Duplicates, AMatchingPhoneIsNamedBeforeANameAlone) {
    std::vector<ContactRecord> records = onFile();
    ContactRecord otherJohn = contact(4, "Smith, John");
    otherJohn.HomePhone.set("(602) 123-4567");
    // At the front, record 4 takes position 0 and record 0 moves to position 1, so a search that
    // returned positions for record numbers would fail here.
    records.insert(records.begin(), otherJohn);
    ContactRecord r = contact(9, "Smith, John");
    r.BusPhone.set("(602) 123-4567");
    EXPECT_EQ(store::findDuplicate(records, r)->recordNo, 4);
    expectSame(findBothWays(records, r));
    // Record 4 still comes first and matches by name, but only record 0 now has the phone, so the
    // later record must win.
    r.BusPhone.set("(602) 555-1212");
    EXPECT_EQ(store::findDuplicate(records, r)->recordNo, 0);
    expectSame(findBothWays(records, r));
    // The contact itself is not its own duplicate.
    EXPECT_FALSE(store::findDuplicate(records, records.back(), records.back().RecordNo));
    expectSame(findBothWays(records, records.back(), records.back().RecordNo));
}

// The keys name only records to read: a record whose keys were set and that
// has changed since is checked as it reads now.
TEST(Duplicates, KeysOnlyNameRecordsToReadAndCheck) {
    std::vector<ContactRecord> records = onFile();
    store::DuplicateKeys keys;
    for (size_t p = 0; p < records.size(); ++p)
        keys.set(static_cast<int>(p), records[p]);
    int reads = 0;
    // Holds records by reference, so the change made to records[0] further down is what the next
    // read sees.
    const auto readAt = [&](int p) {
        ++reads;
        return records.at(static_cast<size_t>(p));
    };
    ContactRecord r = contact(9, "Someone Else");
    r.HomeEmail.set("JOHN.SMITH@acme.example");
    EXPECT_EQ(store::findDuplicate(keys, readAt, r)->recordNo, 0);
    EXPECT_EQ(reads, 1) << "only the contact that matched is read";
    // The keys still hold the old address, so position 0 is named and read; the comparison with
    // the record as it is now then turns it down.
    records[0].BusEmail.set("other@acme.example");
    EXPECT_FALSE(store::findDuplicate(keys, readAt, r)) << "checked on the record itself";
    // Setting a position again replaces its keys. The old address no longer names record 0, and
    // the count of reads stays at 0.
    keys.set(0, records[0]);
    reads = 0;
    EXPECT_FALSE(store::findDuplicate(keys, readAt, r));
    EXPECT_EQ(reads, 0);
    EXPECT_TRUE(keys.candidates(contact(9, "   ")).empty());
}

// The name differs from the one on file in case alone and must lead to record 0. A path with no
// file gives an empty result, not an exception.
TEST(Duplicates, ReadsTheDataFile) {
    testing_support::TempDir dir;
    testing_support::writeBytes(dir / "Orvandy3.dat", testing_support::fileOf(onFile()));
    EXPECT_EQ(store::findDuplicate(dir / "Orvandy3.dat", contact(9, "SMITH, JOHN"))->recordNo, 0);
    EXPECT_FALSE(store::findDuplicate(dir / "missing.dat", contact(9, "Smith, John")));
}

} // namespace
