/*
 * Reads, writes, appends and scans contact records by position, and keeps the index in step with
 * the file. Each operation opens the file, moves to a position, transfers records and closes it
 * again. A writer first asks whether the index is current, writes, and then either updates the
 * index or discards it. Appends past the last position end in an exception whose text depends on
 * what a purge could achieve.
 */
#include "store/ContactFile.h"

#include "platform/i18n/Translate.h"
#include "platform/intl/Intl.h"
#include "platform/rtl/RecordFile.h"

#include <sys/stat.h>

namespace store {
namespace {

std::string count(int64_t n) {
    return intl::formatThousands(n);
}

// The order of the cases matters. Records past the last position come first, because restoring is
// refused while they exist, so advice to purge would be useless even with deleted records present.
std::string fullText(const std::filesystem::path& dataFile, int deleted, int64_t unaddressable) {
    const std::string file = dataFile.string();
    if (unaddressable > 0)
        return i18n::arg(
            i18n::translate("store",
                            "The contact file %1 is full: it already holds 32,768 records and %2 "
                            "more past the last position this program can address. A purge would "
                            "lose those, so it is refused; move some contacts out of the file "
                            "with the program that wrote them"),
            {file, count(unaddressable)});
    if (deleted == 1)
        return i18n::arg(
            i18n::translate("store",
                            "The contact file %1 is full: it already holds 32,768 records. Back "
                            "it up and restore it to purge the deleted one, which makes room for "
                            "as many new contacts"),
            {file});
    if (deleted > 0)
        return i18n::arg(
            i18n::translate("store",
                            "The contact file %1 is full: it already holds 32,768 records. Back "
                            "it up and restore it to purge the %2 deleted ones, which makes room "
                            "for as many new contacts"),
            {file, count(deleted)});
    return i18n::arg(
        i18n::translate("store",
                        "The contact file %1 is full: it already holds 32,768 records and none "
                        "of them is deleted, so a purge frees no room. Delete the contacts you no "
                        "longer need, then back up and restore to purge them"),
        {file});
}

} // namespace

EFileFull::EFileFull(const std::filesystem::path& dataFile, int deleted, int64_t unaddressable)
    : rtl::Exception(fullText(dataFile, deleted, unaddressable)) {}

// Looks only at the file's size, without opening it; a missing file or one that is not a regular
// file gives 0. A partial record counts as a whole one, so 32,769 and a half records make 32,770
// and the result is 2.
int64_t unaddressableRecords(const std::filesystem::path& dataFile) {
    struct stat st {};
    if (::stat(dataFile.c_str(), &st) != 0 || !S_ISREG(st.st_mode))
        return 0;
    const auto size = static_cast<int64_t>(st.st_size);
    const auto rs = static_cast<int64_t>(kContactRecordSize);
    const int64_t records = (size + rs - 1) / rs;
    return records > kMaxRecords ? records - kMaxRecords : 0;
}

std::string unaddressableRecordsText(const std::filesystem::path& dataFile, int64_t n) {
    const std::string records = n == 1
                                    ? i18n::translate("store", "one record")
                                    : i18n::arg(i18n::translate("store", "%1 records"), {count(n)});
    return i18n::arg(
        i18n::translate("store",
                        "The data file %1 holds %2 past position 32,767, the last one this "
                        "program can address. They are not listed, and they are kept as they "
                        "are: restoring a backup over this file is refused so that they are not "
                        "lost. Move contacts out of the file with the program that wrote it."),
        {dataFile.string(), records});
}

void ContactFile::readContact(int p, ContactRecord& r) {
    open();
    seek(p);
    read(r);
    close();
}

void ContactFile::writeContact(int p, const ContactRecord& r) {
    // This has to be asked before the write, since the write changes the file the index is
    // compared with.
    const bool indexed = index_.current(path());
    open();
    seek(p);
    file_.writeDurablyAndClose(&r);
    indexWritten(indexed, p, r);
}

// Takes the answer obtained before the write. An index that was already out of date cannot be
// mended by one record, so it is dropped.
void ContactFile::indexWritten(bool indexed, int p, const ContactRecord& r) {
    if (indexed)
        index_.written(path(), p, r);
    else
        index_.forget();
}

// A caption of length zero marks the record as free. It keeps its place in the file until a backup
// and restore purge it, and the caller's copy is changed as well.
void ContactFile::deleteContact(int p, ContactRecord& r) {
    r.Caption.length = 0;
    writeContact(p, r);
}

namespace {

// Rounds up, so a file of two and a half records gives position 3. The cap at one past the last
// position keeps the result within int and still fails the check made by the appending methods.
int positionAfter(int64_t size) {
    const int64_t p = (size + static_cast<int64_t>(kContactRecordSize) - 1) /
                      static_cast<int64_t>(kContactRecordSize);
    return p > kMaxRecordNo ? kMaxRecordNo + 1 : static_cast<int>(p);
}

} // namespace

// Works from the path without opening the file, and a file that cannot be examined counts as
// empty.
int ContactFile::nextAppendPosition() const {
    struct stat st {};
    if (::stat(path().c_str(), &st) != 0)
        return 0;
    return positionAfter(static_cast<int64_t>(st.st_size));
}

// The file must already be open, as its size is taken from the open file.
int ContactFile::appendPosition() {
    // Seeking record by record is what the file format promises, but the answer
    // is the rounded-up record count; compute it directly.
    return positionAfter(file_.sizeInBytes());
}

// Closes the file first because scanContacts opens it itself. The scan counts free records among
// the addressable ones for the message, and the method always ends by throwing.
void ContactFile::refuseAppend() {
    close();
    int deleted = 0;
    ContactRecord buffer;
    scanContacts(buffer, [&](const ContactRecord& r) { deleted += r.inUse() ? 0 : 1; });
    throw EFileFull(path(), deleted, unaddressableRecords(path()));
}

void ContactFile::appendContact(ContactRecord& r) {
    const bool indexed = index_.current(path());
    open();
    const int p = appendPosition();
    if (p > kMaxRecordNo)
        refuseAppend();
    // The number is set before the write so that the stored record and the caller's copy agree.
    // The check above keeps it within 16 bits.
    r.RecordNo = static_cast<int16_t>(p);
    seek(p);
    file_.writeDurablyAndClose(&r);
    indexWritten(indexed, p, r);
}

void ContactFile::appendContacts(std::vector<ContactRecord>& records) {
    if (records.empty())
        return;
    const bool indexed = index_.current(path());
    open();
    const int p = appendPosition();
    // Tests the position of the last new record, so a batch is refused before anything is written.
    // From position 32,766 two records fit, while a third would need 32,768.
    if (p + static_cast<int>(records.size()) - 1 > kMaxRecordNo)
        refuseAppend();
    for (size_t i = 0; i < records.size(); ++i)
        records[i].RecordNo = static_cast<int16_t>(p + static_cast<int>(i));
    seek(p);
    // The whole batch goes out in one write, and the index hears of the records only afterwards.
    file_.writeDurablyAndClose(records.data(), records.size());
    for (size_t i = 0; i < records.size(); ++i)
        indexWritten(indexed, p + static_cast<int>(i), records[i]);
}

// Creates a missing file and visits nothing. Otherwise each record passes through the caller's
// buffer, which is overwritten every time, so visit must copy what it wants to keep.
void ContactFile::scanContacts(ContactRecord& buffer,
                               const std::function<void(const ContactRecord&)>& visit,
                               bool gatherIndex) {
    if (!exists()) {
        create();
        close();
        if (gatherIndex) {
            index_.begin(path());
            // A new file has no records, so its index is complete at once.
            index_.complete();
        }
        return;
    }
    open();
    if (gatherIndex)
        index_.begin(path());
    // The limit stops the walk at the last addressable position, leaving later records unvisited.
    rtl::RecordReader reader(file_, kMaxRecords);
    while (reader.next(&buffer)) {
        if (gatherIndex)
            index_.visit(buffer);
        visit(buffer);
    }
    close();
    // Reached only after a full walk; an exception on the way leaves the index without its
    // completion.
    if (gatherIndex)
        index_.complete();
}

} // namespace store
