#pragma once
// A desktop of the test's own whose tel: handler is a small script that
// writes the link it receives to a file: the XDG data folders of the process
// point at a temporary folder for the object's lifetime, and the handler is
// registered there with xdg-mime.

#include "tests/support/TestFiles.h"

#include <filesystem>
#include <string>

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
    std::string oldDataHome_, oldDataDirs_;
};

} // namespace testing_support
