#pragma once
// File faults for the store's tests: a file nobody may write, and a disk that
// fills up after a number of bytes.

#include "platform/rtl/Exceptions.h"
#include "platform/rtl/RecordFile.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <filesystem>
#include <functional>
#include <linux/fs.h>
#include <string>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace testing_support {

// The text of the I/O error an action raises, or "no error".
inline std::string ioErrorOf(const std::function<void()>& action) {
    try {
        action();
    } catch (const rtl::EInOutError& e) {
        return e.what();
    }
    return "no error";
}

// The bytes of a record as it stands in memory (and on disk).
template <class Record> std::string bytesOf(const Record& r) {
    return std::string(reinterpret_cast<const char*>(&r), sizeof r);
}

// Makes a file unwritable even for the superuser (who ignores file modes):
// the immutable attribute when running as root, else mode 0444.
class ReadOnly {
public:
    explicit ReadOnly(const std::filesystem::path& path) : path_(path) {
        ::chmod(path.c_str(), 0444);
        if (::geteuid() == 0)
            immutable_ = setImmutable(true);
    }
    ~ReadOnly() {
        if (immutable_)
            setImmutable(false);
    }
    bool effective() const { return ::access(path_.c_str(), W_OK) != 0 || immutable_; }

private:
    bool setImmutable(bool on) {
        const int fd = ::open(path_.c_str(), O_RDONLY);
        if (fd < 0)
            return false;
        int flags = 0;
        bool ok = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
        flags = on ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
        ok = ok && ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
        ::close(fd);
        return ok;
    }
    std::filesystem::path path_;
    bool immutable_ = false;
};

// Every typed-file write stores at most `room` more bytes in all, then fails
// with ENOSPC; removed with the object.
class DiskFullAfter {
public:
    explicit DiskFullAfter(size_t room) : room_(room) {
        rtl::RecordFile::setWriteHookForTesting([this](int fd, const void* data, size_t size) {
            if (room_ == 0) {
                errno = ENOSPC;
                return ssize_t{-1};
            }
            const ssize_t n = ::write(fd, data, size < room_ ? size : room_);
            if (n > 0)
                room_ -= static_cast<size_t>(n);
            return n;
        });
    }
    ~DiskFullAfter() { rtl::RecordFile::setWriteHookForTesting(nullptr); }
    DiskFullAfter(const DiskFullAfter&) = delete;
    DiskFullAfter& operator=(const DiskFullAfter&) = delete;

private:
    size_t room_;
};

// The names in a folder, sorted.
inline std::vector<std::string> namesIn(const std::filesystem::path& dir) {
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(dir))
        names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

} // namespace testing_support
