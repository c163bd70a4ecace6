#include "store/Backup.h"

#include "platform/intl/Intl.h"
#include "platform/rtl/RecordFile.h"
#include "store/WholeFile.h"

#include <cstring>

namespace store {

BackupCounts backupContacts(const std::filesystem::path& dataFile,
                            const std::filesystem::path& backupFile) {
    RecordRun data = readAllRecords(dataFile, kContactRecordSize);

    // Compacted in place: a record in use moves down over the free ones before it.
    ContactRecord buffer;
    size_t written = 0;
    for (size_t r = 0; r < data.count; ++r) {
        std::memcpy(&buffer, data.record(r), kContactRecordSize);
        if (!buffer.inUse())
            continue;
        buffer.RecordNo = static_cast<int16_t>(written);
        std::memcpy(data.bytes.data() + written * kContactRecordSize, &buffer, kContactRecordSize);
        ++written;
    }
    replaceWithRecords(backupFile, data.bytes.data(), written, kContactRecordSize);

    const int processed = static_cast<int>(data.count);
    const int backedUp = static_cast<int>(written);
    return {processed, processed - backedUp, backedUp};
}

std::optional<int> restoreContacts(const std::filesystem::path& backupFile,
                                   const std::filesystem::path& dataFile, ContactRecord& current) {
    if (!rtl::fileExists(backupFile))
        return std::nullopt;
    const RecordRun backup = readAllRecords(backupFile, kContactRecordSize);
    replaceWithRecords(dataFile, backup.bytes.data(), backup.count, kContactRecordSize);
    if (backup.count != 0)
        std::memcpy(&current, backup.record(backup.count - 1), kContactRecordSize);
    return static_cast<int>(backup.count);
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
