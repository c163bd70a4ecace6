#pragma once
// A read-only walk of the data file for the conveniences that look over every
// contact (Find, the duplicate check): through a buffer of its own, so the
// current contact stays as it is, and without creating a missing file.

#include "store/ContactRecord.h"

#include <filesystem>
#include <functional>

namespace store {

// Visits every whole record of dataFile; nothing when there is no such file. A
// partial record at the end is left out, as the list leaves it out, without an
// error; any other failure throws EInOutError.
void visitWholeRecords(const std::filesystem::path& dataFile,
                       const std::function<void(const ContactRecord&)>& visit);

} // namespace store
