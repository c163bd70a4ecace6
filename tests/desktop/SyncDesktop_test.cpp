// The real program on a virtual display syncing with radicale: the password
// in a secret store of the test's own (the program finds it through the
// desktop's D-Bus session, as on a desktop), F5 runs Sync Now on the window's
// own sync thread, the server's contact reaches the data file and the summary
// box shows, and the program ends as ever.

#include "store/ContactRecord.h"
#include "sync/Secrets.h"
#include "tests/support/DavServer.h"
#include "tests/support/PrivateKeyring.h"
#include "tests/support/TestFiles.h"
#include "tests/support/VirtualDisplay.h"
#include "tests/support/WaitUntil.h"

#include <QCoreApplication>
#include <QProcess>
#include <chrono>
#include <gtest/gtest.h>
#include <memory>

namespace {

using testing_support::readBytes;
using testing_support::writeBytes;

TEST(SyncDesktop, F5SyncsTheRealProgramWithTheServerUsingTheDesktopsSecretStore) {
    static int argc = 1;
    static char name[] = "desktop_tests";
    static char* argv[] = {name, nullptr};
    static QCoreApplication application(argc, argv);
    if (!testing_support::VirtualDisplay::available())
        GTEST_SKIP() << "Xvfb and xdotool drive the real program here "
                        "(scripts/install-deps.sh installs both)";
    // Ended with the test, its folder removed; its bus lives on with the program
    // (tests/support/PrivateKeyring.h).
    const testing_support::PrivateKeyring keyring;
    if (!keyring.skipReason().empty())
        GTEST_SKIP() << keyring.skipReason();
    testing_support::DavServer server(testing_support::DavServer::Radicale);
    START_SERVER(server);
    testing_support::Phone phone(server.root() + server.bookPath(), server.account());
    ASSERT_EQ(phone
                  .request("PUT", "ada.vcf",
                           "BEGIN:VCARD\r\nVERSION:3.0\r\nUID:ada\r\nFN:Ada Okafor\r\n"
                           "N:Okafor;Ada;;;\r\nTEL;TYPE=HOME:555-0100\r\nEND:VCARD\r\n")
                  .status,
              201);
    ASSERT_TRUE(carddav::Secrets::store("alice@" + server.root(), "s3cret").ok);

    testing_support::VirtualDisplay display;
    if (!display.running())
        GTEST_SKIP() << "Xvfb did not start a display";
    testing_support::TempDir programDir, iniDir;
    writeBytes(iniDir / "Orvandy.ini",
               "[Sync]\r\nServer=" + server.root().toStdString() + "\r\nUser=alice\r\n");
    QProcess program;
    program.setProcessEnvironment(display.environment());
    program.start(QStringLiteral(ORVANDY_EXE),
                  {QStringLiteral("--program-dir"),
                   QString::fromStdString(programDir.path().string()), QStringLiteral("--ini-dir"),
                   QString::fromStdString(iniDir.path().string())});
    ASSERT_TRUE(program.waitForStarted(10000));
    const QString main = display.window(program.processId(), QStringLiteral("^Orvandy - "));
    ASSERT_FALSE(main.isEmpty()) << program.readAllStandardError().toStdString();

    display.key(main, QStringLiteral("F5"));
    const QString summary = display.window(program.processId(), QStringLiteral("^Information$"));
    EXPECT_FALSE(summary.isEmpty()) << "no summary box";
    const std::string data = readBytes(programDir / "Orvandy3.dat");
    ASSERT_EQ(data.size(), kContactRecordSize);
    EXPECT_EQ(data.substr(0, 12), std::string("\x0b") + "Okafor, Ada");
    display.key(summary, QStringLiteral("Return"));
    ASSERT_TRUE(testing_support::waitUntil(
        [&] {
            return display.window(program.processId(), QStringLiteral("^Information$"), 0)
                .isEmpty();
        },
        std::chrono::seconds(15)));

    // F10, Down opens the File menu, x is its E&xit.
    const int shown = display.shownWindows(program.processId());
    display.key(main, QStringLiteral("F10 Down"));
    ASSERT_TRUE(testing_support::waitUntil(
        [&] { return display.shownWindows(program.processId()) > shown; },
        std::chrono::seconds(15)));
    display.keyNow(QStringLiteral("x"));
    ASSERT_TRUE(program.waitForFinished(15000)) << "the program did not end";
    EXPECT_EQ(program.exitCode(), 0);
}

} // namespace
