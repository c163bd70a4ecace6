#pragma once
// Whether a new contact is already on file: the same name (case, accents and
// blanks ignored), a phone with the same digits, or the same e-mail address
// (case ignored), in another contact in use.

#include "store/ContactRecord.h"

#include <filesystem>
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

// "<name> is already in Orvandy (<phone or e-mail>). Save this contact too?",
// in Windows-1252 like the caption it names.
std::string duplicateMessage(const Duplicate& d);

} // namespace store
