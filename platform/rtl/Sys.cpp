/*
 * Passes system calls on to the platform, but first lets an active FaultInjection fail them as the
 * system would, with -1 and errno. An injection registers itself when built, records and counts
 * the calls it is asked about, and is removed when destroyed. Both it and the write hook serve the
 * whole process, not one file.
 */
#include "platform/rtl/Sys.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

namespace rtl::sys {
namespace {

FaultInjection*& active() {
    static FaultInjection* injection = nullptr;
    return injection;
}

WriteHook& writeHook() {
    static WriteHook hook;
    return hook;
}

bool failing(Op op) {
    return active() != nullptr && active()->shouldFail(op);
}

ssize_t rawWrite(int fd, const void* data, size_t size, off_t offset) {
    if (writeHook()) {
        // The hook takes no offset, so the file position is moved there first; a negative offset
        // means the current position.
        if (offset >= 0 && ::lseek(fd, offset, SEEK_SET) < 0)
            return -1;
        return writeHook()(fd, data, size);
    }
    return offset < 0 ? ::write(fd, data, size) : ::pwrite(fd, data, size, offset);
}

ssize_t writeOrTear(int fd, const void* data, size_t size, off_t offset) {
    if (!failing(Op::Write))
        return rawWrite(fd, data, size, offset);
    // The half write may change errno, so the injected value is kept. Of 10 bytes 5 are stored,
    // which gives the callers' undo something to put back.
    const int err = errno;
    if (size > 1)
        rawWrite(fd, data, size / 2, offset);
    errno = err;
    return -1;
}

} // namespace

const char* opName(Op op) {
    switch (op) {
    case Op::Open:
        return "open";
    case Op::Read:
        return "read";
    case Op::Write:
        return "write";
    case Op::Flush:
        return "flush";
    case Op::Rename:
        return "rename";
    case Op::Close:
        return "close";
    }
    return "?";
}

FaultInjection::FaultInjection(int failAt, int err) : failAt_(failAt), err_(err) {
    active() = this;
}

FaultInjection::FaultInjection(Op only, int failAt, int err)
    : failAt_(failAt), err_(err), only_(only) {
    active() = this;
}

// Clears the slot without bringing an earlier injection back, so injections cannot be nested.
FaultInjection::~FaultInjection() {
    active() = nullptr;
}

std::vector<Op> FaultInjection::calls() const {
    const std::lock_guard lock(mutex_);
    return calls_;
}

bool FaultInjection::fired() const {
    const std::lock_guard lock(mutex_);
    return fired_;
}

bool FaultInjection::shouldFail(Op op) {
    const std::lock_guard lock(mutex_);
    // Recorded before the filter, so calls() also lists kinds that only_ leaves out of the count.
    calls_.push_back(op);
    if (only_ && op != *only_)
        return false;
    // Equality makes it fire once; later calls go through.
    if (++counted_ != failAt_)
        return false;
    fired_ = true;
    errno = err_;
    return true;
}

void setWriteHookForTesting(WriteHook hook) {
    writeHook() = std::move(hook);
}

int open(const std::filesystem::path& path, int flags, mode_t mode) {
    if (failing(Op::Open))
        return -1;
    return ::open(path.c_str(), flags | O_CLOEXEC, mode);
}

ssize_t pread(int fd, void* data, size_t size, off_t offset) {
    if (failing(Op::Read))
        return -1;
    return ::pread(fd, data, size, offset);
}

ssize_t write(int fd, const void* data, size_t size) {
    return writeOrTear(fd, data, size, -1);
}

ssize_t pwrite(int fd, const void* data, size_t size, off_t offset) {
    return writeOrTear(fd, data, size, offset);
}

int fsync(int fd) {
    if (failing(Op::Flush))
        return -1;
    return ::fsync(fd);
}

int syncfs(int fd) {
    if (failing(Op::Flush))
        return -1;
    return ::syncfs(fd);
}

int rename(const std::filesystem::path& from, const std::filesystem::path& to) {
    if (failing(Op::Rename))
        return -1;
    return ::rename(from.c_str(), to.c_str());
}

int close(int fd) {
    if (failing(Op::Close)) {
        // The descriptor is really closed, so a caller that sees -1 must not close it again.
        const int err = errno;
        ::close(fd);
        errno = err;
        return -1;
    }
    return ::close(fd);
}

} // namespace rtl::sys
