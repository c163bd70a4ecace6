#pragma once
// CSV files with a header row, read and written through libcsv: "," or ";"
// between fields, quoted fields with line breaks and doubled quotes, UTF-8
// (with or without a byte order mark), UTF-16 or Windows-1252 text.

#include "interchange/Card.h"

#include <QByteArray>
#include <QStringList>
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

CsvFile readCsv(const QByteArray& fileBytes);

// Appends one row of UTF-8 fields, every field quoted, ended by CR LF.
void writeCsvRow(const std::vector<std::string>& fields, std::string& out);
// Appends one field of a row as writeCsvRow does, with the comma before it
// unless it is the row's first; the row's CR LF is the caller's.
void appendCsvField(std::string_view field, bool first, std::string& out);

} // namespace interchange
