/*
 * Checks undo against the real bytes of a temporary data file. Each test starts from four contacts
 * and a snapshot of the file, deletes through deleteAt, which also remembers the old record, and
 * then compares the file with a snapshot. The cases cover the order of undo, an append in between,
 * a record that changed and a write that fails.
 */
#include "store/DeletedContacts.h"

#include "tests/support/FileFaults.h"
#include "tests/support/TestFiles.h"

#include <gtest/gtest.h>

namespace {

using testing_support::readBytes;

// A file of n contacts whose tail bytes beyond each text hold left-overs, as
// records written from a reused buffer do.
class DeletedContactsTest : public ::testing::Test {
protected:
    void SetUp() override {
        file.assign(dir / "Orvandy3.dat");
        file.create();
        file.close();
        for (int i = 0; i < 4; ++i) {
            ContactRecord r = zeroRecord();
            // Fills the bytes that set leaves alone, so an undo that restored only the texts would
            // fail the comparison with original.
            std::memset(&r, 'x', sizeof r);
            r.Caption.set("Contact " + std::to_string(i));
            r.LastName.set("Last" + std::to_string(i));
            r.RecordNo = static_cast<int16_t>(i);
            file.appendContact(r);
        }
        original = readBytes(dir / "Orvandy3.dat");
    }

    // Deletes as the main window does and remembers the record as it was.
    void deleteAt(int p) {
        ContactRecord r;
        file.readContact(p, r);
        // Copied before the delete, so what is remembered does not depend on what deleteContact
        // does to r.
        const ContactRecord before = r;
        file.deleteContact(p, r);
        deleted.remember(p, before);
    }

    // Declared before file, so it is destroyed after it.
    testing_support::TempDir dir;
    store::ContactFile file;
    store::DeletedContacts deleted;
    std::string original;
};

TEST_F(DeletedContactsTest, UndoBringsEachBackByteForByteLastFirst) {
    EXPECT_FALSE(deleted.canUndo());
    deleteAt(1);
    deleteAt(3);
    deleteAt(0);
    // Shows that the deletes did reach the file; otherwise the last comparison would prove
    // nothing.
    EXPECT_NE(readBytes(dir / "Orvandy3.dat"), original);
    ASSERT_EQ(deleted.size(), 3u);

    EXPECT_EQ(deleted.undo(file).recordNo, 0);
    const store::DeletedContacts::Restored second = deleted.undo(file);
    EXPECT_EQ(second.recordNo, 3);
    EXPECT_EQ(second.record.Caption.str(), "Contact 3");
    EXPECT_TRUE(deleted.canUndo());
    EXPECT_EQ(deleted.undo(file).recordNo, 1);
    EXPECT_FALSE(deleted.canUndo());
    EXPECT_EQ(readBytes(dir / "Orvandy3.dat"), original);
}

TEST_F(DeletedContactsTest, AContactSavedAfterTheDeleteIsNotInTheWay) {
    deleteAt(2);
    ContactRecord added = zeroRecord();
    added.Caption.set("New");
    file.appendContact(added); // new contacts go to the end, never into a free slot
    deleted.undo(file);
    // The appended record lies beyond original.size(), so only the first four records are
    // compared.
    EXPECT_EQ(readBytes(dir / "Orvandy3.dat").substr(0, original.size()), original);
}

TEST_F(DeletedContactsTest, ARecordChangedSinceTheDeleteIsNotOverwritten) {
    deleteAt(1);
    // The file was compacted under us: another contact now stands at 1.
    ContactRecord other;
    file.readContact(2, other);
    // Record 2 still has its caption, so position 1 no longer matches Contact 1 with an emptied
    // one.
    file.writeContact(1, other);
    const std::string changed = readBytes(dir / "Orvandy3.dat");
    try {
        deleted.undo(file);
        FAIL() << "no error";
    } catch (const store::EDeletedContactChanged& e) {
        EXPECT_STREQ(e.what(), "The contact \"Contact 1\" cannot be brought back: its record "
                               "in the data file has changed since it was deleted");
    }
    EXPECT_EQ(readBytes(dir / "Orvandy3.dat"), changed);
    EXPECT_FALSE(deleted.canUndo());
}

TEST_F(DeletedContactsTest, AFailedWriteKeepsTheContactToUndo) {
    deleteAt(1);
    const std::string afterDelete = readBytes(dir / "Orvandy3.dat");
    {
        testing_support::ReadOnly readOnly(dir / "Orvandy3.dat");
        // If the file could still be written, undo would succeed and the test would show nothing
        // about failure.
        ASSERT_TRUE(readOnly.effective());
        EXPECT_EQ(testing_support::ioErrorOf([&] { deleted.undo(file); }), "File access denied");
    }
    EXPECT_EQ(readBytes(dir / "Orvandy3.dat"), afterDelete);
    ASSERT_TRUE(deleted.canUndo());
    // The block above has ended the read-only state, so the same entry can now be written.
    deleted.undo(file);
    EXPECT_EQ(readBytes(dir / "Orvandy3.dat"), original);
}

} // namespace
