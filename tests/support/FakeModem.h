#pragma once
// A pseudo-terminal standing in for a modem: the program opens its terminal
// side as a serial port, the test reads the bytes from the other side.

#include "tests/support/TestFiles.h"

#include <filesystem>
#include <string>

namespace testing_support {

// Maps ports to devices for the object's lifetime, through a port map file in
// a configuration folder of its own ($XDG_CONFIG_HOME), and keeps lock files
// in a folder of its own too.
class PortMap {
public:
    PortMap();
    ~PortMap();
    PortMap(const PortMap&) = delete;
    PortMap& operator=(const PortMap&) = delete;
    // Adds "port=device" to the map file.
    void map(const std::string& port, const std::filesystem::path& device);
    const std::filesystem::path& configDir() const { return config_.path(); }
    const std::filesystem::path& lockDir() const { return locks_.path(); }

private:
    TempDir config_;
    TempDir locks_;
    std::string oldConfig_;
    bool hadConfig_ = false;
};

class FakeModem {
public:
    // Mapped to port in ports.
    FakeModem(PortMap& ports, const std::string& port);
    ~FakeModem();
    FakeModem(const FakeModem&) = delete;
    FakeModem& operator=(const FakeModem&) = delete;

    const std::filesystem::path& device() const { return device_; }
    // Every byte that has arrived so far.
    std::string read();
    // A descriptor of the terminal side that the test itself holds (it keeps
    // the pair alive between the program's opens and lets the test see the
    // terminal's state).
    int terminalFd() const { return slave_; }
    int masterFd() const { return master_; }

private:
    int master_ = -1;
    int slave_ = -1;
    std::filesystem::path device_;
};

} // namespace testing_support
