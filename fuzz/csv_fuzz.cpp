// The CSV reader on any bytes: rows are no wider than the header, begin on a
// line of the file, and each becomes a record whose texts fit their fields.

#include "fuzz/FuzzInput.h"
#include "interchange/Csv.h"
#include "interchange/Mapping.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const interchange::CsvFile file = interchange::readCsv(bytes);
    interchange::CategoryNames names;
    names.fill("User Defined");
    int lastLine = 0;
    for (const interchange::CsvRow& row : file.rows) {
        FUZZ_CHECK(row.fields.size() <= file.header.size());
        FUZZ_CHECK(row.line > lastLine);
        lastLine = row.line;
        const auto result =
            interchange::recordFromContact(interchange::contactFromCard(interchange::cardFromCsvRow(
                                               file.header, row.fields, row.line)),
                                           names);
        if (result)
            FUZZ_CHECK(result->record.Caption.length > 0 && result->record.Caption.length <= 60);
    }
    return 0;
}
