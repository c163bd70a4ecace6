/*
 * Tests backup and restore on real files in a temporary directory, comparing whole files byte by
 * byte. The fixture supplies five records, three of them in use, and a current contact that
 * differs from them all. Expected files are built in memory from the same records, so a stray
 * change to any byte shows up. The failure tests check the old files, the current contact or the
 * directory listing afterwards, to show that a refused or broken run left nothing behind.
 */
#include "store/Backup.h"

#include "platform/intl/Intl.h"
#include "platform/rtl/Exceptions.h"
#include "store/ContactFile.h"
#include "store/RecordBytes_test.h"
#include "tests/support/FileFaults.h"
#include "tests/support/TestFiles.h"

#include <cstring>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

using recbytes::Image;
using recbytes::noisyRecord;
using testing_support::bytesOf;
using testing_support::ioErrorOf;
using testing_support::readBytes;
using testing_support::TempDir;
using testing_support::writeBytes;
namespace cur = recbytes::cur;

// Each test gets its own directory and starts without a data file or backup; it writes those it
// needs itself.
class BackupTest : public ::testing::Test {
protected:
    BackupTest() {
        // Five records, 1 and 3 free; each full of noise so any stray change shows.
        for (int i = 0; i < 5; ++i)
            five.push_back(noisyRecord(i, i % 2 ? "" : "Contact " + std::to_string(i), i));
        // The temporary record lives until the end of this statement, long enough for its bytes to
        // be copied. Its content matches none of the five, so an unwanted or missing update of
        // current is visible.
        std::memcpy(&current, noisyRecord(99, "Selected", 7).bytes().data(), sizeof current);
    }
    std::filesystem::path data() const { return dir / "Orvandy3.dat"; }
    std::filesystem::path backup() const { return dir / "Orvandy3.bak"; }
    std::string fiveFile() const {
        std::string all;
        for (const Image& r : five)
            all += r.bytes();
        return all;
    }
    // The former records 0, 2 and 4 as records 0, 1 and 2.
    std::string purgedFile() const {
        // Counts the new positions while the loop walks the old ones, so record 4 is expected with
        // RecordNo 2. Only that field is altered in the copy.
        std::string all;
        int16_t w = 0;
        for (int i : {0, 2, 4})
            all += Image(five[i]).int16(cur::RecordNo, w++).bytes();
        return all;
    }

    TempDir dir;
    std::vector<Image> five;
    ContactRecord current;
};

// Runs the full cycle: back up, restore, back up again. The restore must leave the compacted
// records in the data file and the last of them in current.
TEST_F(BackupTest, PurgeLeavesFreeRecordsOutAndRenumbersTheRest) {
    writeBytes(data(), fiveFile());
    const store::BackupCounts counts = store::backupContacts(data(), backup());
    EXPECT_EQ(counts.processed, 5);
    EXPECT_EQ(counts.purged, 2);
    EXPECT_EQ(counts.backedUp, 3);
    EXPECT_EQ(readBytes(backup()), purgedFile());
    EXPECT_EQ(readBytes(data()), fiveFile());

    EXPECT_EQ(store::restoreContacts(backup(), data(), current), 3);
    EXPECT_EQ(readBytes(data()), purgedFile());
    // The third and last record starts at twice the record size and runs to the end of the file.
    EXPECT_EQ(bytesOf(current), purgedFile().substr(2 * cur::kSize));
    EXPECT_EQ(readBytes(backup()), purgedFile());

    // Once restored, the data file has no free records and its numbers already match their
    // positions, so a second backup purges nothing and yields the same bytes.
    const std::string first = readBytes(backup());
    const store::BackupCounts again = store::backupContacts(data(), backup());
    EXPECT_EQ(again.purged, 0);
    EXPECT_EQ(readBytes(backup()), first);
    // Exactly two names means that no temporary file outlived its commit.
    EXPECT_EQ(testing_support::namesIn(dir.path()),
              (std::vector<std::string>{"Orvandy3.bak", "Orvandy3.dat"}));
}

// An empty source is valid in both directions and must still replace a target that has content.
// The restore reports 0, not an empty result, and leaves current alone because no record was
// copied.
TEST_F(BackupTest, EmptyFilesGiveEmptyFiles) {
    writeBytes(data(), "");
    writeBytes(backup(), fiveFile());
    const store::BackupCounts counts = store::backupContacts(data(), backup());
    EXPECT_EQ(counts.processed + counts.purged + counts.backedUp, 0);
    EXPECT_EQ(readBytes(backup()), "");

    writeBytes(data(), fiveFile());
    const std::string before = bytesOf(current);
    EXPECT_EQ(store::restoreContacts(backup(), data(), current), 0);
    EXPECT_EQ(readBytes(data()), "");
    EXPECT_EQ(bytesOf(current), before);
}

TEST(BackupSummary, LinesWithTabsAndThousands) {
    // The number format is shared state, so the test sets it to defaults first and puts the
    // defaults back at the end. Otherwise the changed separator would reach tests that run later.
    intl::formats() = intl::FormatSettings{};
    EXPECT_EQ(
        store::backupSummaryLines({5, 2, 3}),
        (std::vector<std::string>{"Total Records Processed:\t5", "Total Records Purged: \t\t2",
                                  "Total Records Backed Up: \t3"}));
    EXPECT_EQ(
        store::backupSummaryLines({1234, 0, 1234}),
        (std::vector<std::string>{"Total Records Processed:\t1,234", "Total Records Purged: \t\t0",
                                  "Total Records Backed Up: \t1,234"}));
    EXPECT_EQ(store::restoreSummaryLines(32768),
              std::vector<std::string>{"Total Records Restored:\t\t32,768"});
    // A different separator shows that the figures follow the format settings and are not fixed to
    // commas.
    intl::formats().thousandSeparator = '.';
    EXPECT_EQ(store::restoreSummaryLines(1234)[0], "Total Records Restored:\t\t1.234");
    intl::formats() = intl::FormatSettings{};
}

TEST_F(BackupTest, RestoreWithoutBackupChangesNothing) {
    writeBytes(data(), fiveFile());
    const std::string before = bytesOf(current);
    // The empty result is what separates a missing backup from an empty one, which gives 0.
    EXPECT_EQ(store::restoreContacts(backup(), data(), current), std::nullopt);
    EXPECT_EQ(readBytes(data()), fiveFile());
    EXPECT_EQ(bytesOf(current), before);
    EXPECT_STREQ(store::kNoBackupMessage, "There is no backup file to restore!");
}

// Each failure must leave every file as it was, and no half-written file beside.
TEST_F(BackupTest, BackupFailuresLeaveThePreviousBackupWhole) {
    writeBytes(backup(), purgedFile());
    // No data file has been written yet, so opening the source is what fails.
    EXPECT_EQ(ioErrorOf([&] { store::backupContacts(data(), backup()); }), "File not found");
    EXPECT_EQ(readBytes(backup()), purgedFile());

    // Ten extra bytes make a partial sixth record, which is rejected before any copying.
    writeBytes(data(), fiveFile() + std::string(10, 'x'));
    EXPECT_EQ(ioErrorOf([&] { store::backupContacts(data(), backup()); }),
              "Read beyond end of file");
    EXPECT_EQ(readBytes(backup()), purgedFile());

    writeBytes(data(), fiveFile());
    {
        // The limit lies one record and 100 bytes in, short of the three records to be written, so
        // the failure strikes in the middle of the copy. The braces end the fault before the files
        // are read back.
        testing_support::DiskFullAfter full(cur::kSize + 100);
        EXPECT_EQ(ioErrorOf([&] { store::backupContacts(data(), backup()); }), "Disk full");
    }
    EXPECT_EQ(readBytes(backup()), purgedFile());
    EXPECT_EQ(readBytes(data()), fiveFile());
    EXPECT_EQ(testing_support::namesIn(dir.path()),
              (std::vector<std::string>{"Orvandy3.bak", "Orvandy3.dat"}));
}

// Takes the restore through a damaged backup, a full disk and a backup that cannot be opened.
// After each one the data file and the current contact are compared with their state at the start.
TEST_F(BackupTest, RestoreFailuresLeaveTheDataFileAndCurrentContactAsTheyWere) {
    writeBytes(data(), fiveFile());
    const std::string selected = bytesOf(current);

    writeBytes(backup(), purgedFile() + std::string(100, 'x'));
    EXPECT_EQ(ioErrorOf([&] { store::restoreContacts(backup(), data(), current); }),
              "Read beyond end of file");
    EXPECT_EQ(readBytes(data()), fiveFile());
    EXPECT_EQ(bytesOf(current), selected);

    writeBytes(backup(), purgedFile());
    {
        testing_support::DiskFullAfter full(cur::kSize + 100);
        EXPECT_EQ(ioErrorOf([&] { store::restoreContacts(backup(), data(), current); }),
                  "Disk full");
    }
    EXPECT_EQ(readBytes(data()), fiveFile());
    EXPECT_EQ(bytesOf(current), selected);

    {
        testing_support::ReadOnly unreadable(backup());
        // File permissions may not bind the user running the tests, such as root, so the error is
        // expected only where the protection takes effect.
        if (unreadable.effective()) {
            EXPECT_EQ(ioErrorOf([&] { store::restoreContacts(backup(), data(), current); }),
                      "File access denied");
        }
    }
    EXPECT_EQ(readBytes(data()), fiveFile());
    EXPECT_EQ(bytesOf(current), selected);
    EXPECT_EQ(testing_support::namesIn(dir.path()),
              (std::vector<std::string>{"Orvandy3.bak", "Orvandy3.dat"}));
}

// The data file need not exist: the check for records past the last position finds none, and the
// commit creates the file.
TEST_F(BackupTest, RestoreCreatesAMissingDataFile) {
    writeBytes(backup(), purgedFile());
    EXPECT_EQ(store::restoreContacts(backup(), data(), current), 3);
    EXPECT_EQ(readBytes(data()), purgedFile());
}

namespace {

// The mask keeps the permission bits and drops the file type, so the result compares directly with
// a mode given to chmod.
mode_t modeOf(const std::filesystem::path& p) {
    struct stat st {};
    EXPECT_EQ(::stat(p.c_str(), &st), 0) << p;
    return st.st_mode & 07777;
}

} // namespace

// A copy made anew is no more readable than the file it copies, whatever the
// umask; a file replaced keeps its own mode.
TEST_F(BackupTest, ANewCopyTakesTheModeOfItsSourceAndAReplacedOneKeepsItsOwn) {
    // This umask would reduce 0660 to 0640 on a newly created file, so finding 0660 below shows
    // that the mode was set explicitly. The old umask is put back at the end because it belongs to
    // the whole process.
    const mode_t umaskBefore = ::umask(022);
    for (const mode_t mode : {mode_t{0600}, mode_t{0660}, mode_t{0644}}) {
        SCOPED_TRACE(mode);
        // Both files go, so that the backup is a new file in each round and takes its mode from
        // the data file.
        std::filesystem::remove(backup());
        std::filesystem::remove(data());
        writeBytes(data(), fiveFile());
        ASSERT_EQ(::chmod(data().c_str(), mode), 0);
        store::backupContacts(data(), backup());
        EXPECT_EQ(modeOf(backup()), mode);

        // Now the data file is the new one, and its mode has to come from the backup.
        std::filesystem::remove(data());
        store::restoreContacts(backup(), data(), current);
        EXPECT_EQ(modeOf(data()), mode);
    }
    // Two different modes are needed here: if a replaced file took its source's mode, one of the
    // checks below would fail.
    ASSERT_EQ(::chmod(backup().c_str(), 0644), 0);
    ASSERT_EQ(::chmod(data().c_str(), 0600), 0);
    store::backupContacts(data(), backup());
    EXPECT_EQ(modeOf(backup()), 0644u);
    store::restoreContacts(backup(), data(), current);
    EXPECT_EQ(modeOf(data()), 0600u);
    ::umask(umaskBefore);
}

// Records past position 32,767 (written by another tool) are never lost: a
// backup numbers them in order when it can, and a restore over them is refused.
TEST_F(BackupTest, RecordsPastTheLastPositionAreBackedUpInOrderAndNeverRestoredOver) {
    // Zeroed records count as free, so only the three placed below are in use. They sit at the
    // first position, the last addressable one and one beyond it.
    std::string far(32770 * cur::kSize, '\0');
    for (int p : {0, 32767, 32769})
        far.replace(p * cur::kSize, cur::kSize, noisyRecord(p, "At " + std::to_string(p), -1));
    writeBytes(data(), far);
    const store::BackupCounts counts = store::backupContacts(data(), backup());
    EXPECT_EQ(counts.processed, 32770);
    EXPECT_EQ(counts.backedUp, 3);
    const std::string backedUp = readBytes(backup());
    ASSERT_EQ(backedUp.size(), 3 * cur::kSize);
    for (int16_t w = 0; w < 3; ++w)
        EXPECT_EQ(recbytes::int16At(backedUp, w * cur::kSize + cur::RecordNo.offset), w);
    // The caption's text starts one byte into the record, and "At 32769" is eight characters long.
    // This shows that the record from past the limit came last.
    EXPECT_EQ(backedUp.substr(2 * cur::kSize + 1, 8), "At 32769");

    const std::string selected = bytesOf(current);
    try {
        store::restoreContacts(backup(), data(), current);
        FAIL() << "restored";
    } catch (const store::ETooManyRecords& e) {
        // The file has 32,770 records, and 32,770 less the 32,768 addressable ones leaves 2.
        EXPECT_EQ(std::string(e.what()), store::restoreRefusedText(data(), 2));
        EXPECT_NE(std::string(e.what()).find("holds 2 records past position 32,767"),
                  std::string::npos);
    }
    EXPECT_EQ(readBytes(data()), far);
    EXPECT_EQ(bytesOf(current), selected);
}

TEST_F(BackupTest, MoreContactsThanPositionsAreRefusedAndKeepThePreviousFiles) {
    writeBytes(backup(), purgedFile());
    std::string many;
    many.reserve(32769 * cur::kSize);
    const std::string one = noisyRecord(1, "In use", 0);
    // One record more than there are positions, all in use, so the last cannot be numbered.
    for (int i = 0; i < 32769; ++i)
        many += one;
    writeBytes(data(), many);
    EXPECT_THROW(store::backupContacts(data(), backup()), store::ETooManyRecords);
    EXPECT_EQ(readBytes(backup()), purgedFile());

    // A backup of that size from another tool is not restored either.
    writeBytes(backup(), many);
    // A small data file gets past the check for unaddressable records, so it is the size of the
    // backup that causes the refusal.
    writeBytes(data(), fiveFile());
    try {
        store::restoreContacts(backup(), data(), current);
        FAIL() << "restored";
    } catch (const store::ETooManyRecords& e) {
        EXPECT_EQ(std::string(e.what()), store::backupTooLargeText(backup(), 32769));
    }
    EXPECT_EQ(readBytes(data()), fiveFile());
    EXPECT_EQ(testing_support::namesIn(dir.path()),
              (std::vector<std::string>{"Orvandy3.bak", "Orvandy3.dat"}));
}

} // namespace
