#include "store/ContactFile.h"

namespace store {

EFileFull::EFileFull()
    : rtl::Exception("The contact file is full: it already holds 32,768 records. Back it up "
                     "and restore it to purge the deleted ones") {}

void ContactFile::readContact(int p, ContactRecord& r) {
    open();
    seek(p);
    read(r);
    close();
}

void ContactFile::writeContact(int p, const ContactRecord& r) {
    open();
    seek(p);
    write(r);
    close();
}

void ContactFile::deleteContact(int p, ContactRecord& r) {
    r.Caption.length = 0;
    writeContact(p, r);
}

int ContactFile::appendPosition() {
    // Seeking record by record is what the file format promises, but the answer
    // is the rounded-up record count; compute it directly.
    const int64_t size = file_.sizeInBytes();
    const int64_t p = (size + static_cast<int64_t>(kContactRecordSize) - 1) /
                      static_cast<int64_t>(kContactRecordSize);
    return p > kMaxRecordNo ? kMaxRecordNo + 1 : static_cast<int>(p);
}

void ContactFile::appendContact(ContactRecord& r) {
    open();
    const int p = appendPosition();
    if (p > kMaxRecordNo) {
        close();
        throw EFileFull();
    }
    r.RecordNo = static_cast<int16_t>(p);
    seek(p);
    write(r);
    close();
}

void ContactFile::scanContacts(ContactRecord& buffer,
                               const std::function<void(const ContactRecord&)>& visit) {
    if (!exists()) {
        create();
        close();
        return;
    }
    open();
    for (int i = 0; !atEnd(); ++i) {
        seek(i);
        read(buffer);
        visit(buffer);
    }
    close();
}

} // namespace store
