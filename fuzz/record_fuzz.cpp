// The data file as the program reads it: the whole-file scan of backup and
// restore, the list build's walk, and reading a record by its position, on
// any bytes at all.

#include "fuzz/FuzzInput.h"
#include "platform/rtl/Exceptions.h"
#include "store/ContactFile.h"
#include "store/ListLine.h"
#include "store/WholeFile.h"

#include <cstring>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Input in(data, size);
    const bool yellow = in.byte() & 1;
    const std::string category = std::to_string(in.byte() % 12);
    const std::string_view bytes = in.rest();
    const auto path = fuzz::scratchDir() / store::kDataFileName;
    fuzz::writeFile(path, bytes);

    const store::RecordRun run = store::loadRecords(path, kContactRecordSize);
    FUZZ_CHECK(run.count == bytes.size() / kContactRecordSize);
    FUZZ_CHECK(run.partialTail == (bytes.size() % kContactRecordSize != 0));
    FUZZ_CHECK(run.bytes.empty() ||
               std::memcmp(run.bytes.data(), bytes.data(), run.bytes.size()) == 0);
    bool tailRefused = false;
    try {
        store::readAllRecords(path, kContactRecordSize);
    } catch (const rtl::EInOutError& e) {
        tailRefused = e.errorCode() == rtl::kReadBeyondEnd;
    }
    FUZZ_CHECK(tailRefused == run.partialTail);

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
        FUZZ_CHECK(listed <= run.count);
    } catch (const rtl::EInOutError& e) {
        FUZZ_CHECK(run.partialTail); // a whole file always reads
    }

    for (size_t p = 0; p < run.count && p <= static_cast<size_t>(store::kMaxRecordNo); ++p) {
        ContactRecord r;
        file.readContact(static_cast<int>(p), r);
        FUZZ_CHECK(std::memcmp(&r, run.record(p), kContactRecordSize) == 0);
        FUZZ_CHECK(r.Caption.size() <= r.Caption.capacity);
    }
    return 0;
}
