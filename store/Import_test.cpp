/*
 * Checks the import by comparing whole files byte for byte. Older records are built over noise and
 * the expected ones over zeros, so a stray byte carried across shows up. The fixture runs the
 * import in a temporary folder, scripts the answer to its question and notes every count it was
 * asked about. The cases go from field layout and captions to refusal, failures and an older file
 * that cannot be deleted.
 */
#include "store/Import.h"

#include "platform/rtl/DateTime.h"
#include "platform/rtl/Exceptions.h"
#include "store/ContactFile.h"
#include "store/RecordBytes_test.h"
#include "tests/support/FileFaults.h"
#include "tests/support/TestFiles.h"

#include <cstring>
#include <gtest/gtest.h>
#include <optional>

namespace {

using recbytes::Image;
using testing_support::bytesOf;
using testing_support::ioErrorOf;
using testing_support::readBytes;
using testing_support::TempDir;
using testing_support::writeBytes;
namespace cur = recbytes::cur;
namespace old = recbytes::old;

// An older record as the earlier release wrote it; the bytes after each text
// are noise, which the conversion must not carry over.
Image oldRecord(const std::string& last, const std::string& first, const std::string& company) {
    // The fill stays behind each text and in the two unused bytes, so a conversion that copied
    // whole fields would differ from the zeroed expectation.
    Image image(old::kSize, '~');
    image.text(old::FirstName, first).text(old::LastName, last).text(old::CompanyName, company);
    // Without this the length bytes would be '~', which is 126, and every field would convert as a
    // full run of noise.
    for (recbytes::Field f :
         {old::HomeAddress, old::Apt, old::HomeCity, old::HomeState, old::HomeZip, old::HomePhone,
          old::HomeEmail, old::Relation, old::BusAddress, old::BusSuite, old::BusCity,
          old::BusState, old::BusZip, old::BusPhone, old::BusPhoneExt, old::BusEmail,
          old::BusWebSite, old::NotesFile})
        image.text(f, "");
    // Bytes 0 to 11 are the ten categories and the two page flags. They are copied as they are, so
    // noise here would reach the converted record.
    for (int k = 0; k < 12; ++k)
        image.byte(k, 0);
    image.int32(old::Birthday, 2450000).int32(old::LastContactDate, 2451545);
    return image;
}

// The converted record as the current format lays it out: zeros but for the
// fields named.
Image convertedRecord(const std::string& caption, int16_t recordNo, const std::string& last,
                      const std::string& first, const std::string& company) {
    Image image(cur::kSize);
    image.text(cur::Caption, caption).int16(cur::RecordNo, recordNo);
    image.text(cur::FirstName, first).text(cur::LastName, last).text(cur::CompanyName, company);
    // The day numbers of the dates in oldRecord: 2450000 - 1721425 = 728575 and 2451545 - 1721425
    // = 730120.
    image.float64(cur::Birthday, 728575.0).float64(cur::LastContactDate, 730120.0);
    return image;
}

// Keeps the older files and the data file in one folder, so a listing of it also shows leftovers.
class ImportTest : public ::testing::Test {
protected:
    // Starts current as a recognisable contact, so a test can tell whether the import replaced it
    // or left it alone.
    ImportTest() {
        std::memcpy(&current, recbytes::noisyRecord(5, "Selected", 3).bytes().data(),
                    sizeof current);
    }

    std::filesystem::path oldFile() const { return dir / "ORVANDYS.DAT"; }
    std::filesystem::path oldBackup() const { return dir / "ORVANDYS.BAK"; }
    std::filesystem::path data() const { return dir / "Orvandy3.dat"; }

    // Called without an answer, the run is expected to ask nothing; a question then fails the
    // test.
    store::ImportResult run(std::optional<bool> answer = std::nullopt) {
        return runOn(oldFile(), answer);
    }
    store::ImportResult runOn(const std::filesystem::path& older, std::optional<bool> answer) {
        return store::importOldFile(older, oldBackup(), data(), current, [&](int inUse) {
            // Counts pile up over all runs of one test, so a check of asked covers the earlier
            // runs too.
            asked.push_back(inUse);
            EXPECT_TRUE(answer.has_value()) << "asked without a scripted answer";
            // An unexpected question is answered no, so the data file is not replaced on top of
            // the failure.
            return answer.value_or(false);
        });
    }

    TempDir dir;
    ContactRecord current;
    std::vector<int> asked;
};

// The three arrays run in parallel: texts[i] is written at oldFields[i] and expected at
// newFields[i]. A new entry must go at the same position in all of them.
TEST_F(ImportTest, ConvertsEveryFieldAtItsOffset) {
    Image older(old::kSize, '~');
    const char* texts[] = {"Jonathan",
                           "Smith",
                           "12 Elm Street",
                           "4B",
                           "Tempe",
                           "AZ",
                           "85281",
                           "(602) 555-1234",
                           "john@example.com",
                           "Brother-in-law",
                           "Acme Tools",
                           "1 Main St",
                           "200",
                           "Phoenix",
                           "AZ",
                           "85001",
                           "(602) 555-9876",
                           "42",
                           "sales@acme.example",
                           "www.acme.example",
                           "SMITH.TXT"};
    const recbytes::Field oldFields[] = {
        old::FirstName,   old::LastName,   old::HomeAddress, old::Apt,       old::HomeCity,
        old::HomeState,   old::HomeZip,    old::HomePhone,   old::HomeEmail, old::Relation,
        old::CompanyName, old::BusAddress, old::BusSuite,    old::BusCity,   old::BusState,
        old::BusZip,      old::BusPhone,   old::BusPhoneExt, old::BusEmail,  old::BusWebSite,
        old::NotesFile};
    const recbytes::Field newFields[] = {
        cur::FirstName,   cur::LastName,   cur::HomeAddress, cur::Apt,       cur::HomeCity,
        cur::HomeState,   cur::HomeZip,    cur::HomePhone,   cur::HomeEmail, cur::Relation,
        cur::CompanyName, cur::BusAddress, cur::BusSuite,    cur::BusCity,   cur::BusState,
        cur::BusZip,      cur::BusPhone,   cur::BusPhoneExt, cur::BusEmail,  cur::BusWebSite,
        cur::NotesFile};
    // Fields without an older counterpart, such as the business fax, are never set here and must
    // therefore come out as zeros.
    Image expected(cur::kSize);
    for (size_t i = 0; i < std::size(texts); ++i) {
        older.text(oldFields[i], texts[i]);
        expected.text(newFields[i], texts[i]);
    }
    // The twelve flag bytes go over as they are, odd values included.
    const uint8_t flags[12] = {1, 0, 7, 0, 0, 1, 0, 0, 0, 1, 1, 0xFF};
    // Twelve bytes from the start of Categories run on through both page flags, in the older
    // layout and the current one alike.
    for (int k = 0; k < 12; ++k) {
        older.byte(old::Categories.offset + k, flags[k]);
        expected.byte(cur::Categories.offset + k, flags[k]);
    }
    older.byte(12, 0x33).byte(13, 0x44); // the old record number is not read
    older.int32(old::Birthday, 2450000).int32(old::LastContactDate, 2451545);
    expected.text(cur::Caption, "Acme Tools").int16(cur::RecordNo, 0);
    expected.float64(cur::Birthday, 728575.0).float64(cur::LastContactDate, 730120.0);
    writeBytes(oldFile(), older);

    const store::ImportResult result = run();
    EXPECT_EQ(result.outcome, store::ImportResult::Outcome::Converted);
    EXPECT_EQ(result.converted, 1);
    EXPECT_EQ(result.deleteError, "");
    EXPECT_EQ(readBytes(data()), expected.bytes());
    // The selection must equal the last record written, which here is the only one.
    EXPECT_EQ(bytesOf(current), expected.bytes());
    // Ties the day number to a calendar date, 9 October 1995, so a wrong offset shared by code and
    // expectation would still be noticed.
    const rtl::Ymd birthday = rtl::decodeDate(728575.0);
    EXPECT_EQ(birthday.year * 10000 + birthday.month * 100 + birthday.day, 19951009);
}

// Goes through the caption rule and the dropping of records without a last name, even when a first
// name or company is present.
TEST_F(ImportTest, CaptionsAndDroppedRecords) {
    struct Case {
        std::string last, first, company;
        std::string caption; // empty: dropped
    };
    // Both names at full capacity give the longest caption built from names: 30 + 2 + 25 = 57
    // characters, which must arrive uncut.
    const std::string longLast(30, 'L'), longFirst(25, 'F');
    const Case cases[] = {
        {"Smith", "John", "Acme Tools", "Acme Tools"},
        {"Smith", "John", "", "Smith, John"},
        {"Doe", "", "", "Doe, "},
        {"", "John", "Acme Tools", ""},
        {"", "", "", ""},
        {longLast, longFirst, "", longLast + ", " + longFirst},
    };
    std::string older, expected;
    // Advances only for kept cases, so the expected numbers run 0 to 3 without a gap where records
    // were dropped.
    int16_t w = 0;
    for (const Case& c : cases) {
        older += oldRecord(c.last, c.first, c.company).bytes();
        if (!c.caption.empty())
            expected += convertedRecord(c.caption, w++, c.last, c.first, c.company).bytes();
    }
    writeBytes(oldFile(), older);
    writeBytes(oldBackup(), "old backup");

    const store::ImportResult result = run();
    EXPECT_EQ(result.converted, 4);
    EXPECT_EQ(readBytes(data()), expected);
    // The folder holds nothing but the data file: both older files are deleted and no temporary
    // file remains.
    EXPECT_EQ(testing_support::namesIn(dir.path()), std::vector<std::string>{"Orvandy3.dat"});
}

TEST_F(ImportTest, LengthBytesAboveTheOlderCapacityAreCut) {
    Image older = oldRecord("Smith", "John", "");
    // Only the length bytes change. HomeState now claims 9 characters of its 2, and FirstName 250
    // of its 25, with noise behind the real text.
    older.byte(old::HomeState.offset, 9).byte(old::FirstName.offset, 250);
    writeBytes(oldFile(), older);
    run();
    ContactRecord r;
    std::memcpy(&r, readBytes(data()).data(), sizeof r);
    EXPECT_EQ(r.HomeState.str(), "~~");
    // Cut at 25 characters: the 4 of "John" and 21 of the noise that follows it.
    EXPECT_EQ(r.FirstName.str(), "John" + std::string(21, '~'));
    // The caption is built from the name after the same cut, so an oversized length reaches no
    // further here either.
    EXPECT_EQ(r.Caption.str(), "Smith, John" + std::string(21, '~'));
}

// With no older file the import returns before it looks at the data file, so a contact in use
// there raises no question.
TEST_F(ImportTest, NoOlderFileTouchesNothing) {
    writeBytes(data(), recbytes::noisyRecord(1, "Kept", 0));
    const std::string before = bytesOf(current);
    EXPECT_EQ(run().outcome, store::ImportResult::Outcome::NoOlderFile);
    EXPECT_EQ(readBytes(data()), recbytes::noisyRecord(1, "Kept", 0).bytes());
    EXPECT_EQ(bytesOf(current), before);
    EXPECT_TRUE(asked.empty());
}

// Zero bytes are a whole number of records, so this is a conversion of nothing and no error. It
// still replaces the data file and deletes the older ones, but current stays, since no record was
// written.
TEST_F(ImportTest, EmptyOlderFileGivesAnEmptyDataFile) {
    writeBytes(oldFile(), "");
    writeBytes(oldBackup(), "");
    const std::string before = bytesOf(current);
    EXPECT_EQ(run().outcome, store::ImportResult::Outcome::Converted);
    EXPECT_EQ(readBytes(data()), "");
    EXPECT_EQ(bytesOf(current), before);
    EXPECT_EQ(testing_support::namesIn(dir.path()), std::vector<std::string>{"Orvandy3.dat"});
}

TEST_F(ImportTest, ContactsOnFileAreReplacedOnlyWhenTheUserAgrees) {
    // The middle record has an empty caption and counts as free, so the question speaks of 2
    // contacts and not 3.
    const std::string onFile = recbytes::noisyRecord(1, "Ann", 0).bytes() +
                               recbytes::noisyRecord(2, "", 1).bytes() +
                               recbytes::noisyRecord(3, "Bob", 2).bytes();
    writeBytes(data(), onFile);
    writeBytes(oldFile(), oldRecord("Smith", "John", ""));
    writeBytes(oldBackup(), "old backup");

    EXPECT_EQ(run(false).outcome, store::ImportResult::Outcome::Declined);
    EXPECT_EQ(asked, std::vector<int>{2});
    // Declining must leave all three files as they were, so the same import can be offered again
    // below.
    EXPECT_EQ(readBytes(data()), onFile);
    EXPECT_EQ(readBytes(oldFile()), oldRecord("Smith", "John", "").bytes());
    EXPECT_EQ(readBytes(oldBackup()), "old backup");

    EXPECT_EQ(run(true).outcome, store::ImportResult::Outcome::Converted);
    // The converted record replaces the whole file: none of the three earlier records survives
    // beside it.
    EXPECT_EQ(readBytes(data()), convertedRecord("Smith, John", 0, "Smith", "John", "").bytes());
    EXPECT_EQ(testing_support::namesIn(dir.path()), std::vector<std::string>{"Orvandy3.dat"});
}

// A data file with only free records has nothing to lose, so it is replaced without a question.
TEST_F(ImportTest, OnlyFreeRecordsOnFileAreReplacedWithoutAsking) {
    writeBytes(data(), recbytes::noisyRecord(1, "", 0));
    writeBytes(oldFile(), oldRecord("Smith", "John", ""));
    EXPECT_EQ(run().outcome, store::ImportResult::Outcome::Converted);
    EXPECT_TRUE(asked.empty());
}

TEST_F(ImportTest, FailuresLeaveTheDataFileAndTheOlderFilesAsTheyWere) {
    // The record on file is free, so neither failing run asks anything and both get past the
    // question to the step under test.
    const std::string onFile = recbytes::noisyRecord(1, "", 0);
    writeBytes(data(), onFile);
    writeBytes(oldBackup(), "old backup");
    const std::string selected = bytesOf(current);
    const std::string twoOld =
        oldRecord("Smith", "John", "").bytes() + oldRecord("Doe", "Jane", "").bytes();

    // Seven extra bytes make 1369, which leaves 7 over when divided by 681. The size check throws
    // before any output is begun.
    writeBytes(oldFile(), twoOld + "partial");
    EXPECT_EQ(ioErrorOf([&] { run(); }), "Read beyond end of file");
    EXPECT_EQ(readBytes(data()), onFile);
    EXPECT_EQ(readBytes(oldFile()), twoOld + "partial");

    writeBytes(oldFile(), twoOld);
    {
        // Leaves room for one converted record while two are to be written, so the failure comes
        // part way through the output. The block lifts the limit before the files are checked.
        testing_support::DiskFullAfter full(cur::kSize);
        EXPECT_EQ(ioErrorOf([&] { run(); }), "Disk full");
    }
    EXPECT_EQ(readBytes(data()), onFile);
    EXPECT_EQ(readBytes(oldFile()), twoOld);
    EXPECT_EQ(readBytes(oldBackup()), "old backup");
    // The first record had already been converted when the disk filled, yet current must not show
    // it.
    EXPECT_EQ(bytesOf(current), selected);
    // The unfinished replacement file must be gone as well, so the listing names just the three
    // files laid out above.
    EXPECT_EQ(testing_support::namesIn(dir.path()),
              (std::vector<std::string>{"ORVANDYS.BAK", "ORVANDYS.DAT", "Orvandy3.dat"}));
}

TEST_F(ImportTest, AnOlderFileThatCannotBeDeletedIsReportedAndAskedAboutNextTime) {
    // The older file on a folder where it cannot be removed.
    const std::filesystem::path oldDisk = dir / "olddisk";
    std::filesystem::create_directory(oldDisk);
    // The older file gets a folder of its own because deleting needs write access to the folder;
    // the data file beside it must stay writable.
    const std::filesystem::path older = oldDisk / "ORVANDYS.DAT";
    writeBytes(older,
               oldRecord("Smith", "John", "").bytes() + oldRecord("Doe", "Jane", "").bytes());
    testing_support::ReadOnly locked(oldDisk);
    // Some users, such as root, can delete despite the protection, and the failure under test
    // would then not occur.
    if (!locked.effective())
        GTEST_SKIP() << "this file system cannot protect a folder for this user";

    // There is no data file yet, so this first run has nothing to ask about.
    const store::ImportResult first = runOn(older, std::nullopt);
    EXPECT_EQ(first.outcome, store::ImportResult::Outcome::Converted);
    // A failed deletion does not turn the conversion into a failure; only the reason is passed on.
    EXPECT_EQ(first.deleteError, "File access denied");
    const std::string converted = readBytes(data());
    EXPECT_EQ(converted.size(), 2 * cur::kSize);

    // The older file is still there, so it is offered again. The two contacts just converted are
    // now in use, hence the question with 2, and declining keeps them.
    EXPECT_EQ(runOn(older, false).outcome, store::ImportResult::Outcome::Declined);
    EXPECT_EQ(asked, std::vector<int>{2});
    EXPECT_EQ(readBytes(data()), converted);
}

// Covers the plural, the singular without a number, and the thousands separator.
TEST(ImportTexts, QuestionAndDeletionReport) {
    EXPECT_EQ(store::importConfirmText(12),
              "An older Orvandy data file was found. Converting it replaces the 12 contacts on "
              "file. Convert it now?");
    EXPECT_EQ(store::importConfirmText(1),
              "An older Orvandy data file was found. Converting it replaces the contact on file. "
              "Convert it now?");
    EXPECT_NE(store::importConfirmText(1234).find("replaces the 1,234 contacts on file"),
              std::string::npos);
    EXPECT_EQ(store::oldFileNotDeletedText("ORVANDYS.DAT", "File access denied"),
              "The older data file was converted, but \"ORVANDYS.DAT\" could not be deleted (File "
              "access denied). Delete it yourself; until then it is offered for conversion again.");
}

} // namespace

// One record more than positions 0 to 32767 can take. The refusal comes only after 32,768 records
// were converted, so the test also shows that a large unfinished output is discarded.
TEST_F(ImportTest, AnOlderFileOfMoreContactsThanPositionsIsRefusedAndKept) {
    const std::string one = oldRecord("Smith", "John", "").bytes();
    std::string many;
    // Reserves the full 32769 * 681 = 22,315,689 bytes at once, so the appends below need not
    // reallocate.
    many.reserve(32769 * one.size());
    for (int i = 0; i < 32769; ++i)
        many += one;
    writeBytes(oldFile(), many);
    try {
        run();
        FAIL() << "converted";
    } catch (const store::ETooManyRecords& e) {
        EXPECT_EQ(std::string(e.what()), store::tooManyToConvertText(oldFile()));
    }
    // There was no data file before, and the refused import must not leave one behind.
    EXPECT_FALSE(std::filesystem::exists(data()));
    EXPECT_EQ(readBytes(oldFile()), many);
    EXPECT_EQ(testing_support::namesIn(dir.path()), std::vector<std::string>{"ORVANDYS.DAT"});
}
