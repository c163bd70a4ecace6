#pragma once
// The data file "Orvandy3.dat" and the few operations through which every
// command reads and writes it. No handle stays open across commands.

#include "platform/rtl/Exceptions.h"
#include "platform/rtl/RecordFile.h"
#include "store/ContactRecord.h"

#include <filesystem>
#include <functional>

namespace store {

inline constexpr const char* kDataFileName = "Orvandy3.dat";
inline constexpr const char* kBackupFileName = "Orvandy3.bak";
inline constexpr const char* kOldDataFileName = "Orvandys.dat";
inline constexpr const char* kOldBackupFileName = "Orvandys.bak";

// Positions are 16-bit signed: 0 to 32,767.
inline constexpr int kMaxRecordNo = 32767;

class ContactFile {
public:
    ContactFile() : file_(kContactRecordSize) {}

    void assign(const std::filesystem::path& path) { file_.assign(path); }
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
    // Open; Seek(p); Write; Close.
    void writeContact(int p, const ContactRecord& r);
    // Empties the Caption of r in place (its length byte only), then writes it at p.
    void deleteContact(int p, ContactRecord& r);
    // Writes r at the end of the file, with RecordNo set to that position. A file
    // that already holds position 32,767 has no room: EFileFull, nothing written.
    void appendContact(ContactRecord& r);
    // The append position: the smallest p whose byte offset is not below the size.
    // The file must be open.
    int appendPosition();
    // Creates a missing file (visiting nothing), else reads every record from
    // position 0 into buffer and visits it.
    void scanContacts(ContactRecord& buffer,
                      const std::function<void(const ContactRecord&)>& visit);

private:
    rtl::RecordFile file_;
};

// The file already holds its last addressable position.
class EFileFull : public rtl::Exception {
public:
    EFileFull();
};

} // namespace store
