// The built program itself, started on a program directory of the test's own.

#include "tests/support/TestFiles.h"

#include <QProcess>
#include <QThread>
#include <gtest/gtest.h>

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
