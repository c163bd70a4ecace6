// The data file's index: gathered by a walk, followed by every write through
// the same ContactFile, and no longer trusted once the file changed otherwise.

#include "store/ContactIndex.h"

#include "store/ContactFile.h"
#include "store/Duplicates.h"
#include "store/Notes.h"
#include "tests/support/Records.h"
#include "tests/support/TestFiles.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

using testing_support::TempProgramDir;

namespace {

// A contact with only the fields these tests look at: caption, notes file and home phone.
ContactRecord contact(const char* caption, const char* notes, const char* phone = "") {
    return testing_support::makeRecord({.texts = {{fields::kCaption, caption},
                                                  {fields::kNotesFile, notes},
                                                  {fields::kHomePhone, phone}},
                                        .white = true});
}

class ContactIndexTest : public ::testing::Test {
public:
    // An append needs an existing file, so an empty one is written first. The three contacts then
    // stand at positions 0, 1 and 2, which the tests use as fixed numbers. The loop copies each
    // record because appendContact sets its RecordNo.
    ContactIndexTest() {
        testing_support::writeBytes(path, "");
        file.assign(path);
        for (ContactRecord r : {contact("Brown, Ann", "BrownAnn.txt", "(602) 555-0100"),
                                contact("Adams, Bo", "", "(602) 555-0111"),
                                contact("Cole, Cy", "ColeCy.txt", "(602) 555-0122")})
            file.appendContact(r);
    }

    // The last argument asks the scan to gather the index; the visitor itself has nothing to do.
    void walk() {
        ContactRecord buffer = zeroRecord();
        file.scanContacts(
            buffer, [](const ContactRecord&) {}, true);
    }
    // An index that is not current gives the key -1, which no position can have, so it cannot be
    // mistaken for a current index without any notes.
    std::map<int, std::string> indexedNotes() const {
        const store::ContactIndex* index = file.currentIndex();
        return index ? index->notesNames() : std::map<int, std::string>{{-1, "not current"}};
    }
    // Who the check names for a newcomer with that phone (-1: nobody).
    int duplicateOfPhone(const char* phone) {
        const auto d = store::findDuplicate(file, contact("Newcomer, Pat", "", phone));
        return d ? d->recordNo : -1;
    }

    TempProgramDir dir;
    // Its initializer uses dir, so it must be declared after it.
    std::filesystem::path path = dir.file("Orvandy3.dat");
    store::ContactFile file;
};

} // namespace

// Follows one index through an overwrite, an append and a delete, without a second walk. Position
// 1 gains a notes name, 3 is new, and 0 drops out with its phone.
TEST_F(ContactIndexTest, GatheredByAWalkAndFollowedByEveryWrite) {
    EXPECT_EQ(file.currentIndex(), nullptr) << "never walked";
    ContactRecord buffer = zeroRecord();
    file.scanContacts(buffer, [](const ContactRecord&) {});
    EXPECT_EQ(file.currentIndex(), nullptr) << "a walk that does not gather it";
    walk();
    using Notes = std::map<int, std::string>;
    EXPECT_EQ(indexedNotes(), (Notes{{0, "BrownAnn.txt"}, {2, "ColeCy.txt"}}));
    // The phone is written with other punctuation than in the file, so the match shows that the
    // digits are what is compared.
    EXPECT_EQ(duplicateOfPhone("602.555.0111"), 1);

    ContactRecord adams = contact("Adams, Bo", "AdamsBo.txt", "(480) 555-0133");
    adams.RecordNo = 1;
    file.writeContact(1, adams);
    ContactRecord smith = contact("Smith, Jo", "SmithJo.txt", "(602) 555-0144");
    file.appendContact(smith);
    ContactRecord brown = contact("Brown, Ann", "BrownAnn.txt", "(602) 555-0100");
    file.deleteContact(0, brown);
    EXPECT_EQ(indexedNotes(), (Notes{{1, "AdamsBo.txt"}, {2, "ColeCy.txt"}, {3, "SmithJo.txt"}}));
    EXPECT_EQ(duplicateOfPhone("6025550111"), -1) << "Adams's old phone";
    EXPECT_EQ(duplicateOfPhone("4805550133"), 1);
    EXPECT_EQ(duplicateOfPhone("6025550144"), 3);
    EXPECT_EQ(duplicateOfPhone("6025550100"), -1) << "deleted";
    // What the index says is what a walk of the file finds.
    const std::vector<std::string> indexed = store::otherNotesFiles(file, 2);
    // This object has never walked the file and so has no index. Its answer must come from the
    // records themselves, which makes it the measure for the indexed one. Position 2 is left out
    // of both, so ColeCy.txt is missing from the list.
    store::ContactFile fresh;
    fresh.assign(path);
    EXPECT_EQ(indexed, store::otherNotesFiles(fresh, 2));
    EXPECT_EQ(indexed, (std::vector<std::string>{"AdamsBo.txt", "SmithJo.txt"}));
}

// Each case changes the file or the binding in a way the index did not follow, and the index must
// then count as unknown. The cases run in turn on the same file, each after a new walk, so the
// removal comes last.
TEST_F(ContactIndexTest, NotTrustedOnceTheFileChangedOtherwise) {
    struct Case {
        const char* what;
        std::function<void(ContactIndexTest&)> change;
    };
    const Case cases[] = {
        {"replaced whole, as a restore or an import does",
         [](ContactIndexTest& t) {
             const std::filesystem::path other = t.dir.file("other.dat");
             std::filesystem::copy_file(t.path, other);
             // The rename puts another inode under the same path, so the stamp differs although
             // the content is the same.
             std::filesystem::rename(other, t.path);
         }},
        {"appended to through another handle",
         [](ContactIndexTest& t) {
             store::ContactFile other;
             other.assign(t.path);
             ContactRecord r = contact("Dunn, Di", "DunnDi.txt");
             // The other object updates its own index, not this one's. Here the longer file gives
             // the change away.
             other.appendContact(r);
         }},
        {"written in place through another handle, later",
         [](ContactIndexTest& t) {
             store::ContactFile other;
             other.assign(t.path);
             other.writeContact(1, contact("Adams, Bo", "AdamsBo.txt"));
             // A write a moment later than the walk, whatever the clock's tick.
             struct stat st {};
             ASSERT_EQ(::stat(t.path.c_str(), &st), 0);
             // The overwrite keeps the inode and the size, so the time of change is all that can
             // differ. Moving it on by a second makes sure that it does.
             const timespec times[2] = {st.st_atim, {st.st_mtim.tv_sec + 1, st.st_mtim.tv_nsec}};
             ASSERT_EQ(::utimensat(AT_FDCWD, t.path.c_str(), times, 0), 0);
         }},
        {"walked again, failing part way",
         [](ContactIndexTest& t) {
             ContactRecord buffer = zeroRecord();
             // The exception leaves the scan before the walk is complete, and what the earlier
             // walk had gathered is already gone.
             EXPECT_THROW(
                 t.file.scanContacts(
                     buffer, [](const ContactRecord&) { throw std::runtime_error("x"); }, true),
                 std::runtime_error);
         }},
        {"bound to its file again", [](ContactIndexTest& t) { t.file.assign(t.path); }},
        {"removed", [](ContactIndexTest& t) { std::filesystem::remove(t.path); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        walk();
        ASSERT_NE(file.currentIndex(), nullptr);
        c.change(*this);
        EXPECT_EQ(file.currentIndex(), nullptr);
        // The rest writes to the file, which needs it to exist.
        if (!std::filesystem::exists(path))
            continue;
        // A write of its own does not make it trusted again; a walk does.
        ContactRecord cole = contact("Cole, Cy", "ColeCy.txt", "(602) 555-0122");
        // Had this write renewed the stamp, the index would pass as current while still lacking
        // the change made before it.
        file.writeContact(2, cole);
        EXPECT_EQ(file.currentIndex(), nullptr);
        store::ContactFile fresh;
        fresh.assign(path);
        // -1 is no position, so no contact is left out. Without a current index, file must find
        // the same names as an object that never had one.
        EXPECT_EQ(store::otherNotesFiles(file, -1), store::otherNotesFiles(fresh, -1));
        walk();
        EXPECT_NE(file.currentIndex(), nullptr);
    }
}
