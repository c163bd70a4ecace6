#include "app/ProgramLock.h"

#include "platform/rtl/Files.h"
#include "tests/support/FileFaults.h"
#include "tests/support/TestFiles.h"

#include <csignal>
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
        const app::ProgramLock held(dir.path());
        const char c = held.state() == app::ProgramLock::State::Held ? 'y' : 'n';
        (void)!::write(ready[1], &c, 1);
        ::pause();
        ::_exit(0);
    }
    char c = 0;
    ASSERT_EQ(::read(ready[0], &c, 1), 1);
    EXPECT_EQ(c, 'y');
    EXPECT_EQ(app::ProgramLock(dir.path()).state(), app::ProgramLock::State::Busy);
    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);
    EXPECT_EQ(app::ProgramLock(dir.path()).state(), app::ProgramLock::State::Held);
    ::close(ready[0]);
    ::close(ready[1]);
}

TEST(ProgramLock, AFifoInTheLockFilesPlaceIsRefusedAtOnce) {
    TempDir dir;
    ASSERT_EQ(::mkfifo((dir / app::kLockFileName).c_str(), 0600), 0);
    const app::ProgramLock lock(dir.path());
    EXPECT_EQ(lock.state(), app::ProgramLock::State::Failed);
    EXPECT_NE(lock.error().find("not a regular file"), std::string::npos);
}

TEST(ProgramLock, SecondCopysMessageNamesTheDirectory) {
    EXPECT_NE(app::alreadyRunningText("/home/ann/contacts").find("/home/ann/contacts"),
              std::string::npos);
}

TEST(StaleTemps, OnlyTheProgramsOwnTemporaryFilesGo) {
    TempDir dir;
    // Names exactly as the file layer makes them.
    for (const char* target : {"Orvandy3.dat", "Orvandy3.bak", "SMITHJOH.txt"}) {
        const auto temp = rtl::createTempBeside(dir / target);
        EXPECT_TRUE(app::isStaleTempName(temp.filename().string())) << temp;
    }
    writeBytes(dir / ".ORVANDY3.DAT.0123abcd.tmp", "old disk");
    const char* kept[] = {
        "Orvandy3.dat",
        ".Orvandy3.dat.tmp",          // no random part
        ".Orvandy3.dat.0123ABCD.tmp", // not as the file layer writes it
        ".Orvandy3.dat.0123abc.tmp",  // too short
        "Orvandy3.dat.0123abcd.tmp",  // not hidden
        ".Orvandy.ini.0123abcd.tmp",  // the settings file lives elsewhere
        ".report.pdf.0123abcd.tmp",   // not ours
        ".txt.0123abcd.tmp",          // no name before the extension
    };
    for (const char* name : kept) {
        EXPECT_FALSE(app::isStaleTempName(name)) << name;
        writeBytes(dir / name, "keep");
    }
    std::filesystem::create_directory(dir / ".Orvandy3.bak.00000000.tmp");
    std::filesystem::create_symlink(dir / "Orvandy3.dat", dir / ".Orvandy3.bak.11111111.tmp");

    const std::vector<std::string> removed = app::removeStaleTemps(dir.path());
    EXPECT_EQ(removed.size(), 4u);
    std::vector<std::string> expected(std::begin(kept), std::end(kept));
    expected.push_back(".Orvandy3.bak.00000000.tmp");
    expected.push_back(".Orvandy3.bak.11111111.tmp");
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(namesIn(dir.path()), expected);
}
