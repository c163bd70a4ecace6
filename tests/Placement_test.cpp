// One settings file, two scale factors: the main window's stored place lies
// on a 1920 by 1080 screen at scale 1, and half off the same screen at scale
// 2 (960 by 540 in the window system's units). At scale 1 it opens exactly
// there; at scale 2 wholly on the screen, as near the place as fits. The
// settings file keeps its keys either way.

#include "tests/support/TestFiles.h"

#include <QProcess>
#include <QRect>
#include <QRegularExpression>
#include <gtest/gtest.h>
#include <set>
#include <string>

namespace {

struct Seen {
    QRect frame;
    QRect screen;
    std::string ini;
};

std::set<std::string> keysOf(const std::string& ini) {
    std::set<std::string> keys;
    const QStringList lines = QString::fromStdString(ini).split(QStringLiteral("\r\n"));
    for (const QString& line : lines)
        if (const qsizetype eq = line.indexOf(QLatin1Char('=')); eq > 0)
            keys.insert(line.left(eq).toStdString());
    return keys;
}

class Placement : public ::testing::Test {
protected:
    testing_support::TempDir programDir;
    testing_support::TempDir iniDir;
    testing_support::TempDir scratch;

    Seen run(const char* scale, const std::string& ini) {
        testing_support::writeBytes(iniDir / "Orvandy.ini", ini);
        testing_support::writeBytes(
            scratch / "screen.json",
            R"({"screens":[{"name":"laptop","x":0,"y":0,"width":1920,"height":1080,)"
            R"("logicalDpi":96,"logicalBaseDpi":96,"dpr":1}]})");
        QProcess probe;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"),
                   QStringLiteral("offscreen:configfile=") +
                       QString::fromStdString((scratch / "screen.json").string()));
        env.insert(QStringLiteral("QT_SCALE_FACTOR"), QString::fromLatin1(scale));
        probe.setProcessEnvironment(env);
        probe.start(QStringLiteral(ORVANDY_PLACEMENT_PROBE),
                    {QString::fromStdString(programDir.path().string()),
                     QString::fromStdString(iniDir.path().string())});
        EXPECT_TRUE(probe.waitForFinished(30000));
        EXPECT_EQ(probe.exitCode(), 0) << probe.readAllStandardError().toStdString();
        const QString out = QString::fromLocal8Bit(probe.readAllStandardOutput());
        Seen seen;
        const QRegularExpression line(
            QStringLiteral(R"((frame|screen) (-?\d+) (-?\d+) (\d+) (\d+))"));
        for (auto it = line.globalMatch(out); it.hasNext();) {
            const auto m = it.next();
            const QRect r(m.captured(2).toInt(), m.captured(3).toInt(), m.captured(4).toInt(),
                          m.captured(5).toInt());
            (m.captured(1) == QStringLiteral("frame") ? seen.frame : seen.screen) = r;
        }
        seen.ini = testing_support::readBytes(iniDir / "Orvandy.ini");
        return seen;
    }
};

TEST_F(Placement, AWindowStoredOffTheScreenOpensWhollyOnItAtEitherScale) {
    const std::string ini = "[Main Form]\r\nFlags=0\r\nShowCmd=1\r\nMinMaxPos=-1,-1,-1,-1\r\n"
                            "NormPos=1200,600,1716,1007\r\n";
    const Seen one = run("1", ini);
    ASSERT_EQ(one.screen, QRect(0, 0, 1920, 1080));
    EXPECT_EQ(one.frame.topLeft(), QPoint(1200, 600));
    EXPECT_NE(one.ini.find("NormPos=1200,600,"), std::string::npos) << one.ini;

    const Seen two = run("2", ini);
    ASSERT_EQ(two.screen, QRect(0, 0, 960, 540));
    EXPECT_TRUE(two.screen.contains(two.frame)) << two.frame.x() << "," << two.frame.y() << " "
                                                << two.frame.width() << "x" << two.frame.height();
    // As near the stored place as fits: against the right and bottom edges.
    EXPECT_EQ(two.frame.right(), two.screen.right());
    EXPECT_EQ(two.frame.bottom(), two.screen.bottom());
    EXPECT_EQ(keysOf(two.ini), keysOf(one.ini));
}

} // namespace
