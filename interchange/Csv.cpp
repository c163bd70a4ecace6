#include "interchange/Csv.h"

#include "interchange/Text.h"
#include "platform/i18n/Translate.h"

#include <csv.h>
#include <string>

namespace interchange {

namespace {

struct ParseState {
    std::vector<std::string> fields;
    std::vector<std::vector<std::string>> done; // rows completed by the last chunk
};

void onField(void* data, size_t size, void* state) {
    auto* s = static_cast<ParseState*>(state);
    s->fields.emplace_back(data ? static_cast<const char*>(data) : "", data ? size : 0);
}

void onRow(int, void* state) {
    auto* s = static_cast<ParseState*>(state);
    s->done.push_back(std::move(s->fields));
    s->fields.clear();
}

// The separator of the header line: whichever of "," and ";" it holds more of
// outside quotes.
unsigned char separatorOf(const QByteArray& text) {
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
    for (const std::string& f : fields)
        out << QString::fromUtf8(f.data(), static_cast<qsizetype>(f.size()));
    return out;
}

bool blank(const QByteArray& chunk) {
    for (char c : chunk)
        if (c != ' ' && c != '\t' && c != '\r' && c != '\n')
            return false;
    return true;
}

} // namespace

CsvFile readCsv(const QByteArray& fileBytes) {
    CsvFile file;
    FileText text = normaliseFileBytes(fileBytes);
    if (!text.unicode && !isValidUtf8(text.bytes))
        text.bytes = fromAnsi(std::string_view(text.bytes.constData(), text.bytes.size())).toUtf8();
    const unsigned char separator = separatorOf(text.bytes);

    csv_parser parser;
    auto start = [&] {
        csv_init(&parser, CSV_STRICT | CSV_STRICT_FINI | CSV_APPEND_NULL);
        csv_set_delim(&parser, separator);
    };
    start();
    ParseState state;
    bool haveHeader = false;
    bool rowOpen = false;
    int rowStart = 1;
    auto take = [&] {
        for (auto& fields : state.done) {
            if (!haveHeader) {
                file.header = toStrings(fields);
                haveHeader = true;
            } else if (fields.size() > static_cast<size_t>(file.header.size())) {
                file.skipped.push_back(
                    {rowStart,
                     i18n::arg(
                         i18n::translate("interchange",
                                         "the row has %1 fields where the header has %2"),
                         {std::to_string(fields.size()), std::to_string(file.header.size())})});
            } else {
                file.rows.push_back({rowStart, toStrings(fields)});
            }
        }
        if (!state.done.empty())
            rowOpen = false;
        state.done.clear();
    };

    int line = 1;
    qsizetype from = 0;
    const QByteArray& bytes = text.bytes;
    while (from < bytes.size()) {
        // One line at a time, ended by CR LF, LF or a CR alone (each of which
        // ends a row for libcsv too), so a row's first line is known.
        qsizetype end = from;
        while (end < bytes.size() && bytes[end] != '\n' && bytes[end] != '\r')
            ++end;
        if (end < bytes.size())
            end += bytes[end] == '\r' && end + 1 < bytes.size() && bytes[end + 1] == '\n' ? 2 : 1;
        const QByteArray chunk = bytes.mid(from, end - from);
        if (!rowOpen && !blank(chunk)) {
            rowStart = line;
            rowOpen = true;
        }
        const size_t used = csv_parse(&parser, chunk.constData(), static_cast<size_t>(chunk.size()),
                                      onField, onRow, &state);
        if (used != static_cast<size_t>(chunk.size())) {
            // A quote out of place: this row is lost, the next line starts afresh.
            state.done.clear();
            state.fields.clear();
            file.skipped.push_back(
                {rowStart,
                 i18n::arg(i18n::translate("interchange", "line %1 has a quote out of place"),
                           {std::to_string(line)})});
            csv_free(&parser);
            start();
            rowOpen = false;
        } else {
            take();
        }
        from = end;
        ++line;
    }
    if (csv_fini(&parser, onField, onRow, &state) != 0) {
        file.skipped.push_back(
            {rowStart, i18n::translate("interchange", "the row's quoted field never ends")});
        state.done.clear();
    }
    take();
    csv_free(&parser);
    return file;
}

void appendCsvField(std::string_view field, bool first, std::string& out) {
    if (!first)
        out += ',';
    if (!field.data())
        field = ""; // libcsv writes nothing at all, not even the quotes, for no text
    // Every line break as CR LF; most fields have none and are left as they are.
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
