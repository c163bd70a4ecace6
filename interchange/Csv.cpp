#include "interchange/Csv.h"

#include "interchange/Text.h"
#include "platform/i18n/Translate.h"

#include <algorithm>
#include <csv.h>
#include <string>

namespace interchange {

namespace {

// The fields of the row libcsv is reading, past keep only counted, and the
// row it completed last (a line completes one at most).
struct ParseState {
    std::vector<std::string> fields;
    size_t count = 0;
    size_t keep = 0;
    bool rowDone = false;
    std::vector<std::string> row;
    size_t rowCount = 0;
};

void onField(void* data, size_t size, void* state) {
    auto* s = static_cast<ParseState*>(state);
    if (s->count++ < s->keep)
        s->fields.emplace_back(data ? static_cast<const char*>(data) : "", data ? size : 0);
}

void onRow(int, void* state) {
    auto* s = static_cast<ParseState*>(state);
    s->row = std::move(s->fields);
    s->rowCount = s->count;
    s->rowDone = true;
    s->fields.clear();
    s->count = 0;
}

// The separator of the header line: whichever of "," and ";" it holds more of
// outside quotes.
unsigned char separatorOf(std::string_view text) {
    int commas = 0, semicolons = 0;
    bool quoted = false;
    for (char c : text) {
        if (c == '"')
            quoted = !quoted;
        else if (!quoted && c == ',')
            ++commas;
        else if (!quoted && c == ';')
            ++semicolons;
        else if (!quoted && (c == '\n' || c == '\r'))
            break;
    }
    return semicolons > commas ? ';' : ',';
}

QStringList toStrings(const std::vector<std::string>& fields) {
    QStringList out;
    out.reserve(static_cast<qsizetype>(fields.size()));
    for (const std::string& f : fields)
        out << QString::fromUtf8(f.data(), static_cast<qsizetype>(f.size()));
    return out;
}

bool blank(std::string_view chunk) {
    for (char c : chunk)
        if (c != ' ' && c != '\t' && c != '\r' && c != '\n')
            return false;
    return true;
}

} // namespace

// Feeds libcsv one line at a time, so a row's first line is known, and
// counts the quotes of the row, so that the end of a row too long to read
// is still found (at the end of a line with an even count).
class CsvReader::Rows {
public:
    Rows(ByteSource& source, TextLines::Decode decode, SkipSink skip, const ReadLimits& limits)
        : lines_(source, TextLines::Ends::Csv, limits.row, decode), limits_(limits),
          skip_(std::move(skip)) {
        readHeader();
    }
    ~Rows() { csv_free(&parser_); }
    Rows(const Rows&) = delete;
    Rows& operator=(const Rows&) = delete;

    const QStringList& header() const { return header_; }
    bool headerTooWide() const { return headerTooWide_; }

    bool next(CsvRow& row) {
        while (!rowReady_ && !finished_)
            feedLine();
        if (!rowReady_)
            return false;
        rowReady_ = false;
        row = std::move(row_);
        return true;
    }

private:
    void readHeader() {
        if (!lines_.next(line_)) {
            finished_ = true;
            return;
        }
        separator_ = separatorOf(line_.text);
        start();
        haveLine_ = true;
        while (!rowReady_ && !finished_ && !headerTooWide_)
            feedLine();
        if (headerTooWide_) {
            finished_ = true;
            return;
        }
        haveHeader_ = true;
        rowReady_ = false;
        header_ = std::move(row_.fields);
        state_.keep = static_cast<size_t>(header_.size()) + 1;
    }

    void start() {
        csv_init(&parser_, CSV_STRICT | CSV_STRICT_FINI | CSV_APPEND_NULL);
        csv_set_delim(&parser_, separator_);
        csv_set_blk_size(&parser_, size_t{64} * 1024); // a long field grows in large steps
        state_.fields.clear();
        state_.count = 0;
        state_.rowDone = false;
        if (!haveHeader_)
            state_.keep = limits_.columns + 1;
    }

    void restart() {
        csv_free(&parser_);
        start();
        rowOpen_ = false;
    }

    std::string tooLongText() const {
        return i18n::arg(i18n::translate("interchange", "the row is longer than %1 bytes"),
                         {std::to_string(limits_.row)});
    }

    void feedLine() {
        if (!haveLine_ && !lines_.next(line_)) {
            finish();
            return;
        }
        haveLine_ = false;
        const bool blankLine = !line_.tooLong && blank(line_.text);
        if (!rowOpen_ && !blankLine) {
            rowStart_ = line_.number;
            rowOpen_ = true;
            rowBytes_ = 0;
            quotes_ = 0;
        }
        quotes_ += line_.quotes;
        if (skipping_) {
            if (quotes_ % 2 == 0)
                endLongRow();
            return;
        }
        rowBytes_ += line_.text.size();
        if (line_.tooLong || rowBytes_ > limits_.row) {
            csv_free(&parser_);
            start();
            skipping_ = true;
            if (quotes_ % 2 == 0)
                endLongRow();
            return;
        }
        const size_t used =
            csv_parse(&parser_, line_.text.data(), line_.text.size(), onField, onRow, &state_);
        if (used != line_.text.size()) {
            // A quote out of place: this row is lost, the next line starts afresh.
            const int at = rowStart_;
            restart();
            skip_({at, i18n::arg(i18n::translate("interchange", "line %1 has a quote out of place"),
                                 {std::to_string(line_.number)})});
            return;
        }
        takeRow();
    }

    void endLongRow() {
        skipping_ = false;
        const int at = rowStart_;
        restart();
        if (!haveHeader_) {
            headerTooWide_ = true;
            return;
        }
        skip_({at, tooLongText()});
    }

    void takeRow() {
        if (!state_.rowDone)
            return;
        state_.rowDone = false;
        rowOpen_ = false;
        if (!haveHeader_ && state_.rowCount > limits_.columns) {
            headerTooWide_ = true;
            return;
        }
        if (haveHeader_ && state_.rowCount > static_cast<size_t>(header_.size())) {
            skip_({rowStart_,
                   i18n::arg(i18n::translate("interchange",
                                             "the row has %1 fields where the header has %2"),
                             {std::to_string(state_.rowCount), std::to_string(header_.size())})});
            state_.row.clear();
            return;
        }
        row_.line = rowStart_;
        row_.fields = toStrings(state_.row);
        state_.row.clear();
        rowReady_ = true;
    }

    void finish() {
        finished_ = true;
        if (skipping_) {
            endLongRow();
            return;
        }
        if (csv_fini(&parser_, onField, onRow, &state_) != 0) {
            skip_({rowStart_, i18n::translate("interchange", "the row's quoted field never ends")});
            state_.rowDone = false;
        }
        takeRow();
    }

    TextLines lines_;
    ReadLimits limits_;
    csv_parser parser_{};
    ParseState state_;
    unsigned char separator_ = ',';
    TextLine line_;
    bool haveLine_ = false;
    SkipSink skip_;
    QStringList header_;
    bool haveHeader_ = false;
    bool headerTooWide_ = false;
    CsvRow row_;
    bool rowReady_ = false;
    bool rowOpen_ = false;
    bool skipping_ = false;
    bool finished_ = false;
    int rowStart_ = 1;
    size_t rowBytes_ = 0;
    size_t quotes_ = 0;
};

CsvReader::CsvReader(ByteSource& source, TextLines::Decode decode, SkipSink skip,
                     const ReadLimits& limits)
    : rows_(std::make_unique<Rows>(source, decode, std::move(skip), limits)) {}

CsvReader::~CsvReader() = default;

const QStringList& CsvReader::header() const {
    return rows_->header();
}

bool CsvReader::headerTooWide() const {
    return rows_->headerTooWide();
}

bool CsvReader::next(CsvRow& row) {
    return rows_->next(row);
}

CsvFile readCsv(const QByteArray& fileBytes, const ReadLimits& limits) {
    MemorySource source(fileBytes);
    CsvFile file;
    CsvReader reader(
        source, isValidUtf8(fileBytes) ? TextLines::Decode::AsIs : TextLines::Decode::Ansi,
        [&](SkippedCard k) { file.skipped.push_back(std::move(k)); }, limits);
    file.header = reader.header();
    CsvRow row;
    while (reader.next(row))
        file.rows.push_back(std::move(row));
    return file;
}

void appendCsvField(std::string_view field, bool first, std::string& out) {
    // A field with neither a quote nor a line break (nearly every one) is the
    // field between two quotes, as libcsv would write it: appended as it is,
    // found in one look at its bytes, with no room made for doubling (a whole
    // export's rows are millions of fields, most of them short or empty).
    if (field.empty()) { // most of a row's columns
        out.append(first ? "\"\"" : ",\"\"", first ? 2 : 3);
        return;
    }
    if (std::none_of(field.begin(), field.end(), [](char c) { return c == '"' || c == '\n'; })) {
        out.append(first ? "\"" : ",\"", first ? 1 : 2).append(field).append(1, '"');
        return;
    }
    if (!first)
        out += ',';
    // Every line break as CR LF.
    if (field.find('\n') != std::string_view::npos) {
        thread_local std::string lines; // kept from field to field
        lines.clear();
        for (size_t k = 0; k < field.size(); ++k) {
            if (field[k] == '\r' && k + 1 < field.size() && field[k + 1] == '\n')
                continue;
            if (field[k] == '\n')
                lines += '\r';
            lines += field[k];
        }
        field = lines;
    }
    // Quoted where it goes: at most every byte doubled, and the two quotes.
    const size_t at = out.size();
    const size_t room = field.size() * 2 + 2;
    out.resize(at + room);
    out.resize(at + csv_write(out.data() + at, room, field.data(), field.size()));
}

void writeCsvRow(const std::vector<std::string>& fields, std::string& out) {
    for (size_t i = 0; i < fields.size(); ++i)
        appendCsvField(fields[i], i == 0, out);
    out += "\r\n";
}

} // namespace interchange
