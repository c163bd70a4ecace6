// Find... and Undo Delete in the main window, driven offscreen as a user does:
// the short cuts, typing into the Find window, Enter, the delete question.

#include "forms/Fmmain/Fmmain.h"

#include "controls/Picklist/Picklist.h"
#include "platform/dialogs/ScriptedDialogs.h"
#include "tests/support/FileFaults.h"
#include "tests/support/MainWindowHarness.h"
#include "tests/support/Named.h"
#include "tests/support/StoredExtras.h"
#include "tests/support/TestFiles.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QScreen>
#include <QTest>
#include <QTreeView>
#include <gtest/gtest.h>

using dialogs::ScriptedDialogs;
using testing_support::named;
using testing_support::readBytes;

namespace {

// Builds one record as the data file holds it. The category counts from 1, so 2 sets
// Categories[1], and 0 leaves the contact in no category. Caption and company are derived from the
// names, which gives the tests list lines they can predict.
ContactRecord person(int no, const char* last, const char* first, const char* phone, bool white,
                     bool yellow, int category = 0) {
    ContactRecord r = zeroRecord();
    std::memset(&r, '~', sizeof r); // left-overs past each text, as real files have
    r.Caption.set(std::string(last) + ", " + first);
    r.LastName.set(last);
    r.FirstName.set(first);
    r.CompanyName.set(std::string(last) + " & Sons");
    r.HomePhone.set(phone);
    r.BusPhone.set("");
    r.BusPhoneExt.set("7");
    r.NotesFile.set("");
    // The fill put '~' into the flags too, so every one is cleared before the wanted one is set.
    for (uint8_t& c : r.Categories)
        c = 0;
    if (category)
        r.Categories[category - 1] = 1;
    r.WhitePages = white;
    r.YellowPages = yellow;
    r.RecordNo = static_cast<int16_t>(no);
    return r;
}

// Starts each test from the same four contacts: Adams, Baker and Smith in the White Pages, Dupré
// in the Yellow Pages, and Smith alone in category 2. The bytes written are kept, so a test can
// tell whether the file came back exactly.
class FindCommandsTest : public testing_support::MainWindowHarness {
protected:
    // The data file has to be written before startMain(), so that the window finds the contacts
    // when it starts. The window must also be exposed before keys are sent to it.
    void SetUp() override {
        std::string bytes;
        for (const ContactRecord& r :
             {person(0, "Smith", "John", "(602) 555-1212", true, false, 2),
              person(1, "Dupr\xE9", "\xC9mile", "(514) 555-0199", false, true),
              person(2, "Adams", "Ann", "(480) 121-5559", true, false),
              person(3, "Baker", "Bo", "(602) 333-4444", true, false)})
            bytes += testing_support::bytesOf(r);
        testing_support::writeBytes(dataFile(), bytes);
        original = bytes;
        startMain();
        frm->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(frm.get()));
        // This pointer belongs to the current window. A test that starts the window again has to
        // look the list up again.
        list = named<TPickList>(*frm, QStringLiteral("lstContacts"));
    }

    // The text of the highlighted line, its columns parted by tabs with the record number last, or
    // an empty string when no line is highlighted.
    std::string highlighted() const {
        return list->itemIndex() < 0 ? std::string() : list->item(list->itemIndex());
    }
    // Null until the first Find command, which creates the window as a child of the main one.
    // Afterwards the same window is hidden and shown again.
    QWidget* findWindow() const { return frm->findChild<QWidget*>(QStringLiteral("frmFind")); }

    TPickList* list = nullptr;
    std::string original;
};

TEST_F(FindCommandsTest, CtrlFTypeAndEnterHighlightTheContact) {
    list->setFocus();
    QTest::keyClick(list, Qt::Key_F, Qt::ControlModifier);
    QWidget* find = findWindow();
    ASSERT_NE(find, nullptr);
    ASSERT_TRUE(find->isVisible());
    auto* edit = named<QLineEdit>(*find, QStringLiteral("edtFind"));
    // The edit has the window's focus, ready for typing.
    EXPECT_EQ(find->focusWidget(), edit);
    // The digits 55512 occur in 6025551212 only: Dupré's number has 55501 and Adams's ends in
    // 5559. The typed space matches no character of "555-1212", so the test also shows that
    // punctuation does not count.
    QTest::keyClicks(edit, "555 12");
    EXPECT_EQ(named<QTreeView>(*find, QStringLiteral("lstMatches"))->model()->rowCount(), 1);
    QTest::keyClick(edit, Qt::Key_Return);
    // As a click on the line: highlighted, read, its commands offered.
    EXPECT_EQ(highlighted(), "Smith, John\tSmith & Sons\t0");
    EXPECT_EQ(frm->controller().session().CurrentRecordNo, 0);
    EXPECT_TRUE(named<QAction>(*frm, QStringLiteral("mniEdit"))->isEnabled());
    EXPECT_EQ(named<QLabel>(*frm, QStringLiteral("lblHomePhone"))->text(),
              QStringLiteral("(602) 555-1212"));
    // Escape goes to the Find window's edit, which still exists after Enter has highlighted the
    // contact behind it.
    QTest::keyClick(edit, Qt::Key_Escape);
    EXPECT_FALSE(find->isVisible());
}

// A contact is found by its mobile and its further e-mail addresses, kept in
// the contact store beside its record, and highlighted as any other.
TEST_F(FindCommandsTest, FindsByTheMobileAndFurtherEmailsOfTheContactStore) {
    // The first window is let go before the contact store is written, and a second one then starts
    // with the store in place.
    frm.reset();
    store::Extras extras;
    extras.phones = {{"+44 7400 123456", {"cell"}}};
    extras.emails = {{"bo.private@example.org", {"home"}}};
    // The record given here repeats record 3 of SetUp() field for field, with the extras added to
    // it.
    testing_support::storeExtras(
        dir.file("Orvandy3.db"),
        {{person(3, "Baker", "Bo", "(602) 333-4444", true, false), extras}});
    startMain();
    frm->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(frm.get()));
    list = named<TPickList>(*frm, QStringLiteral("lstContacts"));
    list->setFocus();
    QTest::keyClick(list, Qt::Key_F, Qt::ControlModifier);
    QWidget* find = findWindow();
    ASSERT_TRUE(find && find->isVisible());
    auto* edit = named<QLineEdit>(*find, QStringLiteral("edtFind"));
    auto* matches = named<QTreeView>(*find, QStringLiteral("lstMatches"));
    // Neither text occurs in the record itself, so a match can come only from the stored phone or
    // e-mail address.
    for (const char* typed : {"7400 123", "bo.private"}) {
        edit->clear();
        QTest::keyClicks(edit, typed);
        EXPECT_EQ(matches->model()->rowCount(), 1) << typed;
    }
    QTest::keyClick(edit, Qt::Key_Return);
    EXPECT_EQ(highlighted(), "Baker, Bo\tBaker & Sons\t3");
    EXPECT_EQ(frm->controller().session().CurrentRecordNo, 3);
}

// Find opens beside the main window, on the screen, never over the list.
TEST_F(FindCommandsTest, FindOpensBesideTheMainWindowOnTheScreen) {
    const QRect screen = frm->screen()->availableGeometry();
    named<QAction>(*frm, QStringLiteral("mniFind"))->trigger();
    QWidget* find = findWindow();
    ASSERT_TRUE(find && find->isVisible());
    EXPECT_TRUE(screen.contains(find->frameGeometry()));
    // Wherever the main window happens to stand, the two frames share their top edge.
    EXPECT_EQ(find->frameGeometry().top(), frm->frameGeometry().top());
    QTest::keyClick(named<QLineEdit>(*find, QStringLiteral("edtFind")), Qt::Key_Escape);
    ASSERT_FALSE(find->isVisible());

    // With room on the right it stands there, wherever the main window went.
    frm->move(screen.right() + 1 - find->frameGeometry().width() - frm->frameGeometry().width(),
              screen.top() + 40);
    named<QAction>(*frm, QStringLiteral("mniFind"))->trigger();
    ASSERT_TRUE(find->isVisible());
    // QRect::right() is the last column inside the frame, hence the 1: a frame 512 wide at x = 100
    // has right() = 611, and its neighbour starts at 612.
    EXPECT_EQ(find->frameGeometry().topLeft(),
              QPoint(frm->frameGeometry().right() + 1, frm->frameGeometry().top()));
    EXPECT_FALSE(find->frameGeometry().intersects(frm->frameGeometry()));
    EXPECT_TRUE(screen.contains(find->frameGeometry()));
}

// Dupré is in the other listing and outside category 2, so highlighting him needs both steps of
// highlightContact(): changing the listing and going back to all categories.
TEST_F(FindCommandsTest, AContactElsewhereSwitchesTheListingAndCategoryFirst) {
    named<QAction>(*frm, QStringLiteral("mniCat02"))->trigger(); // Smith only
    ASSERT_EQ(list->count(), 1);
    named<QAction>(*frm, QStringLiteral("mniFind"))->trigger();
    auto* edit = named<QLineEdit>(*findWindow(), QStringLiteral("edtFind"));
    // Capitals without an accent still find "Émile", so neither case nor accents matter to the
    // search.
    QTest::keyClicks(edit, "EMILE");
    QTest::keyClick(edit, Qt::Key_Return);
    EXPECT_EQ(frm->controller().listing(), Listing::YellowPages);
    EXPECT_EQ(frm->windowTitle(), QStringLiteral("Orvandy - All Categories"));
    EXPECT_TRUE(named<QAction>(*frm, QStringLiteral("mniAllCategories"))->isChecked());
    // The item names the listing it leads to, so it reads White Pages while the Yellow Pages are
    // shown.
    EXPECT_EQ(named<QAction>(*frm, QStringLiteral("mniPages"))->text(),
              QStringLiteral("White Pages"));
    // A Yellow Pages line puts the company first, then the name.
    EXPECT_EQ(highlighted(), "Dupr\xE9 & Sons\tDupr\xE9, \xC9mile\t1");
}

// "602" finds Smith and Baker. Deleting Baker rebuilds the list, which gives the open Find window
// a new index, so its matches drop to one without being opened again.
TEST_F(FindCommandsTest, TheOpenFindWindowFollowsTheFile) {
    named<QAction>(*frm, QStringLiteral("mniFind"))->trigger();
    auto* edit = named<QLineEdit>(*findWindow(), QStringLiteral("edtFind"));
    QTest::keyClicks(edit, "602");
    auto* matches = named<QTreeView>(*findWindow(), QStringLiteral("lstMatches"));
    ASSERT_EQ(matches->model()->rowCount(), 2);
    QTest::keyClick(edit, Qt::Key_Return); // Baker
    // The answer has to be waiting before the delete asks its question.
    dlg.answer(dialogs::Result::Yes);
    frm->btnDeleteClick();
    EXPECT_EQ(matches->model()->rowCount(), 1);
    EXPECT_EQ(named<QLabel>(*findWindow(), QStringLiteral("lblStatus"))->text(),
              QStringLiteral("1 contact found"));
}

// Row 0 is deleted three times, and the lines move up each time: Adams, Baker, then Smith. Undo
// runs backwards through them, so Adams comes back last and is highlighted at the end.
TEST_F(FindCommandsTest, CtrlZBringsBackThreeDeletedContactsByteForByte) {
    QAction* undo = named<QAction>(*frm, QStringLiteral("mniUndoDelete"));
    EXPECT_FALSE(undo->isEnabled());
    for (int i = 0; i < 3; ++i) {
        list->setItemIndex(0);
        // The handler is called as a real click would, so that the row becomes the current contact
        // before it is deleted.
        frm->lstContactsClick();
        dlg.answer(dialogs::Result::Yes);
        frm->btnDeleteClick();
        EXPECT_TRUE(undo->isEnabled());
    }
    EXPECT_EQ(list->count(), 0);
    list->setFocus();
    for (int i = 0; i < 3; ++i)
        QTest::keyClick(list, Qt::Key_Z, Qt::ControlModifier);
    // The comparison covers record order and the left-over bytes past each text as well as the
    // visible fields.
    EXPECT_EQ(readBytes(dir.file("Orvandy3.dat")), original);
    EXPECT_EQ(list->count(), 3);
    EXPECT_EQ(highlighted(), "Adams, Ann\tAdams & Sons\t2") << "the first deleted, back last";
    EXPECT_FALSE(undo->isEnabled());
    QTest::keyClick(list, Qt::Key_Z, Qt::ControlModifier); // nothing left: nothing happens
    EXPECT_EQ(readBytes(dir.file("Orvandy3.dat")), original);
    EXPECT_TRUE(dlg.shownOf(ScriptedDialogs::Kind::Error).empty());
}

// A backup ends the chance to undo: the command is offered after the delete and no longer after
// the backup.
TEST_F(FindCommandsTest, ABackupLeavesNothingToUndo) {
    list->setItemIndex(0);
    frm->lstContactsClick();
    dlg.answer(dialogs::Result::Yes);
    frm->btnDeleteClick();
    ASSERT_TRUE(named<QAction>(*frm, QStringLiteral("mniUndoDelete"))->isEnabled());
    named<QAction>(*frm, QStringLiteral("mniBackup"))->trigger();
    EXPECT_FALSE(named<QAction>(*frm, QStringLiteral("mniUndoDelete"))->isEnabled());
}

TEST_F(FindCommandsTest, AFailedUndoIsReportedAndLosesNothing) {
    list->setItemIndex(0);
    frm->lstContactsClick();
    dlg.answer(dialogs::Result::Yes);
    frm->btnDeleteClick();
    // Taken after the delete, so that the failed undo can be shown to have written nothing.
    const std::string afterDelete = readBytes(dir.file("Orvandy3.dat"));
    {
        // The data file is read-only inside this block only, so the second undo below can write.
        testing_support::ReadOnly readOnly(dir.file("Orvandy3.dat"));
        if (!readOnly.effective())
            GTEST_SKIP() << "the file system cannot make the data file read-only";
        named<QAction>(*frm, QStringLiteral("mniUndoDelete"))->trigger();
    }
    ASSERT_EQ(dlg.shownOf(ScriptedDialogs::Kind::Error).size(), 1u);
    EXPECT_EQ(readBytes(dir.file("Orvandy3.dat")), afterDelete);
    // The failed attempt asks the controller again whether an undo is possible. The contact is
    // still there to bring back, so the command stays enabled and succeeds the second time.
    EXPECT_TRUE(named<QAction>(*frm, QStringLiteral("mniUndoDelete"))->isEnabled());
    named<QAction>(*frm, QStringLiteral("mniUndoDelete"))->trigger();
    EXPECT_EQ(readBytes(dir.file("Orvandy3.dat")), original);
}

} // namespace
