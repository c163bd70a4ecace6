/*
 * Takes the newest remembered delete, checks that the file still holds the record with its caption
 * emptied, and writes the old record back.
 */
#include "store/DeletedContacts.h"

#include "platform/ansi/Ansi.h"
#include "platform/i18n/Translate.h"

#include <cstring>

namespace store {

EDeletedContactChanged::EDeletedContactChanged(const ContactRecord& before)
    : rtl::Exception(
          i18n::arg(i18n::translate("store", "The contact \"%1\" cannot be brought back: its "
                                             "record in the data file has changed since it was "
                                             "deleted"),
                    {ansi::toUtf8(before.Caption.str())})) {}

void DeletedContacts::remember(int p, const ContactRecord& before) {
    deleted_.push_back({p, before});
}

DeletedContacts::Restored DeletedContacts::undo(ContactFile& file, const WriteBack& writeBack) {
    // A copy, because pop_back destroys the element before the throw and the return use it.
    const Restored last = deleted_.back();
    ContactRecord onFile;
    file.readContact(last.recordNo, onFile);
    ContactRecord asDeleted = last.record;
    asDeleted.Caption.length = 0;
    // Every byte counts, including left-overs beyond the texts.
    if (std::memcmp(&onFile, &asDeleted, sizeof onFile) != 0) {
        deleted_.pop_back();
        throw EDeletedContactChanged(last.record);
    }
    const auto write = [&] { file.writeContact(last.recordNo, last.record); };
    if (writeBack)
        writeBack(last.recordNo, onFile, last.record, write);
    else
        write();
    // Reached only when the write did not throw, so a failed one leaves the entry for another try.
    deleted_.pop_back();
    return last;
}

} // namespace store
