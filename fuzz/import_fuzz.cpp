// The older release's data file converted into the data file, on any bytes:
// every record with a last name comes over, numbered from 0, and the result
// is a whole data file whose texts fit their fields.

#include "fuzz/FuzzInput.h"
#include "platform/rtl/Exceptions.h"
#include "store/ContactFile.h"
#include "store/Fields.h"
#include "store/Import.h"

#include <cstring>

namespace {

// Every text of the record within its field's capacity.
void checkTexts(const ContactRecord& r) {
    const auto* bytes = reinterpret_cast<const uint8_t*>(&r);
    for (const fields::Field& f : fields::kFields)
        if (f.storage == fields::Storage::Text)
            FUZZ_CHECK(bytes[f.at.offset] <= f.capacity());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const auto dir = fuzz::scratchDir();
    const auto oldFile = dir / store::kOldDataFileName;
    const auto dataFile = dir / store::kDataFileName;
    std::filesystem::remove(dataFile);
    fuzz::writeFile(oldFile, bytes);

    size_t withLastName = 0;
    for (size_t at = 0; at + kOldContactRecordSize <= bytes.size(); at += kOldContactRecordSize) {
        OldContactRecord old;
        std::memcpy(&old, bytes.data() + at, sizeof old);
        ContactRecord into;
        store::convertOldContact(old, static_cast<int16_t>(withLastName), into);
        checkTexts(into);
        FUZZ_CHECK(into.RecordNo == static_cast<int16_t>(withLastName));
        FUZZ_CHECK(into.LastName.str() == old.LastName.str());
        if (!old.LastName.empty())
            ++withLastName;
    }

    ContactRecord current;
    store::ImportResult result;
    try {
        result = store::importOldFile(oldFile, dir / store::kOldBackupFileName, dataFile, current,
                                      [](int) { return true; });
    } catch (const rtl::EInOutError& e) {
        // Only a torn last record refuses the file, and then nothing changed.
        FUZZ_CHECK(bytes.size() % kOldContactRecordSize != 0);
        FUZZ_CHECK(std::filesystem::exists(oldFile));
        FUZZ_CHECK(!std::filesystem::exists(dataFile));
        return 0;
    }
    FUZZ_CHECK(bytes.size() % kOldContactRecordSize == 0);
    FUZZ_CHECK(result.outcome == store::ImportResult::Outcome::Converted);
    FUZZ_CHECK(static_cast<size_t>(result.converted) == withLastName);
    FUZZ_CHECK(!std::filesystem::exists(oldFile));
    const std::string written = fuzz::readFile(dataFile);
    FUZZ_CHECK(written.size() == withLastName * kContactRecordSize);
    for (size_t i = 0; i < withLastName; ++i) {
        ContactRecord r;
        std::memcpy(&r, written.data() + i * kContactRecordSize, sizeof r);
        FUZZ_CHECK(r.RecordNo == static_cast<int16_t>(i));
        FUZZ_CHECK(!r.LastName.empty());
        checkTexts(r);
    }
    return 0;
}
