/*
 * Tests a SQLite store that keeps, beside a data file of fixed contact records, the extras those
 * records have no room for. A command stages a row for the record it is about to write, commits,
 * writes the record and then confirms the row; reconcile() compares rows with the file when the
 * store is opened again and binds them, drops them or keeps them aside. The tests stop that
 * sequence at its steps, rearrange the file without the store, and then check which extras read
 * back at each position. The fixture shares one temporary folder between the data file, the store
 * and their two backups. Later tests cover backup and restore, unusable files, a full disk,
 * migration and the sync state.
 */
#include "store/ContactStore.h"

#include "platform/rtl/Sys.h"
#include "store/Backup.h"
#include "store/ContactFile.h"
#include "store/SyncState.h"
#include "store/WholeRecords.h"
#include "tests/support/FileFaults.h"
#include "tests/support/TestFiles.h"

#include <cerrno>
#include <functional>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <regex>
#include <set>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using store::ContactStore;
using store::Extras;
using testing::HasSubstr;
using testing_support::bytesOf;
using testing_support::readBytes;
using testing_support::TempDir;
using testing_support::writeBytes;

// Builds a record in use from zeroRecord(), with a caption of the form "Berg, Ann". RecordNo holds
// the position, which threeContacts() and the batch test pass on to stage(), so it has to equal
// the place where the record will be on file.
ContactRecord person(int position, const std::string& first, const std::string& last) {
    ContactRecord r = zeroRecord();
    r.FirstName.set(first);
    r.LastName.set(last);
    r.Caption.set(last + ", " + first);
    r.WhitePages = 1;
    r.RecordNo = static_cast<int16_t>(position);
    return r;
}

// Extras that say whose they are: the tag is the title and part of the mobile.
Extras tagged(const std::string& tag) {
    // The title is what tags() reads back. For "Bo" the title is "Bo" and the phone "+45 Bo cell",
    // so extras bound to the wrong contact differ in more than one part.
    Extras e;
    e.title = tag;
    e.phones = {{"+45 " + tag + " cell", {"cell"}}};
    return e;
}

// A caption of length zero marks a record as deleted; the names and other fields stay. The record
// is taken by value, so the caller still has the old one to pass as the record before the change.
ContactRecord deleted(ContactRecord r) {
    r.Caption.length = 0;
    return r;
}

// Another process holding an exclusive lock on a database until destroyed.
class LockingProcess {
public:
    // Returns only after the child has reported through the first pipe whether it got the lock, so
    // a test cannot run ahead of it. The second pipe keeps the child alive until the destructor.
    explicit LockingProcess(const std::filesystem::path& file) {
        int ready[2], quit[2];
        // Without pipes no child is started: pid_ and quit_ stay at -1, the destructor does
        // nothing and locked() answers false.
        if (::pipe(ready) != 0 || ::pipe(quit) != 0)
            return;
        pid_ = ::fork();
        if (pid_ == 0) {
            ::close(ready[0]);
            ::close(quit[1]);
            // The connection is opened after the fork, in the child itself, because a SQLite
            // connection must not be carried across a fork.
            sqlite3* db = nullptr;
            // In WAL mode BEGIN EXCLUSIVE alone would still let other connections read. The
            // exclusive locking mode, set before the first access, keeps them out altogether.
            char ok = sqlite3_open(file.c_str(), &db) == SQLITE_OK &&
                      sqlite3_exec(db, "PRAGMA locking_mode = EXCLUSIVE; BEGIN EXCLUSIVE", nullptr,
                                   nullptr, nullptr) == SQLITE_OK;
            (void)!::write(ready[1], &ok, 1);
            (void)!::read(quit[0], &ok, 1); // returns when the test closes its end
            ::_exit(0);
        }
        ::close(ready[1]);
        ::close(quit[0]);
        // The parent keeps only this write end. As the parent never writes to it, the child's read
        // returns when it is closed, either here or by the end of the test process.
        quit_ = quit[1];
        char ok = 0;
        // The parent has closed its own write end by now, so a child that dies early gives a read
        // of 0 bytes instead of a wait without end. A byte of 0 means that the child ran but
        // SQLite refused the lock.
        locked_ = pid_ > 0 && ::read(ready[0], &ok, 1) == 1 && ok;
        ::close(ready[0]);
    }
    // The pipe has to be closed before the wait: the child sits in its read until then, and
    // waiting first would hang. Once waitpid returns, the process is gone and its lock with it.
    ~LockingProcess() {
        if (quit_ >= 0)
            ::close(quit_);
        if (pid_ > 0)
            ::waitpid(pid_, nullptr, 0);
    }
    bool locked() const { return locked_; }

private:
    pid_t pid_ = -1;
    int quit_ = -1;
    bool locked_ = false;
};

// Google Test makes a new fixture, and so a new folder, for each test. The members are public
// because the lambdas in BindingCase reach them from outside the class.
class ContactStoreTest : public ::testing::Test {
public:
    // data() and db() are the live pair. A backup writes the matching pair bak() and companion(),
    // and a restore reads both.
    std::filesystem::path data() const { return dir / store::kDataFileName; }
    std::filesystem::path db() const { return dir / store::kStoreFileName; }
    std::filesystem::path bak() const { return dir / store::kBackupFileName; }
    std::filesystem::path companion() const { return dir / store::kStoreBackupFileName; }

    // Replaces the whole data file without telling the store, as another program would. The place
    // in the vector becomes the position; RecordNo is written as it stands, even when records have
    // been swapped.
    void writeRecords(const std::vector<ContactRecord>& records) {
        std::string bytes;
        for (const ContactRecord& r : records)
            bytes += bytesOf(r);
        writeBytes(data(), bytes);
    }
    // Reads the file and not the store, so the index of each record is its position as it is now.
    std::vector<ContactRecord> records() {
        std::vector<ContactRecord> all;
        store::visitWholeRecords(data(), [&](const ContactRecord& r) { all.push_back(r); });
        return all;
    }

    // A command as the program runs it: the store staged and committed, then
    // the record written.
    void save(ContactStore& s, int p, const ContactRecord* before, const ContactRecord& after,
              const Extras* extras = nullptr) {
        // The row is committed before the record is written, so a stop in between leaves a staged
        // row that can be checked against the file. A null before means a new record; null extras
        // leave the contact those it has.
        ContactStore::Transaction tx(s);
        s.stage(p, before, after, extras);
        tx.commit();
        store::ContactFile f;
        f.assign(data());
        f.writeContact(p, after);
        // Confirming comes last, when the record is on file, and ends the staged state of the row
        // at this position.
        EXPECT_TRUE(s.confirm(p));
    }

    // The tag of the extras bound to each record on file ("-" for none).
    std::vector<std::string> tags(ContactStore& s) {
        // read() gets the record on file as well as the position, since a position may have both a
        // bound and a staged row. A deleted contact still shows its tag here, because its extras
        // are kept.
        std::vector<std::string> out;
        const std::vector<ContactRecord> all = records();
        for (size_t p = 0; p < all.size(); ++p) {
            const auto c = s.read(static_cast<int>(p), all[p]);
            out.push_back(c ? c->extras.title : "-");
        }
        return out;
    }

    // Three contacts on file, each with extras tagged by its first name.
    void threeContacts(ContactStore& s) {
        // Starts from an empty file, so the saves at positions 0, 1 and 2 each write just past the
        // last record and extend it. Another order would leave a gap.
        writeRecords({});
        const std::vector<ContactRecord> people = {
            person(0, "Ann", "Berg"), person(1, "Bo", "Dahl"), person(2, "Cai", "Holm")};
        for (const ContactRecord& r : people) {
            const Extras e = tagged(r.FirstName.str());
            save(s, r.RecordNo, nullptr, r, &e);
        }
    }

    TempDir dir;
};

// UIDs are drawn from a pool of randomness: across its refills every one is
// new and of the form, and a forked child never repeats what its parent
// draws next.
TEST(NewUid, EveryUidIsNewAcrossRefillsAndInAForkedChild) {
    // The form of a random UUID: the third group begins with the version digit 4 and the fourth
    // with 8, 9, a or b, the variant bits.
    const std::regex form("urn:uuid:[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-"
                          "[0-9a-f]{12}");
    std::set<std::string> seen;
    for (int i = 0; i < 1000; ++i) {
        const std::string uid = store::newUid();
        EXPECT_TRUE(std::regex_match(uid, form)) << uid;
        // insert() answers false for a value already in the set, so a repeat anywhere among the
        // 1000 draws fails here.
        EXPECT_TRUE(seen.insert(uid).second) << uid;
    }
    int fds[2];
    ASSERT_EQ(::pipe(fds), 0);
    // The fork comes after many draws, so the child inherits a copy of the pool in use. If it drew
    // from that copy as it stands, its next UID would be the parent's next one too.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        const std::string uid = store::newUid();
        // _exit ends the child here without running the exit handlers or flushing the output
        // buffers it inherited from the test program.
        _exit(::write(fds[1], uid.data(), uid.size()) == static_cast<ssize_t>(uid.size()) ? 0 : 1);
    }
    ::close(fds[1]);
    const std::string parent = store::newUid();
    // A UID has 45 characters, 9 for "urn:uuid:" and 36 for the rest, so 64 bytes hold it. So
    // short a write to a pipe is not split, and one read gets it whole.
    std::string fromChild(64, '\0');
    const ssize_t n = ::read(fds[0], fromChild.data(), fromChild.size());
    ::close(fds[0]);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    // A child that wrote nothing gives 0 here, since the parent has closed its own write end and
    // the read meets the end of the pipe.
    ASSERT_GT(n, 0);
    fromChild.resize(static_cast<size_t>(n));
    EXPECT_TRUE(std::regex_match(fromChild, form)) << fromChild;
    EXPECT_NE(fromChild, parent);
}

TEST_F(ContactStoreTest, KeepsEveryPartOfAContactDurably) {
    Extras e;
    // The lists mix entries with two types, one type and none, so that both the order of entries
    // and an empty type list have to survive.
    e.phones = {{"+44 20 7946 0958", {"cell", "pref"}}, {"555 0100", {"home", "fax"}}};
    e.emails = {{"ann@example.org", {"work"}}, {"ann.berg@example.net", {}}};
    e.webSites = {{"https://example.org/ann", {"home"}}};
    e.imAddresses = {{"xmpp:ann@example.org", {}}};
    e.title = "Director";
    e.role = "Lead";
    e.orgUnit = "Research";
    e.nickname = "Annie";
    e.anniversary = "2001-06-30";
    e.poBox = "PO Box 12";
    // The length is given because the third byte is zero and would end a C string: four bytes and
    // the letters "jpeg" make 8. A store that treated the photo as text would lose all after the
    // second byte.
    e.photo = std::string("\xff\xd8\x00\x01jpeg", 8);
    e.photoMediaType = "image/jpeg";
    e.wholeTexts = {{8, "New York"}, {22, "Ærøskøbing Havnegade"}};
    e.keptProperties = {"X-SOCIAL;TYPE=web:https://example.org/@ann", "GENDER:F"};
    const ContactRecord ann = person(0, "Ann", "Berg");
    writeRecords({});
    std::string uid;
    {
        // The block closes this store before the next one opens the file, so what is read below
        // comes from disk and not from anything held in memory.
        ContactStore s(db());
        ContactStore::Transaction tx(s);
        // stage() returns the UID of the contact's row, here one newly given to it. The row is not
        // confirmed in this block, which leaves it to reconcile() below.
        uid = s.stage(0, nullptr, ann, &e);
        tx.commit();
        store::ContactFile f;
        f.assign(data());
        f.appendContact(const_cast<ContactRecord&>(ann));
    }
    EXPECT_TRUE(std::regex_match(uid, std::regex("urn:uuid:[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-"
                                                 "[89ab][0-9a-f]{3}-[0-9a-f]{12}")))
        << uid;

    ContactStore s(db());
    // The record did reach the file, so the staged row is bound although nobody confirmed it.
    EXPECT_EQ(s.reconcile(data()).bound, 1);
    const auto byPosition = s.read(0, ann);
    ASSERT_TRUE(byPosition);
    EXPECT_EQ(byPosition->extras, e);
    EXPECT_EQ(byPosition->uid, uid);
    EXPECT_EQ(byPosition->position, 0);
    EXPECT_FALSE(byPosition->deleted);
    // The UID finds the contact without a position or a record to compare.
    EXPECT_EQ(s.readUid(uid)->extras, e);

    // Saved again without new extras, the contact keeps them and its UID.
    ContactRecord renamed = ann;
    renamed.FirstName.set("Anna");
    // No extras are passed, and the changed first name makes this a different record, so the
    // extras and the UID have to be carried over from the row before.
    save(s, 0, &ann, renamed);
    EXPECT_EQ(s.read(0, renamed)->extras, e);
    EXPECT_EQ(s.read(0, renamed)->uid, uid);

    sqlite::Db& raw = s.database();
    // These are asked on the store's own connection because synchronous and foreign_keys belong to
    // a connection, not to the file. A synchronous value of 2 is FULL, which in WAL mode syncs the
    // log at each commit.
    for (const auto& [pragma, value] : std::vector<std::pair<const char*, std::string>>{
             {"PRAGMA journal_mode", "wal"},
             {"PRAGMA synchronous", "2"},
             {"PRAGMA foreign_keys", "1"},
             {"PRAGMA user_version", std::to_string(store::kStoreSchemaVersion)}}) {
        sqlite::Stmt st(raw, pragma);
        ASSERT_TRUE(st.step());
        EXPECT_EQ(st.text(0), value) << pragma;
    }
}

// A sweep gives each position what read() gives, whatever state its rows are
// in, over any ranges, with positions left out, and beside a write on the
// store's own connection.
TEST_F(ContactStoreTest, ASweepReadsWhatReadGivesEachPosition) {
    ContactStore s(db());
    writeRecords({});
    std::vector<ContactRecord> people;
    for (int p = 0; p < 12; ++p) {
        people.push_back(person(p, "P" + std::to_string(p), "Holm"));
        Extras e = tagged(people.back().FirstName.str());
        // Position 0 has several values in its lists, so a sweep has to gather more than one
        // stored value for a contact without running over into position 1.
        if (p == 0) {
            e.emails = {{"a@example.org", {"work"}}, {"b@example.org", {}}};
            e.webSites = {{"https://example.org/", {"home"}}};
            e.imAddresses = {{"xmpp:a@example.org", {}}};
            e.photo = std::string("\xff\xd8\x00jpeg", 7);
            e.photoMediaType = "image/jpeg";
            e.wholeTexts = {{8, "New York"}, {22, "Havnegade"}};
            e.keptProperties = {"GENDER:F", "X-SPOUSE:Bo"};
        }
        if (p == 4) // its record was written without the store
            people.back().LastName.set("Dahl");
        if (p != 4) {
            save(s, p, nullptr, people.back(), &e);
        } else {
            // Four records are on file by now, so the append lands at position 4 and leaves it
            // without a row.
            store::ContactFile f;
            f.assign(data());
            f.appendContact(people.back());
        }
    }
    // 5: deleted. 6: staged for the record now on file, not confirmed (a kill
    // after the write). 7: staged for a record whose write failed. 8: its own
    // kept properties, as 0's, so that lists of neighbours stay apart.
    save(s, 5, &people[5], deleted(people[5]));
    // Both get a committed staged row, but only 6 gets its record. The city makes the new record
    // differ from the old one, which is how read() can tell which of the two rows goes with the
    // file.
    for (int p : {6, 7}) {
        ContactRecord next = people[p];
        next.BusCity.set("Kolding");
        const Extras e = tagged("staged" + std::to_string(p));
        ContactStore::Transaction tx(s);
        s.stage(p, &people[p], next, &e);
        tx.commit();
        if (p == 6) {
            store::ContactFile f;
            f.assign(data());
            f.writeContact(p, next);
        }
    }
    Extras kept = tagged("P8");
    kept.keptProperties = {"X-ONE:1"};
    save(s, 8, &people[8], people[8], &kept);

    // Taken after all the changes, so 6 holds the new record and 7 still the old one. Both read()
    // and the sweep are given these same records.
    const std::vector<ContactRecord> onFile = records();
    // The sweep's contact at p, checked against read().
    const auto same = [&](ContactStore::Sweep& sweep, int p) {
        SCOPED_TRACE("position " + std::to_string(p));
        const auto want = s.read(p, onFile[p]);
        auto got = sweep.read(p, onFile[p]);
        // Presence is compared first, and the parts only when both have a contact, so position 4
        // passes with neither. The sweep's contact is returned for further checks by the caller.
        EXPECT_EQ(got.has_value(), want.has_value());
        if (want && got) {
            EXPECT_EQ(got->uid, want->uid);
            EXPECT_EQ(got->position, want->position);
            EXPECT_EQ(got->deleted, want->deleted);
            EXPECT_EQ(got->extras, want->extras);
        }
        return got;
    };
    // Pins down what read() itself answers for the difficult positions. Without this, the sweep
    // could agree with a wrong read() and pass.
    EXPECT_EQ(s.read(6, onFile[6])->extras.title, "staged6");
    EXPECT_EQ(s.read(7, onFile[7])->extras.title, "P7");
    EXPECT_FALSE(s.read(4, onFile[4]));

    ContactStore::Sweep sweep(s);
    const int last = static_cast<int>(onFile.size()) - 1;
    // With 12 records last is 11. The range {0, 5, 2} asks for 0, 2 and 4, and {1, 9, 3} for 1, 4
    // and 7, so the positions passed over must not shift the answers. The last range also goes
    // back to positions already swept.
    for (const auto& [first, to, step] :
         std::vector<std::tuple<int, int, int>>{{0, last, 1}, {0, 5, 2}, {6, last, 1}, {1, 9, 3}}) {
        sweep.positions(first, to);
        for (int p = first; p <= to; p += step)
            same(sweep, p);
    }
    // The store's own connection writes meanwhile; the sweep's next range reads it.
    sweep.positions(0, 2);
    same(sweep, 0);
    const Extras changed = tagged("changed");
    save(s, 1, &people[1], people[1], &changed);
    sweep.positions(1, 1);
    EXPECT_EQ(same(sweep, 1)->extras.title, "changed");
}

// Each case: three contacts (Ann, Bo, Cai at 0, 1, 2), then what happens to
// the data file, then the store reopened and reconciled as at start.
struct BindingCase {
    // Also the name of the generated test, so it has to be unique among the cases and made of
    // letters, digits or underscores.
    const char* name;
    // Receives the records as they are on file and may change them freely, as they are a copy. It
    // runs while the store is still open; reconciliation follows after it is closed.
    std::function<void(ContactStoreTest&, ContactStore&, std::vector<ContactRecord>&)> change;
    std::vector<std::string> tags; // by position, after reconciliation
    // How many rows end without a record. It is compared both with the count the reconciliation
    // reports and with the length of the store's list.
    int keptAside;
};

// Google Test finds this function by the type of its argument and uses it in messages; without it
// a case would be shown as raw bytes.
void PrintTo(const BindingCase& c, std::ostream* os) {
    *os << c.name;
}

class ContactStoreBinding : public ContactStoreTest,
                            public ::testing::WithParamInterface<BindingCase> {};

TEST_P(ContactStoreBinding, FollowsItsContactAndNeverAnothers) {
    const BindingCase& c = GetParam();
    {
        // This store is closed at the end of the block, so the reconciliation below works from
        // what was committed and from the data file alone.
        ContactStore s(db());
        threeContacts(s);
        std::vector<ContactRecord> rs = records();
        c.change(*this, s, rs);
    }
    ContactStore s(db());
    const store::ReconcileResult result = s.reconcile(data());
    EXPECT_EQ(tags(s), c.tags);
    EXPECT_EQ(result.keptAside, c.keptAside);
    // The two numbers agree here because nothing was aside before. The result counts what this
    // call set aside, while the list holds all that is aside now, which is why a second call gives
    // 0 with the list unchanged.
    EXPECT_EQ(static_cast<int>(s.keptAside().size()), c.keptAside);
    if (c.keptAside > 0) {
        // The text sought stops before a plural ending, so "1 contact" and "2 contacts" both
        // match.
        EXPECT_THAT(store::keptAsideText(db(), c.keptAside),
                    HasSubstr(std::to_string(c.keptAside) + " contact"));
    } else {
        EXPECT_EQ(store::keptAsideText(db(), 0), "");
    }
    // A second start finds everything in place.
    EXPECT_EQ(s.reconcile(data()).keptAside, 0);
    EXPECT_EQ(tags(s), c.tags);
}

INSTANTIATE_TEST_SUITE_P(
    Commands, ContactStoreBinding,
    ::testing::Values(
        BindingCase{"SavedInPlace",
                    [](ContactStoreTest& t, ContactStore& s, std::vector<ContactRecord>& rs) {
                        // Both the record and the extras change, and the position keeps one
                        // contact.
                        ContactRecord after = rs[1];
                        after.HomeCity.set("Odense");
                        const Extras e = tagged("Bo2");
                        t.save(s, 1, &rs[1], after, &e);
                    },
                    {"Ann", "Bo2", "Cai"},
                    0},
        BindingCase{"DeletedThenUndone",
                    [](ContactStoreTest& t, ContactStore& s, std::vector<ContactRecord>& rs) {
                        // Deleting passes no extras, so the row keeps Bo's and is only marked
                        // deleted. The undo is another save with the two records exchanged, and it
                        // needs the extras still to be there.
                        const ContactRecord gone = deleted(rs[1]);
                        t.save(s, 1, &rs[1], gone);
                        const auto d = s.read(1, gone);
                        ASSERT_TRUE(d);
                        EXPECT_TRUE(d->deleted);
                        EXPECT_EQ(d->extras.title, "Bo");
                        t.save(s, 1, &gone, rs[1]);
                        EXPECT_FALSE(s.read(1, rs[1])->deleted);
                    },
                    {"Ann", "Bo", "Cai"},
                    0},
        BindingCase{"SwappedInPlaceByAnotherProgram",
                    [](ContactStoreTest& t, ContactStore&, std::vector<ContactRecord>& rs) {
                        // The records are unchanged, so each still matches its row exactly, only
                        // at another position. Bo stays in the middle as the one that must not
                        // move.
                        t.writeRecords({rs[2], rs[1], rs[0]});
                    },
                    {"Cai", "Bo", "Ann"},
                    0},
        BindingCase{"SwappedAndEditedByAnotherProgram",
                    [](ContactStoreTest& t, ContactStore&, std::vector<ContactRecord>& rs) {
                        // The edits leave neither moved record equal to what its row was made
                        // from, so the names, each of them single on file, have to lead the rows
                        // to positions 2 and 0.
                        rs[0].HomeCity.set("Aarhus");
                        rs[2].HomePhone.set("555 0199");
                        t.writeRecords({rs[2], rs[1], rs[0]});
                    },
                    {"Cai", "Bo", "Ann"},
                    0},
        BindingCase{"NamesEditedByAnotherProgram",
                    [](ContactStoreTest& t, ContactStore&, std::vector<ContactRecord>& rs) {
                        // The last name changes but the first name and the position do not, and
                        // that must be enough to keep Bo's extras. When both names change, as with
                        // Dan in ReplacedByAnotherContact, it must not be.
                        rs[1].LastName.set("Dahl-Berg");
                        rs[1].Caption.set("Dahl-Berg, Bo");
                        t.writeRecords(rs);
                    },
                    {"Ann", "Bo", "Cai"},
                    0},
        BindingCase{"TwinsSwappedAndEdited",
                    // Same names, so nothing tells them apart: both set aside.
                    [](ContactStoreTest& t, ContactStore& s, std::vector<ContactRecord>& rs) {
                        // The twin takes Cai's place, so before the swap the file holds Ann, Bo
                        // and a second Ann. After both Anns are edited and exchanged, neither
                        // matches exactly, and a guess could give one the extras of the other.
                        ContactRecord twin = person(2, "Ann", "Berg");
                        const Extras e = tagged("Ann2");
                        t.save(s, 2, &rs[2], twin, &e);
                        rs[0].HomeCity.set("Vejle");
                        twin.HomeCity.set("Ribe");
                        t.writeRecords({twin, rs[1], rs[0]});
                    },
                    {"-", "Bo", "-"},
                    2},
        BindingCase{"ReplacedByAnotherContact",
                    [](ContactStoreTest& t, ContactStore&, std::vector<ContactRecord>& rs) {
                        // Dan gets no extras rather than Bo's, and Bo's row is kept aside, not
                        // deleted.
                        t.writeRecords({rs[0], person(1, "Dan", "Juul"), rs[2]});
                    },
                    {"Ann", "-", "Cai"},
                    1},
        BindingCase{"ConversionKilledBeforeItsFileWasRenamed",
                    // The older file's conversion sets every row aside first;
                    // the records still on file take theirs back.
                    [](ContactStoreTest&, ContactStore& s, std::vector<ContactRecord>&) {
                        // Setting rows aside is part of a transaction like any other change. The
                        // data file is untouched, so all three records are there to claim their
                        // rows at the next start.
                        ContactStore::Transaction tx(s);
                        s.keepAsideAll();
                        tx.commit();
                        EXPECT_EQ(s.keptAside().size(), 3u);
                    },
                    {"Ann", "Bo", "Cai"},
                    0},
        BindingCase{"CutShortThenBroughtBack",
                    [](ContactStoreTest& t, ContactStore& s, std::vector<ContactRecord>& rs) {
                        // The first reconciliation sets Bo and Cai aside and lists Bo first. Once
                        // the full file is back, the one after reopening binds both again, so the
                        // case expects 0 in the end.
                        t.writeRecords({rs[0]});
                        EXPECT_EQ(s.reconcile(t.data()).keptAside, 2);
                        EXPECT_EQ(s.keptAside().front().extras, tagged("Bo"));
                        t.writeRecords(rs);
                    },
                    {"Ann", "Bo", "Cai"},
                    0}),
    [](const auto& info) { return std::string(info.param.name); });

// A kill can fall anywhere between the two writes of a command; each way, the
// contact must have the extras that go with the record on file.
TEST_F(ContactStoreTest, AKillBetweenTheTwoWritesLeavesBeforeOrAfter) {
    // In the order of the steps, except that RecordWriteFails is a failed write where Written is a
    // good one. The number in the trace is the place in this list, counted from 0.
    enum class Stop { BeforeCommit, AfterCommit, RecordWriteFails, Written, Confirmed };
    struct Command {
        const char* name;
        int position;
        bool append; // the record is new at that position
        bool newExtras;
        // Makes the new record from the old one. An append ignores what it is given, as there is
        // no record before it.
        std::function<ContactRecord(const ContactRecord&)> after;
    };
    const std::vector<Command> commands = {
        {"save", 1, false, true,
         [](const ContactRecord& r) {
             ContactRecord a = r;
             a.BusCity.set("Kolding");
             return a;
         }},
        {"delete", 1, false, false, [](const ContactRecord& r) { return deleted(r); }},
        {"append", 3, true, true, [](const ContactRecord&) { return person(3, "Dan", "Juul"); }},
    };
    for (const Command& cmd : commands)
        for (Stop stop : {Stop::BeforeCommit, Stop::AfterCommit, Stop::RecordWriteFails,
                          Stop::Written, Stop::Confirmed}) {
            SCOPED_TRACE(std::string(cmd.name) + " stop " + std::to_string(int(stop)));
            // All 15 rounds, three commands with five stops each, run in one fixture, so the
            // folder is emptied to keep a round from finding the store of the last one.
            std::filesystem::remove_all(dir.path());
            std::filesystem::create_directories(dir.path());
            const Extras after = tagged("new");
            // Run in a lambda so that a return can break off at any step. Leaving it destroys the
            // transaction and then the store, which must both be gone before the file is opened
            // again below.
            [&] {
                ContactStore s(db());
                threeContacts(s);
                const std::vector<ContactRecord> rs = records();
                // For an append this zero record only feeds cmd.after(); stage() gets a null
                // pointer instead, which tells it that the contact is new.
                const ContactRecord before = cmd.append ? zeroRecord() : rs[cmd.position];
                ContactRecord next = cmd.after(before);
                ContactStore::Transaction tx(s);
                s.stage(cmd.position, cmd.append ? nullptr : &before, next,
                        cmd.newExtras ? &after : nullptr);
                if (stop == Stop::BeforeCommit)
                    return; // killed: the transaction never committed
                tx.commit();
                if (stop == Stop::AfterCommit)
                    return; // killed before the record was written
                store::ContactFile f;
                f.assign(data());
                if (stop == Stop::RecordWriteFails) {
                    // The fault ends with this block, so the reads and the reconciliation that
                    // follow meet a working disk.
                    rtl::sys::FaultInjection fault(rtl::sys::Op::Write, 1, ENOSPC);
                    EXPECT_THROW(cmd.append ? f.appendContact(next)
                                            : f.writeContact(cmd.position, next),
                                 rtl::EInOutError);
                    // Until the store is checked again, the contact reads as it was.
                    if (!cmd.append) {
                        // The staged row exists but belongs to a record that is not on file. Given
                        // the old record, read() has to answer from the old row.
                        EXPECT_EQ(s.read(cmd.position, before)->extras.title, "Bo");
                    }
                } else if (cmd.append) {
                    f.appendContact(next);
                } else {
                    f.writeContact(cmd.position, next);
                }
                if (!cmd.append && stop != Stop::RecordWriteFails) {
                    // The row is still unconfirmed here, yet reading with the new record already
                    // finds the staged extras, or Bo's own where the command brought none.
                    EXPECT_EQ(s.read(cmd.position, next)->extras.title,
                              cmd.newExtras ? "new" : "Bo");
                }
                if (stop == Stop::Confirmed) {
                    EXPECT_TRUE(s.confirm(cmd.position));
                }
            }();
            ContactStore s(db());
            const store::ReconcileResult result = s.reconcile(data());
            const std::vector<ContactRecord> rs = records();
            const bool written = stop == Stop::Written || stop == Stop::Confirmed;
            // The delete changes none of these tags, since a deleted contact keeps its extras;
            // what changes is its deleted mark, checked further down.
            std::vector<std::string> expected = {"Ann", "Bo", "Cai"};
            if (written && cmd.append)
                expected.push_back("new");
            else if (written && cmd.newExtras)
                expected[1] = "new";
            EXPECT_EQ(tags(s), expected);
            // The truth value compares as 1 or 0: a single staged row is dropped if it was
            // committed and its record never arrived. Before the commit there is nothing to drop.
            EXPECT_EQ(result.dropped, stop == Stop::AfterCommit || stop == Stop::RecordWriteFails);
            if (cmd.position == 1) {
                // The mark has to follow the record on file: a delete that was committed but not
                // written must read as not deleted.
                EXPECT_EQ(s.read(1, rs[1])->deleted, !rs[1].inUse());
            }
            EXPECT_TRUE(s.keptAside().empty());
        }
}

// An import's appends, staged as one batch: until its one confirmation they
// are settled like staged rows, dropped when their records never reached the
// file (whether the store is checked or the next append comes first) and
// bound when they did.
TEST_F(ContactStoreTest, ABatchOfAppendsIsSettledLikeStagedRows) {
    // A batch has no stop before the commit. AppendedOver stands for a batch that failed and was
    // followed by an ordinary append at position 3.
    enum class Stop { AfterCommit, AppendedOver, Written, Confirmed };
    for (Stop stop : {Stop::AfterCommit, Stop::AppendedOver, Stop::Written, Stop::Confirmed}) {
        SCOPED_TRACE("stop " + std::to_string(int(stop)));
        std::filesystem::remove_all(dir.path());
        std::filesystem::create_directories(dir.path());
        // The positions follow on from the three contacts already there, 0 to 2.
        const std::vector<ContactRecord> added = {person(3, "Dan", "Juul"),
                                                  person(4, "Eva", "Lund")};
        [&] {
            ContactStore s(db());
            threeContacts(s);
            {
                ContactStore::Transaction tx(s);
                // The batch is begun in the same transaction that stages its rows, so neither can
                // be committed without the other.
                const int64_t batch = s.beginBatch();
                for (const ContactRecord& r : added) {
                    const Extras e = tagged(r.FirstName.str());
                    s.stage(r.RecordNo, nullptr, r, &e, {}, batch);
                }
                tx.commit();
                if (stop == Stop::AfterCommit)
                    return; // killed before the data file was replaced
                if (stop == Stop::AppendedOver) {
                    // The replacement failed and the check after it too: the next
                    // append at the place of a row of the batch settles that row.
                    const ContactRecord other = person(3, "Fin", "Moe");
                    const Extras e = tagged("Fin");
                    // The transaction of the batch is committed but its object still exists, so
                    // the one that save() opens has to work beside it.
                    save(s, 3, nullptr, other, &e);
                    return;
                }
                store::ContactFile f;
                f.assign(data());
                // A copy is made for each append, because appendContact() takes a record it may
                // change and the list is const.
                for (ContactRecord r : added)
                    f.appendContact(r);
                if (stop == Stop::Confirmed) {
                    // One call settles both rows, where a single command confirms by position.
                    EXPECT_TRUE(s.confirmBatch(batch));
                    EXPECT_EQ(tags(s),
                              (std::vector<std::string>{"Ann", "Bo", "Cai", "Dan", "Eva"}));
                }
            }
        }();
        ContactStore s(db());
        const store::ReconcileResult result = s.reconcile(data());
        std::vector<std::string> expected = {"Ann", "Bo", "Cai"};
        if (stop == Stop::AppendedOver)
            expected.push_back("Fin");
        else if (stop != Stop::AfterCommit)
            expected.insert(expected.end(), {"Dan", "Eva"});
        EXPECT_EQ(tags(s), expected);
        // After the commit alone, Dan's and Eva's rows both go, which makes 2. When Fin was
        // appended at 3, Dan's row was settled by that append, so only Eva's at 4 is left to drop.
        EXPECT_EQ(result.dropped, stop == Stop::AfterCommit    ? 2
                                  : stop == Stop::AppendedOver ? 1
                                                               : 0);
        // A dropped row is not kept aside: its record was never on file, so no contact has lost
        // anything.
        EXPECT_TRUE(s.keptAside().empty());
        // Settled: the rows are bound for good, and a batch is never counted twice.
        EXPECT_EQ(s.reconcile(data()).dropped, 0);
        EXPECT_EQ(tags(s), expected);
    }
}

TEST_F(ContactStoreTest, BackupAndRestoreCarryTheRowsOfTheRecordsKept) {
    std::vector<ContactRecord> rs;
    {
        ContactStore s(db());
        threeContacts(s);
        rs = records();
        save(s, 1, &rs[1], deleted(rs[1])); // Bo deleted: purged by the backup
        // Ann and Cai are backed up and Bo is left out, which moves Cai from position 2 to
        // position 1 in the backup.
        ASSERT_EQ(store::backupContacts(data(), bak()).backedUp, 2);
        // Comes after the backup of the records and is given the live data file, as the rows must
        // be numbered the way the purge numbered the records.
        s.backupTo(companion(), data());
        // The companion has to be complete as a single file. This is checked before it is opened
        // as a store below, which may create a log beside it.
        EXPECT_FALSE(std::filesystem::exists(companion().string() + "-wal"));

        // The companion holds Ann and Cai, numbered as the backup numbers them.
        ContactStore copy(companion());
        std::vector<ContactRecord> backedUp;
        store::visitWholeRecords(bak(), [&](const ContactRecord& r) { backedUp.push_back(r); });
        ASSERT_EQ(backedUp.size(), 2u);
        EXPECT_EQ(copy.read(0, backedUp[0])->extras.title, "Ann");
        EXPECT_EQ(copy.read(1, backedUp[1])->extras.title, "Cai");
        EXPECT_EQ(copy.reconcile(bak()).keptAside, 0);

        // After the backup: Cai deleted, Dan added.
        save(s, 2, &rs[2], deleted(rs[2]));
        const Extras dan = tagged("Dan");
        ContactRecord d = person(3, "Dan", "Juul");
        save(s, 3, nullptr, d, &dan);
    }
    ContactStore s(db());
    ContactRecord current = zeroRecord();
    // The records are restored first, because restoreFrom() then settles the companion's rows
    // against the data file as it now is.
    ASSERT_EQ(store::restoreContacts(bak(), data(), current), 2);
    const store::ReconcileResult result = s.restoreFrom(companion(), data());
    EXPECT_EQ(tags(s), (std::vector<std::string>{"Ann", "Cai"}));
    // Dan's record is gone with the restore; his extras are kept aside, not lost.
    EXPECT_EQ(result.keptAside, 0);
    ASSERT_EQ(s.keptAside().size(), 1u);
    EXPECT_EQ(s.keptAside().front().extras.title, "Dan");
    EXPECT_FALSE(std::filesystem::exists(db().string() + "-journal"));

    // Reopened, it is the restored store.
    ContactStore again(db());
    // Nothing is set aside anew, so the bindings made by the restore were committed and not just
    // held by the open store.
    EXPECT_EQ(again.reconcile(data()).keptAside, 0);
    EXPECT_EQ(tags(again), (std::vector<std::string>{"Ann", "Cai"}));
}

TEST_F(ContactStoreTest, ARowKeptAsideOutlivesEveryCommand) {
    ContactStore s(db());
    threeContacts(s);
    std::vector<ContactRecord> rs = records();
    // Cai moves up from position 2 to 1, where Bo was. The row at 1 has to give way to Cai's, and
    // Bo's has no record left.
    writeRecords({rs[0], rs[2]}); // Bo's record dropped by another program
    ASSERT_EQ(s.reconcile(data()).keptAside, 1);
    // Read again because the positions have changed: rs[1] is now Cai, the record that the next
    // save replaces.
    rs = records();

    const Extras dan = tagged("Dan");
    // Dan takes over Cai's position with extras of his own. Cai's go with that save, as it was a
    // command of the program, and are not kept aside.
    save(s, 1, &rs[1], person(1, "Dan", "Juul"), &dan);
    store::backupContacts(data(), bak());
    s.backupTo(companion(), data());
    ContactRecord current = zeroRecord();
    store::restoreContacts(bak(), data(), current);
    s.restoreFrom(companion(), data());
    ASSERT_EQ(s.keptAside().size(), 1u);
    EXPECT_EQ(s.keptAside().front().extras, tagged("Bo"));
    EXPECT_EQ(tags(s), (std::vector<std::string>{"Ann", "Dan"}));
    // exec() goes past the methods of the store, so the refusal comes from the database itself and
    // also holds for a statement run by mistake.
    EXPECT_THROW(s.database().exec("DELETE FROM contact"), sqlite::Error);

    // Without a companion, a restore binds what it can by the records themselves.
    std::filesystem::remove(companion());
    // Nothing more is set aside: the records on file are enough to find Ann's and Dan's rows.
    EXPECT_EQ(s.restoreFrom(companion(), data()).keptAside, 0);
    EXPECT_EQ(tags(s), (std::vector<std::string>{"Ann", "Dan"}));
}

TEST_F(ContactStoreTest, ADamagedCompanionLeavesTheStoreAsItWas) {
    ContactStore s(db());
    threeContacts(s);
    // Has the size of a small database but not its header, so it fails when it is first read as
    // one.
    writeBytes(companion(), std::string(8192, 'x'));
    try {
        s.restoreFrom(companion(), data());
        // FAIL() returns from the test and does not throw, so the handler below sees only what
        // restoreFrom() threw.
        FAIL() << "restored from a damaged companion";
    } catch (const rtl::EInOutError& e) {
        EXPECT_EQ(e.file(), companion());
    }
    EXPECT_EQ(tags(s), (std::vector<std::string>{"Ann", "Bo", "Cai"}));
    // The exact list shows that no working copy is left behind. The -shm and -wal files are there
    // because the store is still open in WAL mode.
    EXPECT_EQ(testing_support::namesIn(dir.path()),
              (std::vector<std::string>{"Orvandy3.bak.db", "Orvandy3.dat", "Orvandy3.db",
                                        "Orvandy3.db-shm", "Orvandy3.db-wal"}));
}

TEST_F(ContactStoreTest, RefusesAStoreFileItCannotUseAndLeavesItAlone) {
    struct Case {
        const char* name;
        std::function<void(const std::filesystem::path&)> make;
        const char* why;
    };
    // Lives outside the cases so that the lock outlasts the make() call and holds while the store
    // is being opened. The last case refers to it, so it is declared first.
    std::unique_ptr<LockingProcess> holder; // another program holding the store
    // The damaged file has the 15 characters that open a SQLite header and then 4081 bytes of
    // filler, 4096 in all, so it looks like a database only at its very start.
    const std::vector<Case> cases = {
        {"damaged", [](auto& p) { writeBytes(p, "SQLite format 3" + std::string(4081, '\x7f')); },
         "is damaged or is not a database"},
        {"text", [](auto& p) { writeBytes(p, std::string(5000, 'a')); },
         "is damaged or is not a database"},
        {"folder", [](auto& p) { std::filesystem::create_directory(p); }, "is a folder"},
        {"fifo", [](auto& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); }, "is a named pipe"},
        {"another program's", [](auto& p) { sqlite::Db(p).exec("CREATE TABLE notes (text TEXT)"); },
         "is a database of another program"},
        {"newer",
         [](auto& p) {
             { ContactStore s(p); }
             sqlite::Db(p).exec("PRAGMA user_version = 99");
         },
         "was written by a newer release"},
        {"locked",
         [&](auto& p) {
             { ContactStore s(p); }
             // The store is created and closed just before this, so the file is a good one and the
             // lock is the only reason to refuse it.
             holder = std::make_unique<LockingProcess>(p);
             ASSERT_TRUE(holder->locked());
         },
         "is locked by another program"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::filesystem::path p = dir / (std::string(c.name) + ".db");
        c.make(p);
        // Only a regular file is read: opening the named pipe would wait for a writer, and a
        // folder has no bytes to read.
        const std::string bytes = std::filesystem::is_regular_file(p) ? readBytes(p) : "";
        // Where ContactStore throws, StoreAccess goes on without a store and holds a notice for
        // the user, which names the file and the reason.
        store::StoreAccess access(p);
        EXPECT_EQ(access.store(), nullptr);
        const std::optional<std::string> notice = access.takeNotice();
        ASSERT_TRUE(notice);
        EXPECT_THAT(*notice, HasSubstr(p.string() + " " + c.why));
        EXPECT_THAT(*notice, HasSubstr("goes on without"));
        EXPECT_FALSE(access.takeNotice()); // said once
        if (!bytes.empty()) {
            // A refused file must be unchanged to the byte, so that whoever it belongs to can
            // still use it.
            EXPECT_EQ(readBytes(p), bytes);
        }
        // Ends the locking process, if this case started one, before the next case begins.
        holder.reset();
    }
}

TEST_F(ContactStoreTest, RefusesAReadOnlyStore) {
    { ContactStore s(db()); }
    // The store is created and closed first, so the permissions alone stand in the way when it is
    // opened again.
    testing_support::ReadOnly ro(db());
    // Permissions do not bind every user or file system, root being the usual example; the test
    // would then prove nothing.
    if (!ro.effective())
        GTEST_SKIP() << "this file system lets every write through";
    try {
        ContactStore s(db());
        FAIL() << "opened a read-only store";
    } catch (const store::EStoreUnavailable& e) {
        EXPECT_THAT(e.what(), HasSubstr(db().string() + " may not be written"));
    }
}

TEST_F(ContactStoreTest, AFullDiskFailsTheCommandAndKeepsWhatWasThere) {
    ContactStore s(db());
    threeContacts(s);
    std::vector<ContactRecord> rs = records();
    // SQLite's own page limit stands in for a full disk: the same SQLITE_FULL.
    s.database().exec("PRAGMA max_page_count = 1");
    Extras big = tagged("Bo2");
    // Far larger than any free space in the file: with pages of 4096 bytes it needs about 49 new
    // ones.
    big.photo = std::string(200000, '\x42');
    big.photoMediaType = "image/png";
    try {
        // The failure comes from stage() or the commit, both ahead of the record write in save(),
        // so neither file is changed.
        save(s, 1, &rs[1], rs[1], &big);
        FAIL() << "saved past a full disk";
    } catch (const rtl::EInOutError& e) {
        EXPECT_EQ(e.errorCode(), rtl::kDiskFull);
        EXPECT_EQ(e.file(), db());
    }
    EXPECT_EQ(tags(s), (std::vector<std::string>{"Ann", "Bo", "Cai"}));
    // Lifted on the same connection, so the save that follows also shows that the failed one left
    // it usable and without an open transaction.
    s.database().exec("PRAGMA max_page_count = 1073741823");
    save(s, 1, &rs[1], rs[1], &big);
    EXPECT_EQ(s.read(1, rs[1])->extras, big);
}

// A store as the release before the sync state wrote it: Ann bound at 0, Bo kept aside.
void writeVersionOneStore(const std::filesystem::path& file, const ContactRecord& ann) {
    sqlite::Db v1(file);
    // Only the first schema step is run and the version is set to match, so opening this file as a
    // store has the later steps still to do.
    v1.exec(store::schemaStep(0));
    v1.exec("PRAGMA user_version = 1");
    v1.exec(("PRAGMA application_id = " + std::to_string(0x4F525644)).c_str()); // "ORVD"
    // Taken from the real record, so that Ann's row can be matched with her record on file after
    // the migration.
    const store::Fingerprint fp = store::fingerprint(ann);
    sqlite::Stmt(v1, "INSERT INTO contact (id, uid, position, fingerprint, caption, first_name, "
                     "last_name, company, title) VALUES (1, 'urn:uuid:ann', 0, ?1, 'Berg, Ann', "
                     "'Ann', 'Berg', '', 'Director')")
        .bindBlob(1, fp.data(), fp.size())
        .run();
    // Bo's row has no position and an entry in kept_aside, which is the form of a row without a
    // record. Ann also gets a phone and a kept property, so that tables other than contact have
    // something to carry over.
    v1.exec(R"sql(
INSERT INTO contact (id, uid, position, fingerprint, caption, first_name, last_name, company)
    VALUES (2, 'urn:uuid:bo', NULL, zeroblob(32), 'Dahl, Bo', 'Bo', 'Dahl', '');
INSERT INTO contact_value VALUES (1, 'tel', 0, '+45 1234', 'cell');
INSERT INTO kept_property VALUES (1, 0, 'X-SOCIAL:https://example.org/@ann');
INSERT INTO kept_aside (contact, lost_position, reason) VALUES (2, 1, 'its record was replaced');
)sql");
}

TEST_F(ContactStoreTest, MigratesAVersionOneStoreAndKeepsItsRows) {
    const ContactRecord ann = person(0, "Ann", "Berg");
    writeRecords({ann});
    writeVersionOneStore(db(), ann);

    // Opening the store is what migrates it; no separate call is needed.
    ContactStore s(db());
    // Only Ann counts as bound. Bo's row was aside before and stays there, as no record on file is
    // his.
    EXPECT_EQ(s.reconcile(data()).bound, 1);
    const auto read = s.read(0, ann);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->uid, "urn:uuid:ann");
    EXPECT_EQ(read->extras.title, "Director");
    EXPECT_EQ(read->extras.phones, (std::vector<store::TypedValue>{{"+45 1234", {"cell"}}}));
    EXPECT_EQ(read->extras.keptProperties,
              std::vector<std::string>{"X-SOCIAL:https://example.org/@ann"});
    ASSERT_EQ(s.keptAside().size(), 1u);
    EXPECT_EQ(s.keptAside().front().uid, "urn:uuid:bo");
    sqlite::Stmt version(s.database(), "PRAGMA user_version");
    ASSERT_TRUE(version.step());
    EXPECT_EQ(version.integer(0), store::kStoreSchemaVersion);

    // The new tables work, and a migrated store opens again as it is.
    store::SyncState sync(s);
    EXPECT_FALSE(sync.addressBook());
    {
        ContactStore::Transaction tx(s);
        sync.setAddressBook("https://dav.example.org/ann/contacts/");
        // Bo has no position, but a card goes by UID, so it can also be set for a contact kept
        // aside.
        sync.setCard("urn:uuid:bo", {"/ann/contacts/bo.vcf", "\"1\"", "BEGIN:VCARD..."});
        tx.commit();
    }
    // Opened while the first store is still open on the same file, so it reads what was committed
    // and not what the first one holds.
    ContactStore again(db());
    EXPECT_EQ(store::SyncState(again).uidAt("/ann/contacts/bo.vcf"), "urn:uuid:bo");

    // An import's batch on the migrated store: dropped before its record is on file.
    {
        ContactStore::Transaction tx(again);
        const Extras e = tagged("Dan");
        // beginBatch() is called as an argument, inside the transaction. The file has one record,
        // at position 0, so the row staged for position 1 has nothing to bind to.
        again.stage(1, nullptr, person(1, "Dan", "Juul"), &e, {}, again.beginBatch());
        tx.commit();
    }
    EXPECT_EQ(again.reconcile(data()).dropped, 1);
}

TEST_F(ContactStoreTest, ACompanionOfAnOlderReleaseRestoresAndOneOfANewerIsRefused) {
    const ContactRecord ann = person(0, "Ann", "Berg");
    writeRecords({ann});
    ContactStore s(db());
    // The live store is new and empty at this point, so what is read after the restore can only
    // have come from the companion.
    writeVersionOneStore(companion(), ann);
    s.restoreFrom(companion(), data());
    EXPECT_EQ(s.read(0, ann)->extras.title, "Director");
    ASSERT_EQ(s.keptAside().size(), 1u);
    EXPECT_EQ(s.keptAside().front().uid, "urn:uuid:bo");

    // The same companion now claims a version above any this code knows. It was good a moment ago,
    // so the version alone causes the refusal.
    sqlite::Db(companion()).exec("PRAGMA user_version = 99");
    try {
        s.restoreFrom(companion(), data());
        FAIL() << "restored from a companion of a newer release";
    } catch (const rtl::EInOutError& e) {
        EXPECT_EQ(e.file(), companion());
        EXPECT_THAT(e.what(), HasSubstr("newer release"));
    }
    // The refusal comes before anything is replaced: Ann still has the extras of the first
    // restore.
    EXPECT_EQ(s.read(0, ann)->extras.title, "Director");
}

TEST_F(ContactStoreTest, AMigrationThatFailsLeavesTheStoreAtTheVersionBefore) {
    const ContactRecord ann = person(0, "Ann", "Berg");
    writeVersionOneStore(db(), ann);
    sqlite::Db(db()).exec("CREATE TABLE sync_book (x)"); // the step's second table cannot be made
    try {
        ContactStore s(db());
        FAIL() << "opened a store whose migration failed";
    } catch (const store::EStoreUnavailable& e) {
        // The message of SQLite itself reaches the user, so the cause of the failed step is not
        // lost.
        EXPECT_THAT(e.what(), HasSubstr("sync_book already exists"));
    }
    // Opened as a plain database, because opening it as a store would try the migration again.
    sqlite::Db raw(db());
    // The step has to be undone as a whole: the version is still 1, both contacts are there and no
    // sync_card table remains.
    for (const auto& [sql, value] : std::vector<std::pair<const char*, int64_t>>{
             {"PRAGMA user_version", 1},
             {"SELECT count(*) FROM contact", 2},
             {"SELECT count(*) FROM sqlite_master WHERE name = 'sync_card'", 0}}) {
        sqlite::Stmt st(raw, sql);
        ASSERT_TRUE(st.step());
        EXPECT_EQ(st.integer(0), value) << sql;
    }
}

TEST_F(ContactStoreTest, TheSyncStateFollowsItsContactThroughEveryCommand) {
    ContactStore s(db());
    threeContacts(s);
    std::vector<ContactRecord> rs = records();
    // Kept from the start because cards belong to UIDs, and the positions change in the course of
    // the test.
    std::vector<std::string> uids;
    for (int p = 0; p < 3; ++p)
        uids.push_back(s.read(p, rs[p])->uid);
    // The etag tells one state of a card from the next, so the checks below use it to see which
    // one was kept.
    const auto cardOf = [](const std::string& who, const char* etag) {
        return store::SyncedCard{"/book/" + who + ".vcf", etag, "BEGIN:VCARD\r\nFN:" + who};
    };
    store::SyncState sync(s);
    {
        ContactStore::Transaction tx(s);
        sync.setAddressBook("https://dav.example.org/book/");
        sync.setSyncToken("token-1");
        for (int p = 0; p < 3; ++p)
            sync.setCard(uids[p], cardOf(rs[p].FirstName.str(), "1"));
        tx.commit();
    }
    // The sync state is changed only as part of a transaction, so that it is committed or lost
    // together with the rows it belongs to.
    EXPECT_THROW(sync.setCard(uids[0], cardOf("Ann", "2")), rtl::Exception); // no transaction
    {
        ContactStore::Transaction tx(s);
        // An href names one card on the server, so it cannot belong to Bo while it is Ann's. The
        // transaction is left without a commit.
        EXPECT_THROW(sync.setCard(uids[1], cardOf("Ann", "2")), rtl::Exception); // Ann's href
    }

    // A Save with new extras keeps the card.
    const Extras ann2 = tagged("Ann2");
    save(s, 0, &rs[0], rs[0], &ann2);
    EXPECT_EQ(sync.card(uids[0]), cardOf("Ann", "1"));

    // A card staged with a record that never reached the file goes with it;
    // one staged with a record written is the contact's.
    ContactRecord renamed = rs[0];
    renamed.FirstName.set("Anna");
    for (const bool written : {false, true}) {
        {
            ContactStore::Transaction tx(s);
            // Staged before the card is set, so the card goes to the staged row and the bound row
            // keeps the one with etag "1".
            s.stage(0, &rs[0], renamed);
            sync.setCard(uids[0], cardOf("Ann", "2"));
            tx.commit();
        }
        EXPECT_EQ(sync.card(uids[0]), cardOf("Ann", "1")); // read from the record on file
        if (written) {
            store::ContactFile f;
            f.assign(data());
            f.writeContact(0, renamed);
        }
        // No confirm is used in either round: without the record the staged row and its card are
        // dropped, and with it they become the contact's.
        s.reconcile(data());
        EXPECT_EQ(sync.card(uids[0]), cardOf("Ann", written ? "2" : "1"));
    }
    // Position 0 now holds Anna, so the older copy of the record would no longer match her row.
    rs = records();

    // Bo deleted here and purged by a backup and restore: the server still
    // has his card, to be deleted there. Cai's record lost: kept aside with his card.
    save(s, 1, &rs[1], deleted(rs[1]));
    store::backupContacts(data(), bak());
    s.backupTo(companion(), data());
    {
        ContactStore copy(companion());
        // The purge removes Bo's row, but the href and etag of his card stay on a list, since both
        // are needed to delete it on the server.
        EXPECT_EQ(store::SyncState(copy).deletedCards(),
                  (std::vector<store::DeletedCard>{{"/book/Bo.vcf", "1"}}));
    }
    ContactRecord current = zeroRecord();
    store::restoreContacts(bak(), data(), current);
    // After the restore the file holds Anna and Cai; this cuts it to Anna alone. The records are
    // read before the file is overwritten, since the argument is evaluated first.
    writeRecords({records()[0]});
    s.restoreFrom(companion(), data());
    EXPECT_EQ(sync.deletedCards(), (std::vector<store::DeletedCard>{{"/book/Bo.vcf", "1"}}));
    // Holds contacts with a card, whether or not they have a record: Ann at position 0 and Cai
    // without a position. Bo is not among them, only on the list of deleted cards.
    const std::vector<store::SyncedContact> synced = sync.contacts();
    ASSERT_EQ(synced.size(), 2u);
    for (const store::SyncedContact& c : synced) {
        const bool isAnn = c.uid == uids[0];
        const store::SyncedCard card = isAnn ? cardOf("Ann", "2") : cardOf("Cai", "1");
        EXPECT_EQ(c.href, card.href);
        EXPECT_EQ(c.etag, card.etag);
        EXPECT_EQ(sync.card(c.uid), card);
        EXPECT_EQ(c.position, isAnn ? std::optional<int>(0) : std::nullopt);
    }
    // The token is not tied to a contact and has to come through the backup and the restore as
    // well.
    EXPECT_EQ(sync.syncToken(), "token-1");

    // Deleted on the server too, and then another address book: nothing of the first is kept.
    {
        ContactStore::Transaction tx(s);
        // A deleted card is forgotten by its href, as its contact is gone; Cai's is forgotten by
        // UID, as his row is still kept aside.
        sync.forgetDeleted("/book/Bo.vcf");
        sync.forgetCard(uids[2]);
        tx.commit();
    }
    EXPECT_TRUE(sync.deletedCards().empty());
    // Only Ann's card is left, which gives the change of address book below something to clear.
    EXPECT_EQ(sync.contacts().size(), 1u);
    {
        ContactStore::Transaction tx(s);
        // Hrefs, etags and the token mean something only within one address book, so naming
        // another one clears them in the same transaction.
        sync.setAddressBook("https://other.example.org/book/");
        tx.commit();
    }
    EXPECT_EQ(sync.addressBook(), "https://other.example.org/book/");
    EXPECT_TRUE(sync.contacts().empty());
    EXPECT_EQ(sync.syncToken(), "");
}

} // namespace
