/*
 * Points the process environment at a temporary desktop, registers a shell script there as the
 * tel: handler and reads back the link the script writes. The constructor saves each session
 * variable before changing it and the destructor restores them, so processes started in between
 * inherit the temporary folders. The script and received() share one file, whose appearance
 * signals that a link has come.
 */
#include "tests/support/TelHandlerStub.h"

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <spawn.h>
#include <stdexcept>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>

extern char** environ;

namespace testing_support {
namespace {

const char* const kSessionVariables[] = {"XDG_CURRENT_DESKTOP",
                                         "DESKTOP_SESSION",
                                         "KDE_FULL_SESSION",
                                         "GNOME_DESKTOP_SESSION_ID",
                                         "BROWSER",
                                         "WAYLAND_DISPLAY",
                                         "XDG_DATA_HOME",
                                         "XDG_DATA_DIRS"};

} // namespace

TelHandlerStub::TelHandlerStub(const std::filesystem::path& configDir, bool installed)
    : received_(data_ / "received.txt") {
    for (const char* name : kSessionVariables) {
        const char* value = std::getenv(name);
        // An unset variable is kept as nullopt, distinct from an empty one, so the destructor can
        // unset the first and restore the second.
        saved_.emplace_back(name, value ? std::optional<std::string>(value) : std::nullopt);
        ::unsetenv(name);
    }
    // Only this folder: no handler of the machine's own may answer.
    const auto apps = data_ / "applications";
    std::filesystem::create_directories(apps);
    ::setenv("XDG_DATA_HOME", data_.path().c_str(), 1);
    ::setenv("XDG_DATA_DIRS", (data_ / "none").c_str(), 1);
    std::filesystem::create_directories(configDir);
    if (!installed)
        return;
    const auto script = data_ / "tel-handler.sh";
    // The link goes to a .part file that is renamed once complete, so received(), which waits for
    // the final name, does not read half a link.
    std::ofstream(script) << "#!/bin/sh\nprintf '%s' \"$1\" > '" << received_.string()
                          << ".part' && mv '" << received_.string() << ".part' '"
                          << received_.string() << "'\n";
    ::chmod(script.c_str(), 0755);
    std::ofstream(apps / "orvandy-test-tel.desktop")
        << "[Desktop Entry]\nType=Application\nName=Test phone\nExec=" << script.string()
        << " %u\nMimeType=x-scheme-handler/tel;\n";
    const char* argv[] = {"xdg-mime", "default", "orvandy-test-tel.desktop", "x-scheme-handler/tel",
                          nullptr};
    pid_t pid = 0;
    int status = 0;
    // The constructor waits for xdg-mime so that the handler is registered before a test opens a
    // link.
    if (::posix_spawnp(&pid, "xdg-mime", nullptr, nullptr, const_cast<char**>(argv), environ) !=
            0 ||
        ::waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        throw std::runtime_error("xdg-mime could not register the test's tel: handler");
}

TelHandlerStub::~TelHandlerStub() {
    for (const auto& [name, value] : saved_)
        if (value)
            ::setenv(name.c_str(), value->c_str(), 1);
        else
            ::unsetenv(name.c_str());
}

std::string TelHandlerStub::received(int waitMillis) const {
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(waitMillis);
    while (!std::filesystem::exists(received_) && std::chrono::steady_clock::now() < end)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    // If the wait ran out, the file is missing, the stream does not open and the result is empty.
    std::ifstream in(received_, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

} // namespace testing_support
