#include "store/Duplicates.h"

#include "tests/support/TestFiles.h"

#include <gtest/gtest.h>

namespace {

ContactRecord contact(int recordNo, const char* caption) {
    ContactRecord r = zeroRecord();
    r.Caption.set(caption);
    r.RecordNo = static_cast<int16_t>(recordNo);
    return r;
}

std::vector<ContactRecord> onFile() {
    ContactRecord smith = contact(0, "Smith, John");
    smith.HomePhone.set("(602) 555-1212");
    smith.BusEmail.set("John.Smith@Acme.example");
    ContactRecord cafe = contact(1, "Caf\xE9 Z\xFCrich");
    cafe.BusFax.set("+41 44 668 1800");
    ContactRecord gone = contact(2, "Deleted Person");
    gone.HomePhone.set("(480) 999-0000");
    gone.Caption.length = 0;
    ContactRecord unfilled = contact(3, "Doe, Jane");
    unfilled.HomePhone.set("(602)    -    "); // the mask left unfilled
    return {smith, cafe, gone, unfilled};
}

TEST(Duplicates, TheThreeTriggersAndWhatTheyName) {
    struct Case {
        const char* caption;
        const char* homePhone;
        const char* busPhone;
        const char* homeEmail;
        int recordNo; // -1: no duplicate
        const char* message;
    };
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
        ContactRecord r = contact(9, c.caption);
        r.HomePhone.set(c.homePhone);
        r.BusPhone.set(c.busPhone);
        r.HomeEmail.set(c.homeEmail);
        const auto d = store::findDuplicate(records, r);
        ASSERT_EQ(d ? d->recordNo : -1, c.recordNo) << c.caption;
        if (c.message)
            EXPECT_EQ(store::duplicateMessage(*d), c.message);
    }
}

TEST(Duplicates, AMatchingPhoneIsNamedBeforeANameAlone) {
    std::vector<ContactRecord> records = onFile();
    ContactRecord otherJohn = contact(4, "Smith, John");
    otherJohn.HomePhone.set("(602) 123-4567");
    records.insert(records.begin(), otherJohn);
    ContactRecord r = contact(9, "Smith, John");
    r.BusPhone.set("(602) 123-4567");
    EXPECT_EQ(store::findDuplicate(records, r)->recordNo, 4);
    r.BusPhone.set("(602) 555-1212");
    EXPECT_EQ(store::findDuplicate(records, r)->recordNo, 0);
    // The contact itself is not its own duplicate.
    EXPECT_FALSE(store::findDuplicate(records, records.back(), records.back().RecordNo));
}

TEST(Duplicates, ReadsTheDataFile) {
    testing_support::TempDir dir;
    std::string bytes;
    for (const ContactRecord& r : onFile())
        bytes.append(reinterpret_cast<const char*>(&r), sizeof r);
    testing_support::writeBytes(dir / "Orvandy3.dat", bytes);
    EXPECT_EQ(store::findDuplicate(dir / "Orvandy3.dat", contact(9, "SMITH, JOHN"))->recordNo, 0);
    EXPECT_FALSE(store::findDuplicate(dir / "missing.dat", contact(9, "Smith, John")));
}

} // namespace
