// The built program itself, started on a program directory of the test's own.

#include "tests/support/TestFiles.h"

#include <QProcess>
#include <QThread>
#include <csignal>
#include <cstring>
#include <fstream>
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

namespace {

// Whether the process has a handler of its own for signo: the SigCgt mask of
// /proc/PID/status.
bool catches(qint64 pid, int signo) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("SigCgt:", 0) == 0)
            return (std::stoull(line.substr(7), nullptr, 16) >> (signo - 1)) & 1;
    return false;
}

} // namespace

// Logout and shutdown send SIGTERM, a closed terminal SIGHUP, Ctrl+C SIGINT:
// the program ends on each as on Exit, its settings saved, also while a box of
// its own is waiting for an answer.
TEST(StartUp, EndedBySignalItSavesItsSettingsAsOnExit) {
    struct Case {
        int signo;
        bool boxOpen;
    };
    for (const Case c :
         {Case{SIGTERM, false}, Case{SIGHUP, false}, Case{SIGINT, false}, Case{SIGTERM, true}}) {
        SCOPED_TRACE(::strsignal(c.signo) + std::string(c.boxOpen ? ", a box open" : ""));
        testing_support::TempDir programDir;
        testing_support::TempDir iniDir;
        testing_support::writeBytes(iniDir / "Orvandy.ini",
                                    "[Main Form]\r\nmniCat01_Caption=Family\r\n"
                                    "mniCat02_Caption=Golf\r\n");
        // A record past the last position: the window warns at start, in a box
        // that waits for OK (nobody can press it on the offscreen platform).
        if (c.boxOpen)
            testing_support::writeRecordsAt(programDir / "Orvandy3.dat", 890, 32769, {});
        QProcess program;
        startProgram(program, programDir, iniDir);
        ASSERT_TRUE(waitFor([&] { return catches(program.processId(), c.signo); }));
        ::kill(static_cast<pid_t>(program.processId()), c.signo);
        ASSERT_TRUE(program.waitForFinished(10000));
        EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(program.exitCode(), 0) << program.readAllStandardError().toStdString();
        const std::string ini = testing_support::readBytes(iniDir / "Orvandy.ini");
        EXPECT_NE(ini.find("mniCat01_Caption=Family\r\n"), std::string::npos) << ini;
        EXPECT_NE(ini.find("mniCat02_Caption=Golf\r\n"), std::string::npos) << ini;
        EXPECT_NE(ini.find("\r\nNormPos="), std::string::npos) << ini;
    }
}
