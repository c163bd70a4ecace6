// What the user waits for when the store works on the whole file: backup,
// restore with its list rebuild, and Save of a contact with notes, each timed
// in turn with its floors in every iteration (medians); and the peak memory
// backup, restore, import and a list build add on a full file.

#include "bench/BenchSupport.h"
#include "platform/dialogs/Application.h"
#include "settings/FormStorage.h"
#include "store/Import.h"
#include "store/Notes.h"

#include <cstring>
#include <sqlite3.h>

namespace {

using bench::Interleaved;
using bench::millisecondsOf;

// The editor's settings store, as the editor declares it: restored as the
// editor opens (untimed), saved as it closes after its Save.
struct EditorSettings {
    QWidget form;
    TFormStorage store{form, QStringLiteral("Input Form")};
    bool options = false;
    EditorSettings() {
        store.declare({
            stored::boolean(
                QStringLiteral("mniExplore.Checked"), [this] { return options; },
                [this](bool on) { options = on; }),
            stored::boolean(
                QStringLiteral("mniStandard.Checked"), [this] { return !options; },
                [this](bool on) { options = !on; }),
        });
    }
};

// The store's side of the editor's Save, then the window's list rebuild and
// the editor's close: the notes file under a name no other contact uses, the
// record appended or written back in place (flushed) with the contact's extras
// kept in step in the contact store (one commit), the list built anew, the
// editor's place and settings saved.
void saveAsTheEditorDoes(bench::Window& w, bool isNew, int recordNo, const std::string& caption,
                         EditorSettings& editor) {
    store::Session& s = w.session();
    ContactRecord copy = isNew ? zeroRecord() : s.CurrentContact;
    copy.Caption.set(caption);
    copy.WhitePages = 1;
    const std::string name = store::chooseNotesFileName(
        caption, isNew ? std::string() : copy.NotesFile.str(),
        w.frm->controller().otherNotesFiles(isNew ? -1 : recordNo), store::notesFileExists);
    store::writeNotes(name, {"Met at the fair.", "Call back in May."});
    copy.NotesFile.set(name);
    store::Extras extras;
    extras.phones = {{"+45 20 12 34 56", {"cell"}}, {"+45 70 12 34 56", {"work", "fax"}}};
    extras.title = "Engineer";
    s.NewContact = isNew;
    s.CurrentRecordNo = static_cast<int16_t>(recordNo);
    w.frm->controller().saveContact(copy, extras);
    w.buildList();
    editor.store.save();
}

// One record written in place and flushed, as a plain program would.
void plainFlush(const std::filesystem::path& dataFile, off_t at) {
    ContactRecord r = zeroRecord();
    r.Caption.set("Plain, Pat");
    r.WhitePages = 1;
    const int d = ::open(dataFile.c_str(), O_WRONLY);
    bench::check(d >= 0 && ::pwrite(d, &r, sizeof r, at) == static_cast<ssize_t>(sizeof r),
                 "record");
    bench::check(::fdatasync(d) == 0 && ::close(d) == 0, "record fsync");
}

// Save without this program: the notes written beside and renamed in,
// flushed; the record written with one call and flushed; then the list floor.
void plainSave(const std::filesystem::path& dataFile, const std::filesystem::path& notes,
               off_t at) {
    const std::string text = "Met at the fair.\r\nCall back in May.\r\n";
    const std::filesystem::path temp = notes.parent_path() / ".notes.part";
    const int n = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0666);
    bench::check(n >= 0 &&
                     ::write(n, text.data(), text.size()) == static_cast<ssize_t>(text.size()),
                 "notes");
    bench::check(::fsync(n) == 0 && ::close(n) == 0, "notes fsync");
    bench::check(::rename(temp.c_str(), notes.c_str()) == 0, "notes rename");
    plainFlush(dataFile, at);
    bench::plainList(dataFile, false, 0);
}

// One small change committed in an SQLite database of the contact store's
// durability (WAL, synchronous=FULL), as a plain program would.
class PlainCommit {
public:
    explicit PlainCommit(const std::filesystem::path& path) {
        bench::check(sqlite3_open(path.c_str(), &db_) == SQLITE_OK, "plain open");
        exec("PRAGMA journal_mode = WAL; PRAGMA synchronous = FULL;"
             "CREATE TABLE IF NOT EXISTS t (v INTEGER); INSERT INTO t VALUES (0)");
    }
    ~PlainCommit() { sqlite3_close(db_); }
    void commit() { exec("BEGIN IMMEDIATE; UPDATE t SET v = v + 1; COMMIT"); }

private:
    void exec(const char* sql) {
        bench::check(sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) == SQLITE_OK, sql);
    }
    sqlite3* db_ = nullptr;
};

// Save's target, beside the plain save: one plain list build plus one flush
// plus one commit plus 5 ms, from the medians of the same run.
void reportSaveTarget(benchmark::State& state, const Interleaved& t) {
    state.counters["target_ms"] = Interleaved::median(t.floorSamples(1)) +
                                  Interleaved::median(t.floorSamples(2)) +
                                  Interleaved::median(t.floorSamples(3)) + 5.0;
}

void BM_Backup(benchmark::State& state) {
    bench::Window w(state.range(0));
    const auto copy = w.dir.file("copy.dat");
    const auto copyDb = w.dir.file("copy.db");
    // The backup copies both files the program keeps: the data file and the
    // contact store beside it (its companion).
    Interleaved t({"durable_copy_of_both", "durable_copy", "plain_copy"});
    for (auto _ : state) {
        t.measured(state, millisecondsOf([&] { w.backup(); }));
        t.floor(0, millisecondsOf([&] {
                    bench::durableCopy(w.dataFile(), copy);
                    bench::durableCopy(w.dir.file(store::kStoreFileName), copyDb);
                }));
        t.floor(1, millisecondsOf([&] { bench::durableCopy(w.dataFile(), copy); }));
        t.floor(2, millisecondsOf([&] { bench::plainCopy(w.dataFile(), copy); }));
        bench::settle(copy);
        w.dlg.clear();
    }
    t.report(state);
}

void BM_Restore(benchmark::State& state) {
    bench::Window w(state.range(0));
    w.backup();
    const auto backup = w.dir.file("Orvandy3.bak");
    const auto copy = w.dir.file("copy.dat");
    const auto copyDb = w.dir.file("copy.db");
    Interleaved t(
        {"durable_copy_of_both_and_list", "durable_copy_and_list", "durable_copy", "plain_copy"});
    for (auto _ : state) {
        t.measured(state, millisecondsOf([&] { w.restore(); }));
        t.floor(0, millisecondsOf([&] {
                    bench::durableCopy(backup, copy);
                    bench::durableCopy(w.dir.file(store::kStoreBackupFileName), copyDb);
                    bench::plainList(copy, false, 0);
                }));
        t.floor(1, millisecondsOf([&] {
                    bench::durableCopy(backup, copy);
                    bench::plainList(copy, false, 0);
                }));
        t.floor(2, millisecondsOf([&] { bench::durableCopy(backup, copy); }));
        t.floor(3, millisecondsOf([&] { bench::plainCopy(backup, copy); }));
        bench::settle(copy);
        w.dlg.clear();
    }
    t.report(state);
}

// Save of a new contact with notes: appended, so the file is cut back to its
// length after each save (untimed), and a full file keeps room for it.
void BM_SaveNewContact(benchmark::State& state) {
    bench::Window w(state.range(0));
    const auto size = static_cast<off_t>(std::filesystem::file_size(w.dataFile()));
    const auto cutBack = [&] { bench::check(::truncate(w.dataFile().c_str(), size) == 0, "cut"); };
    Interleaved t({"plain_save", "plain_list", "one_flush", "one_commit"});
    PlainCommit plainCommit(w.dir.file("plain.db"));
    // The duplicate check the editor runs before a new contact's Save, timed
    // on its own: the keys the last list build gathered compared, and any
    // record they name read.
    std::vector<double> duplicateCheck;
    ContactRecord newcomer = zeroRecord();
    newcomer.Caption.set("Newcomer, Pat");
    newcomer.HomePhone.set("(480) 555-0199");
    EditorSettings editor;
    for (auto _ : state) {
        editor.store.restore();
        duplicateCheck.push_back(millisecondsOf(
            [&] { benchmark::DoNotOptimize(w.frm->controller().duplicateOf(newcomer)); }));
        t.measured(state, millisecondsOf(
                              [&] { saveAsTheEditorDoes(w, true, -1, "Newcomer, Pat", editor); }));
        cutBack();
        t.floor(0, millisecondsOf([&] { plainSave(w.dataFile(), w.dir.file("plain.txt"), size); }));
        cutBack();
        t.floor(1, millisecondsOf([&] { bench::plainList(w.dataFile(), false, 0); }));
        t.floor(2, millisecondsOf([&] { plainFlush(w.dataFile(), size); }));
        cutBack();
        t.floor(3, millisecondsOf([&] { plainCommit.commit(); }));
        // The contact saved and the floors' records are cut off behind the
        // window's back: built anew (untimed), the window knows the file as it
        // now is, as it does after any Save of its own.
        w.buildList();
    }
    t.report(state);
    reportSaveTarget(state, t);
    state.counters["duplicate_check_ms"] = Interleaved::median(duplicateCheck);
}

// Save of a contact on file with notes, written back in place.
void BM_SaveContactWithNotes(benchmark::State& state) {
    bench::Window w(state.range(0));
    const int p = 4;
    w.session().ContactFile.readContact(p, w.session().CurrentContact);
    const std::string caption = w.session().CurrentContact.Caption.str();
    Interleaved t({"plain_save", "plain_list", "one_flush", "one_commit"});
    PlainCommit plainCommit(w.dir.file("plain.db"));
    const auto at = static_cast<off_t>(p * sizeof(ContactRecord));
    EditorSettings editor;
    for (auto _ : state) {
        editor.store.restore();
        t.measured(state,
                   millisecondsOf([&] { saveAsTheEditorDoes(w, false, p, caption, editor); }));
        t.floor(0, millisecondsOf([&] { plainSave(w.dataFile(), w.dir.file("plain.txt"), at); }));
        t.floor(1, millisecondsOf([&] { bench::plainList(w.dataFile(), false, 0); }));
        t.floor(2, millisecondsOf([&] { plainFlush(w.dataFile(), at); }));
        t.floor(3, millisecondsOf([&] { plainCommit.commit(); }));
        // The floors wrote behind the window's back: built anew (untimed), the
        // window knows the file as it now is, as it does after any Save of its own.
        w.buildList();
    }
    t.report(state);
    reportSaveTarget(state, t);
}

// An older release's file of that many contacts.
void writeOlderFile(const std::filesystem::path& path, int records) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    OldContactRecord r;
    std::memset(&r, 0, sizeof r);
    r.WhitePages = 1;
    for (int i = 0; i < records; ++i) {
        r.LastName.set("Contact" + std::to_string(i));
        r.FirstName.set("Pat");
        out.write(reinterpret_cast<const char*>(&r), sizeof r);
    }
}

// Run first: the peak memory each step adds on a full file.
void reportMemory() {
    const int64_t records = bench::benchFile().empty() ? 32767 : 0;
    bench::Window w(1);
    bench::layDataFile(w.dataFile(), records);
    const double list = bench::peakAddedMb([&] { w.buildList(); });
    const double backup = bench::peakAddedMb([&] { w.backup(); });
    const double restore = bench::peakAddedMb([&] { w.restore(); });
    writeOlderFile(w.dir.file("ORVANDYS.DAT"), 32767);
    const double import = bench::peakAddedMb([&] { w.importOlder(); });
    std::printf("memory: peak added on a full file by the list build %.1f MB (its lines kept), "
                "backup %.1f MB, restore %.1f MB, import %.1f MB (target at most 10 MB each)\n",
                list, backup, restore, import);
}

void registerAll() {
    for (auto [name, fn] :
         {std::pair{"BM_Backup", &BM_Backup}, std::pair{"BM_Restore", &BM_Restore},
          std::pair{"BM_SaveNewContact", &BM_SaveNewContact},
          std::pair{"BM_SaveContactWithNotes", &BM_SaveContactWithNotes}}) {
        auto* b = benchmark::RegisterBenchmark(name, fn);
        for (int64_t n : bench::sizes())
            b->Arg(n);
        b->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(15);
    }
}

} // namespace

int main(int argc, char** argv) {
    ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
    dialogs::Application app(argc, argv);
    benchmark::Initialize(&argc, argv);
    reportMemory();
    registerAll();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
