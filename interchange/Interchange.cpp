#include "interchange/Interchange.h"

#include "interchange/Csv.h"
#include "interchange/Text.h"
#include "interchange/VCard.h"
#include "platform/ansi/Ansi.h"
#include "platform/intl/Intl.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Files.h"
#include "platform/rtl/RecordFile.h"
#include "store/ContactFile.h"
#include "store/Notes.h"

#include <QFile>
#include <cstring>
#include <map>
#include <set>

namespace interchange {

namespace {

QByteArray readWholeFile(const std::filesystem::path& path) {
    QFile f(QFile::decodeName(QByteArray::fromStdString(path.string())));
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec) || !f.open(QIODevice::ReadOnly))
        throw rtl::EFOpenError(path.string());
    QByteArray bytes = f.readAll();
    if (f.error() != QFileDevice::NoError)
        throw rtl::EFOpenError(path.string());
    return bytes;
}

// The whole records of a data file (none when there is no file), read in
// large blocks. A partial record at the end fails the import ("Read beyond
// end of file") before anything is written; an export leaves it out and says so.
struct Records {
    std::vector<char> bytes;
    size_t count = 0;
    bool partialTail = false;
    const char* record(size_t i) const { return bytes.data() + i * kContactRecordSize; }
};

Records readRecords(const std::filesystem::path& dataFile, bool partialTailFails) {
    Records out;
    if (!rtl::fileExists(dataFile))
        return out;
    rtl::RecordFile file(kContactRecordSize);
    file.assign(dataFile);
    file.reset();
    const int64_t size = file.sizeInBytes();
    const auto whole = static_cast<int64_t>(static_cast<uint64_t>(size) / kContactRecordSize);
    out.partialTail = size % static_cast<int64_t>(kContactRecordSize) != 0;
    if (out.partialTail && partialTailFails)
        throw rtl::EInOutError(rtl::kReadBeyondEnd, dataFile);
    rtl::RecordReader reader(file, std::min<int64_t>(whole, store::kMaxRecords));
    out.bytes.resize(static_cast<size_t>(reader.wholeRecords()) * kContactRecordSize);
    while (out.count * kContactRecordSize < out.bytes.size() &&
           reader.next(out.bytes.data() + out.count * kContactRecordSize))
        ++out.count;
    file.close();
    return out;
}

void replaceFile(const std::filesystem::path& target, const char* bytes, size_t size) {
    rtl::ReplacementFile out(target);
    out.write(bytes, size);
    out.commit();
}

std::string digitsOf(std::string_view s) {
    std::string d;
    for (char c : s)
        if (c >= '0' && c <= '9')
            d += c;
    return d;
}

std::string lower(std::string s) {
    for (char& c : s)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c + 32);
    return s;
}

// What tells two contacts of one name apart: their phones and e-mails.
struct Reachable {
    std::set<std::string> phones, emails;
    bool empty() const { return phones.empty() && emails.empty(); }
    bool meets(const Reachable& o) const {
        if (empty() && o.empty())
            return true;
        for (const std::string& p : phones)
            if (o.phones.count(p))
                return true;
        for (const std::string& e : emails)
            if (o.emails.count(e))
                return true;
        return false;
    }
};

Reachable reachableOf(const ContactRecord& r) {
    Reachable x;
    for (const auto* p : {&r.HomePhone, &r.BusPhone, &r.BusFax})
        if (std::string d = digitsOf(p->str()); !d.empty())
            x.phones.insert(d);
    for (const auto* e : {&r.HomeEmail, &r.BusEmail})
        if (!e->empty())
            x.emails.insert(lower(e->str()));
    return x;
}

std::string nameKey(const ContactRecord& r) {
    return ansi::upperCase(r.Caption.str());
}

class Duplicates {
public:
    void add(const ContactRecord& r) { known_[nameKey(r)].push_back(reachableOf(r)); }
    bool has(const ContactRecord& r) const {
        const auto it = known_.find(nameKey(r));
        if (it == known_.end())
            return false;
        const Reachable x = reachableOf(r);
        for (const Reachable& k : it->second)
            if (k.meets(x))
                return true;
        return false;
    }

private:
    std::map<std::string, std::vector<Reachable>> known_;
};

std::vector<Card> cardsOf(const QByteArray& bytes, std::vector<SkippedCard>& skipped,
                          const std::filesystem::path& file) {
    if (looksLikeVCard(bytes)) {
        VCardFile v = readVCards(bytes);
        skipped = std::move(v.skipped);
        return std::move(v.cards);
    }
    CsvFile csv = readCsv(bytes);
    const QStringList known = csvHeader(CsvLayout::Google) + csvHeader(CsvLayout::Outlook);
    bool recognised = false;
    for (const QString& h : csv.header)
        for (const QString& k : known)
            recognised = recognised || h.trimmed().compare(k, Qt::CaseInsensitive) == 0;
    if (!recognised) {
        if (bytes.trimmed().isEmpty())
            return {};
        throw rtl::Exception(file.string() +
                             " is neither a vCard file nor a CSV file with a header row of "
                             "contact columns");
    }
    skipped = std::move(csv.skipped);
    std::vector<Card> cards;
    cards.reserve(csv.rows.size());
    for (const CsvRow& row : csv.rows)
        cards.push_back(cardFromCsvRow(csv.header, row.fields, row.line));
    return cards;
}

void report(const Progress& progress, int done, int total) {
    if (progress && (done % 256 == 0 || done == total) && !progress(done, total))
        throw Cancelled();
}

// The notes of a record as one text, lines joined by "\n".
std::string notesText(const ContactRecord& r) {
    std::string text = store::readNotes(r.NotesFile.str());
    if (!text.empty() && text.back() == '\n')
        text.pop_back();
    return text;
}

} // namespace

std::optional<Format> formatFromName(std::string_view name) {
    for (Format f : {Format::VCard30, Format::VCard40, Format::CsvGoogle, Format::CsvOutlook})
        if (name == formatName(f))
            return f;
    return std::nullopt;
}

const char* formatName(Format format) {
    switch (format) {
    case Format::VCard30:
        return "vcard3";
    case Format::VCard40:
        return "vcard4";
    case Format::CsvGoogle:
        return "csv-google";
    case Format::CsvOutlook:
        return "csv-outlook";
    }
    return "";
}

ImportSummary importContacts(const std::filesystem::path& file,
                             const std::filesystem::path& dataFile, const CategoryNames& categories,
                             const Progress& progress) {
    ImportSummary summary;
    const QByteArray bytes = readWholeFile(file);
    const std::vector<Card> cards = cardsOf(bytes, summary.skipped, file);

    // Records past the last position would be lost by writing the file anew.
    if (const int64_t far = store::unaddressableRecords(dataFile))
        throw rtl::Exception(store::unaddressableRecordsText(dataFile, far) +
                             "; nothing was imported");
    const Records existing = readRecords(dataFile, true);

    // Notes file names taken: by other contacts, or by files in the program
    // directory (an import never writes over a file it did not write). The
    // names the editor's rule tries for a contact share the first five
    // characters of its derived name until the thousandth, so the rule is
    // handed those names only; the full list serves when that falls short.
    Duplicates duplicates;
    std::vector<std::string> allNames;
    std::set<std::string> allTaken, onDisk; // upper case
    std::map<std::string, std::vector<std::string>> byPrefix;
    auto prefixOf = [](const std::string& name) { return ansi::upperCase(name.substr(0, 5)); };
    auto take = [&](const std::string& name) {
        allNames.push_back(name);
        allTaken.insert(ansi::upperCase(name));
        byPrefix[prefixOf(name)].push_back(name);
    };
    for (size_t i = 0; i < existing.count; ++i) {
        ContactRecord r;
        std::memcpy(&r, existing.record(i), kContactRecordSize);
        if (!r.inUse())
            continue;
        duplicates.add(r);
        if (!r.NotesFile.empty())
            take(r.NotesFile.str());
    }
    std::error_code ec;
    for (const auto& e : std::filesystem::directory_iterator(rtl::programDir(), ec)) {
        const std::string name = ansi::fromUtf8(e.path().filename().string());
        take(name);
        onDisk.insert(ansi::upperCase(name));
    }
    auto chooseName = [&](const std::string& caption) {
        const auto exists = [&](const std::string& n) {
            return onDisk.count(ansi::upperCase(n)) != 0;
        };
        const std::string derived = store::notesFileName(caption);
        std::string name;
        if (derived.size() >= 5 + 4) {
            name = store::chooseNotesFileName(caption, "", byPrefix[prefixOf(derived)], exists);
            if (allTaken.count(ansi::upperCase(name)))
                name.clear();
        }
        if (name.empty())
            name = store::chooseNotesFileName(caption, "", allNames, exists);
        take(name);
        onDisk.insert(ansi::upperCase(name));
        return name;
    };

    std::vector<char> records(existing.bytes.begin(), existing.bytes.end());
    struct PendingNotes {
        std::string name;
        std::vector<std::string> lines;
    };
    std::vector<PendingNotes> notes;
    size_t count = existing.count;
    const int total = static_cast<int>(cards.size());
    int done = 0;
    for (const Card& card : cards) {
        report(progress, done++, total);
        std::optional<RecordResult> result = recordFromContact(contactFromCard(card), categories);
        if (!result) {
            summary.skipped.push_back({card.line, "the card has no name, e-mail or phone"});
            continue;
        }
        ContactRecord& r = result->record;
        if (duplicates.has(r)) {
            ++summary.alreadyPresent;
            continue;
        }
        if (count > static_cast<size_t>(store::kMaxRecordNo))
            throw rtl::Exception("The data file has room for no more contacts: nothing was "
                                 "imported");
        duplicates.add(r);
        if (!result->notes.empty()) {
            const std::string name = chooseName(r.Caption.str());
            r.NotesFile.set(name);
            notes.push_back({name, std::move(result->notes)});
        }
        r.RecordNo = static_cast<int16_t>(count);
        const char* p = reinterpret_cast<const char*>(&r);
        records.insert(records.end(), p, p + kContactRecordSize);
        ++count;
        ++summary.added;
        if (!result->changes.empty())
            summary.changed.push_back(
                {card.line, ansi::toUtf8(r.Caption.str()), std::move(result->changes)});
    }
    report(progress, total, total);
    std::sort(summary.skipped.begin(), summary.skipped.end(),
              [](const SkippedCard& a, const SkippedCard& b) { return a.line < b.line; });
    if (summary.added == 0)
        return summary;

    // Every name chosen above matches no file the folder listing found, in
    // any case, so each notes file is written and undone by its own name.
    size_t written = 0;
    try {
        for (const PendingNotes& n : notes) {
            store::writeNewNotes(n.name, n.lines);
            ++written;
        }
        replaceFile(dataFile, records.data(), records.size());
    } catch (...) {
        for (size_t i = 0; i < written; ++i)
            rtl::removeQuietly(rtl::programDir() / ansi::toUtf8(notes[i].name));
        throw;
    }
    return summary;
}

ExportSummary exportContacts(const std::filesystem::path& file, Format format,
                             const std::filesystem::path& dataFile, const CategoryNames& categories,
                             const std::vector<int>* only, const Progress& progress) {
    ExportSummary summary;
    // An export never lands on the program's own files.
    std::error_code ec;
    for (const char* own : {store::kDataFileName, store::kBackupFileName})
        if (std::filesystem::equivalent(file, rtl::findFileNoCase(dataFile.parent_path(), own), ec))
            throw rtl::Exception("Contacts are not exported over " + file.string() +
                                 ": it is the program's own file");
    const Records run = readRecords(dataFile, false);
    if (run.partialTail)
        summary.problems.push_back("the data file ends in a partial record, which was left out");
    std::set<int> chosen;
    if (only)
        chosen.insert(only->begin(), only->end());

    std::string out;
    // Room for a typical card or row and its notes: the text is not moved as it grows.
    out.reserve(run.count * 640);
    const bool csv = format == Format::CsvGoogle || format == Format::CsvOutlook;
    const CsvLayout layout = format == Format::CsvGoogle ? CsvLayout::Google : CsvLayout::Outlook;
    if (format == Format::CsvOutlook)
        out += "\xEF\xBB\xBF"; // Outlook and spreadsheets read a file without it as ANSI
    if (csv) {
        std::vector<std::string> header;
        for (const QString& name : csvHeader(layout))
            header.push_back(name.toStdString());
        writeCsvRow(header, out);
    }

    const int total = static_cast<int>(run.count);
    const VCardVersion version = format == Format::VCard40 ? VCardVersion::V40 : VCardVersion::V30;
    ContactRecord r;
    OutCard card;
    for (size_t i = 0; i < run.count; ++i) {
        report(progress, static_cast<int>(i), total);
        std::memcpy(&r, run.record(i), kContactRecordSize);
        if (!r.inUse() || (only && !chosen.count(static_cast<int>(i))))
            continue;
        std::string note;
        if (!r.NotesFile.empty()) {
            try {
                note = notesText(r);
            } catch (const rtl::Exception& e) {
                summary.problems.push_back(ansi::toUtf8(r.Caption.str()) + ": " + e.what());
            }
        }
        cardFromRecord(r, note, categories, version, card);
        if (csv) {
            appendCsvRow(card, layout, out);
        } else {
            writeVCard(card, version, out);
        }
        ++summary.exported;
    }
    report(progress, total, total);
    replaceFile(file, out.data(), out.size());
    return summary;
}

std::vector<std::string> importSummaryLines(const ImportSummary& s) {
    std::vector<std::string> lines = {
        "Contacts added:\t\t\t" + intl::formatThousands(s.added),
        "Already present, not added:\t" + intl::formatThousands(s.alreadyPresent),
        "Changed to fit:\t\t\t" + intl::formatThousands(static_cast<long long>(s.changed.size())),
        "Skipped:\t\t\t" + intl::formatThousands(static_cast<long long>(s.skipped.size())),
    };
    if (!s.changed.empty()) {
        lines.emplace_back();
        lines.emplace_back("Changed to fit:");
        for (const ChangedContact& c : s.changed)
            for (const std::string& what : c.changes)
                lines.push_back("Line " + std::to_string(c.line) + ", " + c.caption + ": " + what);
    }
    if (!s.skipped.empty()) {
        lines.emplace_back();
        lines.emplace_back("Skipped:");
        for (const SkippedCard& k : s.skipped)
            lines.push_back("Line " + std::to_string(k.line) + ": " + k.reason);
    }
    return lines;
}

std::vector<std::string> exportSummaryLines(const ExportSummary& s, const std::string& fileName) {
    std::vector<std::string> lines = {"Contacts exported:\t" + intl::formatThousands(s.exported),
                                      "To: " + fileName};
    if (!s.problems.empty()) {
        lines.emplace_back();
        lines.emplace_back("Not exported:");
        for (const std::string& p : s.problems)
            lines.push_back(p);
    }
    return lines;
}

} // namespace interchange
