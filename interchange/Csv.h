#pragma once
// CSV files with a header row, read and written through libcsv: "," or ";"
// between fields, quoted fields with line breaks and doubled quotes, UTF-8
// (with or without a byte order mark), UTF-16 or Windows-1252 text.

#include "interchange/Card.h"
#include "interchange/TextLines.h"

#include <QByteArray>
#include <QStringList>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace interchange {

struct CsvRow {
    int line = 0; // where the row begins
    QStringList fields;
};

struct CsvFile {
    QStringList header;
    std::vector<CsvRow> rows;
    std::vector<SkippedCard> skipped;
};

// The rows of a CSV text, one at a time, read line by line under the header
// row. A row that cannot be read, or is longer than limits.row, is skipped
// with the line it begins on and the reason. decode says how a text without a
// byte order mark is written: as it is (UTF-8), or Windows-1252.
class CsvReader {
public:
    // Each row skipped goes to skip as it is skipped.
    CsvReader(ByteSource& source, TextLines::Decode decode, SkipSink skip,
              const ReadLimits& limits = {});
    ~CsvReader();
    CsvReader(const CsvReader&) = delete;
    CsvReader& operator=(const CsvReader&) = delete;

    // The header row, read at construction; empty when the text has none.
    const QStringList& header() const;
    // Whether the header row had more columns than limits.columns (it is then empty).
    bool headerTooWide() const;
    // The next row into row; false at the end of the text.
    bool next(CsvRow& row);

private:
    class Rows;
    std::unique_ptr<Rows> rows_;
};

// Reads a whole CSV file in memory (the fuzzers and tests; an import reads
// through CsvReader): UTF-8 unless it is no valid UTF-8, then Windows-1252.
CsvFile readCsv(const QByteArray& fileBytes, const ReadLimits& limits = {});

// Appends one row of UTF-8 fields, every field quoted, ended by CR LF.
void writeCsvRow(const std::vector<std::string>& fields, std::string& out);
// Appends one field of a row as writeCsvRow does, with the comma before it
// unless it is the row's first; the row's CR LF is the caller's.
void appendCsvField(std::string_view field, bool first, std::string& out);

} // namespace interchange
