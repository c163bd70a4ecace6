/*
 * Checks the run-time layer from date arithmetic and number parsing to error texts, record files
 * and file replacement. The file tests work in a temporary folder and compare the bytes left on
 * the disk, not just the error. Many failures come from FaultInjection, which counts the calls
 * made through rtl::sys and fails the chosen one, so the step numbers depend on the order of those
 * calls: one call more in a tested path shifts them. An injection stays active until it is
 * destroyed, which is why it sits in a scope of its own.
 */
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Files.h"
#include "platform/rtl/RecordFile.h"
#include "platform/rtl/Sys.h"
#include "platform/rtl/SysUtils.h"
#include "tests/support/FileFaults.h"
#include "tests/support/TestFiles.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

using testing_support::TempDir;

// Day 1 is 1 January of year 1, so these numbers count days through the calendar without a gap.
TEST(DateTime, DayNumbersOfTheCalendar) {
    EXPECT_EQ(rtl::encodeDate(2000, 1, 1), 730120.0);
    EXPECT_EQ(rtl::encodeDate(1899, 12, 30), 693594.0);
    EXPECT_EQ(rtl::encodeDate(1, 1, 1), 1.0);
    EXPECT_EQ(rtl::encodeDate(1995, 10, 9), 728575.0);
    // The ends of months and years: 59 and 60 are 28 February and 1 March of year 1, 366 is the
    // first day of year 2, 730179 is 29 February 2000 and 3652059 the last day of 9999.
    for (double d : {1.0, 59.0, 60.0, 366.0, 693594.0, 730120.0, 730179.0, 3652059.0}) {
        const rtl::Ymd ymd = rtl::decodeDate(d);
        EXPECT_EQ(rtl::encodeDate(ymd.year, ymd.month, ymd.day), d) << d;
    }
    const rtl::Ymd leap = rtl::decodeDate(rtl::encodeDate(2000, 2, 29));
    EXPECT_EQ(leap.month, 2);
    EXPECT_EQ(leap.day, 29);
    // Outside the range from 1 to 3652059 a date decodes to zeros; each line looks at another
    // field.
    EXPECT_EQ(rtl::decodeDate(0).year, 0);
    EXPECT_EQ(rtl::decodeDate(-5.5).month, 0);
    EXPECT_EQ(rtl::decodeDate(3652060.0).day, 0);
    // A century year is a leap year only when 400 divides it.
    EXPECT_FALSE(rtl::isValidDate(1900, 2, 29));
    EXPECT_TRUE(rtl::isValidDate(2000, 2, 29));
    EXPECT_FALSE(rtl::isValidDate(10000, 1, 1));
}

// Blanks are accepted in front of a number but not behind it, and a dollar sign starts a
// hexadecimal one: $1F is 16 + 15.
TEST(SysUtils, StrToIntAcceptsWhatTheLibraryAccepts) {
    EXPECT_EQ(rtl::tryStrToInt("10"), 10);
    EXPECT_EQ(rtl::tryStrToInt("  -7"), -7);
    EXPECT_EQ(rtl::tryStrToInt("$1F"), 31);
    EXPECT_EQ(rtl::tryStrToInt("2147483647"), 2147483647);
    for (const char* bad : {"", " ", "7 ", "1a", "abc", "2147483648", "+"})
        EXPECT_FALSE(rtl::tryStrToInt(bad)) << bad;
    try {
        rtl::strToInt("x1");
        FAIL();
    } catch (const rtl::EConvertError& e) {
        EXPECT_STREQ(e.what(), "'x1' is not a valid integer value");
    }
}

TEST(Exceptions, IoTextsByCode) {
    EXPECT_EQ(rtl::ioErrorText(2), "File not found");
    EXPECT_EQ(rtl::ioErrorText(5), "File access denied");
    EXPECT_EQ(rtl::ioErrorText(100), "Read beyond end of file");
    EXPECT_EQ(rtl::ioErrorText(101), "Disk full");
    EXPECT_EQ(rtl::ioErrorText(77), "I/O error 77");
    EXPECT_EQ(rtl::ioCodeFromErrno(ENOENT), 2);
    EXPECT_EQ(rtl::ioCodeFromErrno(EACCES), 5);
    EXPECT_EQ(rtl::ioCodeFromErrno(ENOSPC), 101);
    EXPECT_EQ(rtl::reportText(rtl::EInOutError(2)), "File not found.");
    EXPECT_EQ(rtl::reportText(rtl::Exception("Could not set tab stops.")),
              "Could not set tab stops.");
}

namespace {
// The code of the EInOutError that f throws, or 0 when it returns normally. Any other exception
// passes through and fails the test.
int ioCode(const std::function<void()>& f) {
    try {
        f();
    } catch (const rtl::EInOutError& e) {
        return e.errorCode();
    }
    return 0;
}
} // namespace

TEST(RecordFile, ErrorsOfMissingReadOnlyAndTruncatedFiles) {
    TempDir dir;
    rtl::RecordFile f(4);
    f.assign(dir / "data");
    EXPECT_EQ(ioCode([&] { f.reset(); }), 2);
    f.rewrite();
    f.write("abcd");
    f.write("efgh");
    f.close();
    testing_support::writeBytes(dir / "data", "abcdefghij");
    f.reset();
    char buf[4];
    f.seek(2);
    // Record 2 starts at byte 8 of 10: that is not the end, yet only 2 of its 4 bytes can be read.
    EXPECT_FALSE(f.eof());
    EXPECT_EQ(ioCode([&] { f.read(buf); }), 100);
    f.seek(3);
    EXPECT_TRUE(f.eof());
    f.close();
    testing_support::ReadOnly readOnly(dir / "data");
    // Some users, such as root, may write to a file despite its mode, and then there is nothing to
    // test.
    if (!readOnly.effective())
        GTEST_SKIP() << "this file system cannot make a file read-only for this user";
    EXPECT_EQ(ioCode([&] { f.reset(); }), 5);
}

TEST(RecordFile, InjectedFullDiskIsReportedAsDiskFull) {
    TempDir dir;
    rtl::RecordFile f(4);
    f.assign(dir / "data");
    f.rewrite();
    rtl::RecordFile::setWriteHookForTesting([](int, const void*, size_t) -> ssize_t {
        // The writer takes the reason from errno, so the hook has to set it as the system would.
        errno = ENOSPC;
        return -1;
    });
    EXPECT_EQ(ioCode([&] { f.write("abcd"); }), 101);
    // The hook serves the whole process; left in place it would fail the writes of later tests. An
    // empty one brings back the real calls.
    rtl::RecordFile::setWriteHookForTesting({});
}

TEST(Files, CaseInsensitiveLookupAndReplacement) {
    TempDir dir;
    testing_support::writeBytes(dir / "ORVANDYS.DAT", "old");
    EXPECT_EQ(rtl::findFileNoCase(dir.path(), "Orvandys.dat"), dir / "ORVANDYS.DAT");
    EXPECT_EQ(rtl::findFileNoCase(dir.path(), "missing.txt"), dir / "missing.txt");
    const auto target = dir / "target";
    testing_support::writeBytes(target, "before");
    const auto temp = rtl::createTempBeside(target);
    testing_support::writeBytes(temp, "after");
    rtl::replaceWith(temp, target);
    EXPECT_EQ(testing_support::readBytes(target), "after");
    EXPECT_FALSE(std::filesystem::exists(temp));
}

TEST(Exceptions, EachSystemErrorHasTheCodeThatFitsAndTheReportNamesTheFile) {
    using rtl::IoDirection;
    struct Case {
        int err;
        IoDirection direction;
        int code;
        const char* text;
    };
    // EIO is the case that needs the direction: the same error is 161 on a read and 160 on a
    // write.
    for (const Case& c : std::vector<Case>{
             {EIO, IoDirection::Reading, 161, "Device read fault"},
             {EIO, IoDirection::Writing, 160, "Device write fault"},
             {ENOSPC, IoDirection::Writing, 101, "Disk full"},
             {EDQUOT, IoDirection::Writing, 101, "Disk full"},
             {EACCES, IoDirection::Reading, 5, "File access denied"},
             {EROFS, IoDirection::Writing, 5, "File access denied"},
             {ENOENT, IoDirection::Reading, 2, "File not found"},
             {EMFILE, IoDirection::Reading, 4, "Too many open files"},
             {EBUSY, IoDirection::Writing, 160, "Device write fault"},
         }) {
        EXPECT_EQ(rtl::ioCodeFromErrno(c.err, c.direction), c.code) << c.err;
        EXPECT_EQ(rtl::ioErrorText(c.code), c.text);
    }
    // The path is added by the report only; what() stays bare, which lets the walks below compare
    // errors with the plain text.
    EXPECT_EQ(rtl::reportText(rtl::EInOutError(101, "/home/pat/Orvandy3.dat")),
              "/home/pat/Orvandy3.dat: Disk full.");
    EXPECT_STREQ(rtl::EInOutError(101, "/home/pat/Orvandy3.dat").what(), "Disk full");
}

namespace {

// The text of the error report for an action, or "no error".
std::string reportOf(const std::function<void()>& f) {
    try {
        f();
    } catch (const std::exception& e) {
        return rtl::reportText(e);
    }
    return "no error";
}

// A file of n records of recordSize bytes, record i filled with the byte 'a' + i % 26.
std::string recordsOf(int n, size_t recordSize) {
    std::string bytes;
    // The letters tell records apart in a walk; from record 26 on they start again at 'a'.
    for (int i = 0; i < n; ++i)
        bytes += std::string(recordSize, static_cast<char>('a' + i % 26));
    return bytes;
}

// What a walk visits (the first byte of each record) and how it ends.
struct Walk {
    std::string visited;
    std::string error = "no error";
    bool operator==(const Walk&) const = default;
};

[[maybe_unused]] void PrintTo(const Walk& w, std::ostream* os) {
    *os << '"' << w.visited << "\", " << w.error;
}

// The reference the block reader is measured against. What was visited before an error is kept, so
// the place of the failure can be compared too.
Walk walkRecordByRecord(rtl::RecordFile& f) {
    Walk w;
    std::vector<char> r(f.recordSize());
    try {
        f.reset();
        // The read before has already moved the position to record i, so eof() answers for the
        // record about to be sought.
        for (int i = 0; !f.eof(); ++i) {
            f.seek(i);
            f.read(r.data());
            w.visited += r[0];
        }
    } catch (const rtl::EInOutError& e) {
        w.error = e.what();
    }
    return w;
}

Walk walkInBlocks(rtl::RecordFile& f, size_t bufferSize) {
    Walk w;
    std::vector<char> r(f.recordSize());
    try {
        f.reset();
        rtl::RecordReader reader(f, INT64_MAX, bufferSize);
        while (reader.next(r.data()))
            w.visited += r[0];
    } catch (const rtl::EInOutError& e) {
        w.error = e.what();
    }
    return w;
}

} // namespace

TEST(RecordReader, VisitsWhatAWalkRecordByRecordVisitsAndFailsAtTheSameRecord) {
    TempDir dir;
    rtl::RecordFile f(10);
    f.assign(dir / "data");
    for (const std::string& bytes : {std::string(), recordsOf(1, 10), recordsOf(7, 10),
                                     recordsOf(7, 10) + "tail", recordsOf(30, 10)}) {
        testing_support::writeBytes(dir / "data", bytes);
        // Room for one record, for three and for more than the file holds: 7 records go through
        // the middle one as 3, 3 and 1.
        for (size_t buffer : {10u, 30u, 1000u})
            EXPECT_EQ(walkInBlocks(f, buffer), walkRecordByRecord(f))
                << bytes.size() << " bytes, buffer " << buffer;
    }
    // A read that fails: record by record the walk stops at that record; in
    // blocks the failing block is read again record by record, which stops at
    // the record that fails alone, or when each reads alone, reports the
    // block's failure after them.
    testing_support::writeBytes(dir / "data", recordsOf(9, 10));
    {
        // Call 6 is the read of record 4, so records 0 to 3 are visited. The size query of eof()
        // bypasses rtl::sys and is not counted.
        rtl::sys::FaultInjection fault(1 + 5, EIO); // the open, then the fifth read
        EXPECT_EQ(walkRecordByRecord(f), (Walk{"abcd", "Device read fault"}));
    }
    {
        // Blocks of 4 records: the second block fails once, its records then read well one by one,
        // and the error follows them. Record 8 is never reached.
        rtl::sys::FaultInjection fault(1 + 2, EIO); // the open, block 1, block 2 fails
        EXPECT_EQ(walkInBlocks(f, 40), (Walk{"abcdefgh", "Device read fault"}));
    }
    f.close();
    testing_support::writeBytes(dir / "data", recordsOf(40, 10));
    f.reset();
    rtl::RecordReader limited(f, 32);
    EXPECT_EQ(limited.wholeRecords(), 32);
    EXPECT_EQ(limited.beyondLimit(), 8);
    std::vector<char> r(10);
    int n = 0;
    while (limited.next(r.data()))
        ++n;
    EXPECT_EQ(n, 32);
    f.close();
}

TEST(RecordFile, AFailedDurableWriteLeavesTheOldRecordOrTheOldLength) {
    TempDir dir;
    rtl::RecordFile f(10);
    f.assign(dir / "data");
    const std::string before = recordsOf(3, 10);
    // Each step failing in turn, in place (the read of the old record, write,
    // flush, close) and at the end (write, flush, close).
    for (int64_t p : {1, 3}) {
        // Record 1 lies inside the file, so its old bytes are read first and there are 4 steps;
        // record 3 is at the end of the 30 bytes, with nothing to save and 3 steps.
        for (int failAt = 1; failAt <= (p < 3 ? 4 : 3); ++failAt) {
            testing_support::writeBytes(dir / "data", before);
            f.reset();
            f.seek(p);
            std::string error;
            {
                // The injection fails one call only, so the calls that put the file back succeed.
                // A failing write still stores half the record: at record 3 the file grows to 35
                // bytes and has to be cut back to 30.
                rtl::sys::FaultInjection fault(failAt, failAt == 1 ? ENOSPC : EIO);
                error = reportOf([&] { f.writeDurablyAndClose("ZZZZZZZZZZ"); });
                ASSERT_TRUE(fault.fired()) << failAt;
            }
            EXPECT_EQ(testing_support::readBytes(dir / "data"), before)
                << "record " << p << ", step " << failAt;
            EXPECT_EQ(error.rfind((dir / "data").string() + ": ", 0), 0u) << error;
        }
    }
    EXPECT_EQ(reportOf([&] {
                  rtl::sys::FaultInjection fault(1, ENOSPC);
                  f.reset();
                  f.seek(3);
                  f.writeDurablyAndClose("ZZZZZZZZZZ");
              }),
              (dir / "data").string() + ": Disk full.");
    f.reset();
    f.seek(3);
    f.writeDurablyAndClose("ZZZZZZZZZZ");
    EXPECT_EQ(testing_support::readBytes(dir / "data"), before + "ZZZZZZZZZZ");
}

TEST(Files, FilesThatAreNoRegularFilesAreRefusedAtOnce) {
    TempDir dir;
    const auto fifo = dir / "Orvandy3.dat";
    // A named pipe with no writer would make a plain open for reading wait; here it has to be
    // refused without waiting.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    std::filesystem::create_directory(dir / "folder");
    rtl::RecordFile f(4);
    for (const auto& [path, kind] :
         {std::pair{fifo, "a named pipe (FIFO)"}, std::pair{dir / "folder", "a directory"}}) {
        f.assign(path);
        const std::string expected = path.string() + ": Not a regular file but " + kind + ".";
        EXPECT_EQ(reportOf([&] { f.reset(); }), expected);
        EXPECT_EQ(reportOf([&] { f.rewrite(); }), expected);
        EXPECT_EQ(reportOf([&] { rtl::openRegular(path, O_RDONLY); }), expected);
        EXPECT_EQ(reportOf([&] {
                      const auto temp = rtl::createTempBeside(path);
                      rtl::replaceWith(temp, path);
                  }),
                  expected);
        EXPECT_EQ(reportOf([&] { rtl::ReplacementFile r(path); }), expected);
    }
    EXPECT_EQ(testing_support::namesIn(dir.path()),
              (std::vector<std::string>{"Orvandy3.dat", "folder"}));
}

TEST(Files, AReplacementKeepsTheModeAndReplacesWhatALinkPointsTo) {
    TempDir dir;
    std::filesystem::create_directory(dir / "real");
    const auto real = dir / "real" / "contacts.dat";
    const auto link = dir / "Orvandy3.dat";
    testing_support::writeBytes(real, "before");
    ASSERT_EQ(::chmod(real.c_str(), 0600), 0);
    std::filesystem::create_symlink("real/contacts.dat", link);

    const auto temp = rtl::createTempBeside(link);
    // Beside the file the link points to, named after it, never more open than it.
    EXPECT_EQ(temp.parent_path(), dir / "real");
    EXPECT_EQ(temp.filename().string().rfind(".contacts.dat.", 0), 0u);
    EXPECT_EQ(temp.extension(), ".tmp");
    EXPECT_EQ(std::filesystem::status(temp).permissions() & std::filesystem::perms::all,
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    testing_support::writeBytes(temp, "after");
    rtl::replaceWith(temp, link);

    // A rename onto the link's own name would have turned it into a regular file.
    EXPECT_TRUE(std::filesystem::is_symlink(link));
    EXPECT_EQ(testing_support::readBytes(real), "after");
    EXPECT_EQ(std::filesystem::status(real).permissions() & std::filesystem::perms::all,
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    EXPECT_EQ(testing_support::namesIn(dir / "real"), std::vector<std::string>{"contacts.dat"});

    // A group-readable file stays group-readable whatever the umask.
    ASSERT_EQ(::chmod(real.c_str(), 0640), 0);
    rtl::ReplacementFile replacement(link);
    replacement.write("again", 5);
    replacement.commit();
    EXPECT_EQ(testing_support::readBytes(real), "again");
    struct stat st {};
    ASSERT_EQ(::stat(real.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0640u);
    EXPECT_EQ(st.st_uid, ::geteuid());
}

TEST(Files, AReplacementThatFailsAtAnyStepLeavesTheTargetAndNoTemporaryFile) {
    TempDir dir;
    const auto target = dir / "target";
    testing_support::writeBytes(target, "before");
    int steps = 0;
    {
        // A step of 0 is never reached, as the count goes up before it is compared; this run only
        // records the calls.
        rtl::sys::FaultInjection count(0, 0);
        rtl::ReplacementFile r(target);
        r.write("after", 5);
        r.commit();
        steps = static_cast<int>(count.calls().size());
    }
    // Everything up to the rename; a failing flush of the folder comes after it.
    const int renameStep = [&] {
        rtl::sys::FaultInjection count(0, 0);
        rtl::ReplacementFile r(target);
        r.write("after", 5);
        r.commit();
        const auto& c = count.calls();
        // The number of the rename counted from 1: if it is the fourth call, find gives 3 and this
        // gives 4.
        return static_cast<int>(std::find(c.begin(), c.end(), rtl::sys::Op::Rename) - c.begin()) +
               1;
    }();
    // Without a step after the rename, the case where the new content is in place despite an error
    // would go untested.
    ASSERT_GT(steps, renameStep);
    for (int failAt = 1; failAt <= steps; ++failAt) {
        testing_support::writeBytes(target, "before");
        std::string error;
        {
            rtl::sys::FaultInjection fault(failAt, EIO);
            error = reportOf([&] {
                rtl::ReplacementFile r(target);
                r.write("after", 5);
                r.commit();
            });
        }
        EXPECT_EQ(error, target.string() + ": Device write fault.") << failAt;
        // A failed rename leaves the old file; a later failure is reported although the
        // replacement has happened.
        EXPECT_EQ(testing_support::readBytes(target), failAt <= renameStep ? "before" : "after")
            << failAt;
        EXPECT_EQ(testing_support::namesIn(dir.path()), std::vector<std::string>{"target"});
    }
}
