#pragma once
// Typed files of fixed-size records, as the run-time library offers them: every
// operation is checked as it returns and a failure throws EInOutError with the
// library's code and the file's path. Only regular files are opened.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <sys/types.h>
#include <vector>

namespace rtl {

class RecordFile {
public:
    explicit RecordFile(size_t recordSize);
    ~RecordFile();
    RecordFile(const RecordFile&) = delete;
    RecordFile& operator=(const RecordFile&) = delete;

    void assign(const std::filesystem::path& path);
    const std::filesystem::path& path() const { return path_; }

    // Opens the existing file for reading and writing at record 0. A handle left
    // open by an earlier, failed operation is closed first.
    void reset();
    // Creates the file empty, or truncates it, open for reading and writing.
    void rewrite();
    // Moves to record p; p may equal or exceed the record count.
    void seek(int64_t p);
    // Reads one record; fewer bytes than a record is "Read beyond end of file".
    void read(void* record);
    // Writes one record; fewer bytes stored than a record is "Disk full".
    void write(const void* record);
    // Writes count records (one after another in records), flushes them to the
    // disk with one flush and closes the file: they are on the disk when this
    // returns. When any step fails the file is put back as it was (the old
    // records whole, the old length) before the error is thrown, as far as the
    // disk still lets it.
    void writeDurablyAndClose(const void* records, size_t count = 1);
    // True when the position is at or beyond the end of the file.
    bool eof() const;
    // Size of the file in bytes.
    int64_t sizeInBytes() const;
    void close();
    bool isOpen() const { return fd_ >= 0; }
    size_t recordSize() const { return recordSize_; }
    int descriptor() const { return fd_; }

    // Replaces ::write for every file of the layer, so a test can make the disk full.
    using WriteHook = std::function<ssize_t(int fd, const void* data, size_t size)>;
    static void setWriteHookForTesting(WriteHook hook);

private:
    void open(int flags);
    [[noreturn]] void fail(int err, bool writing);
    void undoWrite(int fd, int64_t oldSize, const std::vector<char>& oldBytes,
                   size_t bytes) noexcept;

    size_t recordSize_;
    std::filesystem::path path_;
    int fd_ = -1;
    int64_t position_ = 0;
};

// The records of an open file in order from record 0, read in large blocks
// through a bounded buffer with one size query at the start, where seeking and
// reading record by record costs two system calls a record. Visits exactly the
// records that a walk of seek(i), read, until eof visits, and fails the same
// way at the same record: "Read beyond end of file" on a partial record at the
// end, and when a block cannot be read, the error of the first of its records
// that cannot be read alone (or, when each can, the block's error after them).
// At most limit records are read.
class RecordReader {
public:
    explicit RecordReader(RecordFile& file, int64_t limit = INT64_MAX,
                          size_t bufferSize = kBufferSize);

    // Copies the next record into out and returns true; false at the end.
    bool next(void* out);
    // The next record where it lies in the buffer, valid up to the next call;
    // null at the end. A walk that only looks at each record copies none.
    const char* view();
    // Records past the limit (whole or partial), never read.
    int64_t beyondLimit() const { return beyond_; }
    // Whole records within the limit.
    int64_t wholeRecords() const { return whole_; }

    static constexpr size_t kBufferSize = 1 << 20;

private:
    void fill();

    RecordFile& file_;
    size_t recordSize_;
    int64_t whole_ = 0;
    bool partial_ = false;
    int64_t beyond_ = 0;
    int64_t next_ = 0;        // index of the next record to hand out
    int64_t bufferFirst_ = 0; // index of the buffer's first record
    size_t bufferCount_ = 0;
    int pendingCode_ = 0; // an I/O code to raise once the buffer is used up
    std::vector<char> buffer_;
};

// Whether a file of that name exists (a directory does not count).
bool fileExists(const std::filesystem::path& path);

} // namespace rtl
