#pragma once
// The system calls of the file layer, in one place, so that a test can make
// any one of them fail: every open, read, write, flush, rename and close of the
// program's files goes through here.

#include <cstddef>
#include <filesystem>
#include <functional>
#include <mutex>
#include <optional>
#include <sys/types.h>
#include <vector>

namespace rtl::sys {

enum class Op { Open, Read, Write, Flush, Rename, Close };

const char* opName(Op op);

// As the system calls of the same names; -1 and errno on failure. open()
// passes O_CLOEXEC itself.
int open(const std::filesystem::path& path, int flags, mode_t mode = 0666);
ssize_t pread(int fd, void* data, size_t size, off_t offset);
ssize_t write(int fd, const void* data, size_t size);
ssize_t pwrite(int fd, const void* data, size_t size, off_t offset);
int fsync(int fd);
// Flushes the whole file system fd is on (one flush for many files), counted as a flush.
int syncfs(int fd);
int rename(const std::filesystem::path& from, const std::filesystem::path& to);
// The descriptor is released also when this reports a failure.
int close(int fd);

// Replaces ::write and ::pwrite (offset -1 for a plain write), so a test can
// make the disk fill up after a number of bytes. Empty: the system's own.
using WriteHook = std::function<ssize_t(int fd, const void* data, size_t size)>;
void setWriteHookForTesting(WriteHook hook);

// While one lives, every call above is counted, and the call numbered failAt
// (from 1, counting every kind) fails with err: an open creates nothing, a
// read reads nothing, a write stores half its bytes first (a torn write, as a
// disk that fills up mid-way leaves it), a flush and a rename do nothing, a
// close releases the descriptor. failAt 0 fails nothing and only counts.
class FaultInjection {
public:
    FaultInjection(int failAt, int err);
    // The same, counting only the calls of one kind for failAt: the failAt-th
    // write, say.
    FaultInjection(Op only, int failAt, int err);
    ~FaultInjection();
    FaultInjection(const FaultInjection&) = delete;
    FaultInjection& operator=(const FaultInjection&) = delete;

    // The kind of every call made so far, in order.
    std::vector<Op> calls() const;
    bool fired() const;

    // Counts a call; true when this one is to fail (errno is then set). The
    // calls of every thread count (an import writes its notes files on one of
    // its own), one at a time.
    bool shouldFail(Op op);

private:
    mutable std::mutex mutex_;
    int failAt_;
    int err_;
    std::optional<Op> only_;
    int counted_ = 0;
    bool fired_ = false;
    std::vector<Op> calls_;
};

} // namespace rtl::sys
