#include "interchange/Interchange.h"

#include "interchange/Csv.h"
#include "interchange/Text.h"
#include "interchange/VCard.h"
#include "platform/ansi/Ansi.h"
#include "platform/i18n/Translate.h"
#include "platform/intl/Intl.h"
#include "platform/profile/Profile.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Files.h"
#include "platform/rtl/RecordFile.h"
#include "store/ContactFile.h"
#include "store/Notes.h"

#include <QFile>
#include <cstring>
#include <map>
#include <set>
#include <unordered_map>
#include <unordered_set>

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
    if (!isContactHeader(csv.header)) {
        if (bytes.trimmed().isEmpty())
            return {};
        throw rtl::Exception(
            i18n::arg(i18n::translate("interchange", "%1 is neither a vCard file nor a CSV file "
                                                     "with a header row of contact columns"),
                      {file.string()}));
    }
    skipped = std::move(csv.skipped);
    std::vector<Card> cards;
    cards.reserve(csv.rows.size());
    for (const CsvRow& row : csv.rows)
        cards.push_back(cardFromCsvRow(csv.header, row.fields, row.line));
    return cards;
}

bool sameNameNoCase(const std::filesystem::path& file, const std::string& name) {
    return ansi::equalNoCase(file.filename().string(), name);
}

// Whether file is, or would become, one of the files the program keeps: the
// data file and its backup, the older release's pair, the contact store with
// its journal files and its backup companion, the lock, the settings file,
// or a contact's notes file.
// Named files count as well as the file they are: one not there yet would be
// taken for the program's own when it is next opened.
bool isKeptFile(const std::filesystem::path& file, const std::filesystem::path& programDir,
                const Records& records) {
    std::error_code ec;
    const std::filesystem::path settings = profile::profilePath(profile::kSettingsFileName);
    if (std::filesystem::equivalent(file, settings, ec) ||
        (std::filesystem::equivalent(file.parent_path(), settings.parent_path(), ec) &&
         sameNameNoCase(file, profile::kSettingsFileName)))
        return true;
    if (!std::filesystem::equivalent(file.parent_path(), programDir, ec))
        return false;
    const std::string store = store::kStoreFileName;
    for (const std::string& own :
         {std::string(store::kDataFileName), std::string(store::kBackupFileName),
          std::string(store::kOldDataFileName), std::string(store::kOldBackupFileName), store,
          store + "-wal", store + "-shm", store + "-journal",
          std::string(store::kStoreBackupFileName), std::string(store::kLockFileName)})
        if (sameNameNoCase(file, own))
            return true;
    ContactRecord r;
    for (size_t i = 0; i < records.count; ++i) {
        std::memcpy(&r, records.record(i), kContactRecordSize);
        if (r.inUse() && !r.NotesFile.empty() &&
            sameNameNoCase(file, ansi::toUtf8(r.NotesFile.str())))
            return true;
    }
    return false;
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
                             const Progress& progress, store::ContactStore* store) {
    ImportSummary summary;
    const QByteArray bytes = readWholeFile(file);
    const std::vector<Card> cards = cardsOf(bytes, summary.skipped, file);

    // Records past the last position would be lost by writing the file anew.
    if (const int64_t far = store::unaddressableRecords(dataFile))
        throw rtl::Exception(i18n::arg(i18n::translate("interchange", "%1; nothing was imported"),
                                       {store::unaddressableRecordsText(dataFile, far)}));
    const Records existing = readRecords(dataFile, true);

    // Notes file names taken: by other contacts, or by files in the program
    // directory (an import never writes over a file it did not write).
    Duplicates duplicates;
    store::NotesNames notesNames;
    for (size_t i = 0; i < existing.count; ++i) {
        ContactRecord r;
        std::memcpy(&r, existing.record(i), kContactRecordSize);
        if (!r.inUse())
            continue;
        duplicates.add(r);
        if (!r.NotesFile.empty())
            notesNames.take(r.NotesFile.str());
    }
    std::error_code ec;
    for (const auto& e : std::filesystem::directory_iterator(rtl::programDir(), ec))
        notesNames.take(ansi::fromUtf8(e.path().filename().string()));

    std::vector<char> records(existing.bytes.begin(), existing.bytes.end());
    struct PendingNotes {
        std::string name;
        std::vector<std::string> lines;
    };
    std::vector<PendingNotes> notes;
    struct PendingExtras {
        int position;
        store::Extras extras;
        std::string uid;
    };
    std::vector<PendingExtras> extras;
    size_t count = existing.count;
    const int total = static_cast<int>(cards.size());
    int done = 0;
    for (const Card& card : cards) {
        report(progress, done++, total);
        std::optional<RecordResult> result = recordFromContact(contactFromCard(card), categories);
        if (!result) {
            summary.skipped.push_back(
                {card.line,
                 i18n::translate("interchange", "the card has no name, e-mail or phone")});
            continue;
        }
        ContactRecord& r = result->record;
        if (duplicates.has(r)) {
            ++summary.alreadyPresent;
            continue;
        }
        if (count > static_cast<size_t>(store::kMaxRecordNo))
            throw rtl::Exception(i18n::translate(
                "interchange",
                "The data file has room for no more contacts: nothing was imported"));
        duplicates.add(r);
        if (!result->notes.empty()) {
            const std::string name = notesNames.choose(r.Caption.str());
            r.NotesFile.set(name);
            notes.push_back({name, std::move(result->notes)});
        }
        r.RecordNo = static_cast<int16_t>(count);
        if (store)
            extras.push_back(
                {static_cast<int>(count), std::move(result->extras), std::move(result->uid)});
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
        if (store) {
            store::ContactStore::Transaction tx(*store);
            ContactRecord r;
            for (const PendingExtras& e : extras) {
                std::memcpy(&r,
                            records.data() + static_cast<size_t>(e.position) * kContactRecordSize,
                            kContactRecordSize);
                store->stage(e.position, nullptr, r, &e.extras, e.uid);
            }
            tx.commit();
        }
        replaceFile(dataFile, records.data(), records.size());
        if (store)
            store->confirm(std::nullopt);
    } catch (const rtl::EFolderNotFlushed& e) {
        // The new data file is in place and its records name the notes files:
        // the import has happened, and only its safety on disk is in doubt.
        summary.notFlushed = rtl::reportText(e);
        if (store)
            store->confirm(std::nullopt);
    } catch (...) {
        // Rows staged for records that never reached the file are dropped
        // by the store's next stage at their positions or reconciliation.
        for (size_t i = 0; i < written; ++i)
            rtl::removeQuietly(rtl::programDir() / ansi::toUtf8(notes[i].name));
        throw;
    }
    return summary;
}

ExportSummary exportContacts(const std::filesystem::path& file, Format format,
                             const std::filesystem::path& dataFile, const CategoryNames& categories,
                             const std::vector<int>* only, const Progress& progress,
                             store::ContactStore* store) {
    ExportSummary summary;
    const Records run = readRecords(dataFile, false);
    if (isKeptFile(file, dataFile.parent_path(), run))
        throw rtl::Exception(i18n::arg(
            i18n::translate("interchange",
                            "Contacts are not exported over %1: it is the program's own file"),
            {file.string()}));
    if (run.partialTail)
        summary.problems.push_back(i18n::translate(
            "interchange", "the data file ends in a partial record, which was left out"));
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
                summary.problems.push_back(i18n::arg(i18n::translate("interchange", "%1: %2"),
                                                     {ansi::toUtf8(r.Caption.str()), e.what()}));
            }
        }
        const std::optional<store::StoredContact> stored =
            store ? store->read(static_cast<int>(i), r) : std::nullopt;
        cardFromRecord(r, note, categories, version, card, stored ? &stored->extras : nullptr,
                       stored ? std::string_view(stored->uid) : std::string_view());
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
        i18n::arg(i18n::translate("interchange", "Contacts added:\t\t\t%1"),
                  {intl::formatThousands(s.added)}),
        i18n::arg(i18n::translate("interchange", "Already present, not added:\t%1"),
                  {intl::formatThousands(s.alreadyPresent)}),
        i18n::arg(i18n::translate("interchange", "Changed to fit:\t\t\t%1"),
                  {intl::formatThousands(static_cast<long long>(s.changed.size()))}),
        i18n::arg(i18n::translate("interchange", "Skipped:\t\t\t%1"),
                  {intl::formatThousands(static_cast<long long>(s.skipped.size()))}),
    };
    if (!s.notFlushed.empty()) {
        lines.emplace_back();
        lines.push_back(i18n::arg(
            i18n::translate("interchange",
                            "The contacts were added, but their folder could not be flushed to "
                            "disk: %1"),
            {s.notFlushed}));
    }
    if (!s.changed.empty()) {
        lines.emplace_back();
        lines.push_back(i18n::translate("interchange", "Changed to fit:"));
        for (const ChangedContact& c : s.changed)
            for (const std::string& what : c.changes)
                lines.push_back(i18n::arg(i18n::translate("interchange", "Line %1, %2: %3"),
                                          {std::to_string(c.line), c.caption, what}));
    }
    if (!s.skipped.empty()) {
        lines.emplace_back();
        lines.push_back(i18n::translate("interchange", "Skipped:"));
        for (const SkippedCard& k : s.skipped)
            lines.push_back(i18n::arg(i18n::translate("interchange", "Line %1: %2"),
                                      {std::to_string(k.line), k.reason}));
    }
    return lines;
}

std::vector<std::string> exportSummaryLines(const ExportSummary& s, const std::string& fileName) {
    std::vector<std::string> lines = {
        i18n::arg(i18n::translate("interchange", "Contacts exported:\t%1"),
                  {intl::formatThousands(s.exported)}),
        i18n::arg(i18n::translate("interchange", "To: %1"), {fileName})};
    if (!s.problems.empty()) {
        lines.emplace_back();
        lines.push_back(i18n::translate("interchange", "Not exported:"));
        for (const std::string& p : s.problems)
            lines.push_back(p);
    }
    return lines;
}

} // namespace interchange
