/*
 * Tests the program lock and the clean-up of stale temporary files on real directories, with child
 * processes where a holder must die or lack write access. A child sends its lock state back
 * through a pipe, because a failed expectation inside it would not reach the parent's test result.
 * The clean-up test gets its names from rtl::createTempBeside, so it fails if the name pattern and
 * the file layer drift apart.
 */
#include "app/ProgramLock.h"

#include "platform/rtl/Files.h"
#include "tests/support/FileFaults.h"
#include "tests/support/TestFiles.h"

#include <csignal>
#include <functional>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using testing_support::namesIn;
using testing_support::TempDir;
using testing_support::writeBytes;

TEST(ProgramLock, OneHolderPerDirectoryAndFreedWhenTheHolderDies) {
    TempDir dir;
    TempDir other;
    {
        const app::ProgramLock first(dir.path());
        ASSERT_EQ(first.state(), app::ProgramLock::State::Held) << first.error();
        // A flock lock belongs to the opened file, not to the process, so a second open here
        // conflicts just as another copy's would. Each unnamed lock is released at the end of its
        // statement.
        EXPECT_EQ(app::ProgramLock(dir.path()).state(), app::ProgramLock::State::Busy);
        EXPECT_EQ(app::ProgramLock(other.path()).state(), app::ProgramLock::State::Held);
    }
    EXPECT_EQ(app::ProgramLock(dir.path()).state(), app::ProgramLock::State::Held);

    // A holder killed outright leaves no lock behind.
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // Taken after the fork on purpose: a lock inherited from the parent would be shared with
        // it and would survive the kill.
        const app::ProgramLock held(dir.path());
        const char c = held.state() == app::ProgramLock::State::Held ? 'y' : 'n';
        (void)!::write(ready[1], &c, 1);
        ::pause();
        ::_exit(0);
    }
    char c = 0;
    // Blocks until the child has reported, so the Busy check below cannot run before the lock is
    // held.
    ASSERT_EQ(::read(ready[0], &c, 1), 1);
    EXPECT_EQ(c, 'y');
    EXPECT_EQ(app::ProgramLock(dir.path()).state(), app::ProgramLock::State::Busy);
    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);
    // Relies on the waitpid above: only when the child has ended is its descriptor surely closed
    // and the lock free.
    EXPECT_EQ(app::ProgramLock(dir.path()).state(), app::ProgramLock::State::Held);
    ::close(ready[0]);
    ::close(ready[1]);
}

TEST(ProgramLock, AnythingButARegularFileInTheLockFilesPlaceRefusesTheStart) {
    struct Case {
        const char* what;
        std::function<void(const std::filesystem::path&)> plant;
        const char* said;
    };
    // The first link leads to a file that would lock if it were followed, so the refusal must come
    // from the link itself. The dangling one shows that opening with O_CREAT makes no file at its
    // target.
    const Case cases[] = {
        {"directory", [](const auto& p) { std::filesystem::create_directory(p); }, "a directory"},
        {"FIFO", [](const auto& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); }, "a named pipe"},
        {"link to a regular file",
         [](const auto& p) {
             writeBytes(p.parent_path() / "elsewhere", "");
             std::filesystem::create_symlink(p.parent_path() / "elsewhere", p);
         },
         "a symbolic link"},
        {"dangling link",
         [](const auto& p) { std::filesystem::create_symlink(p.parent_path() / "none", p); },
         "a symbolic link"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        const auto file = dir / app::kLockFileName;
        c.plant(file);
        const app::ProgramLock lock(dir.path());
        EXPECT_EQ(lock.state(), app::ProgramLock::State::Refused);
        EXPECT_NE(lock.error().find(file.string()), std::string::npos) << lock.error();
        EXPECT_NE(lock.error().find(c.said), std::string::npos) << lock.error();
        // The planted thing is left as it was, a link's target untouched.
        EXPECT_FALSE(std::filesystem::exists(dir / "none"));
    }
    const std::string text = app::lockRefusedText("/home/ann/contacts", "why");
    EXPECT_NE(text.find("/home/ann/contacts"), std::string::npos);
    EXPECT_NE(text.find("does not start: why"), std::string::npos);
}

namespace {

// The lock's state as a user who cannot write dir sees it: the test's own user
// when it is not the superuser, else "nobody" in a child process.
app::ProgramLock::State stateWithoutWriteAccess(const std::filesystem::path& dir) {
    ::chmod(dir.c_str(), 0555);
    int result[2];
    EXPECT_EQ(::pipe(result), 0);
    const pid_t child = ::fork();
    if (child == 0) {
        // Permission bits do not stop the superuser, so root's rights are dropped first. The group
        // goes before the user, since after setuid the process may no longer change it.
        if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0))
            ::_exit(1);
        const char state = static_cast<char>(app::ProgramLock(dir).state());
        (void)!::write(result[1], &state, 1);
        ::_exit(0);
    }
    // Starts at a value no State has; a zero would read as Held if nothing arrived.
    char state = -1;
    EXPECT_EQ(::read(result[0], &state, 1), 1);
    ::waitpid(child, nullptr, 0);
    ::close(result[0]);
    ::close(result[1]);
    ::chmod(dir.c_str(), 0700);
    return static_cast<app::ProgramLock::State>(state);
}

} // namespace

TEST(ProgramLock, ADirectoryThatCannotBeWrittenOpensWithoutTheLockUnlessItHoldsOne) {
    TempDir dir;
    // With no lock file yet, open has to create one and fails, and writableDir confirms that the
    // directory itself is the reason.
    EXPECT_EQ(stateWithoutWriteAccess(dir.path()), app::ProgramLock::State::ReadOnly);
    // A lock file made earlier locks there, though this user may only read it.
    writeBytes(dir / app::kLockFileName, "");
    ::chmod((dir / app::kLockFileName).c_str(), 0444);
    // A successful flock settles the state; writableDir is asked only after a failure.
    EXPECT_EQ(stateWithoutWriteAccess(dir.path()), app::ProgramLock::State::Held);
}

TEST(ProgramLock, SecondCopysMessageNamesTheDirectory) {
    EXPECT_NE(app::alreadyRunningText("/home/ann/contacts").find("/home/ann/contacts"),
              std::string::npos);
}

TEST(StaleTemps, OnlyTheProgramsOwnTemporaryFilesGo) {
    TempDir dir;
    // Names exactly as the file layer makes them.
    for (const char* target :
         {"Orvandy3.dat", "Orvandy3.bak", "SMITHJOH.txt", "Orvandy3.db", "Orvandy3.bak.db"}) {
        const auto temp = rtl::createTempBeside(dir / target);
        EXPECT_TRUE(app::isStaleTempName(temp.filename().string())) << temp;
    }
    writeBytes(dir / ".Orvandy3.bak.db.0123abcd.tmp-journal", "a killed backup's log");
    writeBytes(dir / ".ORVANDY3.DAT.0123abcd.tmp", "old disk");
    // Each name breaks one rule of the pattern. With seven digits, for instance, the thirteenth
    // character from the end is the t of "dat" where a dot is required.
    const char* kept[] = {
        "Orvandy3.dat",
        ".Orvandy3.dat.tmp",                  // no random part
        ".Orvandy3.dat.0123ABCD.tmp",         // not as the file layer writes it
        ".Orvandy3.dat.0123abc.tmp",          // too short
        "Orvandy3.dat.0123abcd.tmp",          // not hidden
        ".Orvandy.ini.0123abcd.tmp",          // the settings file lives elsewhere
        ".report.pdf.0123abcd.tmp",           // not ours
        ".txt.0123abcd.tmp",                  // no name before the extension
        ".Orvandy3.dat.0123abcd.tmp-journal", // no database
        ".ORVANDY3.DB.0123abcd.tmp",          // SQLite names its files exactly
    };
    for (const char* name : kept) {
        EXPECT_FALSE(app::isStaleTempName(name)) << name;
        writeBytes(dir / name, "keep");
    }
    // These two names do fit the pattern, so only the file type can save them. The link points to
    // a regular file, which is_regular_file follows, so it is the is_symlink test that keeps it.
    std::filesystem::create_directory(dir / ".Orvandy3.bak.00000000.tmp");
    std::filesystem::create_symlink(dir / "Orvandy3.dat", dir / ".Orvandy3.bak.11111111.tmp");

    const std::vector<std::string> removed = app::removeStaleTemps(dir.path());
    // Five made by createTempBeside, the journal, and the data file's temporary in capitals.
    EXPECT_EQ(removed.size(), 7u);
    std::vector<std::string> expected(std::begin(kept), std::end(kept));
    expected.push_back(".Orvandy3.bak.00000000.tmp");
    expected.push_back(".Orvandy3.bak.11111111.tmp");
    // The lists are compared position by position, so the order must not depend on how the names
    // were added.
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(namesIn(dir.path()), expected);
}
