#pragma once
// What the main window shares with the editor and dialing: the current contact,
// its position, and how the editor is to open. One instance lives for the run.

#include "store/ContactFile.h"
#include "store/ContactRecord.h"

#include <cstdint>
#include <filesystem>

namespace store {

struct Session {
    ContactRecord CurrentContact = zeroRecord();
    int16_t CurrentRecordNo = 0;
    bool NewContact = false;
    int16_t EditorStartPage = 0; // 0 personal, 1 business, 2 notes
    std::filesystem::path DataFilePath;
    std::filesystem::path BackupFilePath;
    store::ContactFile ContactFile; // bound to DataFilePath at every activation
};

} // namespace store
