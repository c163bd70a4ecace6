// A tel: link handed over by Qt's own desktop services, on a private X server,
// reaches the program registered for tel: links.

#include "tests/support/FakeModem.h"
#include "tests/support/TelHandlerStub.h"

#include <QProcess>
#include <QStandardPaths>
#include <gtest/gtest.h>

TEST(PhoneAppDesktop, TheLinkReachesTheDesktopsTelHandler) {
    for (const char* tool : {"Xvfb", "xdg-open", "xdg-mime"})
        if (QStandardPaths::findExecutable(QString::fromLatin1(tool)).isEmpty())
            GTEST_SKIP() << "needs " << tool << " (packages xvfb and xdg-utils)";
    testing_support::PortMap config; // a configuration folder of the test's own
    testing_support::TelHandlerStub handler(config.configDir());

    // -displayfd: the server picks a free display and writes its number.
    QProcess xvfb;
    xvfb.setProcessChannelMode(QProcess::SeparateChannels);
    xvfb.start(QStringLiteral("Xvfb"),
               {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-nolisten"),
                QStringLiteral("tcp"), QStringLiteral("-screen"), QStringLiteral("0"),
                QStringLiteral("640x480x24")});
    ASSERT_TRUE(xvfb.waitForStarted(5000));
    QByteArray display;
    while (!display.contains('\n') && xvfb.waitForReadyRead(10000))
        display += xvfb.readAllStandardOutput();
    ASSERT_TRUE(display.contains('\n')) << "Xvfb did not start";

    QProcess probe;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    env.insert(QStringLiteral("DISPLAY"),
               QStringLiteral(":") + QString::fromLatin1(display.trimmed()));
    probe.setProcessEnvironment(env);
    probe.start(QStringLiteral(ORVANDY_OPEN_ON_DESKTOP),
                {QStringLiteral("tel:+1-602-555-1212;ext=45")});
    ASSERT_TRUE(probe.waitForFinished(20000));
    EXPECT_EQ(probe.exitCode(), 0) << probe.readAllStandardError().toStdString();
    EXPECT_EQ(handler.received(10000), "tel:+1-602-555-1212;ext=45");

    xvfb.terminate();
    if (!xvfb.waitForFinished(5000))
        xvfb.kill();
}
