#pragma once
// A secret store of the test's own: a private D-Bus session bus with
// gnome-keyring-daemon on it, unlocked for the test, its files in a folder of
// the test's own. Programs the test starts find it by the environment it
// sets (DBUS_SESSION_BUS_ADDRESS).

#include "tests/support/TestFiles.h"
#include "tests/support/WaitUntil.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QProcess>
#include <QStandardPaths>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/prctl.h>
#include <sys/stat.h>

namespace testing_support {

// A child that ends when this test program does, however it ends.
inline void endWithTheTest(QProcess& process) {
    process.setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGTERM); });
}

// A session bus that starts nothing by itself (the real desktop's keyring
// must not answer) and a keyring daemon whose files live in home, unlocked
// with a password given on its input. Made once for a test suite; skip says
// why there is none.
struct Keyring {
    TempDir home;
    QProcess daemon;
    std::string skip;

    // The bus outlives the keyring: once the secret store has used it, its end
    // would end this program too (GLib's session bus raises SIGTERM when it
    // closes). It ends with the program, by the signal it is given then.
    static QProcess& bus() {
        static QProcess* bus = new QProcess;
        return *bus;
    }

    Keyring() {
        using namespace std::chrono_literals;
        for (const char* program : {"dbus-daemon", "gnome-keyring-daemon"})
            if (QStandardPaths::findExecutable(program).isEmpty()) {
                skip = std::string(program) + " is not installed (Debian packages dbus-daemon, "
                                              "gnome-keyring)";
                return;
            }
        const std::filesystem::path config = home / "session.conf";
        std::ofstream(config) << "<busconfig><type>session</type>"
                                 "<listen>unix:tmpdir="
                              << home.path().string()
                              << "</listen><policy context=\"default\">"
                                 "<allow send_destination=\"*\" eavesdrop=\"true\"/>"
                                 "<allow eavesdrop=\"true\"/><allow own=\"*\"/></policy>"
                                 "</busconfig>";
        QProcess& bus = Keyring::bus();
        endWithTheTest(bus);
        bus.start("dbus-daemon", {"--nofork", "--print-address",
                                  "--config-file=" + QString::fromStdString(config.string())});
        if (!bus.waitForStarted(10'000) ||
            !waitUntil([&] { return bus.waitForReadyRead(50) && bus.canReadLine(); }, 20s)) {
            skip = "dbus-daemon did not start a private session bus";
            return;
        }
        const QByteArray address = bus.readLine().trimmed();
        qputenv("DBUS_SESSION_BUS_ADDRESS", address);
        // QtKeychain picks the store by the desktop: the Secret Service here.
        qunsetenv("XDG_CURRENT_DESKTOP");
        qunsetenv("DESKTOP_SESSION");
        qunsetenv("KDE_FULL_SESSION");

        const std::filesystem::path runtime = home / "run";
        std::filesystem::create_directories(home / "data");
        std::filesystem::create_directories(runtime);
        ::chmod(runtime.c_str(), 0700);
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("HOME", QString::fromStdString(home.path().string()));
        env.insert("XDG_DATA_HOME", QString::fromStdString((home / "data").string()));
        env.insert("XDG_RUNTIME_DIR", QString::fromStdString(runtime.string()));
        env.insert("DBUS_SESSION_BUS_ADDRESS", QString::fromLatin1(address));
        daemon.setProcessEnvironment(env);
        daemon.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        endWithTheTest(daemon);
        daemon.start("gnome-keyring-daemon", {"--foreground", "--unlock", "--components=secrets"});
        if (!daemon.waitForStarted(10'000)) {
            skip = "gnome-keyring-daemon did not start";
            return;
        }
        // Its unlocking password on its input, which must end for it to go on.
        daemon.write("keyring-of-the-test");
        daemon.waitForBytesWritten(10'000);
        daemon.closeWriteChannel();
        QDBusConnection probe =
            QDBusConnection::connectToBus(QString::fromLatin1(address), "keyring-probe");
        const bool up = waitUntil(
            [&] {
                return probe.isConnected() &&
                       probe.interface()->isServiceRegistered("org.freedesktop.secrets");
            },
            20s);
        QDBusConnection::disconnectFromBus("keyring-probe");
        if (!up)
            skip = "gnome-keyring-daemon did not offer the Secret Service on the test's bus";
    }
    ~Keyring() {
        daemon.terminate();
        if (!daemon.waitForFinished(10'000))
            daemon.kill();
        daemon.waitForFinished(10'000);
    }
};

} // namespace testing_support
