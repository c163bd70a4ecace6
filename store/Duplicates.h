#pragma once
// Whether a new contact is already on file: the same name (case, accents and
// blanks ignored), a phone with the same digits, or the same e-mail address
// (case ignored), in another contact in use.

#include "store/ContactRecord.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace store {

struct Duplicate {
    int recordNo = 0;
    std::string caption; // the contact on file
    // The phone or e-mail address on file that matched, as it stands there;
    // empty when only the name matched.
    std::string matched;
};

// The contact of records that candidate repeats, other than the record at
// ownRecordNo (-1 for a contact not yet on file). A contact matching by a phone
// or an e-mail address is preferred to one matching by name only, as the
// warning can then say what matched; otherwise the first in the file.
std::optional<Duplicate> findDuplicate(const std::vector<ContactRecord>& records,
                                       const ContactRecord& candidate, int ownRecordNo = -1);

// The same over the whole records of the data file, read through a buffer of
// its own. A file that does not exist holds no duplicate; EInOutError when it
// cannot be read.
std::optional<Duplicate> findDuplicate(const std::filesystem::path& dataFile,
                                       const ContactRecord& candidate, int ownRecordNo = -1);

// What the check compares, of every contact in use, by position: each key kept
// as a 32-bit hash, 24 bytes a record (0.8 MB on a full file). A hash that
// meets one of a candidate's only names a record to read and check for itself,
// so a collision costs a read, never a wrong warning.
class DuplicateKeys {
public:
    // The contact now at position p (one not in use has no keys).
    void set(int p, const ContactRecord& r);
    // The positions, in file order, whose keys meet one of candidate's.
    std::vector<int> candidates(const ContactRecord& candidate) const;

private:
    struct Keys {
        uint32_t name = 0, phones[3] = {}, emails[2] = {}; // 0: none
    };
    static Keys keysOf(const ContactRecord& r);
    std::vector<Keys> keys_;
};

// The same over the records keys names, each read by readAt(position).
std::optional<Duplicate> findDuplicate(const DuplicateKeys& keys,
                                       const std::function<ContactRecord(int)>& readAt,
                                       const ContactRecord& candidate, int ownRecordNo = -1);

class ContactFile;

// The same for the data file: over the keys of its index when that is current
// (only the records they name are read, each through a buffer of its own),
// else over its whole records.
std::optional<Duplicate> findDuplicate(ContactFile& file, const ContactRecord& candidate,
                                       int ownRecordNo = -1);

// "<name> is already in Orvandy (<phone or e-mail>). Save this contact too?",
// in Windows-1252 like the caption it names.
std::string duplicateMessage(const Duplicate& d);

} // namespace store
