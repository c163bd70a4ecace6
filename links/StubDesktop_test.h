#pragma once
// A desktop of the test's own for links: temporary XDG folders in which a small
// script is the registered handler of mailto:, http: and https: links (set with
// xdg-mime, as a desktop's settings would), writing each link it receives to a
// file. Installed in the environment for the object's lifetime. xdg-open asks
// the registered handlers only within a display (DISPLAY set).

#include "tests/support/TestFiles.h"

#include <QByteArray>
#include <QElapsedTimer>
#include <QTest>
#include <cstdlib>
#include <fstream>
#include <string>

namespace links_testing {

class StubDesktop {
public:
    StubDesktop() {
        const auto apps = dir_.path() / "data" / "applications";
        std::filesystem::create_directories(apps);
        std::filesystem::create_directories(dir_.path() / "config");
        const auto script = dir_.path() / "handler.sh";
        {
            std::ofstream out(script);
            out << "#!/bin/sh\nprintf '%s\\n' \"$1\" >> '" << received().string() << "'\n";
        }
        std::filesystem::permissions(script, std::filesystem::perms::owner_all);
        {
            std::ofstream out(apps / "orvandy-test-handler.desktop");
            out << "[Desktop Entry]\nType=Application\nName=Test handler\nExec=" << script.string()
                << " %u\nMimeType=x-scheme-handler/mailto;x-scheme-handler/http;"
                   "x-scheme-handler/https;\n";
        }
        for (const char* name : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_DATA_DIRS",
                                 "XDG_CURRENT_DESKTOP", "DESKTOP_SESSION", "BROWSER"})
            saved_.push_back({name, qgetenv(name), qEnvironmentVariableIsSet(name)});
        qputenv("XDG_CONFIG_HOME", QByteArray::fromStdString((dir_.path() / "config").string()));
        qputenv("XDG_DATA_HOME", QByteArray::fromStdString((dir_.path() / "data").string()));
        qputenv("XDG_DATA_DIRS", QByteArray::fromStdString((dir_.path() / "none").string()));
        qunsetenv("XDG_CURRENT_DESKTOP");
        qunsetenv("DESKTOP_SESSION");
        // A browser to fall back on would hide a handler that was not found.
        qputenv("BROWSER", "false");
        registered_ = std::system("xdg-mime default orvandy-test-handler.desktop "
                                  "x-scheme-handler/mailto x-scheme-handler/http "
                                  "x-scheme-handler/https") == 0;
    }
    ~StubDesktop() {
        for (const Saved& s : saved_)
            if (s.set)
                qputenv(s.name, s.value);
            else
                qunsetenv(s.name);
    }

    bool registered() const { return registered_; }
    std::filesystem::path received() const { return dir_.path() / "received.txt"; }

    // The links received so far, one a line, after waiting up to timeoutMs for
    // the first whole line (the handler runs as a process of its own).
    std::string waitForLinks(int timeoutMs = 10000) const {
        QElapsedTimer timer;
        timer.start();
        std::string links;
        while (timer.elapsed() < timeoutMs) {
            if (std::filesystem::exists(received()))
                links = testing_support::readBytes(received());
            if (links.ends_with('\n'))
                break;
            QTest::qWait(10);
        }
        return links;
    }

private:
    struct Saved {
        const char* name;
        QByteArray value;
        bool set;
    };
    testing_support::TempDir dir_;
    std::vector<Saved> saved_;
    bool registered_ = false;
};

} // namespace links_testing
