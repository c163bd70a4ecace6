#pragma once
// Typed files of fixed-size records, as the run-time library offers them: every
// operation is checked as it returns and a failure throws EInOutError with the
// library's code.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <sys/types.h>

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
    // True when the position is at or beyond the end of the file.
    bool eof() const;
    // Size of the file in bytes.
    int64_t sizeInBytes() const;
    void close();
    bool isOpen() const { return fd_ >= 0; }
    size_t recordSize() const { return recordSize_; }

    // Replaces ::write for every RecordFile, so a test can make the disk full.
    using WriteHook = std::function<ssize_t(int fd, const void* data, size_t size)>;
    static void setWriteHookForTesting(WriteHook hook);

private:
    void open(int flags);
    void fail(int err);

    size_t recordSize_;
    std::filesystem::path path_;
    int fd_ = -1;
    int64_t position_ = 0;
};

// Whether a file of that name exists (a directory does not count).
bool fileExists(const std::filesystem::path& path);

} // namespace rtl
