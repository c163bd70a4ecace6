#pragma once
// Whole-file passes over a typed file for the commands that walk every record
// (backup, restore, the older-file import). Each file is read or written in one
// transfer through the typed-file layer rather than a system call per record,
// which keeps a walk of 32,768 records close to the cost of copying the file.

#include <cstddef>
#include <filesystem>
#include <vector>

namespace store {

// The whole records of a file of recordSize-byte records, count × recordSize
// bytes. partialTail is set when the size is no multiple of recordSize.
struct RecordRun {
    size_t recordSize = 0;
    size_t count = 0;
    bool partialTail = false;
    std::vector<char> bytes;
    const char* record(size_t i) const { return bytes.data() + i * recordSize; }
};

// Opens the existing file (as the typed file's Open does: for reading and
// writing) and reads its whole records. EInOutError when it cannot be opened.
RecordRun loadRecords(const std::filesystem::path& path, size_t recordSize);

// The same, failing with "Read beyond end of file" on a partial record at the
// end, where reading the file record by record would stop.
RecordRun readAllRecords(const std::filesystem::path& path, size_t recordSize);

// Writes count records into a fresh file beside target and renames it over
// target. On any failure the fresh file is removed and target is left exactly
// as it was.
void replaceWithRecords(const std::filesystem::path& target, const void* records, size_t count,
                        size_t recordSize);

} // namespace store
