/*
 * Wraps one SQLite connection so that a checked call that fails surfaces as an Error carrying the
 * database path and an I/O code. A Stmt borrows a prepared statement from its Db and hands it back
 * on destruction, so SQL text used repeatedly is seldom parsed twice; a Stmt must therefore be
 * gone before its Db is. Transaction brackets a group of statements and rolls them back unless
 * commit() went through.
 */
#include "store/Sqlite.h"

#include <sqlite3.h>

namespace sqlite {
namespace {

// Expects a primary code, so callers mask with 0xff first: SQLITE_IOERR_WRITE, 778, becomes 778 &
// 0xff = 10, which is SQLITE_IOERR.
int ioCodeFor(int primary) {
    switch (primary) {
    case SQLITE_FULL:
        return rtl::kDiskFull;
    case SQLITE_READONLY:
    case SQLITE_PERM:
    case SQLITE_AUTH:
        return rtl::kFileAccessDenied;
    case SQLITE_IOERR:
        return rtl::kWriteFault;
    default:
        return rtl::kReadFault;
    }
}

// SQLITE_AUTH shares its I/O code with SQLITE_PERM but keeps SQLite's own message, since only the
// three codes listed here get the program's wording.
std::string textFor(int primary, const std::string& message) {
    switch (primary) {
    case SQLITE_FULL:
    case SQLITE_READONLY:
    case SQLITE_PERM:
        return rtl::ioErrorText(ioCodeFor(primary));
    default:
        return message;
    }
}

} // namespace

Error::Error(const std::filesystem::path& file, int resultCode, const std::string& message)
    : rtl::EInOutError(ioCodeFor(resultCode & 0xff), file, textFor(resultCode & 0xff, message)),
      resultCode_(resultCode & 0xff) {}

Db::Db(std::filesystem::path file, Open open) : file_(std::move(file)) {
    // SQLite counts the memory it holds under a lock of the whole process at
    // every allocation, on which connections reading on several threads at
    // once queue; nothing here reads the count. Set before SQLite starts.
    [[maybe_unused]] static const int uncounted = sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0);
    // The read-write open names no mutex flag, so its locking is whatever the SQLite library was
    // built or configured with.
    const int flags = open == Open::ReadWrite ? SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE
                                              : SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX;
    const int rc = sqlite3_open_v2(file_.c_str(), &db_, flags, nullptr);
    // A failed open usually still yields a handle, which holds the message and must be closed. It
    // has to happen here, because the destructor does not run for an object whose constructor
    // throws.
    if (rc != SQLITE_OK) {
        const std::string message = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc);
        sqlite3_close(db_);
        db_ = nullptr;
        throw Error(file_, rc, message);
    }
    // From here on check() sees extended codes; Error masks them, so comparing resultCode() with
    // SQLITE_BUSY still works.
    sqlite3_extended_result_codes(db_, 1);
}

Db::~Db() {
    for (auto& [sql, statements] : kept_)
        for (sqlite3_stmt* st : statements)
            sqlite3_finalize(st);
    // Statements are finalised by their owners first; close_v2 defers if one is left.
    sqlite3_close_v2(db_);
}

sqlite3_stmt* Db::prepared(const char* sql) {
    if (const auto it = kept_.find(std::string_view(sql));
        it != kept_.end() && !it->second.empty()) {
        // Taken out of the list while in use, so a nested Stmt with the same text gets a statement
        // of its own and not this one in mid-step.
        sqlite3_stmt* st = it->second.back();
        it->second.pop_back();
        return st;
    }
    sqlite3_stmt* st = nullptr;
    check(sqlite3_prepare_v2(db_, sql, -1, &st, nullptr));
    return st;
}

// Called from Stmt's destructor, so nothing may escape: if storing the statement throws, it is
// finalised instead of kept.
void Db::keep(sqlite3_stmt* st) noexcept {
    if (!st)
        return;
    // A statement nested in itself is seldom more than two deep.
    constexpr size_t kKeptEach = 2;
    try {
        // Without the reset a half-read statement would go on holding its read lock, and without
        // the clearing the next borrower would inherit old parameters.
        sqlite3_reset(st);
        sqlite3_clear_bindings(st);
        const std::string_view sql = sqlite3_sql(st);
        auto it = kept_.find(sql);
        if (it == kept_.end())
            it = kept_.emplace(std::string(sql), std::vector<sqlite3_stmt*>()).first;
        std::vector<sqlite3_stmt*>& statements = it->second;
        // If three statements with one text were in use at once, the first two returned are kept
        // and the third is finalised.
        if (statements.size() < kKeptEach) {
            statements.push_back(st);
            return;
        }
    } catch (...) {
        // no room to keep it: it is finalised below
    }
    sqlite3_finalize(st);
}

bool Db::readOnly() const {
    return sqlite3_db_readonly(db_, "main") == 1;
}

void Db::exec(const char* sql) {
    // No error string is asked for, so there is none to free; fail() reads the message from the
    // connection.
    check(sqlite3_exec(db_, sql, nullptr, nullptr, nullptr));
}

int64_t Db::lastInsertRowid() const {
    return sqlite3_last_insert_rowid(db_);
}

int Db::changes() const {
    return sqlite3_changes(db_);
}

void Db::check(int rc) const {
    if (rc != SQLITE_OK && rc != SQLITE_ROW && rc != SQLITE_DONE)
        fail(rc);
}

void Db::fail(int rc) const {
    throw Error(file_, rc, sqlite3_errmsg(db_));
}

Stmt::Stmt(Db& db, const char* sql) : db_(db), st_(db.prepared(sql)) {}

Stmt::~Stmt() {
    db_.keep(st_);
}

Stmt& Stmt::bind(int i, int64_t v) {
    db_.check(sqlite3_bind_int64(st_, i, v));
    return *this;
}

// SQLITE_TRANSIENT makes SQLite copy the text at once, so the view may dangle by the time the
// statement is stepped.
Stmt& Stmt::bind(int i, std::string_view text) {
    db_.check(
        sqlite3_bind_text(st_, i, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT));
    return *this;
}

Stmt& Stmt::bindBlob(int i, const void* data, size_t size) {
    // A zero-length blob stays a blob, not NULL.
    db_.check(sqlite3_bind_blob64(st_, i, size ? data : "", size, SQLITE_TRANSIENT));
    return *this;
}

Stmt& Stmt::bindNull(int i) {
    db_.check(sqlite3_bind_null(st_, i));
    return *this;
}

bool Stmt::step() {
    const int rc = sqlite3_step(st_);
    if (rc == SQLITE_ROW)
        return true;
    if (rc == SQLITE_DONE)
        return false;
    // The statement's error is the connection's; reset so it can run again.
    const std::string message = sqlite3_errmsg(db_.handle());
    sqlite3_reset(st_);
    throw Error(db_.file(), rc, message);
}

// Rows are stepped over unread. If a step throws, the bindings stay until the destructor hands the
// statement to keep().
void Stmt::run() {
    while (step()) {
    }
    reset();
}

void Stmt::reset() {
    sqlite3_reset(st_);
    sqlite3_clear_bindings(st_);
}

bool Stmt::isNull(int col) const {
    return sqlite3_column_type(st_, col) == SQLITE_NULL;
}

int64_t Stmt::integer(int col) const {
    return sqlite3_column_int64(st_, col);
}

// The text is fetched before its length, so that the byte count is that of the UTF-8 form. NULL
// and empty text both come back empty; isNull() tells them apart.
std::string Stmt::text(int col) const {
    const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(st_, col));
    return p ? std::string(p, static_cast<size_t>(sqlite3_column_bytes(st_, col))) : std::string();
}

std::string Stmt::blob(int col) const {
    const auto* p = static_cast<const char*>(sqlite3_column_blob(st_, col));
    return p ? std::string(p, static_cast<size_t>(sqlite3_column_bytes(st_, col))) : std::string();
}

// IMMEDIATE takes the write lock now, so a rival writer shows up here and not at some later write.
// SQLite refuses a BEGIN inside a transaction, so these do not nest.
Transaction::Transaction(Db& db) : db_(db) {
    db_.exec("BEGIN IMMEDIATE");
}

// The result is ignored: a destructor must not throw, and SQLite may already have rolled back by
// itself after a serious error.
Transaction::~Transaction() {
    if (open_)
        sqlite3_exec(db_.handle(), "ROLLBACK", nullptr, nullptr, nullptr);
}

void Transaction::commit() {
    // A COMMIT that fails throws before open_ is cleared, which leaves the rollback to the
    // destructor.
    db_.exec("COMMIT");
    open_ = false;
}

} // namespace sqlite
