// The built program itself, started on a program directory of the test's own.

#include "tests/support/TestFiles.h"

#include <QProcess>
#include <QThread>
#include <csignal>
#include <functional>
#include <gtest/gtest.h>
#include <sys/stat.h>

TEST(StartUp, ProgramStartsOnAFreshDirectoryAndCreatesItsDataFile) {
    testing_support::TempDir programDir;
    testing_support::TempDir iniDir;
    QProcess program;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    program.setProcessEnvironment(env);
    program.start(QStringLiteral(ORVANDY_EXE),
                  {QStringLiteral("--program-dir"),
                   QString::fromStdString(programDir.path().string()), QStringLiteral("--ini-dir"),
                   QString::fromStdString(iniDir.path().string())});
    ASSERT_TRUE(program.waitForStarted(10000));
    const auto data = programDir / "Orvandy3.dat";
    for (int i = 0; i < 200 && !std::filesystem::exists(data); ++i)
        QThread::msleep(50);
    EXPECT_TRUE(std::filesystem::exists(data));
    EXPECT_EQ(program.state(), QProcess::Running) << program.readAllStandardError().toStdString();
    program.terminate();
    if (!program.waitForFinished(5000))
        program.kill();
    EXPECT_EQ(std::filesystem::file_size(data), 0u);
}

TEST(StartUp, UnknownOptionIsRefusedWithUsage) {
    QProcess program;
    program.start(QStringLiteral(ORVANDY_EXE), {QStringLiteral("--frobnicate")});
    ASSERT_TRUE(program.waitForFinished(10000));
    EXPECT_EQ(program.exitCode(), 2);
    EXPECT_NE(program.readAllStandardError().indexOf("usage: orvandy"), -1);
}

namespace {

// The program on dirs of the test's own, on Qt's offscreen platform.
void startProgram(QProcess& program, const testing_support::TempDir& programDir,
                  const testing_support::TempDir& iniDir) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    program.setProcessEnvironment(env);
    program.start(QStringLiteral(ORVANDY_EXE),
                  {QStringLiteral("--program-dir"),
                   QString::fromStdString(programDir.path().string()), QStringLiteral("--ini-dir"),
                   QString::fromStdString(iniDir.path().string())});
    ASSERT_TRUE(program.waitForStarted(10000));
}

bool waitFor(const std::function<bool()>& condition) {
    for (int i = 0; i < 200; ++i) {
        if (condition())
            return true;
        QThread::msleep(50);
    }
    return condition();
}

} // namespace

TEST(StartUp, OneCopyPerProgramDirectoryAndItsLockDiesWithIt) {
    testing_support::TempDir programDir;
    testing_support::TempDir iniDir;
    const auto data = programDir / "Orvandy3.dat";
    QProcess first;
    startProgram(first, programDir, iniDir);
    ASSERT_TRUE(waitFor([&] { return std::filesystem::exists(data); }));

    // The second copy says so, naming the directory, and touches nothing. Its
    // box waits for OK, which nobody can press on the offscreen platform.
    QProcess second;
    startProgram(second, programDir, iniDir);
    QByteArray said;
    EXPECT_TRUE(waitFor([&] {
        second.waitForReadyRead(50);
        said += second.readAllStandardError();
        return said.contains("already running");
    }));
    EXPECT_TRUE(said.contains(programDir.path().string().c_str())) << said.toStdString();
    second.kill();
    second.waitForFinished(5000);
    EXPECT_FALSE(first.waitForFinished(100));
    EXPECT_EQ(first.state(), QProcess::Running);

    // Killed outright, the first copy leaves the directory to the next one,
    // which clears the temporary file a replacement left.
    ::kill(static_cast<pid_t>(first.processId()), SIGKILL);
    first.waitForFinished(5000);
    testing_support::writeBytes(programDir / ".Orvandy3.bak.0badf00d.tmp", std::string(890, 'x'));
    QProcess third;
    startProgram(third, programDir, iniDir);
    EXPECT_TRUE(waitFor(
        [&] { return !std::filesystem::exists(programDir / ".Orvandy3.bak.0badf00d.tmp"); }));
    EXPECT_FALSE(third.waitForFinished(300));
    EXPECT_EQ(third.state(), QProcess::Running) << third.readAllStandardError().toStdString();
    third.kill();
    third.waitForFinished(5000);
}

TEST(StartUp, ALockFileThatCannotBeHeldRefusesTheStartNamingIt) {
    testing_support::TempDir programDir;
    testing_support::TempDir iniDir;
    ASSERT_EQ(::mkfifo((programDir / ".orvandy.lock").c_str(), 0666), 0);
    QProcess program;
    startProgram(program, programDir, iniDir);
    // Its box waits for OK, which nobody can press on the offscreen platform.
    QByteArray said;
    EXPECT_TRUE(waitFor([&] {
        program.waitForReadyRead(50);
        said += program.readAllStandardError();
        return said.contains("does not start");
    })) << said.toStdString();
    EXPECT_TRUE(said.contains((programDir / ".orvandy.lock").string().c_str()));
    program.kill();
    program.waitForFinished(5000);
    EXPECT_FALSE(std::filesystem::exists(programDir / "Orvandy3.dat"));
}
