#include "platform/rtl/RecordFile.h"

#include "platform/rtl/Exceptions.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace rtl {
namespace {

RecordFile::WriteHook& writeHook() {
    static RecordFile::WriteHook hook;
    return hook;
}

ssize_t doWrite(int fd, const void* data, size_t size) {
    if (writeHook())
        return writeHook()(fd, data, size);
    return ::write(fd, data, size);
}

} // namespace

void RecordFile::setWriteHookForTesting(WriteHook hook) {
    writeHook() = std::move(hook);
}

RecordFile::RecordFile(size_t recordSize) : recordSize_(recordSize) {}

RecordFile::~RecordFile() {
    if (fd_ >= 0)
        ::close(fd_);
}

void RecordFile::assign(const std::filesystem::path& path) {
    path_ = path;
}

void RecordFile::fail(int err) {
    throw EInOutError(ioCodeFromErrno(err));
}

void RecordFile::open(int flags) {
    if (fd_ >= 0) {
        ::close(fd_);
        fd_ = -1;
    }
    if (path_.empty())
        throw EInOutError(kInvalidFilename);
    const int fd = ::open(path_.c_str(), flags | O_CLOEXEC, 0666);
    if (fd < 0)
        fail(errno);
    struct stat st {};
    if (::fstat(fd, &st) == 0 && S_ISDIR(st.st_mode)) {
        ::close(fd);
        throw EInOutError(kFileAccessDenied);
    }
    fd_ = fd;
    position_ = 0;
}

void RecordFile::reset() {
    open(O_RDWR);
}

void RecordFile::rewrite() {
    open(O_RDWR | O_CREAT | O_TRUNC);
}

void RecordFile::seek(int64_t p) {
    if (fd_ < 0)
        throw EInOutError(103); // file not open
    if (p < 0)
        throw EInOutError(131); // invalid seek
    position_ = p * static_cast<int64_t>(recordSize_);
}

void RecordFile::read(void* record) {
    if (fd_ < 0)
        throw EInOutError(103);
    size_t done = 0;
    auto* out = static_cast<char*>(record);
    while (done < recordSize_) {
        const ssize_t n = ::pread(fd_, out + done, recordSize_ - done, position_ + done);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            fail(errno);
        }
        if (n == 0)
            throw EInOutError(kReadBeyondEnd);
        done += static_cast<size_t>(n);
    }
    position_ += static_cast<int64_t>(recordSize_);
}

void RecordFile::write(const void* record) {
    if (fd_ < 0)
        throw EInOutError(103);
    if (::lseek(fd_, position_, SEEK_SET) < 0)
        fail(errno);
    size_t done = 0;
    const auto* in = static_cast<const char*>(record);
    while (done < recordSize_) {
        const ssize_t n = doWrite(fd_, in + done, recordSize_ - done);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            fail(errno);
        }
        if (n == 0)
            throw EInOutError(kDiskFull);
        done += static_cast<size_t>(n);
    }
    position_ += static_cast<int64_t>(recordSize_);
}

int64_t RecordFile::sizeInBytes() const {
    if (fd_ < 0)
        throw EInOutError(103);
    struct stat st {};
    if (::fstat(fd_, &st) != 0)
        throw EInOutError(ioCodeFromErrno(errno));
    return st.st_size;
}

bool RecordFile::eof() const {
    return position_ >= sizeInBytes();
}

void RecordFile::close() {
    if (fd_ < 0)
        throw EInOutError(103);
    const int fd = fd_;
    fd_ = -1;
    if (::close(fd) != 0)
        fail(errno);
}

bool fileExists(const std::filesystem::path& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && !S_ISDIR(st.st_mode);
}

} // namespace rtl
