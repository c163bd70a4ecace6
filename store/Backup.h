#pragma once
// Backup, purge and restore of the data file. The backup file has the data
// file's format but holds only the records in use, each renumbered to its
// place; restoring it therefore compacts the data file.

#include "platform/i18n/Translate.h"
#include "store/ContactRecord.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace store {

struct BackupCounts {
    int processed = 0;
    int purged = 0;
    int backedUp = 0;
};

// Copies the records in use of dataFile into backupFile, RecordNo set to each
// one's position there and every other byte unchanged. The data file is read
// through a buffer of the backup's own (the current contact is not touched) and
// is left unchanged. The new backup is streamed into a file beside the old one
// and renamed into place, so a failure (EInOutError) leaves the previous backup
// whole; a missing or damaged data file fails before anything is written.
// Records in use past position 32,767 are backed up too, numbered in order;
// when more than 32,768 are in use they cannot all be numbered, and the backup
// is refused (ETooManyRecords).
BackupCounts backupContacts(const std::filesystem::path& dataFile,
                            const std::filesystem::path& backupFile);

// Replaces dataFile by the records of backupFile, copied unchanged; current
// ends holding the last record copied, as a walk through it leaves it. Without
// a backup file nothing happens and the result is empty. The new data file is
// streamed into a file beside it and renamed into place: on failure
// (EInOutError) the data file and current are as they were. Refused
// (ETooManyRecords) while the data file holds records past position 32,767,
// which restoring would lose, and for a backup of more than 32,768 records.
std::optional<int> restoreContacts(const std::filesystem::path& backupFile,
                                   const std::filesystem::path& dataFile, ContactRecord& current);

// The lines of the summaries, after the program's heading and the long rule.
std::vector<std::string> backupSummaryLines(const BackupCounts& counts);
std::vector<std::string> restoreSummaryLines(int restored);

// The reasons of the refusals.
std::string tooManyToBackUpText(const std::filesystem::path& dataFile);
std::string restoreRefusedText(const std::filesystem::path& dataFile, int64_t unaddressable);
std::string backupTooLargeText(const std::filesystem::path& backupFile, int64_t records);

// In English; i18n::translate("store", kNoBackupMessage) is the text shown.
inline constexpr const char* kNoBackupMessage =
    I18N_NOOP("store", "There is no backup file to restore!");

} // namespace store
