#pragma once
// The contact store "Orvandy3.db": what a contact has beyond its 890-byte
// record, kept in SQLite beside the data file and bound to the record by
// position and by a fingerprint of its bytes. doc/contact-store.md describes
// the schema and the rule that keeps record and store in step through a crash.
//
// A command that writes a record stages the contact's row here first, in a
// transaction it commits, and then writes the record: the staged row is bound
// once the record on file is the one it was staged for, and is dropped when
// the record stayed as it was. So a kill between the two leaves the contact
// with its extras of before or of after, never another contact's.

#include "platform/rtl/Exceptions.h"
#include "store/ContactFile.h"
#include "store/ContactRecord.h"
#include "store/Extras.h"
#include "store/Sqlite.h"

#include <array>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace store {

// SHA-256 of the record's 890 bytes.
using Fingerprint = std::array<unsigned char, 32>;
Fingerprint fingerprint(const ContactRecord& r);

// A random UUID in vCard's UID form, "urn:uuid:" and 36 lower-case characters.
std::string newUid();

struct StoredContact {
    std::string uid;
    std::optional<int> position; // none when kept aside
    bool deleted = false;        // its record is a deleted one (Undo Delete can bring it back)
    Extras extras;
};

// What a reconciliation of the store with the data file found.
struct ReconcileResult {
    int bound = 0;     // rows whose record is the one they were bound to (or staged for)
    int rebound = 0;   // rows bound again to their record at another position
    int keptAside = 0; // rows set aside at this reconciliation
    int dropped = 0;   // staged rows whose record never reached the file
};

// What the user is told once when rows were set aside; empty when none were.
std::string keptAsideText(const std::filesystem::path& storeFile, int count);

// The store cannot be used; the text names the file and why, and says that
// the contacts open without their extra data. The store file is left as it was.
class EStoreUnavailable : public rtl::Exception {
public:
    EStoreUnavailable(const std::filesystem::path& file, const std::string& why);
};

// The current schema; the store's PRAGMA user_version.
inline constexpr int kStoreSchemaVersion = 3;
// The statements that take a store from fromVersion to the next version (null
// past the last), by which the tests make the stores of older releases.
const char* schemaStep(int fromVersion);

class ContactStore {
public:
    // Opens file, creating it with the current schema when missing and
    // migrating an older schema. Refused with EStoreUnavailable, the file left
    // as it was, when it is not a regular file, may not be written, is damaged
    // or not a database, is locked by another process, or was made by a newer
    // release.
    explicit ContactStore(std::filesystem::path file);
    ~ContactStore();
    ContactStore(const ContactStore&) = delete;
    ContactStore& operator=(const ContactStore&) = delete;

    const std::filesystem::path& file() const { return file_; }

    // Every change below runs inside one; committed with synchronous=FULL, so a
    // commit that returned survives a power cut.
    class Transaction {
    public:
        explicit Transaction(ContactStore& store) : tx_(*store.db_) {}
        void commit() { tx_.commit(); }

    private:
        sqlite::Transaction tx_;
    };

    // The contact whose record at position is onFile (as just read from the
    // data file): its staged row when onFile is the record it was staged for,
    // else its bound row. None when the store holds nothing for it.
    std::optional<StoredContact> read(int position, const ContactRecord& onFile);
    // What read() gives for many positions, from one pass over the store:
    // for a command that reads many contacts in order of position (an
    // export), where read() runs five queries a contact. A sweep reads on a
    // connection of its own, so that sweeps can run side by side, each used
    // by one thread at a time.
    class Sweep {
    public:
        explicit Sweep(const ContactStore& store);
        ~Sweep();
        Sweep(const Sweep&) = delete;
        Sweep& operator=(const Sweep&) = delete;
        // The positions first to last are read next, as one snapshot of the
        // store, which ends at the next call.
        void positions(int first, int last);
        // As ContactStore::read(), for a position of the range given, after
        // the one asked before.
        std::optional<StoredContact> read(int position, const ContactRecord& onFile);

    private:
        struct Rows;
        void endSnapshot() noexcept;
        std::unique_ptr<sqlite::Db> db_;
        // The contacts' rows and their lists, each ordered by position.
        std::unique_ptr<Rows> contacts_, values_, wholeTexts_, kept_;
        bool inSnapshot_ = false;
    };

    // The contact of that UID (its bound row, else its staged one), kept aside or not.
    std::optional<StoredContact> readUid(const std::string& uid);

    // Every phone and e-mail address of the contacts whose records are on
    // file in dataFile, as read() gives them: visit(position, phone, value)
    // for each, in no particular order (phone is false for an e-mail). One
    // query for the whole store, which Find indexes beside the records. The
    // file is read only at a position where a staged row waits, to tell
    // whether its record is on file.
    void visitPhonesAndEmails(
        const std::filesystem::path& dataFile,
        const std::function<void(int position, bool phone, const std::string& value)>& visit);

    // Stages the contact at position for the record after, to be written there
    // next, in place of before (the record on file now; none for an append).
    // extras replaces the contact's extras; without it they are kept (a
    // delete, an Undo Delete, a Save that changed only the record). The UID is
    // the contact's, else uid when given (an imported card's), else a new one.
    // A row staged earlier at position is settled first by before. Returns the
    // contact's UID. The caller commits, writes the record, then confirm()s;
    // when that write fails, reconcile() (or the next stage at position)
    // drops the staged row and the contact keeps what it had.
    // An append staged into batch (beginBatch()) joins it, to be confirmed with it.
    std::string stage(int position, const ContactRecord* before, const ContactRecord& after,
                      const Extras* extras = nullptr, const std::string& uid = {},
                      std::optional<int64_t> batch = std::nullopt);

    // A batch for the appends of one command that stages many (an import),
    // inside its transaction: confirmBatch() confirms all of its rows in one
    // cheap statement; until then they count as staged, and reconcile()
    // settles them as it does every staged row.
    int64_t beginBatch();
    // Like confirm(): the batch's records are on file (false: reconcile() will tell).
    bool confirmBatch(int64_t batch) noexcept;

    // One command's write of the record after at position (before: the record
    // on file there now; none for an append), kept in step: the contact staged
    // with extras (kept as they were without), committed, the record written by
    // write, the row confirmed. When write throws, the staged row is left to
    // be dropped (by the next stage at position, or reconcile()) and the
    // contact keeps what it had. Returns the contact's UID.
    std::string writeInStep(int position, const ContactRecord* before, const ContactRecord& after,
                            const Extras* extras, const std::function<void()>& write);

    // The record staged at position (every staged one, without a position:
    // after an import's data file was renamed into place) was written: its
    // row becomes the contact's. Not waiting for the disk, it costs little;
    // when it fails (false), nothing is lost, since reconcile() does the same.
    bool confirm(std::optional<int> position) noexcept;

    // Binds each row to the record now on file at its position, or at another
    // position (the same bytes, or else the same names at exactly one place
    // that no other row holds), and sets aside every row whose record cannot be
    // told; a kept-aside row found again byte for byte at its old position is
    // bound there again. Run at start, and after a command that replaced or
    // failed to write the data file. Commits its own transaction.
    ReconcileResult reconcile(const std::filesystem::path& dataFile);

    // Every contact whose record was dropped from the data file for good (an
    // older file converted over it, say) is set aside; inside a transaction.
    void keepAsideAll();

    // The rows kept aside, oldest first.
    std::vector<StoredContact> keptAside();

    // Writes companion (beside it, then renamed) for the backup just made of
    // dataFile: the rows of the records in use, renumbered 0, 1, 2... in file
    // order with their fingerprints as the backup holds them, and the rows kept
    // aside. The store itself is unchanged.
    void backupTo(const std::filesystem::path& companion, const std::filesystem::path& dataFile);

    // After the data file was restored from the backup: replaces the store
    // (beside it, then renamed) by companion, reconciled with dataFile, keeping
    // the rows kept aside here and, set aside, the contacts here that the
    // companion does not hold and that were not deleted. Without a companion,
    // reconciles this store with the restored file instead.
    ReconcileResult restoreFrom(const std::filesystem::path& companion,
                                const std::filesystem::path& dataFile);

    // The connection (the sync layer's tables, and tests).
    sqlite::Db& database() { return *db_; }

private:
    void open();
    void close() noexcept;

    std::filesystem::path file_;
    std::unique_ptr<sqlite::Db> db_;
};

// The store for a run of the program, or the reason there is none: the
// program goes on without extras and tells the user once.
class StoreAccess {
public:
    explicit StoreAccess(const std::filesystem::path& file);
    ContactStore* store() { return store_.get(); }
    // The text of the failure the first time it is asked for; after that, and
    // when the store opened, none.
    std::optional<std::string> takeNotice();

private:
    std::unique_ptr<ContactStore> store_;
    std::optional<std::string> notice_;
};

} // namespace store
