// Export and import of 32,767 contacts, each timed beside its floor and
// beside Debian's abook doing the same conversion, interleaved in every
// iteration and reported as medians (doc/benchmarks.md). The export runs with
// the contact store open, as the window keeps it, a row for every contact; its
// floor reads the data file and the notes files through a buffer of 1 MiB, the
// store's rows with one plain query a table, and writes the bytes the export
// wrote, flushed and renamed into place. The import's floor reads the
// file, splits it into cards (or rows, through libcsv) with plain code, and writes the same
// records, notes files and store rows as durably as the import: the notes files with one flush of
// their file system, the data file beside and renamed, the rows in one SQLite transaction. Every
// sixteenth contact has a notes file. Peak memory is measured on the real program instead
// (/usr/bin/time -v orvandy --import), since this process's earlier work
// leaves freed memory resident that an import would use again unseen.

#include "bench/BenchSupport.h"
#include "interchange/Interchange.h"
#include "platform/ansi/Ansi.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Files.h"
#include "store/ContactFile.h"
#include "store/ContactStore.h"
#include "tests/support/TestFiles.h"

#include <benchmark/benchmark.h>
#include <csv.h>
#include <fcntl.h>
#include <fstream>
#include <functional>
#include <spawn.h>
#include <sqlite3.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <uuid/uuid.h>

namespace {

constexpr int kContacts = 32767;

interchange::CategoryNames categories() {
    interchange::CategoryNames names;
    names.fill("User Defined");
    names[0] = "Family";
    names[1] = "Work";
    return names;
}

std::string digits(int n, int width) {
    std::string s = std::to_string(n % 10000000);
    return std::string(static_cast<size_t>(width) - std::min<size_t>(s.size(), width), '0') +
           s.substr(0, static_cast<size_t>(width));
}

void writeProgramDir(const std::filesystem::path& dir) {
    std::ofstream out(dir / store::kDataFileName, std::ios::binary | std::ios::trunc);
    for (int i = 0; i < kContacts; ++i) {
        ContactRecord r = zeroRecord();
        // Names as varied as a real address book's, accents among them.
        static const char* const syllables[] = {"Ba",     "Ker", "M\xFCl", "Sch", "Lo",     "Van",
                                                "Dr\xE9", "Ha",  "Sten",   "Or",  "Pie",    "Gu",
                                                "Fa",     "Nie", "Ro",     "Tay", "Ch\xE1", "We"};
        static const char* const firsts[] = {"J\xFCrgen",
                                             "Anna",
                                             "Jos\xE9",
                                             "Mary",
                                             "Li",
                                             "Fran\xE7ois",
                                             "Sven",
                                             "Ingrid",
                                             "Tom",
                                             "Ay\xE7"
                                             "a"};
        const std::string last = std::string(syllables[i % 18]) + syllables[(i / 18) % 18] +
                                 syllables[(i / 324) % 18] + "er";
        const std::string first = firsts[(i / 5832 + i) % 10];
        r.LastName.set(last);
        r.FirstName.set(first);
        r.Caption.set(last + ", " + first);
        r.HomeAddress.set(std::to_string(i % 900 + 1) + " Hauptstra\xDF"
                                                        "e");
        r.HomeCity.set("M\xFCnchen");
        r.HomeZip.set(digits(i, 5));
        r.HomeCountry.set("United States");
        r.HomePhone.set("(602) " + digits(2000000 + i, 7).insert(3, "-"));
        r.HomeEmail.set("j" + std::to_string(i) + "@example.com");
        r.Birthday = rtl::encodeDate(1950 + i % 50, 1 + i % 12, 1 + i % 28);
        r.CompanyName.set("Firma " + std::to_string(i % 500));
        r.BusCountry.set("Germany");
        r.BusPhone.set("(089 " + digits(i % 100, 2) + ") " + digits(i, 5));
        r.BusPhoneExt.set(std::to_string(i % 100));
        r.Categories[i % 2] = 1;
        r.WhitePages = 1;
        r.YellowPages = i % 3 == 0;
        r.RecordNo = static_cast<int16_t>(i);
        if (i % 16 == 0) {
            const std::string name = "notes" + std::to_string(i) + ".txt";
            r.NotesFile.set(name);
            std::ofstream(dir / name, std::ios::binary)
                << "Anruf am Montag, \x80 100 bezahlt\r\nzweite Zeile\r\n";
        }
        out.write(reinterpret_cast<const char*>(&r), sizeof r);
    }
}

std::string readAll(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::string bytes(static_cast<size_t>(std::filesystem::file_size(p)), '\0');
    in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return bytes;
}

// Reads a file through buffer, as the export reads the data file (a block
// at a time, not into a zero-filled text of the whole file); returns its size.
size_t readThrough(const std::filesystem::path& p, std::vector<char>& buffer) {
    const int fd = ::open(p.c_str(), O_RDONLY);
    bench::check(fd >= 0, "open");
    size_t total = 0;
    for (ssize_t n; (n = ::read(fd, buffer.data(), buffer.size())) > 0;)
        total += static_cast<size_t>(n);
    bench::check(::close(fd) == 0, "close");
    return total;
}

void writeFd(int fd, const std::string& bytes) {
    bench::check(::write(fd, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size()),
                 "write");
}

// Written beside, flushed, renamed over p, the folder flushed.
void writeDurable(const std::filesystem::path& p, const std::string& bytes) {
    const std::filesystem::path temp = p.parent_path() / ("." + p.filename().string() + ".part");
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0666);
    bench::check(fd >= 0, "open");
    writeFd(fd, bytes);
    bench::check(::fsync(fd) == 0 && ::close(fd) == 0, "fsync");
    bench::check(::rename(temp.c_str(), p.c_str()) == 0, "rename");
    const int d = ::open(p.parent_path().c_str(), O_RDONLY | O_DIRECTORY);
    bench::check(d >= 0 && ::fsync(d) == 0 && ::close(d) == 0, "fsync folder");
}

// The notes files of the program directory, by name.
std::vector<std::filesystem::path> notesFiles(const std::filesystem::path& dir) {
    std::vector<std::filesystem::path> files;
    for (const auto& e : std::filesystem::directory_iterator(dir))
        if (e.path().extension() == ".txt")
            files.push_back(e.path());
    return files;
}

// abook as a user runs it: the whole process, from its start to its end.
// False when it is not installed or fails.
bool runAbook(const std::vector<std::string>& args) {
    std::vector<char*> argv;
    std::string name = "abook";
    argv.push_back(name.data());
    std::vector<std::string> copies = args;
    for (std::string& a : copies)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    const int spawned = posix_spawnp(&pid, "abook", &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0)
        return false;
    int status = 0;
    return ::waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

const char* abookFormat(interchange::Format format) {
    return format == interchange::Format::VCard30 ? "vcard" : "csv";
}

// The contact store beside the data file, as an import and the user's editing
// leave it: a row for every contact, every other one with a mobile, every
// fourth a title and a further e-mail address as well, every 64th a property
// kept from its card.
void writeStore(const std::filesystem::path& dir) {
    store::ContactStore s(dir / store::kStoreFileName);
    store::ContactStore::Transaction tx(s);
    std::ifstream data(dir / store::kDataFileName, std::ios::binary);
    ContactRecord r;
    for (int position = 0; data.read(reinterpret_cast<char*>(&r), sizeof r); ++position) {
        store::Extras x;
        if (position % 2 == 0)
            x.phones.push_back({"+1 602 555 " + digits(position, 4), {"cell"}});
        if (position % 4 == 0) {
            x.title = "Engineer " + std::to_string(position);
            x.emails.push_back({"b" + std::to_string(position) + "@example.org", {"work"}});
        }
        if (position % 64 == 0)
            x.keptProperties.push_back("X-SPOUSE:Maria");
        s.stage(position, &r, r, &x);
    }
    tx.commit();
    s.confirm(std::nullopt);
}

// What a plain program reads of the store: every contact's row and every
// row of its lists, in one query each.
void readStorePlain(const std::filesystem::path& db) {
    sqlite3* h = nullptr;
    bench::check(sqlite3_open_v2(db.c_str(), &h, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK,
                 "sqlite open");
    for (const char* sql :
         {"SELECT id, uid, position, staged, fingerprint, title, role, org_unit, nickname, "
          "anniversary, po_box, photo, photo_type FROM contact",
          "SELECT contact, kind, value, types FROM contact_value",
          "SELECT contact, field, text FROM whole_text",
          "SELECT contact, text FROM kept_property"}) {
        sqlite3_stmt* st = nullptr;
        bench::check(sqlite3_prepare_v2(h, sql, -1, &st, nullptr) == SQLITE_OK, "prepare");
        while (sqlite3_step(st) == SQLITE_ROW)
            for (int c = 0; c < sqlite3_column_count(st); ++c)
                switch (sqlite3_column_type(st, c)) {
                case SQLITE_INTEGER:
                    benchmark::DoNotOptimize(sqlite3_column_int64(st, c));
                    break;
                case SQLITE_TEXT:
                    benchmark::DoNotOptimize(sqlite3_column_text(st, c));
                    benchmark::DoNotOptimize(sqlite3_column_bytes(st, c));
                    break;
                case SQLITE_BLOB:
                    benchmark::DoNotOptimize(sqlite3_column_blob(st, c));
                    benchmark::DoNotOptimize(sqlite3_column_bytes(st, c));
                    break;
                default:
                    break;
                }
        sqlite3_finalize(st);
    }
    sqlite3_close(h);
}

void exportBenchmark(benchmark::State& state, interchange::Format format) {
    testing_support::TempProgramDir dir;
    writeProgramDir(dir.dir());
    writeStore(dir.dir());
    // Open as the window keeps it while the user exports.
    store::ContactStore contactStore(dir.file(store::kStoreFileName));
    testing_support::TempDir out;
    const auto data = dir.file(store::kDataFileName);
    const auto notes = notesFiles(dir.dir());
    // abook's own file of the same contacts, made from their vCard export.
    interchange::exportContacts(out / "contacts.vcf", interchange::Format::VCard30, data,
                                categories(), nullptr, {}, &contactStore);
    const bool abook =
        runAbook({"--convert", "--informat", "vcard", "--infile", (out / "contacts.vcf").string(),
                  "--outformat", "abook", "--outfile", (out / "contacts.abook").string()});
    bench::Interleaved times({"floor", "abook"});
    for (auto _ : state) {
        times.measured(
            state, bench::millisecondsOf([&] {
                benchmark::DoNotOptimize(interchange::exportContacts(
                    out / "contacts", format, data, categories(), nullptr, {}, &contactStore));
            }));
        const std::string exported = readAll(out / "contacts");
        times.floor(0, bench::millisecondsOf([&] {
                        std::vector<char> buffer(size_t{1} << 20);
                        benchmark::DoNotOptimize(readThrough(data, buffer));
                        for (const auto& n : notes)
                            benchmark::DoNotOptimize(readThrough(n, buffer));
                        readStorePlain(dir.file(store::kStoreFileName));
                        writeDurable(out / "floor", exported);
                    }));
        if (abook)
            times.floor(1, bench::millisecondsOf([&] {
                            runAbook({"--convert", "--informat", "abook", "--infile",
                                      (out / "contacts.abook").string(), "--outformat",
                                      abookFormat(format), "--outfile",
                                      (out / "abook.out").string()});
                        }));
    }
    times.report(state);
    if (!abook)
        state.SetLabel("abook is not installed: its column is empty");
}

// What the import's floor writes: the records, the notes files and the rows.
struct ImportResult {
    std::string dataBytes;
    std::vector<std::pair<std::string, std::string>> notes;
};

// The cards of a vCard file, or the rows of a CSV file, split as plain code
// would: BEGIN and END lines found, rows parsed by libcsv.
size_t plainSplit(const std::string& bytes, bool csv) {
    if (!csv) {
        size_t cards = 0;
        for (size_t at = 0; (at = bytes.find("BEGIN:VCARD", at)) != std::string::npos; ++cards) {
            const size_t end = bytes.find("END:VCARD", at);
            benchmark::DoNotOptimize(std::string_view(bytes).substr(at, end - at));
            at = end;
        }
        return cards;
    }
    struct Rows {
        std::vector<std::string> fields;
        size_t count = 0;
    } rows;
    csv_parser parser;
    csv_init(&parser, CSV_APPEND_NULL);
    const auto onField = [](void* d, size_t n, void* p) {
        static_cast<Rows*>(p)->fields.emplace_back(static_cast<const char*>(d), d ? n : 0);
    };
    const auto onRow = [](int, void* p) {
        auto* r = static_cast<Rows*>(p);
        benchmark::DoNotOptimize(r->fields.data());
        r->fields.clear();
        ++r->count;
    };
    csv_parse(&parser, bytes.data(), bytes.size(), onField, onRow, &rows);
    csv_fini(&parser, onField, onRow, &rows);
    csv_free(&parser);
    return rows.count;
}

// A random UUID in the store's form, as libuuid makes one.
std::string plainUid() {
    uuid_t id;
    uuid_generate_random(id);
    char text[37];
    uuid_unparse_lower(id, text);
    return std::string("urn:uuid:") + text;
}

// The store's rows for the records, as plain SQLite: one prepared insert a
// record (its UID, position, fingerprint and names) in one transaction,
// committed as the store commits (WAL, synchronous=FULL).
void plainRows(const std::filesystem::path& db, const std::string& dataBytes) {
    sqlite3* h = nullptr;
    bench::check(sqlite3_open(db.c_str(), &h) == SQLITE_OK, "sqlite open");
    sqlite3_exec(h,
                 "PRAGMA journal_mode=WAL; PRAGMA synchronous=FULL; CREATE TABLE IF NOT EXISTS "
                 "contact (id INTEGER PRIMARY KEY, uid TEXT NOT NULL, staged INTEGER NOT NULL "
                 "DEFAULT 0, position INTEGER, fingerprint BLOB NOT NULL, deleted INTEGER NOT "
                 "NULL DEFAULT 0, caption TEXT NOT NULL, first_name TEXT NOT NULL, last_name "
                 "TEXT NOT NULL, company TEXT NOT NULL)",
                 nullptr, nullptr, nullptr);
    sqlite3_exec(h, "BEGIN", nullptr, nullptr, nullptr);
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(h,
                       "INSERT INTO contact (uid, position, fingerprint, caption, first_name, "
                       "last_name, company) VALUES (?, ?, ?, ?, ?, ?, ?)",
                       -1, &st, nullptr);
    ContactRecord r;
    for (size_t i = 0; i * sizeof r < dataBytes.size(); ++i) {
        std::memcpy(&r, dataBytes.data() + i * sizeof r, sizeof r);
        const std::string uid = plainUid();
        const store::Fingerprint f = store::fingerprint(r);
        const std::string texts[] = {ansi::toUtf8(r.Caption.str()), ansi::toUtf8(r.FirstName.str()),
                                     ansi::toUtf8(r.LastName.str()),
                                     ansi::toUtf8(r.CompanyName.str())};
        sqlite3_bind_text(st, 1, uid.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_int(st, 2, static_cast<int>(i));
        sqlite3_bind_blob(st, 3, f.data(), static_cast<int>(f.size()), SQLITE_TRANSIENT);
        for (int k = 0; k < 4; ++k)
            sqlite3_bind_text(st, 4 + k, texts[k].c_str(), -1, SQLITE_TRANSIENT);
        bench::check(sqlite3_step(st) == SQLITE_DONE, "insert");
        sqlite3_reset(st);
    }
    sqlite3_finalize(st);
    bench::check(sqlite3_exec(h, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK, "commit");
    sqlite3_close(h);
}

void importFloor(const std::filesystem::path& file, bool csv, const ImportResult& result,
                 const std::filesystem::path& dir) {
    const std::string bytes = readAll(file);
    bench::check(plainSplit(bytes, csv) >= static_cast<size_t>(kContacts), "split");
    for (const auto& [name, text] : result.notes) {
        const int fd = ::open((dir / name).c_str(), O_WRONLY | O_CREAT | O_EXCL, 0666);
        bench::check(fd >= 0, "open notes");
        writeFd(fd, text);
        bench::check(::close(fd) == 0, "close notes");
    }
    const int d = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY);
    bench::check(d >= 0 && ::syncfs(d) == 0 && ::close(d) == 0, "syncfs");
    writeDurable(dir / store::kDataFileName, result.dataBytes);
    plainRows(dir / store::kStoreFileName, result.dataBytes);
}

void importBenchmark(benchmark::State& state, interchange::Format format) {
    const bool csv = format != interchange::Format::VCard30;
    testing_support::TempDir file;
    {
        testing_support::TempProgramDir from;
        writeProgramDir(from.dir());
        interchange::exportContacts(file / "contacts", format, from.file(store::kDataFileName),
                                    categories());
    }
    testing_support::TempProgramDir dir;
    const auto data = dir.file(store::kDataFileName);
    const auto fresh = [&] {
        std::filesystem::remove_all(dir.dir());
        std::filesystem::create_directories(dir.dir());
    };
    const auto import = [&] {
        store::ContactStore contactStore(dir.file(store::kStoreFileName));
        const auto s =
            interchange::importContacts(file / "contacts", data, categories(), &contactStore);
        if (s.added != kContacts)
            state.SkipWithError("not every contact was imported");
    };
    // What the floor writes: what an import wrote.
    fresh();
    import();
    ImportResult result{readAll(data), {}};
    for (const auto& n : notesFiles(dir.dir()))
        result.notes.emplace_back(n.filename().string(), readAll(n));
    const std::filesystem::path floorDir = file / "floor";
    bool abook = true;
    bench::Interleaved times({"floor", "abook"});
    for (auto _ : state) {
        fresh();
        // The store is open before the import starts, as the window keeps it.
        auto contactStore = std::make_unique<store::ContactStore>(dir.file(store::kStoreFileName));
        times.measured(state, bench::millisecondsOf([&] {
                           const auto s = interchange::importContacts(
                               file / "contacts", data, categories(), contactStore.get());
                           if (s.added != kContacts)
                               state.SkipWithError("not every contact was imported");
                       }));
        contactStore.reset();
        std::filesystem::remove_all(floorDir);
        std::filesystem::create_directories(floorDir);
        times.floor(0, bench::millisecondsOf(
                           [&] { importFloor(file / "contacts", csv, result, floorDir); }));
        std::filesystem::remove(file / "abook.out");
        times.floor(1, bench::millisecondsOf([&] {
                        abook = runAbook({"--convert", "--informat", abookFormat(format),
                                          "--infile", (file / "contacts").string(), "--outformat",
                                          "abook", "--outfile", (file / "abook.out").string()});
                    }));
    }
    times.report(state);
    if (!abook)
        state.SetLabel("abook is not installed or failed: its column means nothing");
}

void BM_ExportVCard3(benchmark::State& state) {
    exportBenchmark(state, interchange::Format::VCard30);
}
void BM_ImportVCard3(benchmark::State& state) {
    importBenchmark(state, interchange::Format::VCard30);
}
void BM_ExportCsvGoogle(benchmark::State& state) {
    exportBenchmark(state, interchange::Format::CsvGoogle);
}
void BM_ImportCsvGoogle(benchmark::State& state) {
    importBenchmark(state, interchange::Format::CsvGoogle);
}
BENCHMARK(BM_ExportVCard3)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(9);
BENCHMARK(BM_ImportVCard3)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(7);
BENCHMARK(BM_ExportCsvGoogle)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(9);
BENCHMARK(BM_ImportCsvGoogle)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(7);

} // namespace

BENCHMARK_MAIN();
