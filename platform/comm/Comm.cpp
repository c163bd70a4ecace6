#include "platform/comm/Comm.h"

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <poll.h>
#include <signal.h>
#include <string_view>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>
#include <vector>

namespace comm {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// One open port. Everything runs on the GUI thread, so the table needs no lock.
struct Port {
    int fd = -1;
    fs::path lockFile;   // empty when no lock file was made
    std::string pending; // bytes the device has not taken yet
};

std::vector<Port>& ports() {
    static std::vector<Port> table;
    return table;
}

std::optional<fs::path>& lockDirOverride() {
    static std::optional<fs::path> dir;
    return dir;
}

// 1 to 4 for "COM1" to "COM4" (any case), 0 for anything else.
int portNumber(std::string_view name) {
    if (name.size() != 4)
        return 0;
    for (size_t i = 0; i < 3; ++i)
        if ((name[i] | 0x20) != "com"[i])
            return 0;
    return name[3] >= '1' && name[3] <= '4' ? name[3] - '0' : 0;
}

std::string trim(std::string_view s) {
    const auto b = s.find_first_not_of(" \t\r");
    if (b == std::string_view::npos)
        return {};
    const auto e = s.find_last_not_of(" \t\r");
    return std::string(s.substr(b, e - b + 1));
}

bool processAlive(long pid) {
    if (pid <= 0)
        return false;
    return ::kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM;
}

enum class LockResult { Taken, Busy, Skipped };

// What an existing lock file says of its owner.
enum class LockOwner { Alive, Gone, Unknown, Vanished };

// Judges the lock file at path. The folder is one every local user may write,
// so the file is opened without following a link and without waiting (a
// named pipe would block the open, a link to a device feed bytes for ever),
// only a regular file is read, and of it only the first few bytes: owners
// write their process id either as ten characters and a newline or as a
// binary int. Anything else cannot be judged.
LockOwner judgeLockFile(const fs::path& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        return errno == ENOENT ? LockOwner::Vanished : LockOwner::Unknown;
    struct stat st {};
    char text[16] = {};
    ssize_t n = -1;
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode))
        do
            n = ::read(fd, text, sizeof text - 1);
        while (n < 0 && errno == EINTR);
    ::close(fd);
    if (n < 0)
        return LockOwner::Unknown;
    long pid = std::strtol(text, nullptr, 10);
    if (pid == 0 && n == sizeof(int) && st.st_size == sizeof(int)) {
        int binary = 0;
        std::memcpy(&binary, text, sizeof binary);
        pid = binary;
    }
    return processAlive(pid) ? LockOwner::Alive : LockOwner::Gone;
}

// A UUCP lock file: the owner's process id as ten characters and a newline,
// made under a private, unguessable name and linked into place so that two
// programs never both believe they made it. A file whose owner is gone is
// stale and replaced; one that cannot be judged holds the port as a live one
// does.
LockResult takeLockFile(const fs::path& device, fs::path& made) {
    const fs::path dir = lockDirectory();
    const fs::path lock = dir / ("LCK.." + device.filename().string());
    char text[16];
    std::snprintf(text, sizeof text, "%10ld\n", static_cast<long>(::getpid()));
    std::string temp = (dir / "LTMP.XXXXXX").string();
    const int fd = ::mkostemp(temp.data(), O_CLOEXEC);
    if (fd < 0)
        return LockResult::Skipped; // no writable lock folder: the other locks still hold
    // Gone on every path from here.
    struct TempFile {
        const std::string& path;
        ~TempFile() { ::unlink(path.c_str()); }
    } tempFile{temp};
    // Other programs read the lock to judge it.
    const bool written = ::fchmod(fd, 0644) == 0 && ::write(fd, text, 11) == 11;
    ::close(fd);
    if (!written)
        return LockResult::Skipped;
    for (int attempt = 0; attempt < 3; ++attempt) {
        if (::link(temp.c_str(), lock.c_str()) == 0) {
            made = lock;
            return LockResult::Taken;
        }
        if (errno != EEXIST)
            return LockResult::Skipped;
        switch (judgeLockFile(lock)) {
        case LockOwner::Alive:
        case LockOwner::Unknown:
            return LockResult::Busy;
        case LockOwner::Gone:
            ::unlink(lock.c_str());
            break;
        case LockOwner::Vanished:
            break;
        }
    }
    return LockResult::Busy;
}

void releaseLockFile(const fs::path& lock) {
    if (!lock.empty())
        ::unlink(lock.c_str());
}

// Writes what the device takes now; false when the device failed.
bool sendPending(Port& port) {
    while (!port.pending.empty()) {
        const ssize_t n = ::write(port.fd, port.pending.data(), port.pending.size());
        if (n > 0) {
            port.pending.erase(0, static_cast<size_t>(n));
            continue;
        }
        if (n < 0 && errno == EINTR)
            continue;
        return n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK);
    }
    return true;
}

Port* portOf(int cid) {
    auto& table = ports();
    if (cid < 0 || static_cast<size_t>(cid) >= table.size() || table[cid].fd < 0)
        return nullptr;
    return &table[static_cast<size_t>(cid)];
}

} // namespace

fs::path lockDirectory() {
    return lockDirOverride().value_or(fs::path("/var/lock"));
}

void setLockDirectoryForTesting(std::optional<fs::path> dir) {
    lockDirOverride() = std::move(dir);
}

fs::path portMapFile() {
    const char* config = std::getenv("XDG_CONFIG_HOME");
    fs::path base;
    if (config && *config == '/')
        base = config;
    else if (const char* home = std::getenv("HOME"); home && *home)
        base = fs::path(home) / ".config";
    else
        base = "/nonexistent";
    return base / "orvandy" / "serial-ports.conf";
}

std::optional<fs::path> devicePath(const std::string& name) {
    const int n = portNumber(name);
    if (n == 0)
        return std::nullopt;
    fs::path device = "/dev/ttyS" + std::to_string(n - 1);
    std::ifstream in(portMapFile());
    std::string line;
    // The last line for a port wins, so an appended line overrides.
    while (std::getline(in, line)) {
        const std::string text = trim(line);
        if (text.empty() || text[0] == '#')
            continue;
        const auto eq = text.find('=');
        if (eq == std::string::npos || portNumber(trim(text.substr(0, eq))) != n)
            continue;
        device = trim(text.substr(eq + 1));
    }
    if (!device.is_absolute())
        return std::nullopt;
    return device;
}

int OpenComm(const char* name, int /*inQueueSize*/, int /*outQueueSize*/) {
    const auto mapped = devicePath(name ? std::string(name) : std::string());
    if (!mapped)
        return IE_BADID;
    std::error_code ec;
    // Locks name the device itself, so a link such as /dev/modem and its
    // target lock the same port.
    const fs::path device = fs::canonical(*mapped, ec);
    if (ec)
        return ec == std::errc::no_such_file_or_directory ? IE_BADID : IE_HARDWARE;

    fs::path lock;
    if (takeLockFile(device, lock) == LockResult::Busy)
        return IE_OPEN;
    const int fd = ::open(device.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    const int openError = errno;
    auto fail = [&](int result) {
        if (fd >= 0)
            ::close(fd);
        releaseLockFile(lock);
        return result;
    };
    if (fd < 0)
        return fail(openError == EBUSY ? IE_OPEN : IE_HARDWARE);
    struct stat st {};
    termios line{};
    if (::fstat(fd, &st) != 0 || !S_ISCHR(st.st_mode) || ::tcgetattr(fd, &line) != 0)
        return fail(IE_HARDWARE); // not a terminal device
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0)
        return fail(errno == EWOULDBLOCK ? IE_OPEN : IE_HARDWARE);
    if (::ioctl(fd, TIOCEXCL) != 0)
        return fail(IE_HARDWARE);

    auto& table = ports();
    size_t cid = 0;
    while (cid < table.size() && table[cid].fd >= 0)
        ++cid;
    if (cid == table.size())
        table.emplace_back();
    table[cid] = Port{fd, lock, {}};
    return static_cast<int>(cid);
}

int WriteComm(int cid, const void* bytes, int count) {
    Port* port = portOf(cid);
    if (!port || count < 0)
        return -1;
    port->pending.append(static_cast<const char*>(bytes), static_cast<size_t>(count));
    return sendPending(*port) ? count : -1;
}

int CloseComm(int cid) {
    Port* port = portOf(cid);
    if (!port)
        return -1;
    const auto deadline = Clock::now() + std::chrono::milliseconds(kDrainMillis);
    auto millisLeft = [&] {
        return static_cast<int>(
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count());
    };
    while (!port->pending.empty() && millisLeft() > 0) {
        pollfd p{port->fd, POLLOUT, 0};
        if (::poll(&p, 1, millisLeft()) < 0 && errno != EINTR)
            break;
        if ((p.revents & (POLLERR | POLLHUP | POLLNVAL)) || !sendPending(*port))
            break;
    }
    // Then let the device's own buffer empty onto the line.
    int queued = 0;
    while (::ioctl(port->fd, TIOCOUTQ, &queued) == 0 && queued > 0 && millisLeft() > 0)
        ::usleep(10000);
    // A line that took too long keeps the rest, dropped here so that close()
    // does not wait for it either. (Only then: on some devices a flush also
    // drops bytes already on their way.)
    if (!port->pending.empty() || queued > 0)
        ::tcflush(port->fd, TCOFLUSH);
    ::ioctl(port->fd, TIOCNXCL);
    ::close(port->fd);
    releaseLockFile(port->lockFile);
    *port = Port{};
    return 0;
}

} // namespace comm
