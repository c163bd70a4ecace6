/*
 * Points port names at pseudo-terminals, so that a test can read what is written to a serial port.
 * A PortMap comes first, redirecting the configuration and lock folders for the whole process;
 * each FakeModem then opens a terminal pair and adds its device to that map. read() drains the
 * master side, which the constructor made non-blocking.
 */
#include "tests/support/FakeModem.h"

#include "platform/comm/Comm.h"

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <poll.h>
#include <stdexcept>
#include <unistd.h>

namespace testing_support {

PortMap::PortMap() {
    if (const char* old = std::getenv("XDG_CONFIG_HOME")) {
        hadConfig_ = true;
        oldConfig_ = old;
    }
    ::setenv("XDG_CONFIG_HOME", config_.path().c_str(), 1);
    std::filesystem::create_directories(config_.path() / "orvandy");
    comm::setLockDirectoryForTesting(locks_.path());
}

PortMap::~PortMap() {
    comm::setLockDirectoryForTesting(std::nullopt);
    // A variable that was set but empty is put back empty, not unset.
    if (hadConfig_)
        ::setenv("XDG_CONFIG_HOME", oldConfig_.c_str(), 1);
    else
        ::unsetenv("XDG_CONFIG_HOME");
}

void PortMap::map(const std::string& port, const std::filesystem::path& device) {
    // Appending keeps the lines of modems mapped earlier.
    std::ofstream out(comm::portMapFile(), std::ios::app);
    out << port << '=' << device.string() << '\n';
}

FakeModem::FakeModem(PortMap& ports, const std::string& port) {
    master_ = ::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (master_ < 0 || ::grantpt(master_) != 0 || ::unlockpt(master_) != 0)
        throw std::runtime_error("no pseudo-terminal");
    device_ = ::ptsname(master_);
    slave_ = ::open(device_.c_str(), O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (slave_ < 0)
        throw std::runtime_error("pseudo-terminal side does not open");
    ::fcntl(master_, F_SETFL, ::fcntl(master_, F_GETFL) | O_NONBLOCK);
    ports.map(port, device_);
}

FakeModem::~FakeModem() {
    ::close(slave_);
    ::close(master_);
}

std::string FakeModem::read() {
    std::string bytes;
    char buf[4096];
    for (;;) {
        const ssize_t n = ::read(master_, buf, sizeof buf);
        if (n > 0) {
            bytes.append(buf, static_cast<size_t>(n));
            continue;
        }
        if (n < 0 && errno == EINTR)
            continue;
        // Bytes written just before may still be on their way through the
        // terminal layer: give them a moment.
        pollfd p{master_, POLLIN, 0};
        // The wait starts anew after each batch: bytes arriving 30 ms apart come back from one
        // call, while a silent line gives an empty string after 50 ms.
        if (::poll(&p, 1, 50) <= 0 || !(p.revents & POLLIN))
            return bytes;
    }
}

} // namespace testing_support
