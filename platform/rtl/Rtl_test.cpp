#include "platform/rtl/DateTime.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Files.h"
#include "platform/rtl/RecordFile.h"
#include "platform/rtl/SysUtils.h"
#include "tests/support/FileFaults.h"
#include "tests/support/TestFiles.h"

#include <cerrno>
#include <gtest/gtest.h>
#include <sys/stat.h>

using testing_support::TempDir;

TEST(DateTime, DayNumbersOfTheCalendar) {
    EXPECT_EQ(rtl::encodeDate(2000, 1, 1), 730120.0);
    EXPECT_EQ(rtl::encodeDate(1899, 12, 30), 693594.0);
    EXPECT_EQ(rtl::encodeDate(1, 1, 1), 1.0);
    EXPECT_EQ(rtl::encodeDate(1995, 10, 9), 728575.0);
    for (double d : {1.0, 59.0, 60.0, 366.0, 693594.0, 730120.0, 730179.0, 3652059.0}) {
        const rtl::Ymd ymd = rtl::decodeDate(d);
        EXPECT_EQ(rtl::encodeDate(ymd.year, ymd.month, ymd.day), d) << d;
    }
    const rtl::Ymd leap = rtl::decodeDate(rtl::encodeDate(2000, 2, 29));
    EXPECT_EQ(leap.month, 2);
    EXPECT_EQ(leap.day, 29);
    EXPECT_EQ(rtl::decodeDate(0).year, 0);
    EXPECT_EQ(rtl::decodeDate(-5.5).month, 0);
    EXPECT_EQ(rtl::decodeDate(3652060.0).day, 0);
    EXPECT_FALSE(rtl::isValidDate(1900, 2, 29));
    EXPECT_TRUE(rtl::isValidDate(2000, 2, 29));
    EXPECT_FALSE(rtl::isValidDate(10000, 1, 1));
}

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
    EXPECT_FALSE(f.eof());
    EXPECT_EQ(ioCode([&] { f.read(buf); }), 100);
    f.seek(3);
    EXPECT_TRUE(f.eof());
    f.close();
    testing_support::ReadOnly readOnly(dir / "data");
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
        errno = ENOSPC;
        return -1;
    });
    EXPECT_EQ(ioCode([&] { f.write("abcd"); }), 101);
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
