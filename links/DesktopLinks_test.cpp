// Links handed to a real desktop session: a private X server (Xvfb) and Qt's
// xcb platform, so QDesktopServices takes the path it takes for the user, to
// xdg-open and the handler registered for the scheme, here a stub script.

#include "links/DesktopLinks.h"

#include "links/Links.h"
#include "links/StubDesktop_test.h"

#include <QGuiApplication>
#include <csignal>
#include <gtest/gtest.h>
#include <memory>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// Xvfb on a display number it chooses itself, stopped with the object.
class XServer {
public:
    XServer() {
        int fds[2];
        if (::pipe(fds) != 0)
            return;
        pid_ = ::fork();
        if (pid_ == 0) {
            ::close(fds[0]);
            const std::string fd = std::to_string(fds[1]);
            ::execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-nolisten", "tcp", "-screen", "0",
                     "640x480x24", static_cast<char*>(nullptr));
            ::_exit(127);
        }
        ::close(fds[1]);
        char buf[16] = {};
        const ssize_t n = pid_ > 0 ? ::read(fds[0], buf, sizeof buf - 1) : 0;
        ::close(fds[0]);
        if (n > 0)
            display_ = ":" + std::string(buf, static_cast<size_t>(n - (buf[n - 1] == '\n')));
    }
    ~XServer() {
        if (pid_ > 0) {
            ::kill(pid_, SIGTERM);
            ::waitpid(pid_, nullptr, 0);
        }
    }
    const std::string& display() const { return display_; } // empty when it did not start

private:
    pid_t pid_ = -1;
    std::string display_;
};

class Session : public ::testing::Environment {
public:
    void SetUp() override {
        server_ = std::make_unique<XServer>();
        if (server_->display().empty())
            return;
        qputenv("DISPLAY", QByteArray::fromStdString(server_->display()));
        qputenv("QT_QPA_PLATFORM", "xcb");
        static int argc = 1;
        static char name[] = "links_desktop_tests";
        static char* argv[] = {name, nullptr};
        app_ = std::make_unique<QGuiApplication>(argc, argv);
    }
    void TearDown() override {
        app_.reset();
        server_.reset();
    }
    static bool running() { return QGuiApplication::instance() != nullptr; }

private:
    std::unique_ptr<XServer> server_;
    std::unique_ptr<QGuiApplication> app_;
};

class DesktopLinks : public ::testing::Test {
protected:
    void SetUp() override {
        if (!Session::running())
            GTEST_SKIP() << "no X server: Xvfb (package xvfb) did not start";
        desktop_ = std::make_unique<links_testing::StubDesktop>();
        if (!desktop_->registered())
            GTEST_SKIP() << "xdg-mime (package xdg-utils) could not register the test's handler";
    }
    std::unique_ptr<links_testing::StubDesktop> desktop_;
};

TEST_F(DesktopLinks, AnEmailAddressGoesToTheMailProgram) {
    ASSERT_TRUE(links::openOnDesktop(links::emailLink("emile.dupre@caf\xE9.example").url));
    EXPECT_EQ(desktop_->waitForLinks(), "mailto:emile.dupre@caf%C3%A9.example\n");
}

TEST_F(DesktopLinks, AWebSiteGoesToTheBrowser) {
    ASSERT_TRUE(links::openOnDesktop(links::webLink("www.acme.example/our products").url));
    EXPECT_EQ(desktop_->waitForLinks(), "http://www.acme.example/our%20products\n");
}

} // namespace

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::AddGlobalTestEnvironment(new Session);
    return RUN_ALL_TESTS();
}
