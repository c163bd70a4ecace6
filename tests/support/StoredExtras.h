#pragma once
// Extras for contacts already on a test's data file, bound in the contact
// store beside it as a Save binds them. For test programs that link orv_store.

#include "store/ContactStore.h"

#include <filesystem>
#include <utility>
#include <vector>

namespace testing_support {

// Each record (at the position its RecordNo gives, as it is on file) gets
// its extras in storeFile, which is created when missing.
inline void storeExtras(const std::filesystem::path& storeFile,
                        const std::vector<std::pair<ContactRecord, store::Extras>>& contacts) {
    store::ContactStore s(storeFile);
    for (const auto& [record, extras] : contacts) {
        const int position = record.RecordNo; // a packed field binds to no reference
        store::ContactStore::Transaction tx(s);
        s.stage(position, &record, record, &extras);
        tx.commit();
        s.confirm(position);
    }
}

} // namespace testing_support
