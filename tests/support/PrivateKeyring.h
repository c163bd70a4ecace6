#pragma once
// A desktop secret store of the test's own: a private D-Bus session bus that
// starts nothing by itself (the real desktop's keyring must not answer) and
// a gnome-keyring-daemon whose files live in a folder of the test's own,
// unlocked with a password given on its input. QtKeychain, and so
// carddav::Secrets, then keep passwords there. One for a test program: the
// bus is this process's session bus from then on.

#include "tests/support/TestFiles.h"
#include "tests/support/WaitUntil.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QProcess>
#include <QStandardPaths>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <sys/prctl.h>
#include <sys/stat.h>

namespace testing_support {

using namespace std::chrono_literals;

// A child that ends when this test program does, however it ends.
inline void endWithTheTest(QProcess& process) {
    process.setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGTERM); });
}

class PrivateKeyring {
public:
    PrivateKeyring() {
        for (const char* program : {"dbus-daemon", "gnome-keyring-daemon"})
            if (QStandardPaths::findExecutable(program).isEmpty()) {
                skip_ = std::string(program) + " is not installed (Debian packages dbus-daemon, "
                                               "gnome-keyring)";
                return;
            }
        const std::filesystem::path config = home_ / "session.conf";
        std::ofstream(config) << "<busconfig><type>session</type>"
                                 "<listen>unix:tmpdir="
                              << home_.path().string()
                              << "</listen><policy context=\"default\">"
                                 "<allow send_destination=\"*\" eavesdrop=\"true\"/>"
                                 "<allow eavesdrop=\"true\"/><allow own=\"*\"/></policy>"
                                 "</busconfig>";
        QProcess& bus = PrivateKeyring::bus();
        endWithTheTest(bus);
        bus.start("dbus-daemon", {"--nofork", "--print-address",
                                  "--config-file=" + QString::fromStdString(config.string())});
        if (!bus.waitForStarted(10'000) ||
            !waitUntil([&] { return bus.waitForReadyRead(50) && bus.canReadLine(); }, 20s)) {
            skip_ = "dbus-daemon did not start a private session bus";
            return;
        }
        const QByteArray address = bus.readLine().trimmed();
        qputenv("DBUS_SESSION_BUS_ADDRESS", address);
        // QtKeychain picks the store by the desktop: the Secret Service here.
        qunsetenv("XDG_CURRENT_DESKTOP");
        qunsetenv("DESKTOP_SESSION");
        qunsetenv("KDE_FULL_SESSION");

        const std::filesystem::path runtime = home_ / "run";
        std::filesystem::create_directories(home_ / "data");
        std::filesystem::create_directories(runtime);
        ::chmod(runtime.c_str(), 0700);
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("HOME", QString::fromStdString(home_.path().string()));
        env.insert("XDG_DATA_HOME", QString::fromStdString((home_ / "data").string()));
        env.insert("XDG_RUNTIME_DIR", QString::fromStdString(runtime.string()));
        env.insert("DBUS_SESSION_BUS_ADDRESS", QString::fromLatin1(address));
        daemon_.setProcessEnvironment(env);
        daemon_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        endWithTheTest(daemon_);
        daemon_.start("gnome-keyring-daemon", {"--foreground", "--unlock", "--components=secrets"});
        if (!daemon_.waitForStarted(10'000)) {
            skip_ = "gnome-keyring-daemon did not start";
            return;
        }
        // Its unlocking password on its input, which must end for it to go on.
        daemon_.write("keyring-of-the-test");
        daemon_.waitForBytesWritten(10'000);
        daemon_.closeWriteChannel();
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
            skip_ = "gnome-keyring-daemon did not offer the Secret Service on the test's bus";
    }
    ~PrivateKeyring() {
        daemon_.terminate();
        if (!daemon_.waitForFinished(10'000))
            daemon_.kill();
        daemon_.waitForFinished(10'000);
    }

    // Empty when the store is up; otherwise why the test is skipped.
    const std::string& skipReason() const { return skip_; }
    // The keyring's home, where its files are.
    const std::filesystem::path& home() const { return home_.path(); }

private:
    // The bus outlives the keyring: once the secret store has used it, its
    // end would end this program too (GLib's session bus raises SIGTERM when
    // it closes). It ends with the program, by the signal it is given then.
    static QProcess& bus() {
        static QProcess* bus = new QProcess;
        return *bus;
    }

    TempDir home_;
    QProcess daemon_;
    std::string skip_;
};

// A test suite's keyring over the fixture Base: made before the suite's first
// test, ended after its last; a test is skipped, saying why, without one.
template <class Base = testing::Test> class WithPrivateKeyring : public Base {
protected:
    static void SetUpTestSuite() { keyring_ = new PrivateKeyring; }
    static void TearDownTestSuite() {
        delete keyring_;
        keyring_ = nullptr;
    }
    void SetUp() override {
        if (!keyring_->skipReason().empty())
            GTEST_SKIP() << keyring_->skipReason();
    }
    static const PrivateKeyring& keyring() { return *keyring_; }

private:
    static inline PrivateKeyring* keyring_ = nullptr;
};

} // namespace testing_support
