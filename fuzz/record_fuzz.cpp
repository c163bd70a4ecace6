// The data file as the program reads it: the whole-file scan of backup and
// restore, the list build's walk, and reading a record by its position, on
// any bytes at all.

#include "fuzz/FuzzInput.h"
#include "platform/rtl/Exceptions.h"
#include "store/ContactFile.h"
#include "store/ListLine.h"

#include <algorithm>
#include <cstring>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Input in(data, size);
    const bool yellow = in.byte() & 1;
    const std::string category = std::to_string(in.byte() % 12);
    const std::string_view bytes = in.rest();
    const auto path = fuzz::scratchDir() / store::kDataFileName;
    fuzz::writeFile(path, bytes);

    const size_t whole = bytes.size() / kContactRecordSize;
    const bool partialTail = bytes.size() % kContactRecordSize != 0;
    const size_t addressable = std::min<size_t>(whole, store::kMaxRecordNo + 1);
    const auto recordAt = [&](size_t p) { return bytes.data() + p * kContactRecordSize; };

    // The block walk visits exactly the whole records up to the last position,
    // in order, each as its bytes stand; a torn tail is refused after them.
    {
        store::ContactFile file;
        file.assign(path);
        ContactRecord buffer;
        size_t visited = 0;
        bool tailRefused = false;
        try {
            file.scanContacts(buffer, [&](const ContactRecord& r) {
                FUZZ_CHECK(visited < addressable);
                FUZZ_CHECK(std::memcmp(&r, recordAt(visited), kContactRecordSize) == 0);
                ++visited;
            });
        } catch (const rtl::EInOutError& e) {
            tailRefused = e.errorCode() == rtl::kReadBeyondEnd;
        }
        FUZZ_CHECK(visited == addressable);
        FUZZ_CHECK(tailRefused ==
                   (partialTail && whole <= static_cast<size_t>(store::kMaxRecordNo)));
    }

    store::ContactFile file;
    file.assign(path);
    ContactRecord buffer;
    size_t listed = 0;
    try {
        const int width =
            store::buildContactLines(file, buffer, yellow, category, [&](const ContactRecord& r) {
                ++listed;
                FUZZ_CHECK(r.inUse());
                const std::string line =
                    yellow ? store::yellowPagesLine(r) : store::whitePagesLine(r);
                FUZZ_CHECK(line.find('\t') != std::string::npos);
                try {
                    store::recordNoFromLine(line);
                } catch (const rtl::EConvertError&) {
                    // a name holding tabs can hide the number; reported, not crashed on
                }
                (void)store::phoneDialable(r.HomePhone.str());
            });
        FUZZ_CHECK(width == 0 || width >= 10);
        FUZZ_CHECK(listed <= addressable);
    } catch (const rtl::EInOutError& e) {
        FUZZ_CHECK(partialTail); // a whole file always reads
    }

    for (size_t p = 0; p < addressable; ++p) {
        ContactRecord r;
        file.readContact(static_cast<int>(p), r);
        FUZZ_CHECK(std::memcmp(&r, recordAt(p), kContactRecordSize) == 0);
        FUZZ_CHECK(r.Caption.size() <= r.Caption.capacity);
    }
    return 0;
}
