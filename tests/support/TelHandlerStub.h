#pragma once
// A desktop of the test's own whose tel: handler is a small script that
// writes the link it receives to a file: for the object's lifetime the XDG
// data folders of the process point at a temporary folder, where xdg-mime
// registers the handler, and the variables that name a desktop session of
// the machine's own are unset, so that the xdg tools act as on a plain X
// session.

#include "tests/support/TestFiles.h"

#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace testing_support {

class TelHandlerStub {
public:
    // configDir: the process's $XDG_CONFIG_HOME (a PortMap's), where xdg-mime
    // records the choice. installed false: a desktop without a tel: handler.
    explicit TelHandlerStub(const std::filesystem::path& configDir, bool installed = true);
    ~TelHandlerStub();
    TelHandlerStub(const TelHandlerStub&) = delete;
    TelHandlerStub& operator=(const TelHandlerStub&) = delete;

    // The link the handler received, waiting up to a few seconds for it;
    // empty when none came.
    std::string received(int waitMillis = 5000) const;

private:
    TempDir data_;
    std::filesystem::path received_;
    std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

} // namespace testing_support
