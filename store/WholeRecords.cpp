/*
 * Scans a contact file through a local buffer, treating a missing file as one without contacts and
 * a read past the end as the normal end of the walk.
 */
#include "store/WholeRecords.h"

#include "platform/rtl/Exceptions.h"
#include "store/ContactFile.h"

namespace store {

void visitWholeRecords(const std::filesystem::path& dataFile,
                       const std::function<void(const ContactRecord&)>& visit) {
    ContactFile file;
    file.assign(dataFile);
    if (!file.exists())
        return;
    ContactRecord buffer;
    try {
        file.scanContacts(buffer, visit);
    } catch (const rtl::EInOutError& e) {
        // Raised once every whole record has been visited.
        if (e.errorCode() != rtl::kReadBeyondEnd)
            throw;
        file.close();
    }
}

} // namespace store
