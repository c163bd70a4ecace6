/*
 * Copies contact records between the data file and its backup, one record at a time, and words the
 * summaries and refusals. Both directions first open and check their source, then stream into a
 * replacement file, and only its commit puts the result in place. Backing up drops free records
 * and renumbers the rest, while restoring copies records as they are. An exception before the
 * commit therefore leaves the old target standing.
 */
#include "store/Backup.h"

#include "platform/i18n/Translate.h"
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

// Gives "1 record" or "2 records", so the refusal texts can insert the count and its noun as one
// argument.
std::string recordsText(int64_t n) {
    return i18n::arg(n == 1 ? i18n::translate("store", "%1 record")
                            : i18n::translate("store", "%1 records"),
                     {intl::formatThousands(n)});
}

} // namespace

// Opening the source comes before creating the replacement, so a missing or partial data file
// stops the backup early. With records 0, 2 and 4 of five in use, the result is 5 processed, 2
// purged and 3 backed up.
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
        // written is also the next RecordNo, so it must be checked before the cast to 16 bits. The
        // 32,769th record in use arrives with written at 32,768 and is refused.
        if (written > kMaxRecordNo)
            throw ETooManyRecords(tooManyToBackUpText(dataFile));
        // Only the copy in the buffer is renumbered; the data file is not written to.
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

// The checks run from cheapest to dearest loss: no backup gives an empty result, then the data
// file is examined for records that would be lost, then the backup for its size. Nothing is
// created until all have passed.
std::optional<int> restoreContacts(const std::filesystem::path& backupFile,
                                   const std::filesystem::path& dataFile, ContactRecord& current) {
    if (!rtl::fileExists(backupFile))
        return std::nullopt;
    if (const int64_t far = unaddressableRecords(dataFile))
        throw ETooManyRecords(restoreRefusedText(dataFile, far));
    rtl::RecordFile backup(kContactRecordSize);
    // The backup is opened for writing too, so one without write permission is refused although it
    // is only read.
    openWhole(backup, backupFile);
    // The division is exact because openWhole has rejected a partial record.
    const int64_t count = backup.sizeInBytes() / static_cast<int64_t>(kContactRecordSize);
    if (count > kMaxRecords)
        throw ETooManyRecords(backupTooLargeText(backupFile, count));
    rtl::ReplacementFile out(dataFile, rtl::ReplacementFile::kBufferSize, backupFile);
    rtl::RecordReader reader(backup);
    // Records are read into a local buffer so that current stays untouched if a read, a write or
    // the commit fails.
    ContactRecord last;
    while (reader.next(&last))
        out.write(&last, kContactRecordSize);
    backup.close();
    out.commit();
    // An empty backup fills no record, so there is nothing to hand to current.
    if (count != 0)
        current = last;
    return static_cast<int>(count);
}

std::string tooManyToBackUpText(const std::filesystem::path& dataFile) {
    return i18n::arg(i18n::translate("store",
                                     "The data file %1 holds more than 32,768 contacts in use, "
                                     "more than a backup can number; the previous backup is kept "
                                     "as it was"),
                     {dataFile.string()});
}

std::string restoreRefusedText(const std::filesystem::path& dataFile, int64_t unaddressable) {
    return i18n::arg(i18n::translate("store",
                                     "The backup is not restored: the data file %1 holds %2 past "
                                     "position 32,767, which this program cannot address, and "
                                     "restoring would lose them. The data file is kept as it was"),
                     {dataFile.string(), recordsText(unaddressable)});
}

std::string backupTooLargeText(const std::filesystem::path& backupFile, int64_t records) {
    return i18n::arg(
        i18n::translate("store", "The backup %1 holds %2, more than the 32,768 a data file can "
                                 "address; it is not restored and the data file is kept as it was"),
        {backupFile.string(), recordsText(records)});
}

// The tabs align the figures: with stops every eight columns, the labels of 24, 22 and 25
// characters all lead to column 32. The tabs are part of the translated text, so a translation has
// to choose its own.
std::vector<std::string> backupSummaryLines(const BackupCounts& counts) {
    return {
        i18n::arg(i18n::translate("store", "Total Records Processed:\t%1"),
                  {intl::formatThousands(counts.processed)}),
        i18n::arg(i18n::translate("store", "Total Records Purged: \t\t%1"),
                  {intl::formatThousands(counts.purged)}),
        i18n::arg(i18n::translate("store", "Total Records Backed Up: \t%1"),
                  {intl::formatThousands(counts.backedUp)}),
    };
}

std::vector<std::string> restoreSummaryLines(int restored) {
    return {i18n::arg(i18n::translate("store", "Total Records Restored:\t\t%1"),
                      {intl::formatThousands(restored)})};
}

} // namespace store
