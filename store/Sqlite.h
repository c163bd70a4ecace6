#pragma once
// A thin RAII layer over the sqlite3 C API for the contact store: one
// connection, prepared statements, and every failure an exception naming the
// database file.

#include "platform/rtl/Exceptions.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace sqlite {

// A call into SQLite failed. The I/O code follows the program's own: a full
// disk is kDiskFull, a file that may not be written kFileAccessDenied, an I/O
// error a read or write fault, anything else a read fault carrying SQLite's
// own message. resultCode() is SQLite's primary result code (SQLITE_BUSY, ...).
class Error : public rtl::EInOutError {
public:
    Error(const std::filesystem::path& file, int resultCode, const std::string& message);
    int resultCode() const { return resultCode_; }

private:
    int resultCode_;
};

class Db {
public:
    enum class Open {
        ReadWrite, // creating the file when missing
        // Reading only, by one thread at a time: SQLite then takes no lock of
        // its own around each call, which a read of thousands of rows feels.
        ReadOnlyOneThread,
    };
    // Opens file. Throws Error.
    explicit Db(std::filesystem::path file, Open open = Open::ReadWrite);
    ~Db();
    Db(const Db&) = delete;
    Db& operator=(const Db&) = delete;

    const std::filesystem::path& file() const { return file_; }
    sqlite3* handle() const { return db_; }
    bool readOnly() const;

    // Runs statements that return no rows needed here.
    void exec(const char* sql);
    int64_t lastInsertRowid() const;
    int changes() const;

    // Throws Error for a result code that is not SQLITE_OK, SQLITE_ROW or SQLITE_DONE.
    void check(int rc) const;
    [[noreturn]] void fail(int rc) const;

private:
    friend class Stmt;
    // Statements are kept prepared once done with, by their text: an import
    // stages thousands of rows through the same few, and parsing each anew
    // cost more than running it.
    sqlite3_stmt* prepared(const char* sql);
    void keep(sqlite3_stmt* st) noexcept;

    std::filesystem::path file_;
    sqlite3* db_ = nullptr;
    // Looked up by the text as given, without a copy of it made for the key.
    struct TextHash {
        using is_transparent = void;
        size_t operator()(std::string_view text) const {
            return std::hash<std::string_view>{}(text);
        }
    };
    std::unordered_map<std::string, std::vector<sqlite3_stmt*>, TextHash, std::equal_to<>> kept_;
};

// A prepared statement; parameters are numbered from 1, columns from 0.
class Stmt {
public:
    Stmt(Db& db, const char* sql);
    ~Stmt();
    Stmt(const Stmt&) = delete;
    Stmt& operator=(const Stmt&) = delete;

    Stmt& bind(int i, int64_t v);
    Stmt& bind(int i, std::string_view text);
    Stmt& bind(int i, const char* text) { return bind(i, std::string_view(text)); }
    Stmt& bindBlob(int i, const void* data, size_t size);
    Stmt& bindNull(int i);
    Stmt& bind(int i, std::optional<int64_t> v) { return v ? bind(i, *v) : bindNull(i); }

    // True while there is a row to read; false when done.
    bool step();
    // Steps a statement that returns no row.
    void run();
    // Ready to run again with new parameters.
    void reset();

    bool isNull(int col) const;
    int64_t integer(int col) const;
    std::string text(int col) const;
    std::string blob(int col) const;

private:
    Db& db_;
    sqlite3_stmt* st_ = nullptr;
};

// Runs BEGIN IMMEDIATE; rolls back at destruction unless committed.
class Transaction {
public:
    explicit Transaction(Db& db);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;
    void commit();

private:
    Db& db_;
    bool open_ = true;
};

} // namespace sqlite
