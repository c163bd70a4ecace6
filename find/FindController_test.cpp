/*
 * Runs the controller over small indexes built in memory, checking the rows, their listing texts
 * and the status line after each search, and that a reload searches the kept text again.
 */
#include "find/FindController.h"

#include "tests/support/Records.h"

#include <gtest/gtest.h>

namespace {

ContactRecord contact(int recordNo, const char* last, bool white, bool yellow) {
    // The caption is filled because a record with an empty one counts as deleted, and add would
    // skip it.
    return testing_support::makeRecord(
        {.texts = {{fields::kCaption, last}, {fields::kLastName, last}},
         .recordNo = recordNo,
         .white = white,
         .yellow = yellow});
}

find::FindIndex indexOf(std::initializer_list<ContactRecord> records) {
    find::FindIndex index;
    for (const ContactRecord& r : records)
        index.add(r);
    // Sorts the entries, so it must follow the last add; the tests read matches by row.
    index.finish();
    return index;
}

TEST(FindController, ListsMatchesWithTheirListingAndStatus) {
    find::FindController c(
        indexOf({contact(0, "Adams", true, false), contact(1, "Addison", false, true),
                 contact(2, "Baker", true, true)}));
    EXPECT_EQ(c.status(), "Type a name, company, city, e-mail address or phone number");
    c.search("ad");
    ASSERT_EQ(c.count(), 2u);
    EXPECT_EQ(find::listingText(c.match(0)), "White Pages");
    EXPECT_EQ(find::listingText(c.match(1)), "Yellow Pages");
    EXPECT_EQ(c.status(), "2 contacts found");
    c.search("bak");
    EXPECT_EQ(find::listingText(c.match(0)), "White and Yellow Pages");
    EXPECT_EQ(c.status(), "1 contact found");
    c.search("zz");
    EXPECT_EQ(c.status(), "No contact found");
}

TEST(FindController, AFreshIndexKeepsWhatWasTyped) {
    find::FindController c(indexOf({contact(0, "Adams", true, false)}));
    c.search("adams");
    ASSERT_EQ(c.count(), 1u);
    // "adams" also occurs in Adamson, so the kept text now finds two; record 5 at row 1 tells
    // record number from row.
    c.reload(indexOf({contact(0, "Adams", true, false), contact(5, "Adamson", true, false)}));
    EXPECT_EQ(c.typed(), "adams");
    ASSERT_EQ(c.count(), 2u);
    EXPECT_EQ(c.match(1).recordNo, 5);
}

} // namespace
