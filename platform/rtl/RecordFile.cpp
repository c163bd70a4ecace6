/*
 * Keeps fixed-size records in a file through reads and writes at explicit byte offsets, with
 * position_ saying where the next transfer starts. A path is assigned first, then the file is
 * opened, and the position moves on only after a whole transfer has succeeded. The durable write
 * saves the bytes it will cover before it touches them, so that a failed write, flush or close can
 * be undone. The block reader borrows the open descriptor and keeps its own record index, so it
 * leaves position_ alone; the file object has to outlive it.
 */
#include "platform/rtl/RecordFile.h"

#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Files.h"
#include "platform/rtl/Sys.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace rtl {
namespace {

// Reads size bytes at offset; the count read (less at the end of the file), or
// -1 and errno.
ssize_t readFully(int fd, char* out, size_t size, int64_t offset) {
    size_t done = 0;
    while (done < size) {
        // A short count is not the end of the file, so the rest is asked for: if 4 of 10 bytes
        // arrive, the next call wants 6 at offset + 4.
        const ssize_t n = sys::pread(fd, out + done, size - done, offset + done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return -1;
        if (n == 0)
            break;
        done += static_cast<size_t>(n);
    }
    return static_cast<ssize_t>(done);
}

// Writes size bytes at offset: 0, or the errno of the failure (ENOSPC when
// the system stored nothing).
int writeFully(int fd, const char* in, size_t size, int64_t offset) {
    size_t done = 0;
    while (done < size) {
        const ssize_t n = sys::pwrite(fd, in + done, size - done, offset + done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return errno;
        if (n == 0)
            return ENOSPC;
        done += static_cast<size_t>(n);
    }
    return 0;
}

} // namespace

void RecordFile::setWriteHookForTesting(WriteHook hook) {
    sys::setWriteHookForTesting(std::move(hook));
}

RecordFile::RecordFile(size_t recordSize) : recordSize_(recordSize) {}

RecordFile::~RecordFile() {
    if (fd_ >= 0)
        ::close(fd_);
}

void RecordFile::assign(const std::filesystem::path& path) {
    path_ = path;
}

void RecordFile::fail(int err, bool writing) {
    throw EInOutError(ioCodeFromErrno(err, writing ? IoDirection::Writing : IoDirection::Reading),
                      path_);
}

void RecordFile::open(int flags) {
    if (fd_ >= 0) {
        ::close(fd_);
        // Cleared before the throws below, or the destructor would close the same number a second
        // time.
        fd_ = -1;
    }
    if (path_.empty())
        throw EInOutError(kInvalidFilename);
    fd_ = openRegular(path_, flags);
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
        throw EInOutError(103, path_); // file not open
    if (p < 0)
        throw EInOutError(131, path_); // invalid seek
    position_ = p * static_cast<int64_t>(recordSize_);
}

void RecordFile::read(void* record) {
    if (fd_ < 0)
        throw EInOutError(103, path_);
    const ssize_t n = readFully(fd_, static_cast<char*>(record), recordSize_, position_);
    if (n < 0)
        fail(errno, false);
    if (static_cast<size_t>(n) < recordSize_)
        throw EInOutError(kReadBeyondEnd, path_);
    position_ += static_cast<int64_t>(recordSize_);
}

void RecordFile::write(const void* record) {
    if (fd_ < 0)
        throw EInOutError(103, path_);
    if (const int err = writeFully(fd_, static_cast<const char*>(record), recordSize_, position_))
        fail(err, true);
    position_ += static_cast<int64_t>(recordSize_);
}

// Relies on position_ still being the start of the failed write. Results are ignored because the
// caller is about to throw the first error, which is the one worth reporting.
void RecordFile::undoWrite(int fd, int64_t oldSize, const std::vector<char>& oldBytes,
                           size_t bytes) noexcept {
    if (!oldBytes.empty())
        writeFully(fd, oldBytes.data(), oldBytes.size(), position_);
    // Only a write that passed the old end can have changed the length: with 30 bytes before, 10
    // bytes at 30 are cut off again, while 10 bytes at 10 need no cut.
    if (position_ + static_cast<int64_t>(bytes) > oldSize)
        (void)::ftruncate(fd, oldSize);
    sys::fsync(fd);
}

void RecordFile::writeDurablyAndClose(const void* records, size_t count) {
    if (fd_ < 0)
        throw EInOutError(103, path_);
    const size_t bytes = recordSize_ * count;
    const int64_t oldSize = sizeInBytes();
    // What the write covers of the file as it is, to put back on failure.
    std::vector<char> oldBytes;
    if (position_ < oldSize) {
        // Two records of 10 bytes at 20 in a file of 30 overlap it by 10 bytes; those are saved,
        // and the rest is undone by the cut.
        oldBytes.resize(static_cast<size_t>(
            std::min<int64_t>(static_cast<int64_t>(bytes), oldSize - position_)));
        const ssize_t n = readFully(fd_, oldBytes.data(), oldBytes.size(), position_);
        if (n < 0)
            fail(errno, false);
        oldBytes.resize(static_cast<size_t>(n));
    }
    int err = writeFully(fd_, static_cast<const char*>(records), bytes, position_);
    // errno is taken at once, because the undo makes system calls of its own.
    if (err == 0 && sys::fsync(fd_) != 0)
        err = errno;
    if (err != 0) {
        undoWrite(fd_, oldSize, oldBytes, bytes);
        fail(err, true);
    }
    const int fd = fd_;
    // Given up before the close: the descriptor is gone even when the close fails, so nobody may
    // close it again.
    fd_ = -1;
    if (sys::close(fd) != 0) {
        // The records may be on the disk, but a failure is reported: take
        // them back, so that a retry does not store them twice.
        err = errno;
        const int again = sys::open(path_, O_RDWR);
        if (again >= 0) {
            undoWrite(again, oldSize, oldBytes, bytes);
            ::close(again);
        }
        fail(err, true);
    }
    position_ += static_cast<int64_t>(bytes);
}

int64_t RecordFile::sizeInBytes() const {
    if (fd_ < 0)
        throw EInOutError(103, path_);
    struct stat st {};
    if (::fstat(fd_, &st) != 0)
        throw EInOutError(ioCodeFromErrno(errno), path_);
    return st.st_size;
}

bool RecordFile::eof() const {
    return position_ >= sizeInBytes();
}

void RecordFile::close() {
    if (fd_ < 0)
        throw EInOutError(103, path_);
    const int fd = fd_;
    fd_ = -1;
    if (sys::close(fd) != 0)
        fail(errno, true);
}

RecordReader::RecordReader(RecordFile& file, int64_t limit, size_t bufferSize)
    : file_(file), recordSize_(file.recordSize()) {
    const int64_t size = file.sizeInBytes();
    const auto rs = static_cast<int64_t>(recordSize_);
    whole_ = size / rs;
    partial_ = size % rs != 0;
    const int64_t all = whole_ + (partial_ ? 1 : 0);
    // A partial record counts as one here: 7 whole records and a tail with a limit of 7 give 1
    // beyond, and the walk then ends without an error.
    if (all > limit) {
        beyond_ = all - limit;
        whole_ = limit;
        partial_ = false;
    }
    // No larger than the records to read: a small file costs no megabyte.
    const auto records =
        std::min<int64_t>(std::max<int64_t>(whole_, 1),
                          static_cast<int64_t>(std::max<size_t>(1, bufferSize / recordSize_)));
    // At least one record fits even for an empty file or a tiny bufferSize, so fill() has room to
    // make progress.
    buffer_.resize(static_cast<size_t>(records) * recordSize_);
}

void RecordReader::fill() {
    const size_t capacity = buffer_.size() / recordSize_;
    const auto count = static_cast<size_t>(std::min<int64_t>(whole_ - next_, capacity));
    const int64_t offset = next_ * static_cast<int64_t>(recordSize_);
    bufferFirst_ = next_;
    const ssize_t n = readFully(file_.descriptor(), buffer_.data(), count * recordSize_, offset);
    if (n >= 0) {
        bufferCount_ = static_cast<size_t>(n) / recordSize_;
        if (bufferCount_ < count)
            pendingCode_ = kReadBeyondEnd; // the file shrank under us
        return;
    }
    // The block failed: read its records one by one up to the first that fails,
    // which is where a walk record by record stops. When each reads alone, the
    // failure is still reported, after them.
    pendingCode_ = ioCodeFromErrno(errno);
    bufferCount_ = 0;
    for (size_t i = 0; i < count; ++i) {
        const ssize_t r = readFully(file_.descriptor(), buffer_.data() + i * recordSize_,
                                    recordSize_, offset + static_cast<int64_t>(i * recordSize_));
        if (r < 0)
            pendingCode_ = ioCodeFromErrno(errno);
        else if (r < static_cast<ssize_t>(recordSize_))
            pendingCode_ = kReadBeyondEnd;
        if (r < static_cast<ssize_t>(recordSize_))
            break;
        ++bufferCount_;
    }
}

bool RecordReader::next(void* out) {
    const char* record = view();
    if (record)
        std::memcpy(out, record, recordSize_);
    return record != nullptr;
}

// Hands out buffered records first, then raises a pending error, and only then looks for the end
// or reads on. A pending code stays set, so later calls throw again.
const char* RecordReader::view() {
    if (next_ >= bufferFirst_ + static_cast<int64_t>(bufferCount_)) {
        if (pendingCode_ != 0)
            throw EInOutError(pendingCode_, file_.path());
        if (next_ >= whole_) {
            if (partial_)
                throw EInOutError(kReadBeyondEnd, file_.path());
            return nullptr;
        }
        fill();
        // fill() asks for at least one record, so an empty buffer means that it has set a code.
        if (bufferCount_ == 0)
            throw EInOutError(pendingCode_, file_.path());
    }
    // With bufferFirst_ 4 and next_ 5 this is the second slot, and next_ becomes 6.
    return buffer_.data() + static_cast<size_t>(next_++ - bufferFirst_) * recordSize_;
}

bool fileExists(const std::filesystem::path& path) {
    struct stat st {};
    // A link is followed, so one that points nowhere counts as missing, as does a path that cannot
    // be examined.
    return ::stat(path.c_str(), &st) == 0 && !S_ISDIR(st.st_mode);
}

} // namespace rtl
