#pragma once
// The data file "Orvandy3.dat" and the few operations through which every
// command reads and writes it. No handle stays open across commands.

#include "platform/rtl/Exceptions.h"
#include "platform/rtl/RecordFile.h"
#include "store/ContactIndex.h"
#include "store/ContactRecord.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace store {

inline constexpr const char* kDataFileName = "Orvandy3.dat";
inline constexpr const char* kBackupFileName = "Orvandy3.bak";
inline constexpr const char* kOldDataFileName = "Orvandys.dat";
inline constexpr const char* kOldBackupFileName = "Orvandys.bak";
// The contact store beside the data file, and the lock that keeps a second
// copy of the program off the same program directory.
inline constexpr const char* kStoreFileName = "Orvandy3.db";
// The store's companion of the backup file "Orvandy3.bak": the rows of the
// records the backup keeps, numbered as there.
inline constexpr const char* kStoreBackupFileName = "Orvandy3.bak.db";
inline constexpr const char* kLockFileName = ".orvandy.lock";

// Positions are 16-bit signed: 0 to 32,767.
inline constexpr int kMaxRecordNo = 32767;
inline constexpr int kMaxRecords = kMaxRecordNo + 1;

class ContactFile {
public:
    ContactFile() : file_(kContactRecordSize) {}

    void assign(const std::filesystem::path& path) {
        file_.assign(path);
        index_.forget();
    }
    const std::filesystem::path& path() const { return file_.path(); }

    bool exists() const { return rtl::fileExists(file_.path()); }

    // Primitive steps, each checked (EInOutError on failure).
    void open() { file_.reset(); }
    void create() { file_.rewrite(); }
    void seek(int p) { file_.seek(p); }
    void read(ContactRecord& r) { file_.read(&r); }
    void write(const ContactRecord& r) { file_.write(&r); }
    bool atEnd() const { return file_.eof(); }
    void close() { file_.close(); }

    // Open; Seek(p); Read; Close.
    void readContact(int p, ContactRecord& r);
    // Open; Seek(p); Write; Close. The record is flushed to the disk before this
    // returns; on a failure the old record stays whole (or the old length, when
    // p was past the end).
    void writeContact(int p, const ContactRecord& r);
    // Empties the Caption of r in place (its length byte only), then writes it at p.
    void deleteContact(int p, ContactRecord& r);
    // Writes r at the end of the file, with RecordNo set to that position,
    // flushed as writeContact; a failure leaves the file exactly as long as
    // before. A file that already holds position 32,767 has no room: EFileFull,
    // nothing written.
    void appendContact(ContactRecord& r);
    // appendContact for several records at once, with one flush: each one's
    // RecordNo set to its position; a failure, or no room for all of them
    // (EFileFull, nothing written), leaves the file exactly as long as before.
    void appendContacts(std::vector<ContactRecord>& records);
    // The append position: the smallest p whose byte offset is not below the size.
    // The file must be open.
    int appendPosition();
    // The position appendContact writes next (past kMaxRecordNo when full),
    // from the file's size, without opening it.
    int nextAppendPosition() const;
    // Creates a missing file (visiting nothing), else reads every record from
    // position 0 to 32,767 into buffer and visits it, in large reads. Records
    // past position 32,767 (a file written by another tool) are never visited.
    // With gatherIndex the walk also gathers index() anew.
    void scanContacts(ContactRecord& buffer, const std::function<void(const ContactRecord&)>& visit,
                      bool gatherIndex = false);

    // The notes names and duplicate keys of the file, as the last walk that
    // gathered them and every write through this object since left them, when
    // they describe the file as it is now; null otherwise.
    const ContactIndex* currentIndex() const { return index_.current(path()) ? &index_ : nullptr; }

private:
    [[noreturn]] void refuseAppend();
    // After a write of r at p: the index follows it, when it described the
    // file before (indexed).
    void indexWritten(bool indexed, int p, const ContactRecord& r);

    rtl::RecordFile file_;
    ContactIndex index_;
};

// The records (whole, or a partial one at the end) of a data file that stand
// past position 32,767, where no position can address them: this program never
// lists, reads or writes them, and refuses to restore over them. 0 when there
// is no such file. The main window tells the user at start
// (unaddressableRecordsText) when there are any.
int64_t unaddressableRecords(const std::filesystem::path& dataFile);

// What the user is told at start about those records.
std::string unaddressableRecordsText(const std::filesystem::path& dataFile, int64_t count);

// The file already holds its last addressable position. The text says what
// makes room: purging the deleted contacts when there are any, deleting
// contacts first when there are none, and neither while records stand past the
// last position (a purge would lose them).
class EFileFull : public rtl::Exception {
public:
    EFileFull(const std::filesystem::path& dataFile, int deleted, int64_t unaddressable);
};

// A command that would drop or renumber records past position 32,767, or
// number a record past it, is refused with the reason.
class ETooManyRecords : public rtl::Exception {
public:
    using Exception::Exception;
};

} // namespace store
