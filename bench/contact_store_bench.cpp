// What the contact store adds to the commands: a Save's read of the
// contact's extras, the staged write and its commit, and the confirmation
// after the record is written; and the check at start that binds every row to
// its record. Each is timed in turn with its floor in every iteration
// (medians). The floors are the plain code for the same result: one bare
// sqlite3 SELECT and UPDATE committed in a database of the same durability,
// and for the start, one read of the data file hashing each record.

#include "bench/BenchSupport.h"
#include "store/ContactFile.h"
#include "store/ContactStore.h"
#include "store/WholeRecords.h"
#include "tests/support/TestFiles.h"

#include <openssl/evp.h>
#include <sqlite3.h>

namespace {

using bench::Interleaved;
using bench::millisecondsOf;

store::Extras extrasOf(int i) {
    store::Extras e;
    e.phones = {{"+45 20 " + std::to_string(100000 + i), {"cell"}},
                {"+45 70 " + std::to_string(200000 + i), {"work", "fax"}}};
    e.emails = {{"contact" + std::to_string(i) + "@example.org", {"home"}}};
    e.title = "Engineer";
    e.nickname = "Nick " + std::to_string(i);
    return e;
}

// A data file of that many contacts and a store holding extras for each.
struct Files {
    testing_support::TempDir dir;
    std::filesystem::path data = dir / store::kDataFileName;
    std::filesystem::path db = dir / store::kStoreFileName;
    std::vector<ContactRecord> records;

    explicit Files(int64_t n) {
        bench::layDataFile(data, n);
        store::visitWholeRecords(data, [&](const ContactRecord& r) { records.push_back(r); });
        store::ContactStore s(db);
        store::ContactStore::Transaction tx(s);
        for (size_t p = 0; p < records.size(); ++p) {
            const store::Extras e = extrasOf(static_cast<int>(p));
            s.stage(static_cast<int>(p), &records[p], records[p], &e);
        }
        tx.commit();
        s.confirm(std::nullopt);
    }
};

// The floor's database: one row per contact with the same values, WAL and
// synchronous=FULL as the store.
class PlainDb {
public:
    PlainDb(const std::filesystem::path& path, int64_t n) {
        bench::check(sqlite3_open(path.c_str(), &db_) == SQLITE_OK, "plain open");
        exec("PRAGMA journal_mode = WAL; PRAGMA synchronous = FULL;"
             "CREATE TABLE c (position INTEGER PRIMARY KEY, fingerprint BLOB, phones TEXT, "
             "emails TEXT, title TEXT, nickname TEXT)");
        exec("BEGIN");
        for (int64_t i = 0; i < n; ++i)
            exec(("INSERT INTO c VALUES (" + std::to_string(i) +
                  ", zeroblob(32), '+45 20 1', 'a@example.org', 'Engineer', 'Nick')")
                     .c_str());
        exec("COMMIT");
        bench::check(sqlite3_prepare_v2(db_,
                                        "SELECT phones, emails, title, nickname FROM c "
                                        "WHERE position = ?1",
                                        -1, &select_, nullptr) == SQLITE_OK,
                     "plain select");
        bench::check(sqlite3_prepare_v2(db_,
                                        "UPDATE c SET fingerprint = ?2, phones = ?3, "
                                        "title = ?4 WHERE position = ?1",
                                        -1, &update_, nullptr) == SQLITE_OK,
                     "plain update");
    }
    ~PlainDb() {
        sqlite3_finalize(select_);
        sqlite3_finalize(update_);
        sqlite3_close(db_);
    }
    void save(int p, const std::string& title) {
        sqlite3_bind_int(select_, 1, p);
        bench::check(sqlite3_step(select_) == SQLITE_ROW, "plain read");
        std::string phones = reinterpret_cast<const char*>(sqlite3_column_text(select_, 0));
        sqlite3_reset(select_);
        exec("BEGIN IMMEDIATE");
        unsigned char fp[32] = {};
        sqlite3_bind_int(update_, 1, p);
        sqlite3_bind_blob(update_, 2, fp, sizeof fp, SQLITE_TRANSIENT);
        sqlite3_bind_text(update_, 3, phones.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(update_, 4, title.c_str(), -1, SQLITE_TRANSIENT);
        bench::check(sqlite3_step(update_) == SQLITE_DONE, "plain write");
        sqlite3_reset(update_);
        exec("COMMIT");
    }

private:
    void exec(const char* sql) {
        bench::check(sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) == SQLITE_OK, sql);
    }
    sqlite3* db_ = nullptr;
    sqlite3_stmt* select_ = nullptr;
    sqlite3_stmt* update_ = nullptr;
};

// The store's part of a Save of a contact in place whose title changed.
void BM_StoreSave(benchmark::State& state) {
    Files f(state.range(0));
    PlainDb plain(f.dir / "plain.db", static_cast<int64_t>(f.records.size()));
    store::ContactStore s(f.db);
    const int p = static_cast<int>(f.records.size() / 2);
    ContactRecord before = f.records[p];
    Interleaved t({"bare_sqlite"});
    int round = 0;
    for (auto _ : state) {
        ContactRecord after = before;
        after.HomeCity.set("City " + std::to_string(++round));
        const std::string title = "Title " + std::to_string(round);
        t.measured(state, millisecondsOf([&] {
                       store::Extras e = s.read(p, before)->extras;
                       e.title = title;
                       store::ContactStore::Transaction tx(s);
                       s.stage(p, &before, after, &e);
                       tx.commit();
                       s.confirm(p);
                   }));
        t.floor(0, millisecondsOf([&] { plain.save(p, title); }));
        before = after;
    }
    t.report(state);
}

// The check at start, every row bound as it was left.
void BM_StoreStartCheck(benchmark::State& state) {
    Files f(state.range(0));
    store::ContactStore s(f.db);
    Interleaved t({"read_and_hash"});
    for (auto _ : state) {
        t.measured(state, millisecondsOf([&] {
                       bench::check(s.reconcile(f.data).keptAside == 0, "all bound");
                   }));
        t.floor(0, millisecondsOf([&] {
                    std::vector<char> all(std::filesystem::file_size(f.data));
                    const int fd = ::open(f.data.c_str(), O_RDONLY);
                    bench::check(fd >= 0 && ::read(fd, all.data(), all.size()) ==
                                                static_cast<ssize_t>(all.size()),
                                 "read the data file");
                    ::close(fd);
                    EVP_MD* sha256 = EVP_MD_fetch(nullptr, "SHA256", nullptr);
                    EVP_MD_CTX* ctx = EVP_MD_CTX_new();
                    unsigned char md[32];
                    unsigned int size = 0;
                    for (size_t at = 0; at + sizeof(ContactRecord) <= all.size();
                         at += sizeof(ContactRecord)) {
                        EVP_DigestInit_ex2(ctx, sha256, nullptr);
                        EVP_DigestUpdate(ctx, all.data() + at, sizeof(ContactRecord));
                        EVP_DigestFinal_ex(ctx, md, &size);
                    }
                    EVP_MD_CTX_free(ctx);
                    EVP_MD_free(sha256);
                }));
    }
    t.report(state);
}

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    for (auto [name, fn] : {std::pair{"BM_StoreSave", &BM_StoreSave},
                            std::pair{"BM_StoreStartCheck", &BM_StoreStartCheck}}) {
        auto* b = benchmark::RegisterBenchmark(name, fn);
        for (int64_t n : bench::sizes())
            b->Arg(n);
        b->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(31);
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
