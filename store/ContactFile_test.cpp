/*
 * Checks the data file operations against raw bytes: the tests lay known bytes in a temporary
 * directory, run a ContactFile bound to a path there, and compare the resulting bytes, positions
 * or error texts. Expected records come from an offset table separate from the struct, so a layout
 * slip in one shows against the other. Sparse files reach position 32,767 and beyond, and injected
 * write faults show that the old length and the old records come back after a failure.
 */
#include "store/ContactFile.h"

#include "platform/rtl/DateTime.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Sys.h"
#include "store/RecordBytes_test.h"
#include "tests/support/FileFaults.h"
#include "tests/support/TestFiles.h"

#include <cerrno>
#include <cstdio>
#include <gtest/gtest.h>
#include <unistd.h>

#include <functional>
#include <vector>

namespace {

using recbytes::Image;
using testing_support::ioErrorOf;
using testing_support::readBytes;
using testing_support::TempDir;
using testing_support::writeBytes;
namespace cur = recbytes::cur;

// One text field seen from both sides: its place in the offset table, and a setter and getter on
// the struct. The accessors are std::function because ShortString<N> is a different type for each
// N, so one member pointer type could not reach all the fields.
struct TextField {
    const char* name;
    recbytes::Field field;
    std::function<void(ContactRecord&, const std::string&)> set;
    std::function<std::string(const ContactRecord&)> get;
};

// The one name F picks both the table entry and the struct member, so the two cannot be paired
// wrongly. #F gives the name shown when a check fails.
#define TEXT_FIELD(F)                                                                              \
    TextField {                                                                                    \
#F, cur::F,                                                                                \
            [](ContactRecord & r,                                                                  \
               const std::string&                                                                  \
                   s) { r.F.set(s); }, [](const ContactRecord& r) { return r.F.str(); }            \
    }

// Built once, on the first call. A text field added to the record must be listed here too, or the
// full images leave it unset and the loops over the fields pass it by.
const std::vector<TextField>& textFields() {
    static const std::vector<TextField> fields = {
        TEXT_FIELD(Caption),     TEXT_FIELD(FirstName),   TEXT_FIELD(LastName),
        TEXT_FIELD(HomeAddress), TEXT_FIELD(Apt),         TEXT_FIELD(HomeCity),
        TEXT_FIELD(HomeState),   TEXT_FIELD(HomeZip),     TEXT_FIELD(HomePhone),
        TEXT_FIELD(HomeEmail),   TEXT_FIELD(HomeCountry), TEXT_FIELD(Relation),
        TEXT_FIELD(CompanyName), TEXT_FIELD(BusAddress),  TEXT_FIELD(BusSuite),
        TEXT_FIELD(BusCity),     TEXT_FIELD(BusState),    TEXT_FIELD(BusZip),
        TEXT_FIELD(BusPhone),    TEXT_FIELD(BusFax),      TEXT_FIELD(BusPhoneExt),
        TEXT_FIELD(BusEmail),    TEXT_FIELD(BusWebSite),  TEXT_FIELD(BusCountry),
        TEXT_FIELD(NotesFile),
    };
    return fields;
}

// A different text for every field, as long as the field holds, with a
// Windows-1252 byte in it.
std::string fullText(const TextField& f) {
    // The offset decides where the alphabet starts. A field at offset 75 gets the byte E9, then
    // 'Y', 'Z', 'A', since (75 + 1) % 26 is 24. Offsets 26 apart, such as 75 and 101, give the
    // same letters, and those two texts differ in length alone.
    std::string s;
    for (size_t i = 0; i < f.field.capacity; ++i)
        s += static_cast<char>(i == 0 ? '\xE9' : 'A' + (f.field.offset + i) % 26);
    return s;
}

// The same record as an image from the offset table and through the struct.
Image everyFieldImage() {
    // With each text filling its field, no byte past a length is left open, so the whole record
    // can be compared byte for byte.
    Image image(cur::kSize);
    for (const TextField& f : textFields())
        image.text(f.field, fullText(f));
    // The byte at index k is category k + 1, so the even categories 2 to 10 are set.
    for (int k = 0; k < 10; ++k)
        image.byte(cur::Categories.offset + k, k % 2);
    image.byte(cur::WhitePages.offset, 1).byte(cur::YellowPages.offset, 0);
    // A negative number shows that the field is signed, and no append can give it, so a later
    // change of RecordNo is visible.
    image.int16(cur::RecordNo, -2);
    // Plain numbers here, encodeDate in everyFieldRecord: a shift in the day count would show as
    // differing bytes. The .25 checks that a fraction of a day is kept.
    image.float64(cur::Birthday, 730120.0).float64(cur::LastContactDate, 693594.25);
    return image;
}

// Must stay equal to everyFieldImage value by value, because the tests write this record and
// compare the file with that image.
ContactRecord everyFieldRecord() {
    ContactRecord r = zeroRecord();
    for (const TextField& f : textFields())
        f.set(r, fullText(f));
    for (int k = 0; k < 10; ++k)
        r.Categories[k] = k % 2;
    r.WhitePages = 1;
    r.YellowPages = 0;
    r.RecordNo = -2;
    r.Birthday = rtl::encodeDate(2000, 1, 1);
    r.LastContactDate = rtl::encodeDate(1899, 12, 30) + 0.25;
    return r;
}

// Lays the images end to end, so the place in the list is the position in the file.
std::string records(std::initializer_list<std::string> images) {
    std::string all;
    for (const std::string& i : images)
        all += i;
    return all;
}

class ContactFileTest : public ::testing::Test {
protected:
    // Only binds the path. The file is missing until a test writes it, which the tests of a
    // missing file rely on.
    ContactFileTest() { file.assign(dir / "Orvandy3.dat"); }
    // Write and read need an existing file: only the list build creates one.
    void createEmpty() { writeBytes(path(), ""); }
    std::filesystem::path path() const { return dir / "Orvandy3.dat"; }

    // Declared before file, so it is destroyed after it and the directory outlasts the object that
    // works in it.
    TempDir dir;
    store::ContactFile file;
};

// Writing and reading are checked separately against the table. A round trip alone would pass even
// if both directions shared the same wrong offset.
TEST_F(ContactFileTest, RecordBytesMatchTheOffsetTableBothWays) {
    createEmpty();
    ContactRecord written = everyFieldRecord();
    file.writeContact(0, written);
    EXPECT_EQ(readBytes(path()), everyFieldImage().bytes());

    writeBytes(path(), everyFieldImage());
    ContactRecord read = zeroRecord();
    file.readContact(0, read);
    for (const TextField& f : textFields())
        EXPECT_EQ(f.get(read), fullText(f)) << f.name;
    // The unary plus makes a copy. EXPECT_EQ takes its arguments by reference, and a reference
    // cannot bind to a multi-byte field of a packed struct, where RecordNo starts at the odd
    // offset 73.
    EXPECT_EQ(+read.RecordNo, -2);
    EXPECT_EQ(+read.Birthday, 730120.0);
    EXPECT_EQ(+read.LastContactDate, 693594.25);
    EXPECT_TRUE(read.WhitePages);
    EXPECT_FALSE(read.YellowPages);
    for (int k = 1; k <= 10; ++k)
        EXPECT_EQ(read.inCategory(k), k % 2 == 0) << "category " << k;
}

// Pins the day count at two dates 36,526 days apart, then the stored form: 730120.0 is the double
// 0x4126481000000000, written with its lowest byte first. The length 8 is given because the text
// starts with zero bytes, which would otherwise end it at once.
TEST_F(ContactFileTest, DateValueOfFirstJanuary2000) {
    EXPECT_EQ(rtl::encodeDate(2000, 1, 1), 730120.0);
    EXPECT_EQ(rtl::encodeDate(1899, 12, 30), 693594.0);
    ContactRecord r = zeroRecord();
    r.Birthday = rtl::encodeDate(2000, 1, 1);
    createEmpty();
    file.writeContact(0, r);
    EXPECT_EQ(readBytes(path()).substr(cur::Birthday.offset, 8),
              std::string("\x00\x00\x00\x00\x10\x48\x26\x41", 8));
}

// The limit holds both ways: set cuts 30 characters to the 25 that fit, and str clamps a length
// byte that claims more than the field has.
TEST_F(ContactFileTest, TextIsCutAtCapacityAndAnOversizedLengthReadsAsCapacity) {
    ContactRecord r = zeroRecord();
    r.FirstName.set(std::string(30, 'x'));
    createEmpty();
    file.writeContact(0, r);
    EXPECT_EQ(static_cast<uint8_t>(readBytes(path())[cur::FirstName.offset]), 25);

    // Filled with 'q' so that the clamped texts have known content: length 200 reads as 25
    // characters, and 255 as 144.
    Image damaged(cur::kSize, 'q');
    damaged.byte(cur::FirstName.offset, 200).byte(cur::NotesFile.offset, 255);
    writeBytes(path(), damaged);
    file.readContact(0, r);
    EXPECT_EQ(r.FirstName.str(), std::string(25, 'q'));
    EXPECT_EQ(r.NotesFile.str(), std::string(144, 'q'));
}

// Each command opens the file before anything else, and opening does not create it. The last check
// makes sure that a failed write or append left no empty file behind.
TEST_F(ContactFileTest, MissingFileIsNotFoundForEveryCommand) {
    ContactRecord r = zeroRecord();
    EXPECT_EQ(ioErrorOf([&] { file.readContact(0, r); }), "File not found");
    EXPECT_EQ(ioErrorOf([&] { file.writeContact(0, r); }), "File not found");
    EXPECT_EQ(ioErrorOf([&] { file.appendContact(r); }), "File not found");
    EXPECT_FALSE(std::filesystem::exists(path()));
}

TEST_F(ContactFileTest, ReadOnlyFileDeniesEvenARead) {
    const std::string before = recbytes::noisyRecord(1, "A", 0);
    writeBytes(path(), before);
    testing_support::ReadOnly readOnly(path());
    // Permission bits do not hold back every user, root for one, so the test is skipped where they
    // have no effect.
    if (!readOnly.effective())
        GTEST_SKIP() << "this file system cannot make a file read-only for this user";
    ContactRecord r = zeroRecord();
    // Open is always for reading and writing.
    EXPECT_EQ(ioErrorOf([&] { file.readContact(0, r); }), "File access denied");
    EXPECT_EQ(ioErrorOf([&] { file.appendContact(r); }), "File access denied");
    EXPECT_EQ(readBytes(path()), before);
}

// Four records and 100 bytes make 3,660 bytes. The scan hands over the four whole records before
// it fails on the tail. The append takes the smallest position whose offset is not below the size:
// 4 * 890 is 3,560, too low, so it is 5, at 4,450.
TEST_F(ContactFileTest, TruncatedFileListsWholeRecordsThenFailsAndAppendsAfterTheTail) {
    ContactRecord r = zeroRecord();
    std::string truncated;
    for (int i = 0; i < 4; ++i)
        truncated += recbytes::noisyRecord(i, "Name " + std::to_string(i), i).bytes();
    truncated += std::string(100, 'z');
    writeBytes(path(), truncated);
    std::vector<std::string> visited;
    EXPECT_EQ(ioErrorOf([&] {
                  file.scanContacts(
                      r, [&](const ContactRecord& c) { visited.push_back(c.Caption.str()); });
              }),
              "Read beyond end of file");
    EXPECT_EQ(visited, (std::vector<std::string>{"Name 0", "Name 1", "Name 2", "Name 3"}));

    ContactRecord added = everyFieldRecord();
    file.appendContact(added);
    EXPECT_EQ(+added.RecordNo, 5);
    const std::string after = readBytes(path());
    ASSERT_EQ(after.size(), 6u * cur::kSize);
    // The torn tail stays as it was: the append writes past it, not over it.
    EXPECT_EQ(after.substr(0, truncated.size()), truncated);
    EXPECT_EQ(recbytes::int16At(after, 5 * cur::kSize + cur::RecordNo.offset), 5);
}

// Positions 1 and 3 have empty captions and so are free, yet the new record goes to 5. An append
// does not reuse a deleted record's place.
TEST_F(ContactFileTest, AppendGoesToTheEndEvenWithFreeRecords) {
    const std::string before =
        records({recbytes::noisyRecord(0, "A", 0), recbytes::noisyRecord(1, "", 1),
                 recbytes::noisyRecord(2, "C", 2), recbytes::noisyRecord(3, "", 3),
                 recbytes::noisyRecord(4, "E", 4)});
    writeBytes(path(), before);
    ContactRecord added = everyFieldRecord();
    file.appendContact(added);

    Image expected = everyFieldImage();
    // RecordNo is the one field the append changes, from -2 to the position it wrote.
    expected.int16(cur::RecordNo, 5);
    EXPECT_EQ(readBytes(path()), before + expected.bytes());
}

// The caption's characters and all other fields stay in the file. Only the length byte at 2 * 890
// = 1,780 becomes zero, which is what marks the record as free.
TEST_F(ContactFileTest, DeleteEmptiesOnlyTheCaptionLength) {
    std::string before;
    for (int i = 0; i < 4; ++i)
        before += recbytes::noisyRecord(i, "Contact " + std::to_string(i), i).bytes();
    writeBytes(path(), before);

    ContactRecord r;
    file.readContact(2, r);
    file.deleteContact(2, r);

    std::string expected = before;
    expected[2 * cur::kSize + cur::Caption.offset] = 0;
    EXPECT_EQ(readBytes(path()), expected);
}

TEST_F(ContactFileTest, AFileHoldingTheLastPositionRefusesAnAppend) {
    // Sparse: 32,768 records of zeros, the last at position 32,767.
    writeBytes(path(), "");
    ASSERT_EQ(::truncate(path().c_str(), 32768 * static_cast<off_t>(cur::kSize)), 0);
    ContactRecord added = everyFieldRecord();
    EXPECT_THROW(file.appendContact(added), store::EFileFull);
    EXPECT_EQ(std::filesystem::file_size(path()), 32768u * cur::kSize);
    // The refusal comes before RecordNo is set, so the caller's record is unchanged too.
    EXPECT_EQ(+added.RecordNo, -2);

    // One position short of it, the append still fits at 32,767.
    ASSERT_EQ(::truncate(path().c_str(), 32767 * static_cast<off_t>(cur::kSize)), 0);
    file.appendContact(added);
    EXPECT_EQ(+added.RecordNo, 32767);
    EXPECT_EQ(std::filesystem::file_size(path()), 32768u * cur::kSize);
}

// The second scan finds the empty file that the first one made, and visits nothing either.
TEST_F(ContactFileTest, ScanCreatesAMissingFileAndVisitsNothing) {
    ContactRecord r = zeroRecord();
    int visits = 0;
    file.scanContacts(r, [&](const ContactRecord&) { ++visits; });
    EXPECT_EQ(visits, 0);
    EXPECT_EQ(readBytes(path()), "");
    file.scanContacts(r, [&](const ContactRecord&) { ++visits; });
    EXPECT_EQ(visits, 0);
}

// A save that meets a full disk: the torn append is taken back, so the file
// keeps its length and a later save lands where this one would have.
TEST_F(ContactFileTest, FailedWritesLeaveTheOldLengthAndTheOldRecord) {
    const std::string before =
        records({recbytes::noisyRecord(0, "A", 0), recbytes::noisyRecord(1, "B", 1)});
    writeBytes(path(), before);
    ContactRecord added = everyFieldRecord();
    {
        // Each fault lives in a block of its own, so it has ended before the file is read back and
        // written again.
        testing_support::DiskFullAfter full(222);
        EXPECT_EQ(ioErrorOf([&] { file.appendContact(added); }), "Disk full");
    }
    EXPECT_EQ(readBytes(path()), before);
    {
        // This write goes over an existing record, so keeping the length is not enough: the bytes
        // of record 1 must be put back as well.
        rtl::sys::FaultInjection fault(rtl::sys::Op::Write, 1, EIO); // tears, then fails
        EXPECT_EQ(ioErrorOf([&] { file.writeContact(1, added); }), "Device write fault");
        EXPECT_TRUE(fault.fired());
    }
    EXPECT_EQ(readBytes(path()), before);
    file.appendContact(added);
    // Position 2 shows that no torn bytes remained. Even one byte past the two records would have
    // moved the append to 3.
    EXPECT_EQ(+added.RecordNo, 2);
    EXPECT_EQ(readBytes(path()).size(), 3 * cur::kSize);
}

// A file written by another tool with records past position 32,767 (sparse:
// zero records, a few with captions).
class FarRecordsTest : public ContactFileTest {
protected:
    // Makes a file of that many records, zero except at the positions in inUse, whose captions
    // tell their position. A failed ASSERT leaves only this function, not the test that called it.
    void writeFile(int64_t records, std::initializer_list<int64_t> inUse) {
        writeBytes(path(), "");
        ASSERT_EQ(::truncate(path().c_str(), records * static_cast<off_t>(cur::kSize)), 0);
        std::FILE* f = std::fopen(path().c_str(), "r+b");
        for (int64_t p : inUse) {
            const std::string r =
                recbytes::noisyRecord(static_cast<uint32_t>(p), "At " + std::to_string(p), 0);
            std::fseek(f, static_cast<long>(p * cur::kSize), SEEK_SET);
            std::fwrite(r.data(), 1, r.size(), f);
        }
        std::fclose(f);
    }
};

// Of 32,771 records, positions 32,768 to 32,770 are out of reach. All three are counted, though
// the middle one is free, and the scan stops after 32,768 visits, free records included.
TEST_F(FarRecordsTest, RecordsPastTheLastPositionAreNeverVisitedAndAreCounted) {
    writeFile(32768 + 3, {5, 32767, 32768, 32770});
    EXPECT_EQ(store::unaddressableRecords(path()), 3);
    std::vector<std::string> captions;
    int visits = 0;
    ContactRecord r = zeroRecord();
    file.scanContacts(r, [&](const ContactRecord& c) {
        ++visits;
        if (c.inUse())
            captions.push_back(c.Caption.str());
    });
    EXPECT_EQ(visits, 32768);
    EXPECT_EQ(captions, (std::vector<std::string>{"At 5", "At 32767"}));

    const std::string before = readBytes(path());
    ContactRecord added = everyFieldRecord();
    try {
        file.appendContact(added);
        FAIL() << "appended";
    } catch (const store::EFileFull& e) {
        EXPECT_NE(std::string(e.what()).find("and 3 more past the last position"),
                  std::string::npos)
            << e.what();
    }
    EXPECT_EQ(readBytes(path()), before);
    // rfind from position 0 can match only at the start, so this checks how the text begins.
    EXPECT_EQ(store::unaddressableRecordsText(path(), 3).rfind(
                  "The data file " + path().string() + " holds 3 records past position 32,767", 0),
              0u);

    // A partial record past the last position counts too, and is never read.
    writeBytes(path(), "");
    ASSERT_EQ(::truncate(path().c_str(), 32768 * static_cast<off_t>(cur::kSize) + 10), 0);
    EXPECT_EQ(store::unaddressableRecords(path()), 1);
    // A partial record at a position the scan reaches ends in "Read beyond end of file". This one
    // lies past the last position, so the scan stops before it and reports nothing.
    EXPECT_EQ(ioErrorOf([&] { file.scanContacts(r, [](const ContactRecord&) {}); }), "no error");
    EXPECT_EQ(store::unaddressableRecords(dir / "missing.dat"), 0);
}

// The full file's message says what makes room in each case.
TEST_F(FarRecordsTest, AFullFileSaysWhatHelps) {
    // Returns the refusal's text. An append that went through gives "appended", which holds none
    // of the phrases looked for, so those checks would fail.
    const auto fullText = [&] {
        ContactRecord added = everyFieldRecord();
        try {
            file.appendContact(added);
        } catch (const store::EFileFull& e) {
            return std::string(e.what());
        }
        return std::string("appended");
    };
    // Records of zeros count as deleted, since their captions are empty: 32,768 less the two in
    // use leaves 32,766.
    writeFile(32768, {0, 1});
    EXPECT_NE(fullText().find("purge the 32,766 deleted ones"), std::string::npos);

    std::string all;
    for (int p = 0; p < 32768; ++p)
        all += recbytes::noisyRecord(p, "In use", static_cast<int16_t>(p)).bytes();
    // The record at position 7 starts with its caption's length byte, so this one byte deletes it.
    // Exactly one deleted record calls for the singular wording.
    all.replace(7 * cur::kSize, 1, 1, '\0'); // one deleted
    writeBytes(path(), all);
    EXPECT_NE(fullText().find("purge the deleted one,"), std::string::npos) << fullText();
    // 6 is the length of "In use", so the record is in use again and none is deleted.
    all.replace(7 * cur::kSize, 1, 1, '\6');
    writeBytes(path(), all);
    const std::string none = fullText();
    EXPECT_NE(none.find("none of them is deleted, so a purge frees no room"), std::string::npos)
        << none;
    EXPECT_EQ(none.find("deleted one"), std::string::npos);
}

} // namespace

// The batch is all or nothing. Three records after two get positions 2, 3 and 4, and each is
// stored with its own number.
TEST_F(ContactFileTest, SeveralAppendedAtOnceEachGetTheirPositionOrNoneIsWritten) {
    const std::string before =
        records({recbytes::noisyRecord(0, "A", 0), recbytes::noisyRecord(1, "B", 1)});
    writeBytes(path(), before);
    std::vector<ContactRecord> added(3, everyFieldRecord());
    file.appendContacts(added);
    std::string expected = before;
    for (int p = 2; p < 5; ++p) {
        EXPECT_EQ(+added[static_cast<size_t>(p - 2)].RecordNo, p);
        Image image = everyFieldImage();
        image.int16(cur::RecordNo, p);
        expected += image.bytes();
    }
    EXPECT_EQ(readBytes(path()), expected);

    // Room for two of three: none is written.
    ASSERT_EQ(::truncate(path().c_str(), 32766 * static_cast<off_t>(cur::kSize)), 0);
    // From 32,766 records on, only positions 32,766 and 32,767 are left. Three records do not fit,
    // and the unchanged size shows that the first two were not written either. With one removed,
    // the rest fill the file to its last position.
    EXPECT_THROW(file.appendContacts(added), store::EFileFull);
    EXPECT_EQ(std::filesystem::file_size(path()), 32766u * cur::kSize);
    added.pop_back();
    file.appendContacts(added);
    EXPECT_EQ(+added.back().RecordNo, 32767);
    EXPECT_EQ(std::filesystem::file_size(path()), 32768u * cur::kSize);
}
