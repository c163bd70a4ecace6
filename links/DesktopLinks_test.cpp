// Links handed to a real desktop session: a private X server (Xvfb) and Qt's
// xcb platform, so QDesktopServices takes the path it takes for the user, to
// xdg-open and the handler registered for the scheme, here a stub script.

#include "links/DesktopLinks.h"

#include "links/Links.h"
#include "links/StubDesktop_test.h"

#include <QGuiApplication>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <gtest/gtest.h>
#include <memory>
#include <poll.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// Whether an X server answers on display number n.
bool answers(const std::string& n) {
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    std::snprintf(addr.sun_path, sizeof addr.sun_path, "/tmp/.X11-unix/X%s", n.c_str());
    const bool ok = ::connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0;
    ::close(fd);
    return ok;
}

// Xvfb on a display of its own, stopped with the object. The number is chosen
// here, away from the low ones desktops use, and the next one tried when
// another server holds it; the server says when it is ready on a pipe. It must
// not reset when its last client goes (the check that it answers is one).
class XServer {
public:
    XServer() {
        const int first = 100 + static_cast<int>(::getpid() % 800);
        for (int n = first; n < first + 20 && display_.empty(); ++n) {
            if (start(n) && alive() && answers(std::to_string(n)))
                display_ = ":" + std::to_string(n);
            else
                stop();
        }
    }
    ~XServer() { stop(); }
    const std::string& display() const { return display_; } // empty when it did not start

private:
    // Started and ready on display n.
    bool start(int n) {
        int fds[2];
        if (::pipe(fds) != 0)
            return false;
        pid_ = ::fork();
        if (pid_ == 0) {
            // The server goes with the test, however the test ends.
            ::prctl(PR_SET_PDEATHSIG, SIGTERM);
            ::close(fds[0]);
            const std::string display = ":" + std::to_string(n);
            const std::string fd = std::to_string(fds[1]);
            ::execlp("Xvfb", "Xvfb", display.c_str(), "-displayfd", fd.c_str(), "-nolisten", "tcp",
                     "-noreset", "-screen", "0", "640x480x24", static_cast<char*>(nullptr));
            ::_exit(127);
        }
        ::close(fds[1]);
        // The pipe stays open as long as the server runs: it writes the number
        // and the line's end apart, and a closed pipe would stop it.
        ready_ = fds[0];
        std::string number;
        char c = 0;
        pollfd ready{ready_, POLLIN, 0};
        while (pid_ > 0 && number.size() < 8 && ::poll(&ready, 1, 5000) == 1 &&
               ::read(ready_, &c, 1) == 1 && c != '\n')
            number += c;
        return c == '\n' && std::atoi(number.c_str()) == n;
    }
    bool alive() const { return pid_ > 0 && ::waitpid(pid_, nullptr, WNOHANG) == 0; }
    void stop() {
        if (pid_ > 0) {
            ::kill(pid_, SIGTERM);
            ::waitpid(pid_, nullptr, 0);
        }
        if (ready_ >= 0)
            ::close(ready_);
        pid_ = -1;
        ready_ = -1;
    }

    pid_t pid_ = -1;
    int ready_ = -1;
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
