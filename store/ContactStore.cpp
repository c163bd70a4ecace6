#include "store/ContactStore.h"

#include "platform/ansi/Ansi.h"
#include "platform/i18n/Translate.h"
#include "platform/rtl/Files.h"
#include "store/ContactFile.h"
#include "store/WholeRecords.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <functional>
#include <limits>
#include <map>
#include <openssl/evp.h>
#include <pthread.h>
#include <set>
#include <sqlite3.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>
#include <unordered_map>
#include <utility>
#include <uuid/uuid.h>

namespace store {
namespace {

// Marks the file as this program's store, so a database of another program
// found under the name is refused rather than given our tables.
constexpr int kApplicationId = 0x4F525644; // "ORVD"

// A locked store is reported soon: the program goes on without it.
constexpr int kBusyTimeoutMs = 250;

// The schema at each version: migrations[v] takes a store from version v to
// v + 1. A store of a newer version than the last is refused, never changed.
const char* const kMigrations[] = {
    // 0 -> 1: the contacts, their lists and the rows kept aside.
    R"sql(
CREATE TABLE contact (
    id INTEGER PRIMARY KEY,
    uid TEXT NOT NULL,
    staged INTEGER NOT NULL DEFAULT 0 CHECK (staged IN (0, 1)),
    position INTEGER CHECK (position BETWEEN 0 AND 32767),
    fingerprint BLOB NOT NULL CHECK (length(fingerprint) = 32),
    deleted INTEGER NOT NULL DEFAULT 0 CHECK (deleted IN (0, 1)),
    caption TEXT NOT NULL,
    first_name TEXT NOT NULL,
    last_name TEXT NOT NULL,
    company TEXT NOT NULL,
    title TEXT,
    role TEXT,
    org_unit TEXT,
    nickname TEXT,
    anniversary TEXT,
    po_box TEXT,
    photo BLOB,
    photo_type TEXT,
    UNIQUE (uid, staged),
    UNIQUE (position, staged)
);
CREATE TABLE contact_value (
    contact INTEGER NOT NULL REFERENCES contact (id) ON DELETE CASCADE,
    kind TEXT NOT NULL CHECK (kind IN ('tel', 'email', 'url', 'impp')),
    seq INTEGER NOT NULL,
    value TEXT NOT NULL,
    types TEXT NOT NULL,
    PRIMARY KEY (contact, kind, seq)
) WITHOUT ROWID;
CREATE TABLE whole_text (
    contact INTEGER NOT NULL REFERENCES contact (id) ON DELETE CASCADE,
    field INTEGER NOT NULL,
    text TEXT NOT NULL,
    PRIMARY KEY (contact, field)
) WITHOUT ROWID;
CREATE TABLE kept_property (
    contact INTEGER NOT NULL REFERENCES contact (id) ON DELETE CASCADE,
    seq INTEGER NOT NULL,
    text TEXT NOT NULL,
    PRIMARY KEY (contact, seq)
) WITHOUT ROWID;
CREATE TABLE kept_aside (
    contact INTEGER PRIMARY KEY REFERENCES contact (id) ON DELETE CASCADE,
    lost_position INTEGER,
    kept_at TEXT NOT NULL DEFAULT (strftime('%Y-%m-%dT%H:%M:%SZ', 'now')),
    reason TEXT NOT NULL
);
CREATE TRIGGER kept_aside_never_deleted BEFORE DELETE ON contact
WHEN EXISTS (SELECT 1 FROM kept_aside WHERE contact = OLD.id)
BEGIN
    SELECT RAISE(ABORT, 'a contact kept aside is never deleted');
END;
)sql",
    // 1 -> 2: the sync state. A contact's card lives and dies with its row, so
    // a staged row dropped takes the state staged with it; the card of a
    // deleted contact purged for good leaves its address behind, so that the
    // next sync deletes it on the server too.
    R"sql(
CREATE TABLE sync_card (
    contact INTEGER PRIMARY KEY REFERENCES contact (id) ON DELETE CASCADE,
    href TEXT NOT NULL,
    etag TEXT NOT NULL,
    base TEXT NOT NULL
);
CREATE INDEX sync_card_href ON sync_card (href);
CREATE TABLE sync_deleted (
    href TEXT PRIMARY KEY,
    etag TEXT NOT NULL
) WITHOUT ROWID;
CREATE TABLE sync_book (
    id INTEGER PRIMARY KEY CHECK (id = 1),
    url TEXT NOT NULL,
    sync_token TEXT NOT NULL DEFAULT ''
);
CREATE TRIGGER sync_card_purged BEFORE DELETE ON contact
WHEN OLD.deleted = 1 AND OLD.staged = 0
BEGIN
    INSERT OR REPLACE INTO sync_deleted (href, etag)
        SELECT s.href, s.etag FROM sync_card s WHERE s.contact = OLD.id
        AND NOT EXISTS (SELECT 1 FROM sync_card o WHERE o.href = s.href AND o.contact != OLD.id);
END;
)sql",
    // 2 -> 3: an import's rows staged as one batch. They are written as bound
    // rows naming their batch, so that confirming all of them deletes the one
    // batch row instead of rewriting each row's entries in both unique
    // indexes; while the batch row is there, its rows count as staged.
    R"sql(
ALTER TABLE contact ADD COLUMN batch INTEGER;
CREATE TABLE staged_batch (id INTEGER PRIMARY KEY AUTOINCREMENT);
)sql",
};
constexpr int kMigrationCount = sizeof kMigrations / sizeof kMigrations[0];
static_assert(kMigrationCount == kStoreSchemaVersion);

const char* const kListKinds[] = {"tel", "email", "url", "impp"};

// The list of a kind, of a contact's extras as given (const or not).
template <typename E> auto& listOf(E& e, int kind) {
    switch (kind) {
    case 0:
        return e.phones;
    case 1:
        return e.emails;
    case 2:
        return e.webSites;
    default:
        return e.imAddresses;
    }
}

std::string joinTypes(const std::vector<std::string>& types) {
    std::string out;
    for (const std::string& t : types)
        out += (out.empty() ? "" : ",") + t;
    return out;
}

std::vector<std::string> splitTypes(const std::string& text) {
    std::vector<std::string> out;
    size_t start = 0;
    while (start < text.size()) {
        const size_t comma = std::min(text.find(',', start), text.size());
        out.push_back(text.substr(start, comma - start));
        start = comma + 1;
    }
    return out;
}

std::string fingerprintBytes(const ContactRecord& r) {
    const Fingerprint f = fingerprint(r);
    return std::string(reinterpret_cast<const char*>(f.data()), f.size());
}

// The names a row keeps of its record, as the record holds them, so a record
// changed by another program can be found again by them.
std::string namesKey(const ContactRecord& r) {
    std::string key = r.Caption.str();
    for (const std::string& s : {r.FirstName.str(), r.LastName.str(), r.CompanyName.str()})
        key += '\0' + s;
    return key;
}

// Whether two name keys have a non-empty name in the same place.
bool shareAName(const std::string& a, const std::string& b) {
    size_t i = 0, j = 0;
    while (i <= a.size() && j <= b.size()) {
        const size_t ei = std::min(a.find('\0', i), a.size());
        const size_t ej = std::min(b.find('\0', j), b.size());
        if (ei > i && a.compare(i, ei - i, b, j, ej - j) == 0)
            return true;
        i = ei + 1;
        j = ej + 1;
    }
    return false;
}

int64_t integerOf(sqlite::Db& db, const char* sql) {
    sqlite::Stmt st(db, sql);
    st.step();
    return st.integer(0);
}

// Takes a store of version to the current schema, one transaction a step, so
// a step cut off leaves the store at the step before.
void migrate(sqlite::Db& db, int version) {
    while (version < kStoreSchemaVersion) {
        sqlite::Transaction tx(db);
        db.exec(kMigrations[version]);
        ++version;
        db.exec(("PRAGMA user_version = " + std::to_string(version)).c_str());
        db.exec(("PRAGMA application_id = " + std::to_string(kApplicationId)).c_str());
        tx.commit();
    }
}

void setJournalMode(sqlite::Db& db, const char* mode) {
    sqlite::Stmt st(db, (std::string("PRAGMA journal_mode = ") + mode).c_str());
    if (!st.step() || st.text(0) != mode)
        throw sqlite::Error(
            db.file(), SQLITE_CANTOPEN,
            i18n::arg(i18n::translate("store", "cannot use the journal mode %1"), {mode}));
}

// --- One contact's row -------------------------------------------------------

void insertExtras(sqlite::Db& db, int64_t id, const Extras& e) {
    sqlite::Stmt value(db, "INSERT INTO contact_value (contact, kind, seq, value, types) "
                           "VALUES (?1, ?2, ?3, ?4, ?5)");
    for (int kind = 0; kind < 4; ++kind) {
        const std::vector<TypedValue>& list = listOf(e, kind);
        for (size_t i = 0; i < list.size(); ++i)
            value.bind(1, id)
                .bind(2, kListKinds[kind])
                .bind(3, static_cast<int64_t>(i))
                .bind(4, list[i].value)
                .bind(5, joinTypes(list[i].types))
                .run();
    }
    sqlite::Stmt whole(db, "INSERT INTO whole_text (contact, field, text) VALUES (?1, ?2, ?3)");
    for (const auto& [field, text] : e.wholeTexts)
        whole.bind(1, id).bind(2, static_cast<int64_t>(field)).bind(3, text).run();
    sqlite::Stmt kept(db, "INSERT INTO kept_property (contact, seq, text) VALUES (?1, ?2, ?3)");
    for (size_t i = 0; i < e.keptProperties.size(); ++i)
        kept.bind(1, id).bind(2, static_cast<int64_t>(i)).bind(3, e.keptProperties[i]).run();
}

void bindOptionalText(sqlite::Stmt& st, int i, const std::string& text) {
    if (text.empty())
        st.bindNull(i);
    else
        st.bind(i, text);
}

// The columns ?1 to ?8 of a staged row: its UID, place, fingerprint, whether
// its record is deleted, and the record's names.
void bindStagedColumns(sqlite::Stmt& st, const std::string& uid, int position,
                       const std::string& fp, const ContactRecord& r) {
    st.bind(1, uid).bind(2, static_cast<int64_t>(position)).bindBlob(3, fp.data(), fp.size());
    st.bind(4, static_cast<int64_t>(!r.inUse()));
    st.bind(5, ansi::toUtf8(r.Caption.str())).bind(6, ansi::toUtf8(r.FirstName.str()));
    st.bind(7, ansi::toUtf8(r.LastName.str())).bind(8, ansi::toUtf8(r.CompanyName.str()));
}

// A row staged anew agrees with the server as the row it follows did, until
// the sync says otherwise (store/SyncState.h).
void copySyncCard(sqlite::Db& db, int64_t id, int64_t from) {
    sqlite::Stmt(db, "INSERT INTO sync_card SELECT ?1, href, etag, base FROM sync_card "
                     "WHERE contact = ?2")
        .bind(1, id)
        .bind(2, from)
        .run();
}

// Inserts the staged row for record r at position; its extras are e, or when
// e is null, those of the row copyFrom (the contact's bound row). A row of a
// batch is written bound, naming its batch (a new contact: nothing to copy).
int64_t insertStaged(sqlite::Db& db, const std::string& uid, int position, const ContactRecord& r,
                     const Extras* e, std::optional<int64_t> copyFrom,
                     std::optional<int64_t> batch) {
    const std::string fp = fingerprintBytes(r);
    if (e || !copyFrom) {
        static const Extras none;
        const Extras& x = e ? *e : none;
        sqlite::Stmt st(db, "INSERT INTO contact (uid, staged, position, fingerprint, deleted, "
                            "caption, first_name, last_name, company, title, role, org_unit, "
                            "nickname, anniversary, po_box, photo, photo_type, batch) VALUES "
                            "(?1, ?17 IS NULL, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11, ?12, "
                            "?13, ?14, ?15, ?16, ?17)");
        bindStagedColumns(st, uid, position, fp, r);
        int i = 9;
        for (const std::string* s :
             {&x.title, &x.role, &x.orgUnit, &x.nickname, &x.anniversary, &x.poBox})
            bindOptionalText(st, i++, *s);
        if (x.photo.empty())
            st.bindNull(15).bindNull(16);
        else
            st.bindBlob(15, x.photo.data(), x.photo.size()).bind(16, x.photoMediaType);
        st.bind(17, batch).run();
        const int64_t id = db.lastInsertRowid();
        insertExtras(db, id, x);
        if (copyFrom)
            copySyncCard(db, id, *copyFrom);
        return id;
    }
    sqlite::Stmt st(db, "INSERT INTO contact (uid, staged, position, fingerprint, deleted, "
                        "caption, first_name, last_name, company, title, role, org_unit, "
                        "nickname, anniversary, po_box, photo, photo_type) SELECT "
                        "?1, 1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, title, role, org_unit, nickname, "
                        "anniversary, po_box, photo, photo_type FROM contact WHERE id = ?9");
    bindStagedColumns(st, uid, position, fp, r);
    st.bind(9, *copyFrom).run();
    const int64_t id = db.lastInsertRowid();
    for (const char* sql :
         {"INSERT INTO contact_value SELECT ?1, kind, seq, value, types FROM contact_value "
          "WHERE contact = ?2",
          "INSERT INTO whole_text SELECT ?1, field, text FROM whole_text WHERE contact = ?2",
          "INSERT INTO kept_property SELECT ?1, seq, text FROM kept_property WHERE contact = ?2"})
        sqlite::Stmt(db, sql).bind(1, id).bind(2, *copyFrom).run();
    copySyncCard(db, id, *copyFrom);
    return id;
}

// A contact's row from column first on: uid, position, deleted, title, role,
// org_unit, nickname, anniversary, po_box, photo, photo_type.
void readContactColumns(const sqlite::Stmt& st, int first, StoredContact& c) {
    c.uid = st.text(first);
    if (!st.isNull(first + 1))
        c.position = static_cast<int>(st.integer(first + 1));
    c.deleted = st.integer(first + 2) != 0;
    Extras& e = c.extras;
    int i = first + 3;
    for (std::string* s : {&e.title, &e.role, &e.orgUnit, &e.nickname, &e.anniversary, &e.poBox})
        *s = st.text(i++);
    e.photo = st.blob(i++);
    e.photoMediaType = st.text(i);
}

// A row of contact_value (kind, value, types from first on) into its list.
void addValue(const sqlite::Stmt& st, int first, Extras& e) {
    const std::string kind = st.text(first);
    for (int k = 0; k < 4; ++k)
        if (kind == kListKinds[k])
            listOf(e, k).push_back({st.text(first + 1), splitTypes(st.text(first + 2))});
}

StoredContact loadContact(sqlite::Db& db, int64_t id) {
    StoredContact c;
    sqlite::Stmt st(db, "SELECT uid, position, deleted, title, role, org_unit, nickname, "
                        "anniversary, po_box, photo, photo_type FROM contact WHERE id = ?1");
    st.bind(1, id);
    if (!st.step())
        throw sqlite::Error(db.file(), SQLITE_NOTFOUND,
                            i18n::translate("store", "a contact row went missing"));
    readContactColumns(st, 0, c);
    sqlite::Stmt values(db, "SELECT kind, value, types FROM contact_value WHERE contact = ?1 "
                            "ORDER BY kind, seq");
    values.bind(1, id);
    while (values.step())
        addValue(values, 0, c.extras);
    sqlite::Stmt whole(db, "SELECT field, text FROM whole_text WHERE contact = ?1");
    whole.bind(1, id);
    while (whole.step())
        c.extras.wholeTexts[static_cast<int>(whole.integer(0))] = whole.text(1);
    sqlite::Stmt kept(db, "SELECT text FROM kept_property WHERE contact = ?1 ORDER BY seq");
    kept.bind(1, id);
    while (kept.step())
        c.extras.keptProperties.push_back(kept.text(0));
    return c;
}

struct RowAt {
    int64_t id;
    std::string uid;
    std::string fingerprint;
};

// The bound and the staged row at a position.
std::pair<std::optional<RowAt>, std::optional<RowAt>> rowsAt(sqlite::Db& db, int position) {
    std::pair<std::optional<RowAt>, std::optional<RowAt>> rows;
    sqlite::Stmt st(db, "SELECT id, uid, fingerprint, staged FROM contact WHERE position = ?1");
    st.bind(1, static_cast<int64_t>(position));
    while (st.step())
        (st.integer(3) ? rows.second : rows.first) = RowAt{st.integer(0), st.text(1), st.blob(2)};
    return rows;
}

void deleteRow(sqlite::Db& db, int64_t id) {
    sqlite::Stmt(db, "DELETE FROM contact WHERE id = ?1").bind(1, id).run();
}

// Whether the row belongs to a batch not yet confirmed: staged, though bound in form.
bool inPendingBatch(sqlite::Db& db, int64_t id) {
    sqlite::Stmt st(db, "SELECT 1 FROM contact c JOIN staged_batch b ON b.id = c.batch "
                        "WHERE c.id = ?1");
    st.bind(1, id);
    return st.step();
}

// The staged row is now the contact's: its bound row gives way.
void promote(sqlite::Db& db, int64_t staged, std::optional<int64_t> bound) {
    if (bound)
        deleteRow(db, *bound);
    sqlite::Stmt(db, "UPDATE contact SET staged = 0 WHERE id = ?1").bind(1, staged).run();
}

void keepAside(sqlite::Db& db, int64_t id, std::optional<int64_t> lostPosition,
               const char* reason) {
    sqlite::Stmt(db, "UPDATE contact SET position = NULL WHERE id = ?1").bind(1, id).run();
    sqlite::Stmt(db, "INSERT INTO kept_aside (contact, lost_position, reason) VALUES (?1, ?2, ?3)")
        .bind(1, id)
        .bind(2, lostPosition)
        .bind(3, reason)
        .run();
}

// --- The data file as reconciliation sees it -----------------------------------

struct FileRecord {
    std::string fingerprint;
    std::string names;
};

// The records' fingerprints; their names only when asked, as only a row that
// lost its record needs them.
std::vector<FileRecord> readFileRecords(const std::filesystem::path& dataFile) {
    std::vector<FileRecord> records;
    visitWholeRecords(dataFile, [&](const ContactRecord& r) {
        records.push_back({fingerprintBytes(r), {}});
    });
    return records;
}

void readFileNames(const std::filesystem::path& dataFile, std::vector<FileRecord>& records) {
    size_t q = 0;
    visitWholeRecords(dataFile, [&](const ContactRecord& r) {
        if (q < records.size())
            records[q++].names = namesKey(r);
    });
}

ReconcileResult reconcileDb(sqlite::Db& db, const std::filesystem::path& dataFile) {
    struct Row {
        int64_t id;
        bool staged;
        std::optional<int> position;
        std::optional<int> lostPosition; // kept aside from there
        bool keptAside;
        std::string fingerprint;
        mutable std::string names; // read for the rows that lost their record
    };
    std::vector<Row> rows;
    {
        sqlite::Stmt st(db, "SELECT c.id, c.staged OR b.id IS NOT NULL, c.position, "
                            "c.fingerprint, NULL, NULL, NULL, NULL, k.contact IS NOT NULL, "
                            "k.lost_position FROM contact c "
                            "LEFT JOIN kept_aside k ON k.contact = c.id "
                            "LEFT JOIN staged_batch b ON b.id = c.batch ORDER BY c.id");
        while (st.step()) {
            Row r{st.integer(0),
                  st.integer(1) != 0,
                  std::nullopt,
                  std::nullopt,
                  st.integer(8) != 0,
                  st.blob(3),
                  {}};
            if (!st.isNull(2))
                r.position = static_cast<int>(st.integer(2));
            if (!st.isNull(9))
                r.lostPosition = static_cast<int>(st.integer(9));
            rows.push_back(std::move(r));
        }
    }
    // A store without rows has nothing to bind: the file is not read.
    if (rows.empty())
        return {};
    std::vector<FileRecord> file = readFileRecords(dataFile);
    auto recordAt = [&](std::optional<int> p) -> const FileRecord* {
        return p && *p >= 0 && static_cast<size_t>(*p) < file.size() ? &file[*p] : nullptr;
    };

    ReconcileResult result;
    std::vector<char> claimed(kMaxRecords, 0);
    std::vector<const Row*> unmatched;
    std::unordered_map<int, const Row*> boundAt, stagedAt;
    for (const Row& r : rows)
        if (r.position)
            (r.staged ? stagedAt : boundAt)[*r.position] = &r;

    // Each position first: the staged row when its record reached the file,
    // else the bound row when its record is still there.
    for (const Row& r : rows) {
        if (!r.position)
            continue;
        const int p = *r.position;
        const FileRecord* rec = recordAt(p);
        const Row* bound = boundAt.count(p) ? boundAt[p] : nullptr;
        if (r.staged) {
            if (rec && rec->fingerprint == r.fingerprint) {
                promote(db, r.id, bound ? std::optional<int64_t>(bound->id) : std::nullopt);
                claimed[p] = 1;
                ++result.bound;
            } else if (rec && !bound) {
                // A new contact whose record is there but not as staged: it
                // reached the file and was changed since, or another record
                // took its place; told apart as the rows that lost their place.
                sqlite::Stmt(db, "UPDATE contact SET staged = 0 WHERE id = ?1").bind(1, r.id).run();
                unmatched.push_back(&r);
            } else {
                deleteRow(db, r.id);
                ++result.dropped;
            }
            continue;
        }
        const Row* staged = stagedAt.count(p) ? stagedAt[p] : nullptr;
        if (staged && rec && rec->fingerprint == staged->fingerprint)
            continue; // gives way to it above
        if (rec && rec->fingerprint == r.fingerprint) {
            claimed[p] = 1;
            ++result.bound;
        } else {
            unmatched.push_back(&r);
        }
    }

    // Then the rows whose record was not where they left it, and those kept
    // aside, in passes from the surest evidence down; a position that two rows
    // want in one pass goes to neither.
    std::vector<const Row*> open = unmatched;
    for (const Row& r : rows)
        if (r.keptAside)
            open.push_back(&r);
    if (open.empty())
        return result;
    readFileNames(dataFile, file);
    {
        sqlite::Stmt st(db, "SELECT caption, first_name, last_name, company FROM contact "
                            "WHERE id = ?1");
        for (const Row* r : open) {
            st.bind(1, r->id);
            if (st.step()) {
                r->names = ansi::fromUtf8(st.text(0));
                for (int i = 1; i <= 3; ++i)
                    r->names += '\0' + ansi::fromUtf8(st.text(i));
            }
            st.reset();
        }
    }
    std::unordered_map<std::string, std::vector<int>> byFingerprint, byNames;
    for (size_t q = 0; q < file.size(); ++q) {
        byFingerprint[file[q].fingerprint].push_back(static_cast<int>(q));
        byNames[file[q].names].push_back(static_cast<int>(q));
    }
    std::unordered_map<std::string, int> rowsWithFingerprint;
    for (const Row& r : rows)
        ++rowsWithFingerprint[r.fingerprint];
    std::unordered_map<const Row*, int> decided;
    auto unclaimedOne = [&](const std::vector<int>& positions) -> std::optional<int> {
        std::optional<int> found;
        for (int q : positions)
            if (!claimed[q]) {
                if (found)
                    return std::nullopt;
                found = q;
            }
        return found;
    };
    auto pass = [&](const std::function<std::optional<int>(const Row&)>& candidate) {
        std::map<int, std::vector<const Row*>> wants;
        for (const Row* r : open)
            if (!decided.count(r))
                if (const std::optional<int> q = candidate(*r); q && !claimed[*q])
                    wants[*q].push_back(r);
        for (const auto& [q, who] : wants)
            if (who.size() == 1) {
                decided[who.front()] = q;
                claimed[q] = 1;
            }
    };
    // Its own bytes: anywhere for a row that lost its place; only at its old
    // place for one kept aside.
    pass([&](const Row& r) -> std::optional<int> {
        if (r.keptAside) {
            const FileRecord* rec = recordAt(r.lostPosition);
            return rec && rec->fingerprint == r.fingerprint ? r.lostPosition : std::nullopt;
        }
        const auto it = byFingerprint.find(r.fingerprint);
        return it == byFingerprint.end() ? std::nullopt : unclaimedOne(it->second);
    });
    // Its names, at one place whose bytes are no other row's (moved and changed).
    pass([&](const Row& r) -> std::optional<int> {
        const auto it = byNames.find(r.names);
        if (r.keptAside || it == byNames.end())
            return std::nullopt;
        const std::optional<int> q = unclaimedOne(it->second);
        if (!q)
            return std::nullopt;
        const std::string& fp = file[*q].fingerprint;
        const auto owners = rowsWithFingerprint.find(fp);
        const int others = owners == rowsWithFingerprint.end()
                               ? 0
                               : owners->second - (fp == r.fingerprint ? 1 : 0);
        return others == 0 ? q : std::nullopt;
    });
    // Its own place, changed there (names edited by another program): when the
    // record there still shares one of its names and no open row has its names.
    std::unordered_map<std::string, int> openNames;
    for (const Row* r : open)
        if (!decided.count(r))
            ++openNames[r->names];
    pass([&](const Row& r) -> std::optional<int> {
        const FileRecord* rec = recordAt(r.position);
        if (r.keptAside || !rec || !shareAName(rec->names, r.names))
            return std::nullopt;
        const auto others = openNames.find(rec->names);
        if (others != openNames.end() && others->second > (rec->names == r.names ? 1 : 0))
            return std::nullopt;
        return r.position;
    });

    // Positions are unique, so the rows leave theirs before taking new ones
    // (two records swapped in place trade positions).
    for (const Row* r : unmatched)
        sqlite::Stmt(db, "UPDATE contact SET position = NULL WHERE id = ?1").bind(1, r->id).run();
    for (const Row* r : open) {
        const auto it = decided.find(r);
        if (it != decided.end()) {
            const std::string& fp = file[it->second].fingerprint;
            sqlite::Stmt(db, "UPDATE contact SET position = ?2, fingerprint = ?3 WHERE id = ?1")
                .bind(1, r->id)
                .bind(2, static_cast<int64_t>(it->second))
                .bindBlob(3, fp.data(), fp.size())
                .run();
            if (r->keptAside)
                sqlite::Stmt(db, "DELETE FROM kept_aside WHERE contact = ?1").bind(1, r->id).run();
            ++result.rebound;
        } else if (!r->keptAside) {
            keepAside(db, r->id, r->position, "its record could not be told in the data file");
            ++result.keptAside;
        }
    }
    return result;
}

// --- Whole-file copies ----------------------------------------------------------

void removeSidecars(const std::filesystem::path& db) noexcept {
    rtl::removeQuietly(db.string() + "-wal");
    rtl::removeQuietly(db.string() + "-shm");
    rtl::removeQuietly(db.string() + "-journal");
}

// Copies every page of from into to with SQLite's online backup.
void copyDatabase(sqlite::Db& from, sqlite::Db& to) {
    sqlite3_backup* b = sqlite3_backup_init(to.handle(), "main", from.handle(), "main");
    if (!b)
        to.fail(sqlite3_errcode(to.handle()));
    const int step = sqlite3_backup_step(b, -1);
    const int finish = sqlite3_backup_finish(b);
    if (step != SQLITE_DONE)
        throw sqlite::Error(step == SQLITE_NOTADB || step == SQLITE_CORRUPT ? from.file()
                                                                            : to.file(),
                            step, sqlite3_errstr(step));
    to.check(finish);
}

void requireRegular(const std::filesystem::path& file) {
    struct stat st {};
    if (::stat(file.c_str(), &st) == 0 && !S_ISREG(st.st_mode))
        throw rtl::ENotRegularFile(file, st.st_mode);
}

// Builds a replacement of target in a temporary file beside it: build gets
// the connection to it; then the file is left in rollback-journal mode (a
// single file, nothing beside it) and renamed over target. On failure the
// temporary file and its companions are removed and target is as it was.
template <typename Build>
void replaceDatabase(const std::filesystem::path& target, const std::filesystem::path& like,
                     const std::function<void()>& beforeRename, Build build) {
    const std::filesystem::path temp = rtl::createTempBeside(target, like);
    try {
        {
            sqlite::Db db(temp);
            // Nobody else sees the file until it is renamed into place, and
            // it is flushed whole before that (rtl::replaceWith): its own
            // commits need not wait for the disk.
            db.exec("PRAGMA foreign_keys = ON; PRAGMA synchronous = OFF");
            build(db);
            setJournalMode(db, "delete");
        }
        removeSidecars(temp);
        if (beforeRename)
            beforeRename();
        // A log left beside target belongs to the file being replaced.
        removeSidecars(rtl::replacementTarget(target));
        rtl::replaceWith(temp, target, like);
    } catch (const rtl::EFolderNotFlushed&) {
        throw;
    } catch (...) {
        rtl::removeQuietly(temp);
        removeSidecars(temp);
        throw;
    }
}

} // namespace

const char* schemaStep(int fromVersion) {
    return fromVersion >= 0 && fromVersion < kMigrationCount ? kMigrations[fromVersion] : nullptr;
}

Fingerprint fingerprint(const ContactRecord& r) {
    // Fetched once and a context kept per thread: looking the digest up at
    // every call would cost more than hashing the record.
    static EVP_MD* const sha256 = EVP_MD_fetch(nullptr, "SHA256", nullptr);
    thread_local const std::unique_ptr<EVP_MD_CTX, void (*)(EVP_MD_CTX*)> ctx(EVP_MD_CTX_new(),
                                                                              EVP_MD_CTX_free);
    Fingerprint f{};
    unsigned int size = 0;
    if (!sha256 || !ctx || EVP_DigestInit_ex2(ctx.get(), sha256, nullptr) != 1 ||
        EVP_DigestUpdate(ctx.get(), &r, sizeof r) != 1 ||
        EVP_DigestFinal_ex(ctx.get(), f.data(), &size) != 1 || size != f.size())
        throw rtl::Exception("SHA-256 is not available");
    return f;
}

namespace {

// The randomness of new UIDs, drawn from the kernel's generator for 256 UIDs
// at a time: an import of a full file makes 32,767, and a system call for
// each had been an eighth of the time of the import's own thread. Each thread
// draws its own; a forked child draws anew, so that it never repeats its
// parent's UIDs.
struct UidRandomness {
    std::array<unsigned char, 256 * sizeof(uuid_t)> bytes;
    size_t used = bytes.size();
};

thread_local UidRandomness uidRandomness;

// False when the kernel gives no randomness (then libuuid finds its own).
bool drawUidBytes(uuid_t out) {
    static const bool registered = [] {
        pthread_atfork(nullptr, nullptr, [] { uidRandomness.used = uidRandomness.bytes.size(); });
        return true;
    }();
    (void)registered;
    UidRandomness& r = uidRandomness;
    if (r.used == r.bytes.size()) {
        for (size_t got = 0; got < r.bytes.size();) {
            const ssize_t n = ::getrandom(r.bytes.data() + got, r.bytes.size() - got, 0);
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0)
                return false;
            got += static_cast<size_t>(n);
        }
        r.used = 0;
    }
    std::memcpy(out, r.bytes.data() + r.used, sizeof(uuid_t));
    r.used += sizeof(uuid_t);
    return true;
}

} // namespace

std::string newUid() {
    uuid_t id;
    if (drawUidBytes(id)) {
        id[6] = static_cast<unsigned char>((id[6] & 0x0F) | 0x40); // version 4: random
        id[8] = static_cast<unsigned char>((id[8] & 0x3F) | 0x80); // the RFC 4122 variant
    } else {
        uuid_generate_random(id);
    }
    char text[37];
    uuid_unparse_lower(id, text);
    return std::string("urn:uuid:") + text;
}

std::string keptAsideText(const std::filesystem::path& storeFile, int count) {
    if (count <= 0)
        return {};
    if (count == 1)
        return i18n::arg(i18n::translate("store", "The data kept beside 1 contact in %1 no longer "
                                                  "matches a record of the data file. It is kept "
                                                  "aside, attached to no contact"),
                         {storeFile.string()});
    return i18n::arg(i18n::translate("store", "The data kept beside %1 contacts in %2 no longer "
                                              "matches a record of the data file. It is kept "
                                              "aside, attached to no contact"),
                     {std::to_string(count), storeFile.string()});
}

EStoreUnavailable::EStoreUnavailable(const std::filesystem::path& file, const std::string& why)
    : rtl::Exception(i18n::arg(
          i18n::translate("store", "The contact store %1 %2. Orvandy goes on without the data "
                                   "kept beside the contacts and leaves that file as it is"),
          {file.string(), why})) {}

ContactStore::ContactStore(std::filesystem::path file) : file_(std::move(file)) {
    open();
}

ContactStore::~ContactStore() {
    close();
}

void ContactStore::close() noexcept {
    db_.reset();
}

void ContactStore::open() {
    // SQLite would block on a named pipe and cannot use a folder.
    struct stat st {};
    if (::stat(file_.c_str(), &st) == 0) {
        if (S_ISDIR(st.st_mode))
            throw EStoreUnavailable(file_, i18n::translate("store", "is a folder, not a file"));
        if (!S_ISREG(st.st_mode))
            throw EStoreUnavailable(file_,
                                    S_ISFIFO(st.st_mode)
                                        ? i18n::translate("store", "is a named pipe, not a file")
                                        : i18n::translate("store", "is not a regular file"));
        if (::access(file_.c_str(), W_OK) != 0)
            throw EStoreUnavailable(file_, i18n::translate("store", "may not be written"));
    }
    try {
        auto db = std::make_unique<sqlite::Db>(file_);
        if (db->readOnly())
            throw EStoreUnavailable(file_, i18n::translate("store", "may not be written"));
        sqlite3_busy_timeout(db->handle(), kBusyTimeoutMs);
        // Whose file it is is settled before anything is written to it.
        int version = static_cast<int>(integerOf(*db, "PRAGMA user_version"));
        const int64_t app = integerOf(*db, "PRAGMA application_id");
        if (version == 0 && integerOf(*db, "SELECT count(*) FROM sqlite_master") != 0)
            throw EStoreUnavailable(file_,
                                    i18n::translate("store", "is a database of another program"));
        if (version != 0 && app != kApplicationId)
            throw EStoreUnavailable(file_,
                                    i18n::translate("store", "is a database of another program"));
        if (version > kStoreSchemaVersion)
            throw EStoreUnavailable(
                file_, i18n::translate("store", "was written by a newer release of Orvandy"));
        db->exec("PRAGMA foreign_keys = ON");
        setJournalMode(*db, "wal");
        db->exec("PRAGMA synchronous = FULL");
        migrate(*db, version);
        db_ = std::move(db);
    } catch (const sqlite::Error& e) {
        switch (e.resultCode()) {
        case SQLITE_NOTADB:
        case SQLITE_CORRUPT:
            throw EStoreUnavailable(file_,
                                    i18n::translate("store", "is damaged or is not a database"));
        case SQLITE_BUSY:
        case SQLITE_LOCKED:
            throw EStoreUnavailable(file_,
                                    i18n::translate("store", "is locked by another program"));
        case SQLITE_READONLY:
        case SQLITE_PERM:
        case SQLITE_CANTOPEN:
            throw EStoreUnavailable(file_, i18n::translate("store", "may not be written"));
        case SQLITE_FULL:
            throw EStoreUnavailable(
                file_, i18n::translate("store", "cannot be written: the disk is full"));
        default:
            throw EStoreUnavailable(
                file_, i18n::arg(i18n::translate("store", "cannot be opened: %1"), {e.what()}));
        }
    }
}

std::optional<StoredContact> ContactStore::read(int position, const ContactRecord& onFile) {
    const auto [bound, staged] = rowsAt(*db_, position);
    if (staged && staged->fingerprint == fingerprintBytes(onFile))
        return loadContact(*db_, staged->id);
    if (bound)
        return loadContact(*db_, bound->id);
    return std::nullopt;
}

// One of a sweep's queries, a row ahead: its first column is the row's
// position, its second the contact's id.
struct ContactStore::Sweep::Rows {
    Rows(sqlite::Db& db, const char* sql) : st(db, sql) {}
    void next() { position = st.step() ? static_cast<int>(st.integer(0)) : kPastLast; }
    void skipTo(int p) {
        while (position < p)
            next();
    }
    static constexpr int kPastLast = std::numeric_limits<int>::max();
    sqlite::Stmt st;
    int position = kPastLast;
};

ContactStore::Sweep::Sweep(const ContactStore& store)
    : db_(std::make_unique<sqlite::Db>(store.file(), sqlite::Db::Open::ReadOnlyOneThread)) {
    sqlite3_busy_timeout(db_->handle(), kBusyTimeoutMs);
    // A sweep passes each page once: a small cache of its own (256 KiB, not
    // the 2 MB of SQLite's default) keeps the pages above the rows, and several
    // sweeps side by side hold little memory.
    db_->exec("PRAGMA cache_size = -256");
    contacts_ = std::make_unique<Rows>(
        *db_, "SELECT position, id, staged, fingerprint, uid, position, deleted, title, role, "
              "org_unit, nickname, anniversary, po_box, photo, photo_type FROM contact "
              "WHERE position BETWEEN ?1 AND ?2 ORDER BY position, staged");
    values_ = std::make_unique<Rows>(
        *db_, "SELECT c.position, c.id, v.kind, v.value, v.types FROM contact c "
              "JOIN contact_value v ON v.contact = c.id WHERE c.position BETWEEN ?1 AND ?2 "
              "ORDER BY c.position, c.staged, v.kind, v.seq");
    wholeTexts_ = std::make_unique<Rows>(
        *db_, "SELECT c.position, c.id, w.field, w.text FROM contact c "
              "JOIN whole_text w ON w.contact = c.id WHERE c.position BETWEEN ?1 AND ?2 "
              "ORDER BY c.position");
    kept_ = std::make_unique<Rows>(
        *db_, "SELECT c.position, c.id, k.text FROM contact c "
              "JOIN kept_property k ON k.contact = c.id WHERE c.position BETWEEN ?1 AND ?2 "
              "ORDER BY c.position, c.staged, k.seq");
}

ContactStore::Sweep::~Sweep() {
    endSnapshot();
}

void ContactStore::Sweep::endSnapshot() noexcept {
    for (Rows* r : {contacts_.get(), values_.get(), wholeTexts_.get(), kept_.get()}) {
        r->st.reset();
        r->position = Rows::kPastLast;
    }
    if (inSnapshot_) // it only read: nothing to lose
        sqlite3_exec(db_->handle(), "COMMIT", nullptr, nullptr, nullptr);
    inSnapshot_ = false;
}

void ContactStore::Sweep::positions(int first, int last) {
    endSnapshot();
    // The four queries read one snapshot: a contact's lists are those of its row.
    db_->exec("BEGIN");
    inSnapshot_ = true;
    for (Rows* r : {contacts_.get(), values_.get(), wholeTexts_.get(), kept_.get()}) {
        r->st.bind(1, int64_t{first}).bind(2, int64_t{last});
        r->next();
    }
}

std::optional<StoredContact> ContactStore::Sweep::read(int position, const ContactRecord& onFile) {
    // The bound row, then the staged one, as read() chooses between them.
    std::optional<StoredContact> bound, staged;
    int64_t boundId = 0, stagedId = 0;
    std::string stagedFingerprint;
    Rows& c = *contacts_;
    for (c.skipTo(position); c.position == position; c.next()) {
        const bool isStaged = c.st.integer(2) != 0;
        (isStaged ? stagedId : boundId) = c.st.integer(1);
        if (isStaged)
            stagedFingerprint = c.st.blob(3);
        readContactColumns(c.st, 4, (isStaged ? staged : bound).emplace());
    }
    std::optional<StoredContact> chosen;
    int64_t id = 0;
    if (staged && stagedFingerprint == fingerprintBytes(onFile)) {
        chosen = std::move(staged);
        id = stagedId;
    } else if (bound) {
        chosen = std::move(bound);
        id = boundId;
    }
    const auto take = [&](Rows& rows, const auto& add) {
        for (rows.skipTo(position); rows.position == position; rows.next())
            if (chosen && rows.st.integer(1) == id)
                add(rows.st);
    };
    take(*values_, [&](const sqlite::Stmt& st) { addValue(st, 2, chosen->extras); });
    take(*wholeTexts_, [&](const sqlite::Stmt& st) {
        chosen->extras.wholeTexts[static_cast<int>(st.integer(2))] = st.text(3);
    });
    take(*kept_,
         [&](const sqlite::Stmt& st) { chosen->extras.keptProperties.push_back(st.text(2)); });
    return chosen;
}

std::optional<StoredContact> ContactStore::readUid(const std::string& uid) {
    sqlite::Stmt st(*db_, "SELECT id FROM contact WHERE uid = ?1 ORDER BY staged LIMIT 1");
    st.bind(1, uid);
    if (!st.step())
        return std::nullopt;
    const int64_t id = st.integer(0);
    st.reset();
    return loadContact(*db_, id);
}

void ContactStore::visitPhonesAndEmails(
    const std::filesystem::path& dataFile,
    const std::function<void(int position, bool phone, const std::string& value)>& visit) {
    // Where a staged row waits (a command between its two writes, or one whose
    // record write failed), it is the contact's only once its record is on file.
    std::set<int> stagedWins;
    {
        sqlite::Stmt st(*db_, "SELECT position, fingerprint FROM contact "
                              "WHERE staged = 1 AND position IS NOT NULL");
        std::ifstream file;
        while (st.step()) {
            const int position = static_cast<int>(st.integer(0));
            if (!file.is_open())
                file.open(dataFile, std::ios::binary);
            ContactRecord r = zeroRecord();
            file.clear();
            file.seekg(static_cast<std::streamoff>(position) * kContactRecordSize);
            if (file.read(reinterpret_cast<char*>(&r), kContactRecordSize) &&
                fingerprintBytes(r) == st.blob(1))
                stagedWins.insert(position);
        }
    }
    sqlite::Stmt st(*db_, "SELECT c.position, c.staged, v.kind = 'tel', v.value "
                          "FROM contact c JOIN contact_value v ON v.contact = c.id "
                          "WHERE c.position IS NOT NULL AND v.kind IN ('tel', 'email')");
    while (st.step()) {
        const int position = static_cast<int>(st.integer(0));
        const bool staged = st.integer(1) != 0;
        if (staged != stagedWins.contains(position))
            continue;
        visit(position, st.integer(2) != 0, st.text(3));
    }
}

std::string ContactStore::stage(int position, const ContactRecord* before,
                                const ContactRecord& after, const Extras* extras,
                                const std::string& uid, std::optional<int64_t> batch) {
    auto [bound, staged] = rowsAt(*db_, position);
    if (before) {
        const std::string was = fingerprintBytes(*before);
        if (staged && staged->fingerprint == was) {
            promote(*db_, staged->id, bound ? std::optional<int64_t>(bound->id) : std::nullopt);
            bound = staged;
        } else if (staged) {
            deleteRow(*db_, staged->id);
        }
        // In the run, the contact at a position is the one the caller read there.
        if (bound && bound->fingerprint != was)
            sqlite::Stmt(*db_, "UPDATE contact SET fingerprint = ?2 WHERE id = ?1")
                .bind(1, bound->id)
                .bindBlob(2, was.data(), was.size())
                .run();
    } else {
        if (staged)
            deleteRow(*db_, staged->id);
        // A row bound past the end of the file belongs to no record there; one
        // of a batch never confirmed was staged for a record that never came.
        if (bound && inPendingBatch(*db_, bound->id))
            deleteRow(*db_, bound->id);
        else if (bound)
            keepAside(*db_, bound->id, position, "its record was no longer in the data file");
        bound.reset();
    }
    std::string id = bound ? bound->uid : uid;
    if (!bound && (id.empty() || readUid(id)))
        id = newUid();
    insertStaged(*db_, id, position, after, extras,
                 bound ? std::optional<int64_t>(bound->id) : std::nullopt,
                 before ? std::nullopt : batch);
    return id;
}

std::string ContactStore::writeInStep(int position, const ContactRecord* before,
                                      const ContactRecord& after, const Extras* extras,
                                      const std::function<void()>& write) {
    std::string uid;
    {
        Transaction tx(*this);
        uid = stage(position, before, after, extras);
        tx.commit();
    }
    write();
    confirm(position);
    return uid;
}

bool ContactStore::confirm(std::optional<int> position) noexcept {
    // A confirmation lost to a power cut is made again by reconcile(), so it
    // need not wait for the disk.
    try {
        db_->exec("PRAGMA synchronous = NORMAL");
        try {
            sqlite::Transaction tx(*db_);
            // Each staged row becomes its contact's, its bound row at the same
            // position giving way: in two statements, however many rows an
            // import staged.
            if (position) {
                sqlite::Stmt(*db_, "DELETE FROM contact WHERE staged = 0 AND position = ?1 AND "
                                   "EXISTS (SELECT 1 FROM contact WHERE staged = 1 AND "
                                   "position = ?1)")
                    .bind(1, static_cast<int64_t>(*position))
                    .run();
                sqlite::Stmt(*db_,
                             "UPDATE contact SET staged = 0 WHERE staged = 1 AND position = ?1")
                    .bind(1, static_cast<int64_t>(*position))
                    .run();
            } else {
                // Each bound row looks for a staged one at its position: a
                // list of every staged position, made and searched first,
                // cost ten times as much after an import into few contacts.
                db_->exec("DELETE FROM contact WHERE staged = 0 AND position IS NOT NULL AND "
                          "EXISTS (SELECT 1 FROM contact s WHERE s.staged = 1 AND "
                          "s.position = contact.position)");
                db_->exec(
                    "UPDATE contact SET staged = 0 WHERE staged = 1 AND position IS NOT NULL");
            }
            tx.commit();
        } catch (...) {
            db_->exec("PRAGMA synchronous = FULL");
            return false;
        }
        db_->exec("PRAGMA synchronous = FULL");
        return true;
    } catch (...) {
        return false;
    }
}

int64_t ContactStore::beginBatch() {
    db_->exec("INSERT INTO staged_batch DEFAULT VALUES");
    return db_->lastInsertRowid();
}

bool ContactStore::confirmBatch(int64_t batch) noexcept {
    try {
        db_->exec("PRAGMA synchronous = NORMAL");
        bool done = true;
        try {
            sqlite::Stmt(*db_, "DELETE FROM staged_batch WHERE id = ?1").bind(1, batch).run();
        } catch (...) {
            done = false;
        }
        db_->exec("PRAGMA synchronous = FULL");
        return done;
    } catch (...) {
        return false;
    }
}

ReconcileResult ContactStore::reconcile(const std::filesystem::path& dataFile) {
    sqlite::Transaction tx(*db_);
    const ReconcileResult result = reconcileDb(*db_, dataFile);
    // Every batch's rows were settled as staged ones above.
    db_->exec("DELETE FROM staged_batch");
    tx.commit();
    return result;
}

void ContactStore::keepAsideAll() {
    db_->exec("DELETE FROM contact WHERE staged = 1");
    std::vector<std::pair<int64_t, int64_t>> bound;
    {
        sqlite::Stmt st(*db_, "SELECT id, position FROM contact WHERE position IS NOT NULL");
        while (st.step())
            bound.emplace_back(st.integer(0), st.integer(1));
    }
    for (const auto& [id, position] : bound)
        keepAside(*db_, id, position, "its record was replaced");
}

std::vector<StoredContact> ContactStore::keptAside() {
    std::vector<int64_t> ids;
    {
        sqlite::Stmt st(*db_, "SELECT contact FROM kept_aside ORDER BY kept_at, contact");
        while (st.step())
            ids.push_back(st.integer(0));
    }
    std::vector<StoredContact> out;
    for (int64_t id : ids)
        out.push_back(loadContact(*db_, id));
    return out;
}

void ContactStore::backupTo(const std::filesystem::path& companion,
                            const std::filesystem::path& dataFile) {
    // The backup keeps the records in use, in order, each with RecordNo set to
    // its new position and every other byte unchanged.
    struct Kept {
        std::string fingerprint;
        std::optional<int> newPosition;
        std::string renumbered;
    };
    // Only the records that have a row are hashed: a store that holds few
    // contacts adds little to the backup.
    std::vector<bool> hasRow(kMaxRecords, false);
    bool anyRow = false;
    {
        sqlite::Stmt st(*db_, "SELECT DISTINCT position FROM contact WHERE position IS NOT NULL");
        while (st.step())
            anyRow = hasRow[static_cast<size_t>(st.integer(0))] = true;
    }
    std::vector<Kept> file;
    int next = 0;
    if (anyRow)
        visitWholeRecords(dataFile, [&](const ContactRecord& r) {
            const bool hashed = file.size() < hasRow.size() && hasRow[file.size()];
            Kept k{hashed ? fingerprintBytes(r) : std::string(), std::nullopt, {}};
            if (r.inUse() && next <= kMaxRecordNo) {
                k.newPosition = next++;
                if (hashed) {
                    ContactRecord copy = r;
                    copy.RecordNo = static_cast<int16_t>(*k.newPosition);
                    k.renumbered = fingerprintBytes(copy);
                }
            }
            file.push_back(std::move(k));
        });

    requireRegular(companion);
    replaceDatabase(companion, file_, {}, [&](sqlite::Db& db) {
        copyDatabase(*db_, db);
        sqlite::Transaction tx(db);
        struct Row {
            int64_t id;
            bool staged;
            int position;
            std::string fingerprint;
        };
        std::vector<Row> rows;
        {
            sqlite::Stmt st(db, "SELECT id, staged, position, fingerprint FROM contact "
                                "WHERE position IS NOT NULL ORDER BY position, staged DESC");
            while (st.step())
                rows.push_back({st.integer(0), st.integer(1) != 0, static_cast<int>(st.integer(2)),
                                st.blob(3)});
        }
        // Of the rows at a position, the one whose record is on file is kept
        // (the staged one first); rows of deleted or unknown records are left out.
        std::vector<std::pair<int64_t, const Kept*>> keep;
        std::set<int> taken;
        for (const Row& r : rows) {
            const Kept* k =
                static_cast<size_t>(r.position) < file.size() ? &file[r.position] : nullptr;
            if (k && k->newPosition && k->fingerprint == r.fingerprint &&
                taken.insert(r.position).second)
                keep.emplace_back(r.id, k);
            else
                deleteRow(db, r.id);
        }
        for (const auto& [id, k] : keep)
            sqlite::Stmt(db, "UPDATE contact SET staged = 0, position = ?2, fingerprint = ?3 "
                             "WHERE id = ?1")
                .bind(1, id)
                .bind(2, static_cast<int64_t>(*k->newPosition))
                .bindBlob(3, k->renumbered.data(), k->renumbered.size())
                .run();
        // The rows kept are those whose records the backup holds: settled.
        db.exec("DELETE FROM staged_batch");
        tx.commit();
        db.exec("VACUUM");
    });
}

ReconcileResult ContactStore::restoreFrom(const std::filesystem::path& companion,
                                          const std::filesystem::path& dataFile) {
    if (!std::filesystem::exists(std::filesystem::symlink_status(companion)))
        return reconcile(dataFile);
    requireRegular(companion);
    ReconcileResult result;
    // The store's connection is closed only once the replacement is whole.
    auto closeStore = [this] { close(); };
    try {
        replaceDatabase(file_, file_, closeStore, [&](sqlite::Db& db) {
            {
                sqlite::Db source(companion);
                copyDatabase(source, db);
            }
            // A companion made by an older release is brought up to this one's schema.
            const int version = static_cast<int>(integerOf(db, "PRAGMA user_version"));
            if (version > kStoreSchemaVersion)
                throw sqlite::Error(
                    companion, SQLITE_MISMATCH,
                    i18n::translate("store", "was written by a newer release of Orvandy"));
            migrate(db, version);
            // The store's own rows that the backup does not hold, kept aside.
            sqlite::Stmt(db, "ATTACH DATABASE ?1 AS live").bind(1, file_.string()).run();
            sqlite::Transaction tx(db);
            db.exec(R"sql(
CREATE TEMP TABLE carried AS
    SELECT c.id AS old, c.position AS lost, k.lost_position AS lost_before, k.kept_at, k.reason
    FROM live.contact c LEFT JOIN live.kept_aside k ON k.contact = c.id
    WHERE c.staged = 0 AND (k.contact IS NOT NULL OR (c.position IS NOT NULL AND c.deleted = 0))
      AND c.uid NOT IN (SELECT uid FROM main.contact);
INSERT INTO main.contact (uid, staged, position, fingerprint, deleted, caption, first_name,
                          last_name, company, title, role, org_unit, nickname, anniversary,
                          po_box, photo, photo_type)
    SELECT uid, 0, NULL, fingerprint, deleted, caption, first_name, last_name, company, title,
           role, org_unit, nickname, anniversary, po_box, photo, photo_type
    FROM live.contact WHERE id IN (SELECT old FROM carried);
CREATE TEMP TABLE moved AS
    SELECT l.id AS old, m.id AS new FROM live.contact l JOIN main.contact m ON m.uid = l.uid
    WHERE l.id IN (SELECT old FROM carried) AND m.staged = 0;
INSERT INTO main.contact_value
    SELECT moved.new, kind, seq, value, types FROM live.contact_value JOIN moved ON contact = old;
INSERT INTO main.whole_text
    SELECT moved.new, field, text FROM live.whole_text JOIN moved ON contact = old;
INSERT INTO main.kept_property
    SELECT moved.new, seq, text FROM live.kept_property JOIN moved ON contact = old;
INSERT INTO main.kept_aside (contact, lost_position, kept_at, reason)
    SELECT moved.new, coalesce(carried.lost_before, carried.lost),
           coalesce(carried.kept_at, strftime('%Y-%m-%dT%H:%M:%SZ', 'now')),
           coalesce(carried.reason, 'its record was not in the backup restored')
    FROM moved JOIN carried ON carried.old = moved.old;
CREATE TEMP TABLE same_book AS
    SELECT 1 FROM live.sync_book l JOIN main.sync_book m ON m.url = l.url;
INSERT INTO main.sync_card
    SELECT moved.new, href, etag, base FROM live.sync_card JOIN moved ON contact = old
    WHERE EXISTS (SELECT 1 FROM temp.same_book);
INSERT OR IGNORE INTO main.sync_deleted
    SELECT href, etag FROM live.sync_deleted
    WHERE EXISTS (SELECT 1 FROM temp.same_book)
      AND href NOT IN (SELECT href FROM main.sync_card);
INSERT OR IGNORE INTO main.sync_deleted
    SELECT s.href, s.etag FROM live.sync_card s JOIN live.contact c ON c.id = s.contact
    WHERE EXISTS (SELECT 1 FROM temp.same_book) AND c.deleted = 1 AND c.staged = 0
      AND s.href NOT IN (SELECT href FROM main.sync_card);
DROP TABLE temp.same_book;
DROP TABLE temp.carried;
DROP TABLE temp.moved;
)sql");
            result = reconcileDb(db, dataFile);
            tx.commit();
            db.exec("DETACH DATABASE live");
        });
    } catch (...) {
        if (!db_)
            open();
        throw;
    }
    open();
    return result;
}

StoreAccess::StoreAccess(const std::filesystem::path& file) {
    try {
        store_ = std::make_unique<ContactStore>(file);
    } catch (const rtl::Exception& e) {
        notice_ = e.what();
    }
}

std::optional<std::string> StoreAccess::takeNotice() {
    return std::exchange(notice_, std::nullopt);
}

} // namespace store
