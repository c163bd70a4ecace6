#pragma once
// The contacts deleted in this run, so that a delete can be undone. A deleted
// contact keeps its record with only the length byte of its Caption emptied;
// bringing it back writes the record exactly as it was before the delete.
// Positions hold until the file is compacted or replaced: a backup, a restore or
// an import must clear the list.

#include "platform/rtl/Exceptions.h"
#include "store/ContactFile.h"
#include "store/ContactRecord.h"

#include <functional>
#include <vector>

namespace store {

class DeletedContacts {
public:
    // The contact at position p was deleted; before is its record as it was.
    void remember(int p, const ContactRecord& before);
    bool canUndo() const { return !deleted_.empty(); }
    size_t size() const { return deleted_.size(); }
    void clear() { deleted_.clear(); }

    struct Restored {
        int recordNo;
        ContactRecord record;
    };
    // How a record is written back: after at p over before (the record on
    // file), by write; the contact store keeps in step through it.
    using WriteBack =
        std::function<void(int p, const ContactRecord& before, const ContactRecord& after,
                           const std::function<void()>& write)>;
    // Brings back the contact deleted last. Its record must still be the one
    // the delete wrote; otherwise it is dropped from the list and
    // EDeletedContactChanged is thrown with the file untouched. An I/O error
    // (EInOutError) keeps it in the list, to be tried again.
    Restored undo(ContactFile& file, const WriteBack& writeBack = {});

private:
    std::vector<Restored> deleted_;
};

// The record of a deleted contact was changed after the delete.
class EDeletedContactChanged : public rtl::Exception {
public:
    explicit EDeletedContactChanged(const ContactRecord& before);
};

} // namespace store
