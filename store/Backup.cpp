#include "store/Backup.h"

#include "platform/intl/Intl.h"
#include "platform/rtl/Files.h"
#include "platform/rtl/RecordFile.h"
#include "store/ContactFile.h"

namespace store {
namespace {

// Opens a file of contact records as the typed file's Open does (for reading
// and writing) and fails at once on a partial record at its end, where a walk
// record by record would stop: nothing has been written by then.
void openWhole(rtl::RecordFile& file, const std::filesystem::path& path) {
    file.assign(path);
    file.reset();
    if (file.sizeInBytes() % static_cast<int64_t>(kContactRecordSize) != 0)
        throw rtl::EInOutError(rtl::kReadBeyondEnd, path);
}

std::string recordsText(int64_t n) {
    return intl::formatThousands(n) + (n == 1 ? " record" : " records");
}

} // namespace

BackupCounts backupContacts(const std::filesystem::path& dataFile,
                            const std::filesystem::path& backupFile) {
    rtl::RecordFile data(kContactRecordSize);
    openWhole(data, dataFile);
    // A first backup is as private as the data file; a replaced one keeps its mode.
    rtl::ReplacementFile out(backupFile, rtl::ReplacementFile::kBufferSize, dataFile);
    rtl::RecordReader reader(data);
    ContactRecord buffer;
    int64_t processed = 0;
    int64_t written = 0;
    while (reader.next(&buffer)) {
        ++processed;
        if (!buffer.inUse())
            continue;
        if (written > kMaxRecordNo)
            throw ETooManyRecords(tooManyToBackUpText(dataFile));
        buffer.RecordNo = static_cast<int16_t>(written);
        out.write(&buffer, kContactRecordSize);
        ++written;
    }
    data.close();
    out.commit();
    // A file of more than 32,768 records (from another tool) is counted in full.
    return {static_cast<int>(processed), static_cast<int>(processed - written),
            static_cast<int>(written)};
}

std::optional<int> restoreContacts(const std::filesystem::path& backupFile,
                                   const std::filesystem::path& dataFile, ContactRecord& current) {
    if (!rtl::fileExists(backupFile))
        return std::nullopt;
    if (const int64_t far = unaddressableRecords(dataFile))
        throw ETooManyRecords(restoreRefusedText(dataFile, far));
    rtl::RecordFile backup(kContactRecordSize);
    openWhole(backup, backupFile);
    const int64_t count = backup.sizeInBytes() / static_cast<int64_t>(kContactRecordSize);
    if (count > kMaxRecords)
        throw ETooManyRecords(backupTooLargeText(backupFile, count));
    rtl::ReplacementFile out(dataFile, rtl::ReplacementFile::kBufferSize, backupFile);
    rtl::RecordReader reader(backup);
    ContactRecord last;
    while (reader.next(&last))
        out.write(&last, kContactRecordSize);
    backup.close();
    out.commit();
    if (count != 0)
        current = last;
    return static_cast<int>(count);
}

std::string tooManyToBackUpText(const std::filesystem::path& dataFile) {
    return "The data file " + dataFile.string() +
           " holds more than 32,768 contacts in use, more than a backup can number; the "
           "previous backup is kept as it was";
}

std::string restoreRefusedText(const std::filesystem::path& dataFile, int64_t unaddressable) {
    return "The backup is not restored: the data file " + dataFile.string() + " holds " +
           recordsText(unaddressable) +
           " past position 32,767, which this program cannot address, and restoring would "
           "lose them. The data file is kept as it was";
}

std::string backupTooLargeText(const std::filesystem::path& backupFile, int64_t records) {
    return "The backup " + backupFile.string() + " holds " + recordsText(records) +
           ", more than the 32,768 a data file can address; it is not restored and the data "
           "file is kept as it was";
}

std::vector<std::string> backupSummaryLines(const BackupCounts& counts) {
    return {
        "Total Records Processed:\t" + intl::formatThousands(counts.processed),
        "Total Records Purged: \t\t" + intl::formatThousands(counts.purged),
        "Total Records Backed Up: \t" + intl::formatThousands(counts.backedUp),
    };
}

std::vector<std::string> restoreSummaryLines(int restored) {
    return {"Total Records Restored:\t\t" + intl::formatThousands(restored)};
}

} // namespace store
