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
#include "store/ContactStore.h"
#include "store/Notes.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <exception>
#include <future>
#include <map>
#include <mutex>
#include <set>
#include <thread>
#include <unordered_map>
#include <unordered_set>

namespace interchange {

namespace {

// Walks the whole records of a data file (none when there is no file) in
// order through a bounded buffer, up to the last position. A partial record
// at the end fails an import ("Read beyond end of file") before anything is
// written; an export leaves it out and says so. Returns whether there is one.
bool forEachRecord(const std::filesystem::path& dataFile, bool partialTailFails,
                   const std::function<void(const ContactRecord&)>& each) {
    if (!rtl::fileExists(dataFile))
        return false;
    rtl::RecordFile file(kContactRecordSize);
    file.assign(dataFile);
    file.reset();
    const int64_t size = file.sizeInBytes();
    const auto whole = static_cast<int64_t>(static_cast<uint64_t>(size) / kContactRecordSize);
    const bool partialTail = size % static_cast<int64_t>(kContactRecordSize) != 0;
    if (partialTail && partialTailFails)
        throw rtl::EInOutError(rtl::kReadBeyondEnd, dataFile);
    rtl::RecordReader reader(file, std::min<int64_t>(whole, store::kMaxRecords));
    // Each record is looked at where it was read (a record is packed: any
    // address holds one), not copied out first.
    static_assert(alignof(ContactRecord) == 1);
    while (const char* bytes = reader.view())
        each(*reinterpret_cast<const ContactRecord*>(bytes));
    file.close();
    return partialTail;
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

// What tells two contacts of one name apart: their phones (as digits) and
// e-mail addresses (in lower case). Each is kept as a 64-bit hash, so that a
// full file's contacts cost about 3 MB: two different texts sharing a hash
// is a chance of one in 2^64 for each pair compared.
struct Reachable {
    std::array<uint64_t, 5> keys{};
    uint8_t count = 0;
    bool meets(const Reachable& o) const {
        if (count == 0 && o.count == 0)
            return true;
        for (uint8_t i = 0; i < count; ++i)
            for (uint8_t j = 0; j < o.count; ++j)
                if (keys[i] == o.keys[j])
                    return true;
        return false;
    }
};

uint64_t hashOf(char kind, const std::string& text) {
    return std::hash<std::string>{}(kind + text);
}

Reachable reachableOf(const ContactRecord& r) {
    std::set<uint64_t> keys; // one of each, as a phone written twice is one
    for (const auto* p : {&r.HomePhone, &r.BusPhone, &r.BusFax})
        if (std::string d = digitsOf(p->str()); !d.empty())
            keys.insert(hashOf('p', d));
    for (const auto* e : {&r.HomeEmail, &r.BusEmail})
        if (!e->empty())
            keys.insert(hashOf('e', lower(e->str())));
    Reachable x;
    for (uint64_t k : keys)
        x.keys[x.count++] = k;
    return x;
}

class Duplicates {
public:
    void add(const ContactRecord& r) { known_.emplace(nameKey(r), reachableOf(r)); }
    bool has(const ContactRecord& r) const {
        const Reachable x = reachableOf(r);
        const auto [from, to] = known_.equal_range(nameKey(r));
        for (auto it = from; it != to; ++it)
            if (it->second.meets(x))
                return true;
        return false;
    }

private:
    static uint64_t nameKey(const ContactRecord& r) {
        return hashOf('n', ansi::upperCase(r.Caption.str()));
    }
    std::unordered_multimap<uint64_t, Reachable> known_;
};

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
                const std::filesystem::path& dataFile) {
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
    bool notes = false;
    forEachRecord(dataFile, false, [&](const ContactRecord& r) {
        notes = notes || (r.inUse() && !r.NotesFile.empty() &&
                          sameNameNoCase(file, ansi::toUtf8(r.NotesFile.str())));
    });
    return notes;
}

void report(const Progress& progress, int done, int total) {
    if (progress && (done % 256 == 0 || done == total) && !progress(done, total))
        throw Cancelled();
}

// What a CSV file begins with: its header row, after a byte order mark in
// Outlook's layout (Outlook and spreadsheets read a file without it as ANSI).
void appendCsvHead(CsvLayout layout, std::string& out) {
    if (layout == CsvLayout::Outlook)
        out += "\xEF\xBB\xBF";
    std::vector<std::string> header;
    for (const QString& name : csvHeader(layout))
        header.push_back(name.toStdString());
    writeCsvRow(header, out);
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

namespace {

// What a first pass over the file to import tells: its kind, how many cards
// or rows it holds (for the progress), and how its text is written.
struct Survey {
    bool vcard = false;
    bool ansi = false; // a CSV file without a mark that is no valid UTF-8
    bool blank = true;
    int cards = 0;
};

bool isBeginLine(std::string_view line) {
    while (!line.empty() && (line.front() == ' ' || line.front() == '\t'))
        line.remove_prefix(1);
    return line.size() >= 11 && ansi::equalNoCase(line.substr(0, 11), "BEGIN:VCARD");
}

bool blankText(std::string_view text) {
    return text.find_first_not_of(" \t\r\n") == std::string_view::npos;
}

Survey surveyOf(const std::filesystem::path& file, const ReadLimits& limits) {
    Survey survey;
    FileSource source(file);
    TextLines lines(source, TextLines::Ends::Csv, std::max(limits.property, limits.row));
    TextLine line;
    bool first = true;
    bool validUtf8 = true;
    size_t quotes = 0;
    bool rowOpen = false;
    while (lines.next(line)) {
        const bool blank = !line.tooLong && blankText(line.text);
        if (first && !blank) {
            first = false;
            survey.blank = false;
            survey.vcard = !line.tooLong && isBeginLine(line.text);
        }
        if (survey.vcard) {
            survey.cards += !line.tooLong && isBeginLine(line.text);
            continue;
        }
        // CSV: a row ends at a line end outside quotes; the first is the header.
        rowOpen = rowOpen || !blank;
        quotes += line.quotes;
        if (rowOpen && quotes % 2 == 0) {
            ++survey.cards;
            rowOpen = false;
        }
        if (validUtf8 && !line.tooLong)
            validUtf8 = isValidUtf8(QByteArray::fromRawData(
                line.text.data(), static_cast<qsizetype>(line.text.size())));
    }
    if (!survey.vcard) {
        survey.cards = std::max(survey.cards - 1, 0);
        survey.ansi = !lines.unicode() && !validUtf8;
    }
    return survey;
}

// The summary lists this many skipped cards and changed contacts; of any
// more it gives the number, so that a file of a million bad cards costs no
// more memory than one of a thousand.
constexpr size_t kListedLines = 1000;

void addSkipped(ImportSummary& summary, SkippedCard skipped) {
    if (summary.skipped.size() < kListedLines)
        summary.skipped.push_back(std::move(skipped));
    else
        ++summary.moreSkipped;
}

// The notes files of an import, written on a thread of their own as their
// records are added: creating a file is most of what the import's own thread
// did for a contact with notes, and the two overlap. The queue holds at most
// kFiles files and, past its first, kWeight bytes of their lines. The first
// failure stops the writing and is thrown to the import's thread at its next
// file, or at finish().
class NotesWriter {
public:
    NotesWriter() : worker_([this] { run(); }) {}

    ~NotesWriter() { stop(true); }

    NotesWriter(const NotesWriter&) = delete;
    NotesWriter& operator=(const NotesWriter&) = delete;

    // A new notes file of that name (Windows-1252) and lines, to be written.
    void write(std::string name, std::vector<std::string> lines) {
        const size_t weight = weightOf(lines);
        std::unique_lock lock(mutex_);
        while (!failure_ && !queue_.empty() &&
               (queue_.size() >= kFiles || weight_ + weight > kWeight))
            drained_.wait(lock);
        if (failure_)
            std::rethrow_exception(failure_);
        weight_ += weight;
        queue_.push_back({std::move(name), std::move(lines)});
        lock.unlock();
        filled_.notify_one();
    }

    // Waits until every file handed over is written; throws the first failure.
    void finish() {
        stop(false);
        if (failure_)
            std::rethrow_exception(failure_);
    }

    // Waits for the file being written, if any, and writes no other.
    void abandon() noexcept { stop(true); }

    // The files this writer created, all of them once it is stopped (by
    // finish(), or by its end): only these are the import's to remove.
    const std::vector<std::string>& created() const { return created_; }

private:
    static constexpr size_t kFiles = 256;
    static constexpr size_t kWeight = 1u << 20;

    struct File {
        std::string name;
        std::vector<std::string> lines;
    };

    static size_t weightOf(const std::vector<std::string>& lines) {
        size_t bytes = 0;
        for (const std::string& line : lines)
            bytes += line.size();
        return bytes;
    }

    void stop(bool dropQueued) {
        {
            const std::lock_guard lock(mutex_);
            done_ = true;
            if (dropQueued)
                queue_.clear();
        }
        filled_.notify_one();
        if (worker_.joinable())
            worker_.join();
    }

    void run() {
        std::unique_lock lock(mutex_);
        for (;;) {
            while (queue_.empty() && !done_)
                filled_.wait(lock);
            if (queue_.empty() || failure_)
                return;
            File file = std::move(queue_.front());
            queue_.pop_front();
            weight_ -= weightOf(file.lines);
            lock.unlock();
            drained_.notify_one();
            std::exception_ptr failed;
            try {
                store::writeNewNotesUnflushed(file.name, file.lines);
            } catch (...) {
                failed = std::current_exception();
            }
            lock.lock();
            if (failed) {
                failure_ = failed;
                queue_.clear();
                drained_.notify_one();
                return;
            }
            created_.push_back(std::move(file.name));
        }
    }

    std::mutex mutex_;
    std::condition_variable filled_, drained_;
    std::deque<File> queue_;
    size_t weight_ = 0;
    bool done_ = false;
    std::exception_ptr failure_;
    std::vector<std::string> created_;
    std::thread worker_; // last: it starts once the members above are made
};

// One import: the cards read one at a time, each new record appended to the
// data file's replacement beside it and its row staged in the store, each
// notes file written as its card is read.
class Import {
public:
    Import(const std::filesystem::path& dataFile, store::ContactStore* contactStore,
           ImportSummary& summary)
        : dataFile_(dataFile), store_(contactStore), summary_(summary) {
        // Notes file names taken: by other contacts, or by files in the program
        // directory (an import never writes over a file it did not write).
        forEachRecord(dataFile_, true, [&](const ContactRecord& r) {
            ++count_;
            if (!r.inUse())
                return;
            duplicates_.add(r);
            if (!r.NotesFile.empty())
                notesNames_.take(r.NotesFile.str());
        });
        std::error_code ec;
        for (const auto& e : std::filesystem::directory_iterator(rtl::programDir(), ec))
            notesNames_.take(ansi::fromUtf8(e.path().filename().string()));
    }

    void add(int line, RecordResult& result) {
        ContactRecord& r = result.record;
        if (duplicates_.has(r)) {
            ++summary_.alreadyPresent;
            return;
        }
        if (count_ > static_cast<size_t>(store::kMaxRecordNo))
            throw rtl::Exception(i18n::translate(
                "interchange",
                "The data file has room for no more contacts: nothing was imported"));
        if (!out_)
            begin();
        duplicates_.add(r);
        if (!result.notes.empty()) {
            const std::string name = notesNames_.choose(r.Caption.str());
            r.NotesFile.set(name);
            // Every name chosen matches no file the folder listing found, in
            // any case, so each notes file is written and undone by its name.
            if (!notes_)
                notes_.emplace();
            notes_->write(name, std::move(result.notes));
        }
        r.RecordNo = static_cast<int16_t>(count_);
        if (store_)
            store_->stage(static_cast<int>(count_), nullptr, r, &result.extras, result.uid, batch_);
        out_->write(&r, kContactRecordSize);
        ++count_;
        ++summary_.added;
        if (!result.changes.empty()) {
            if (summary_.changed.size() < kListedLines)
                summary_.changed.push_back(
                    {line, ansi::toUtf8(r.Caption.str()), std::move(result.changes)});
            else
                ++summary_.moreChanged;
        }
    }

    // Flushes the notes files, commits the staged rows and renames the new
    // data file into place. Once the rename has succeeded the import has
    // happened: what fails after it is only reported.
    void finish() {
        if (!out_)
            return;
        if (notes_) {
            notes_->finish();
            store::flushNotesFolder();
        }
        if (transaction_) {
            transaction_->commit();
            transaction_.reset();
        }
        try {
            out_->commit();
        } catch (const rtl::EFolderNotFlushed& e) {
            // The new data file is in place and its records name the notes
            // files: only its safety on disk is in doubt.
            summary_.notFlushed = rtl::reportText(e);
        }
        renamed_ = true;
        if (store_)
            store_->confirmBatch(*batch_);
    }

    // Before the rename, a failure leaves everything as it was: the notes
    // files written are removed, the staged rows rolled back or, once
    // committed, dropped by reconciling the store with the data file.
    ~Import() {
        if (renamed_)
            return;
        out_.reset();
        transaction_.reset();
        if (notes_) {
            notes_->abandon();
            for (const std::string& name : notes_->created())
                rtl::removeQuietly(rtl::programDir() / ansi::toUtf8(name));
        }
        if (store_ && staged_) {
            try {
                store_->reconcile(dataFile_);
            } catch (const std::exception&) {
                // the next start reconciles the store again
            }
        }
    }

    Import(const Import&) = delete;
    Import& operator=(const Import&) = delete;

private:
    // The new data file beside the old, begun with the old one's records.
    void begin() {
        out_.emplace(dataFile_);
        forEachRecord(dataFile_, true,
                      [&](const ContactRecord& r) { out_->write(&r, kContactRecordSize); });
        if (store_) {
            transaction_.emplace(*store_);
            batch_ = store_->beginBatch();
            staged_ = true;
        }
    }

    const std::filesystem::path& dataFile_;
    store::ContactStore* store_;
    ImportSummary& summary_;
    Duplicates duplicates_;
    store::NotesNames notesNames_;
    size_t count_ = 0;
    std::optional<rtl::ReplacementFile> out_;
    std::optional<store::ContactStore::Transaction> transaction_;
    std::optional<NotesWriter> notes_; // once a record has notes
    std::optional<int64_t> batch_;     // the rows staged, confirmed together
    bool staged_ = false;
    bool renamed_ = false;
};

// The cards read and made into records on a thread of their own, handed on
// in their order through a queue of bounded size: reading and mapping a card
// cost about as much as writing its record, notes file and row, and so the
// two overlap. The queue holds at most kItems records and, past its first,
// kWeight bytes of their notes and extras.
class MappedCards {
public:
    struct Item {
        int line = 0;
        RecordResult result;
    };
    // Hands each item to its argument, which answers false when the
    // records are no longer wanted.
    using Produce = std::function<void(const std::function<bool(Item)>& hand)>;

    explicit MappedCards(Produce produce)
        : worker_([this, produce = std::move(produce)] { run(produce); }) {}

    ~MappedCards() {
        {
            const std::lock_guard lock(mutex_);
            stopped_ = true;
        }
        drained_.notify_one();
        worker_.join();
    }

    MappedCards(const MappedCards&) = delete;
    MappedCards& operator=(const MappedCards&) = delete;

    // The next record; false after the last. What failed on the other
    // thread is thrown here.
    bool next(Item& item) {
        std::unique_lock lock(mutex_);
        while (queue_.empty() && !done_) {
            readerWaits_ = true;
            filled_.wait(lock);
            readerWaits_ = false;
        }
        if (queue_.empty()) {
            if (failure_)
                std::rethrow_exception(failure_);
            return false;
        }
        item = std::move(queue_.front());
        queue_.pop_front();
        weight_ -= weightOf(item);
        const bool wake = mapperWaits_ && queue_.size() <= kItems / 2;
        lock.unlock();
        if (wake)
            drained_.notify_one();
        return true;
    }

private:
    static constexpr size_t kItems = 128;
    static constexpr size_t kWeight = 1u << 20;
    static constexpr size_t kWakeAt = 16;

    static size_t weightOf(const Item& item) {
        size_t bytes = item.result.extras.photo.size();
        for (const std::string& line : item.result.notes)
            bytes += line.size();
        for (const std::string& p : item.result.extras.keptProperties)
            bytes += p.size();
        return bytes;
    }

    void run(const Produce& produce) {
        try {
            produce([this](Item item) { return hand(std::move(item)); });
        } catch (...) {
            const std::lock_guard lock(mutex_);
            failure_ = std::current_exception();
        }
        {
            const std::lock_guard lock(mutex_);
            done_ = true;
        }
        filled_.notify_one();
    }

    bool hand(Item item) {
        const size_t weight = weightOf(item);
        std::unique_lock lock(mutex_);
        while (!stopped_ && !queue_.empty() &&
               (queue_.size() >= kItems || weight_ + weight > kWeight)) {
            if (readerWaits_) // it is to take what there is before this thread waits
                filled_.notify_one();
            mapperWaits_ = true;
            drained_.wait(lock);
            mapperWaits_ = false;
        }
        if (stopped_)
            return false;
        weight_ += weight;
        queue_.push_back(std::move(item));
        const bool wake = readerWaits_ && queue_.size() >= kWakeAt;
        lock.unlock();
        if (wake)
            filled_.notify_one();
        return true;
    }

    std::mutex mutex_;
    // Each side is woken only when it waits, and only once the other has
    // filled or drained the queue by a batch: a wake for every record (a
    // futex call and a switch of threads each) had cost a tenth of an import.
    std::condition_variable filled_, drained_;
    bool readerWaits_ = false, mapperWaits_ = false;
    std::deque<Item> queue_;
    size_t weight_ = 0;
    bool done_ = false;
    bool stopped_ = false;
    std::exception_ptr failure_;
    std::thread worker_; // last: it starts once the members above are made
};

} // namespace

ImportSummary importContacts(const std::filesystem::path& file,
                             const std::filesystem::path& dataFile, const CategoryNames& categories,
                             store::ContactStore* contactStore, const Progress& progress,
                             const ReadLimits& limits) {
    ImportSummary summary;
    const Survey survey = surveyOf(file, limits);

    // Records past the last position would be lost by writing the file anew.
    if (const int64_t far = store::unaddressableRecords(dataFile))
        throw rtl::Exception(i18n::arg(i18n::translate("interchange", "%1; nothing was imported"),
                                       {store::unaddressableRecordsText(dataFile, far)}));
    Import import(dataFile, contactStore, summary);
    // The reader and the mapping run on the other thread, and only they add
    // to summary.skipped until it is joined, so the skips stay in their order.
    const SkipSink skip = [&](SkippedCard k) { addSkipped(summary, std::move(k)); };
    const auto produce = [&](const std::function<std::optional<Card>()>& nextCard,
                             const std::function<bool(MappedCards::Item)>& hand) {
        while (std::optional<Card> card = nextCard()) {
            std::optional<RecordResult> result =
                recordFromContact(contactFromCard(*card), categories);
            if (!result)
                skip({card->line,
                      i18n::translate("interchange", "the card has no name, e-mail or phone")});
            else if (!hand({card->line, std::move(*result)}))
                return;
        }
    };
    FileSource source(file);
    std::optional<VCardReader> vcards;
    std::optional<CsvReader> rows;
    std::function<std::optional<Card>()> nextCard;
    if (survey.vcard) {
        vcards.emplace(source, skip, limits);
        nextCard = [&]() -> std::optional<Card> {
            Card card;
            return vcards->next(card) ? std::optional<Card>(std::move(card)) : std::nullopt;
        };
    } else {
        rows.emplace(source, survey.ansi ? TextLines::Decode::Ansi : TextLines::Decode::AsIs, skip,
                     limits);
        if (rows->headerTooWide())
            throw rtl::Exception(i18n::arg(
                i18n::translate("interchange", "The header row of %1 has more than %2 columns or "
                                               "%3 bytes: nothing was imported"),
                {file.string(), std::to_string(limits.columns), std::to_string(limits.row)}));
        if (!isContactHeader(rows->header())) {
            if (survey.blank)
                return summary;
            throw rtl::Exception(i18n::arg(
                i18n::translate("interchange", "%1 is neither a vCard file nor a CSV file "
                                               "with a header row of contact columns"),
                {file.string()}));
        }
        nextCard = [&]() -> std::optional<Card> {
            CsvRow row;
            if (!rows->next(row))
                return std::nullopt;
            return cardFromCsvRow(rows->header(), row.fields, row.line);
        };
    }
    const int total = survey.cards;
    int done = 0;
    {
        MappedCards cards(
            [&](const std::function<bool(MappedCards::Item)>& hand) { produce(nextCard, hand); });
        MappedCards::Item item;
        for (report(progress, 0, total); cards.next(item);) {
            report(progress, std::min(++done, total), total);
            import.add(item.line, item.result);
        }
    }
    report(progress, total, total);
    std::sort(summary.skipped.begin(), summary.skipped.end(),
              [](const SkippedCard& a, const SkippedCard& b) { return a.line < b.line; });
    import.finish();
    return summary;
}

namespace {

// Contacts on their way out, a block at a time: their records read in order
// on the command's thread; their store rows (a sweep of the block's positions
// on a connection of its own) and notes files read, and their text made, on a
// thread of the block's own; the blocks' texts written in order. Making the
// text is most of an export's work, and the blocks share nothing.
struct ExportBlock {
    struct Contact {
        int position;
        ContactRecord record;
    };
    std::vector<Contact> contacts;
    std::string text; // the contacts' cards or rows
    std::vector<std::string> problems;

    // About 900 KB of records: fewer, larger blocks cost less to start (a
    // thread, a snapshot of the store), more memory in the making.
    static constexpr size_t kContacts = 1024;
};

// How a format writes its contacts: CSV rows in a layout, or vCards of a version.
struct Writing {
    explicit Writing(Format format)
        : csv(format == Format::CsvGoogle || format == Format::CsvOutlook),
          layout(format == Format::CsvGoogle ? CsvLayout::Google : CsvLayout::Outlook),
          version(format == Format::VCard40 ? VCardVersion::V40 : VCardVersion::V30) {}
    bool csv;
    CsvLayout layout;
    VCardVersion version;
};

// rows: the sweep of the block's lane (its own, opened here when none), or
// none without a store.
void makeText(ExportBlock& block, const Writing& writing, const CategoryNames& categories,
              const store::ContactStore* store, std::optional<store::ContactStore::Sweep>& rows) {
    if (store) {
        if (!rows)
            rows.emplace(*store);
        rows->positions(block.contacts.front().position, block.contacts.back().position);
    }
    OutCard card;
    block.text.reserve(block.contacts.size() * 512);
    for (const ExportBlock::Contact& c : block.contacts) {
        const ContactRecord& r = c.record;
        std::string note;
        if (!r.NotesFile.empty()) {
            try {
                note = notesText(r);
            } catch (const rtl::Exception& e) {
                block.problems.push_back(i18n::arg(i18n::translate("interchange", "%1: %2"),
                                                   {ansi::toUtf8(r.Caption.str()), e.what()}));
            }
        }
        const std::optional<store::StoredContact> stored =
            rows ? rows->read(c.position, r) : std::nullopt;
        cardFromRecord(r, note, categories, writing.version, card,
                       stored ? &stored->extras : nullptr,
                       stored ? std::string_view(stored->uid) : std::string_view());
        if (writing.csv)
            appendCsvRow(card, writing.layout, block.text);
        else
            writeVCard(card, writing.version, block.text);
    }
}

} // namespace

ExportSummary exportContacts(const std::filesystem::path& file, Format format,
                             const std::filesystem::path& dataFile, const CategoryNames& categories,
                             const std::vector<int>* only, const Progress& progress,
                             store::ContactStore* store) {
    ExportSummary summary;
    if (isKeptFile(file, dataFile.parent_path(), dataFile))
        throw rtl::Exception(i18n::arg(
            i18n::translate("interchange",
                            "Contacts are not exported over %1: it is the program's own file"),
            {file.string()}));
    std::set<int> chosen;
    if (only)
        chosen.insert(only->begin(), only->end());
    int total = 0;
    if (rtl::fileExists(dataFile)) {
        std::error_code ec;
        const auto size = std::filesystem::file_size(dataFile, ec);
        total = ec ? 0
                   : static_cast<int>(
                         std::min<uintmax_t>(size / kContactRecordSize, store::kMaxRecords));
    }

    // The file's text goes out through the replacement beside it.
    rtl::ReplacementFile replacement(file);
    const Writing writing(format);
    if (writing.csv) {
        std::string head;
        appendCsvHead(writing.layout, head);
        replacement.write(head.data(), head.size());
    }

    // As many blocks in the making as the machine has cores (up to 8), and the
    // one being read: about 12 MB at most, whatever the file (a block's
    // records and text; a photo is read as its card is made). Block k is made in
    // lane k % making, whose store connection is free once block k - making
    // is written, as it is before block k starts.
    const size_t making = std::clamp<size_t>(std::thread::hardware_concurrency(), 1, 8);
    std::vector<std::optional<store::ContactStore::Sweep>> lanes(making);
    size_t started = 0;
    std::deque<std::future<ExportBlock>> blocks;
    const auto writeFirst = [&] {
        ExportBlock done = blocks.front().get();
        blocks.pop_front();
        replacement.write(done.text.data(), done.text.size());
        summary.problems.insert(summary.problems.end(), done.problems.begin(), done.problems.end());
    };
    ExportBlock block;
    const auto handOn = [&] {
        if (block.contacts.empty())
            return;
        while (!blocks.empty() &&
               (blocks.size() == making ||
                blocks.front().wait_for(std::chrono::seconds(0)) == std::future_status::ready))
            writeFirst();
        std::optional<store::ContactStore::Sweep>& rows = lanes[started++ % making];
        blocks.push_back(std::async(std::launch::async, [b = std::move(block), writing, &categories,
                                                         store, &rows]() mutable {
            makeText(b, writing, categories, store, rows);
            return std::move(b);
        }));
        block = ExportBlock();
    };
    int i = 0;
    const bool partialTail = forEachRecord(dataFile, false, [&](const ContactRecord& r) {
        const int position = i++;
        report(progress, position, total);
        if (!r.inUse() || (only && !chosen.count(position)))
            return;
        block.contacts.push_back({position, r});
        ++summary.exported;
        if (block.contacts.size() == ExportBlock::kContacts)
            handOn();
    });
    handOn();
    while (!blocks.empty())
        writeFirst();
    if (partialTail)
        summary.problems.insert(
            summary.problems.begin(),
            i18n::translate("interchange",
                            "the data file ends in a partial record, which was left out"));
    report(progress, total, total);
    replacement.commit();
    return summary;
}

std::vector<std::string> importSummaryLines(const ImportSummary& s) {
    std::vector<std::string> lines = {
        i18n::arg(i18n::translate("interchange", "Contacts added:\t\t\t%1"),
                  {intl::formatThousands(s.added)}),
        i18n::arg(i18n::translate("interchange", "Already present, not added:\t%1"),
                  {intl::formatThousands(s.alreadyPresent)}),
        i18n::arg(
            i18n::translate("interchange", "Changed to fit:\t\t\t%1"),
            {intl::formatThousands(static_cast<long long>(s.changed.size()) + s.moreChanged)}),
        i18n::arg(
            i18n::translate("interchange", "Skipped:\t\t\t%1"),
            {intl::formatThousands(static_cast<long long>(s.skipped.size()) + s.moreSkipped)}),
    };
    if (!s.notFlushed.empty()) {
        lines.emplace_back();
        lines.push_back(i18n::arg(
            i18n::translate("interchange",
                            "The contacts were added, but their folder could not be flushed to "
                            "disk: %1"),
            {s.notFlushed}));
    }
    const auto more = [&](int count) {
        if (count > 0)
            lines.push_back(i18n::arg(i18n::translate("interchange", "... and %1 more"),
                                      {intl::formatThousands(count)}));
    };
    if (!s.changed.empty()) {
        lines.emplace_back();
        lines.push_back(i18n::translate("interchange", "Changed to fit:"));
        for (const ChangedContact& c : s.changed)
            for (const std::string& what : c.changes)
                lines.push_back(i18n::arg(i18n::translate("interchange", "Line %1, %2: %3"),
                                          {std::to_string(c.line), c.caption, what}));
        more(s.moreChanged);
    }
    if (!s.skipped.empty()) {
        lines.emplace_back();
        lines.push_back(i18n::translate("interchange", "Skipped:"));
        for (const SkippedCard& k : s.skipped)
            lines.push_back(i18n::arg(i18n::translate("interchange", "Line %1: %2"),
                                      {std::to_string(k.line), k.reason}));
        more(s.moreSkipped);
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
