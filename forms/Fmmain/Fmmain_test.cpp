// The main window driven offscreen on a program directory of the test's own.

#include "forms/Fmmain/Fmmain.h"

#include "controls/Picklist/Picklist.h"
#include "forms/Fminput/EditorEdits.h"
#include "forms/Fminput/Fminput.h"
#include "forms/Fmprint/PdfText_test.h"
#include "forms/Pictures/Pictures.h"
#include "forms/chrome/Chrome.h"
#include "platform/clock/Clock.h"
#include "platform/dialogs/ScriptedDialogs.h"
#include "platform/rtl/DateTime.h"
#include "platform/widgets/DateEdit.h"
#include "platform/widgets/RxSpeedButton.h"
#include "platform/widgets/SpeedBar.h"
#include "tests/support/FileFaults.h"
#include "tests/support/MainWindowHarness.h"
#include "tests/support/Named.h"
#include "tests/support/Records.h"
#include "tests/support/StoredExtras.h"
#include "tests/support/TestFiles.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QTabWidget>
#include <QTest>
#include <algorithm>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

using dialogs::ScriptedDialogs;
using testing_support::bytesOf;
using testing_support::categoryBoxName;
using testing_support::categoryItemName;
using testing_support::named;
using testing_support::readBytes;
using testing_support::writeBytes;

namespace {

// A contact as a test writes it down, with the few fields the tests vary. The defaults put it on
// the white pages, outside the yellow pages and in no category, so a test spells out just what
// matters to it. Category 0 stands for none.
struct Contact {
    const char* last = "";
    const char* first = "";
    const char* company = "";
    bool white = true;
    bool yellow = false;
    int category = 0;
    const char* homePhone = "";
    const char* notesFile = "";
};

// Turns the short form into a full data file record. The caption is the company when there is one,
// otherwise "last, first"; even a contact with just a last name gets a caption such as "Adams, ".
// That matters because an empty caption marks a deleted contact. The business phone and extension
// are the same for each record, and the selection test expects these very texts.
ContactRecord makeRecord(int no, const Contact& c) {
    std::vector<int> categories;
    // The record takes a list of categories, so 0 has to become an empty list instead of an entry
    // of its own.
    if (c.category)
        categories.push_back(c.category);
    return testing_support::makeRecord(
        {.texts = {{fields::kCaption,
                    c.company[0] ? c.company : std::string(c.last) + ", " + c.first},
                   {fields::kLastName, c.last},
                   {fields::kFirstName, c.first},
                   {fields::kCompanyName, c.company},
                   {fields::kHomePhone, c.homePhone},
                   {fields::kBusPhone, "(212) 555-0100"},
                   {fields::kBusPhoneExt, "42"},
                   {fields::kNotesFile, c.notesFile}},
         .recordNo = no,
         .white = c.white,
         .yellow = c.yellow,
         .categories = categories});
}

// Adds to the shared window harness what these tests need: a data file made from short contacts,
// and one question about the commands that depend on a highlighted contact.
class MainWindowTest : public testing_support::MainWindowHarness {
protected:
    // Writes the data file anew with the contacts in the given order. A contact's place in the
    // vector becomes its record number, which is the last part of each list line: the third
    // contact written shows up as "...\t2". Call it before startMain for the first list to have
    // the contacts; calls made later change the file behind the window's back.
    void writeContacts(const std::vector<Contact>& contacts) {
        std::string bytes;
        for (size_t i = 0; i < contacts.size(); ++i)
            bytes += bytesOf(makeRecord(static_cast<int>(i), contacts[i]));
        writeBytes(dataFile(), bytes);
    }

    // Asks whether Edit, Delete, Move or Notes is offered, on the tool bar or in the menu. The
    // eight answers are joined by "or", so a false result proves all of them are off, while a true
    // one proves no more than that one is on. Print is left out because it is offered without a
    // highlighted contact.
    bool selectionCommandsEnabled() const {
        return named<TSpeedItem>(*frm, QStringLiteral("btnEdit"))->isEnabled() ||
               named<QAction>(*frm, QStringLiteral("mniEdit"))->isEnabled() ||
               named<TSpeedItem>(*frm, QStringLiteral("btnDelete"))->isEnabled() ||
               named<QAction>(*frm, QStringLiteral("mniDelete"))->isEnabled() ||
               named<TSpeedItem>(*frm, QStringLiteral("btnChange"))->isEnabled() ||
               named<QAction>(*frm, QStringLiteral("mniChange"))->isEnabled() ||
               named<TSpeedItem>(*frm, QStringLiteral("btnNotes"))->isEnabled() ||
               named<QAction>(*frm, QStringLiteral("mniNotes"))->isEnabled();
    }
};

} // namespace

// Starts in a directory without a data file. The start has to create an empty one without
// reporting an error, and the remaining checks pin down the default title, filter, size and
// settings.
TEST_F(MainWindowTest, FirstStartCreatesAnEmptyDataFileAndShowsAllCategories) {
    startMain();
    EXPECT_TRUE(errors().isEmpty()) << errors().join('\n').toStdString();
    ASSERT_TRUE(std::filesystem::exists(dataFile()));
    EXPECT_EQ(std::filesystem::file_size(dataFile()), 0u);
    EXPECT_EQ(frm->windowTitle(), QStringLiteral("Orvandy - All Categories"));
    EXPECT_TRUE(named<QAction>(*frm, QStringLiteral("mniAllCategories"))->isChecked());
    // An empty list still counts as a finished build: the first tab stop becomes 0 and the second
    // stays 80 to its right. The number of contacts is then shown as an empty text, not as "0".
    EXPECT_EQ(named<TPickList>(*frm, QStringLiteral("lstContacts"))->count(), 0);
    EXPECT_EQ(named<TPickList>(*frm, QStringLiteral("lstContacts"))->tabStops(),
              QStringLiteral("0;80"));
    EXPECT_EQ(named<QLabel>(*frm, QStringLiteral("lblContactNumber"))->text(), QString());
    EXPECT_FALSE(selectionCommandsEnabled());
    EXPECT_TRUE(named<TSpeedItem>(*frm, QStringLiteral("btnNew"))->isEnabled());
    EXPECT_TRUE(frm->showHint());
    EXPECT_EQ(frm->size(), QSize(512, 403));
    EXPECT_EQ(frm->controller().settings().dial.ComPort, "COM2");
}

// Fixes the order and wording of the Contacts menu, four shortcuts, and the place of each tool bar
// item.
TEST_F(MainWindowTest, MenusAndToolBarAsLaidOut) {
    startMain();
    // Collects the visible items alone, with "-" for a separator, so that an item hidden or moved
    // by mistake changes the list compared below.
    QStringList contacts;
    for (QAction* a : named<QMenu>(*frm, QStringLiteral("pumContacts"))->actions())
        if (a->isVisible())
            contacts << (a->isSeparator() ? QStringLiteral("-") : a->text());
    // The Windows release's items as they stand, then Find and Undo Delete after them.
    EXPECT_EQ(contacts,
              (QStringList{"&New...", "&Edit...", "&Delete", "&Notes...", "&Print...", "-",
                           "Yellow Pages", "Move To Yellow", "-", "&Find...", "&Undo Delete"}));
    EXPECT_EQ(named<QAction>(*frm, QStringLiteral("mniFind"))->shortcut(),
              QKeySequence(Qt::CTRL | Qt::Key_F));
    EXPECT_EQ(named<QAction>(*frm, QStringLiteral("mniUndoDelete"))->shortcut(),
              QKeySequence(Qt::CTRL | Qt::Key_Z));
    EXPECT_EQ(named<QAction>(*frm, QStringLiteral("mniNew"))->shortcut(),
              QKeySequence(Qt::CTRL | Qt::Key_N));
    EXPECT_EQ(named<QAction>(*frm, QStringLiteral("mniHelpContents"))->shortcut(),
              QKeySequence(Qt::Key_F1));
    // The left edge of each tool bar item in order. The steps are uneven, 23 within most groups
    // and 24 to 30 elsewhere, so the places are listed instead of computed.
    const int xs[] = {2,   25,  48,  78,  102, 125, 148, 178, 206,
                      229, 257, 280, 308, 336, 359, 382, 405, 433};
    // Has to stop the test when the counts differ, because the loop below uses the index of this
    // table on the tool bar's items.
    ASSERT_EQ(named<TSpeedBar>(*frm, QStringLiteral("barMain"))->items().size(), std::size(xs));
    for (size_t i = 0; i < std::size(xs); ++i) {
        TSpeedItem* item = named<TSpeedBar>(*frm, QStringLiteral("barMain"))->items()[i];
        EXPECT_EQ(item->pos(), QPoint(xs[i], 3)) << item->name().toStdString();
        // The accessible name is what a screen reader speaks for an item, so an empty one would
        // leave the item unannounced.
        EXPECT_FALSE(item->accessibleName().isEmpty()) << item->name().toStdString();
    }
    EXPECT_EQ(named<TRxSpeedButton>(*frm, QStringLiteral("btnCategories"))->x(), 125);
    EXPECT_EQ(named<TRxSpeedButton>(*frm, QStringLiteral("btnHelpMenu"))->text(),
              QStringLiteral("Help"));
}

// Covers which contacts a listing shows, how its lines are built and ordered, and how the first
// tab stop follows the widest name. The category filter is then laid over both listings.
TEST_F(MainWindowTest, ListsTheShownListingInCollationOrder) {
    // Thirteen fillers that belong to neither listing. They make room for records 9 and 12, whose
    // numbers have one and two digits, and they must not appear in any of the lists below.
    std::vector<Contact> contacts(13, Contact{"Zed", "", "", false, false});
    contacts[0] = {"smith", "john", "Acme Tools", true, true, 3};
    contacts[1] = {"\xC9lan", "Marie", "", true, false}; // accented E
    contacts[2] = {"Doe", "", "Zeta", true, true};
    contacts[3] = {"Elk", "Bo", "", true, false, 3};
    contacts[4] = {"Gone", "", "", true, true};
    contacts[9] = {"Smith", "John", "Acme Tools", true, false};
    contacts[12] = {"Smith", "John", "Acme Tools", true, false};
    writeContacts(contacts);
    // Both listing flags stay set on this record, so it would appear on the white and the yellow
    // pages if the build looked at the flags alone. The emptied caption has to keep it out.
    ContactRecord gone = makeRecord(4, contacts[4]);
    gone.Caption.length = 0; // a deleted contact keeps its flags but is never listed
    std::string bytes = readBytes(dataFile());
    // Records are 890 bytes long and lie one after another, so record 4 starts at 4 * 890 = 3560.
    // Replacing exactly 890 bytes keeps the later records in place.
    bytes.replace(4 * 890, 890, bytesOf(gone));
    writeBytes(dataFile(), bytes);

    startMain();
    // The accented E sorts as a plain E, so its name comes before "Elk" and not after "Smith". The
    // two equal "Smith, John" lines are ordered by the record number as text, which puts "12"
    // before "9". A contact without a first name is shown without the comma.
    EXPECT_EQ(lines(),
              (std::vector<std::string>{"Doe\tZeta\t2", "\xC9lan, Marie\t\t1", "Elk, Bo\t\t3",
                                        "smith, john\tAcme Tools\t0", "Smith, John\tAcme Tools\t12",
                                        "Smith, John\tAcme Tools\t9"}));
    // The widest name counts 5 + 4 = 9 characters without the comma and blank; 10 more give the
    // first stop at 19, and 80 more the second at 99. On the yellow pages the company leads the
    // line, so "Acme Tools" gives 10 + 10 = 20 and then 100.
    EXPECT_EQ(named<TPickList>(*frm, QStringLiteral("lstContacts"))->tabStops(),
              QStringLiteral("19;99")); // "smith" + "john" + 10
    EXPECT_EQ(named<QLabel>(*frm, QStringLiteral("lblContactNumber"))->text(), QStringLiteral("6"));

    // The yellow pages put the company first and the name second. Records 0 and 2 are left,
    // because the others shown before lack the yellow flag.
    frm->btnPagesClick();
    EXPECT_EQ(lines(), (std::vector<std::string>{"Acme Tools\tsmith, john\t0", "Zeta\tDoe\t2"}));
    EXPECT_EQ(named<TPickList>(*frm, QStringLiteral("lstContacts"))->tabStops(),
              QStringLiteral("20;100"));

    // The category filter works together with the listing: records 0 and 3 are in category 3, but
    // just record 0 is on the yellow pages. Switching back to the white pages keeps the filter, so
    // both then appear. Category 3 still has its default name, which is what the title shows.
    frm->mniCatClick(3);
    EXPECT_EQ(lines(), (std::vector<std::string>{"Acme Tools\tsmith, john\t0"}));
    frm->btnPagesClick();
    EXPECT_EQ(lines(), (std::vector<std::string>{"Elk, Bo\t\t3", "smith, john\tAcme Tools\t0"}));
    EXPECT_EQ(frm->windowTitle(), QStringLiteral("Orvandy - User Defined"));
}

// A data file with a partial record at its end and an impossible length byte inside. The four
// whole records are still listed, the partial one gives one error, and the file is left as it was
// found.
TEST_F(MainWindowTest, DamagedFilesListWhatTheyCanAndReport) {
    writeContacts({{"A"}, {"B"}, {"C"}, {"D"}});
    // Four records and 100 loose bytes make 4 * 890 + 100 = 3660 bytes, so a fifth record can be
    // begun but not read to its end.
    std::string bytes = readBytes(dataFile()) + std::string(100, 'x');
    // A length byte above the capacity is read as the capacity.
    bytes[101] = static_cast<char>(200);
    writeBytes(dataFile(), bytes);
    startMain();
    EXPECT_EQ(errors(), QStringList{QString::fromStdString(dataFile().string()) +
                                    ": Read beyond end of file."});
    ASSERT_EQ(named<TPickList>(*frm, QStringLiteral("lstContacts"))->count(), 4);
    // The name is cut at its capacity of 30 characters; two tabs and the one-digit record number
    // bring the line to 33. Without the limit, a length of 200 would take in the bytes of the
    // fields that follow.
    EXPECT_EQ(named<TPickList>(*frm, QStringLiteral("lstContacts"))->item(0).size(), 30u + 2 + 1);
    // The tab stops and the count keep what they had before the build.
    EXPECT_EQ(named<TPickList>(*frm, QStringLiteral("lstContacts"))->tabStops(),
              QStringLiteral("55"));
    // Reading must not repair or trim anything: the loose bytes and the wrong length are still
    // there.
    EXPECT_EQ(readBytes(dataFile()), bytes);
}

// A data file that exists but cannot be written is reported once. It must not be taken for a
// missing file, which the start would replace by an empty one.
TEST_F(MainWindowTest, ReadOnlyDataFileIsReportedAndKept) {
    writeContacts({{"A"}});
    testing_support::ReadOnly readOnly(dataFile());
    // File permissions do not bind every user, the superuser for one. Without a file that really
    // refuses writing there is nothing to test, so the test is skipped instead of failing.
    if (!readOnly.effective())
        GTEST_SKIP() << "this file system cannot make a file read-only for this user";
    startMain();
    EXPECT_EQ(errors(),
              QStringList{QString::fromStdString(dataFile().string()) + ": File access denied."});
    EXPECT_EQ(std::filesystem::file_size(dataFile()), 890u);
}

// The chosen category is kept as text and turned into a number when it is needed. The list build
// needs it for the first record it visits, the title needs it at once. Called directly, both let
// the conversion error through to the caller.
TEST_F(MainWindowTest, CategoryTextThatIsNoNumberIsReported) {
    startMain();
    // Forgets the boxes shown so far, so that the error check below speaks of the next list build
    // alone.
    dlg.clear();
    frm->controller().settings().CategoryChosen = StoredNumber("abc");
    frm->BuildContactList();
    EXPECT_TRUE(errors().isEmpty()); // an empty file visits no record
    writeContacts({{"A"}});
    EXPECT_THROW(frm->BuildContactList(), rtl::EConvertError);
    EXPECT_THROW(frm->ShowCategoryTitle(), rtl::EConvertError);
}

// Highlighting a line reads its record into the session, fills the phone panel and offers the
// commands. The two contacts differ in the notes file, because Notes depends on it while the other
// commands do not.
TEST_F(MainWindowTest, SelectingALineReadsTheContactAndEnablesItsCommands) {
    writeContacts({{"Adams", "Amy", "", true, false, 0, "(602) 555-1212", "AdamsAmy.txt"},
                   {"Brown", "Bob", "", true, false, 0, "(   )    -    ", ""}});
    startMain();
    clickLine(1);
    EXPECT_EQ(frm->controller().session().CurrentRecordNo, 1);
    EXPECT_EQ(frm->controller().session().CurrentContact.LastName.str(), "Brown");
    EXPECT_TRUE(named<TSpeedItem>(*frm, QStringLiteral("btnEdit"))->isEnabled() &&
                named<QAction>(*frm, QStringLiteral("mniEdit"))->isEnabled());
    EXPECT_TRUE(named<TSpeedItem>(*frm, QStringLiteral("btnDelete"))->isEnabled() &&
                named<QAction>(*frm, QStringLiteral("mniChange"))->isEnabled());
    // Notes follows the notes file name in the record. No notes file is written to disk in this
    // test, yet the command is offered further down for the contact that names one.
    EXPECT_FALSE(named<TSpeedItem>(*frm, QStringLiteral("btnNotes"))->isEnabled() ||
                 named<QAction>(*frm, QStringLiteral("mniNotes"))->isEnabled()); // no notes file
    // A phone number that was left blank is stored as its empty mask, and the panel shows that
    // mask unchanged.
    EXPECT_EQ(named<QLabel>(*frm, QStringLiteral("lblHomePhone"))->text(),
              QStringLiteral("(   )    -    "));
    EXPECT_EQ(named<QLabel>(*frm, QStringLiteral("lblBusPhone"))->text(),
              QStringLiteral("(212) 555-0100"));
    EXPECT_EQ(named<QLabel>(*frm, QStringLiteral("lblBusPhoneExt"))->text(), QStringLiteral("42"));

    // The keyboard selects as the mouse does.
    named<TPickList>(*frm, QStringLiteral("lstContacts"))->setFocus();
    // The list is sorted and stands at its second line, so Up reaches the first, record 0, and has
    // to bring that contact's phone and Notes command with it.
    QTest::keyClick(named<TPickList>(*frm, QStringLiteral("lstContacts")), Qt::Key_Up);
    EXPECT_EQ(frm->controller().session().CurrentRecordNo, 0);
    EXPECT_TRUE(named<TSpeedItem>(*frm, QStringLiteral("btnNotes"))->isEnabled() &&
                named<QAction>(*frm, QStringLiteral("mniNotes"))->isEnabled());
    EXPECT_EQ(named<QLabel>(*frm, QStringLiteral("lblHomePhone"))->text(),
              QStringLiteral("(602) 555-1212"));
}

// The list keeps its lines in memory, so a line can still be clicked after its file has gone.
TEST_F(MainWindowTest, FailedSelectionReadKeepsTheCommandsAsTheyWere) {
    writeContacts({{"Adams"}, {"Brown"}});
    startMain();
    // Removed after the start, so the list is already filled and the failure falls into the
    // reading of the clicked record. The error is reported, and neither the commands nor the phone
    // panel may change as if a contact had been read.
    std::filesystem::remove(dataFile());
    clickLine(0);
    EXPECT_EQ(errors(),
              QStringList{QString::fromStdString(dataFile().string()) + ": File not found."});
    EXPECT_FALSE(selectionCommandsEnabled());
    EXPECT_EQ(named<QLabel>(*frm, QStringLiteral("lblHomePhone"))->text(), QString());
}

// Deleting empties the caption of the record and leaves the rest of the file alone. The question
// is answered with No first, which must keep the file, the highlight and the commands as they
// were.
TEST_F(MainWindowTest, DeleteAsksAndOnlyYesEmptiesTheCaption) {
    writeContacts({{"Adams"}, {"Brown"}, {"Clark"}});
    // Taken before the start, so the comparisons below would also notice a write made by starting
    // up or by highlighting a line.
    const std::string before = readBytes(dataFile());
    startMain();
    clickLine(1);
    dlg.answer(dialogs::Result::No);
    frm->btnDeleteClick();
    const auto boxes = dlg.shownOf(ScriptedDialogs::Kind::Message);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].title, QStringLiteral("Warning"));
    EXPECT_EQ(boxes[0].text,
              QStringLiteral("Orvandy\r-----------------\rDo you wish to delete this contact?"));
    EXPECT_EQ(boxes[0].buttons, unsigned(dialogs::mbYes | dialogs::mbNo));
    EXPECT_TRUE(boxes[0].centred);
    EXPECT_EQ(readBytes(dataFile()), before);
    EXPECT_EQ(named<TPickList>(*frm, QStringLiteral("lstContacts"))->itemIndex(),
              1); // still highlighted
    EXPECT_TRUE(named<TSpeedItem>(*frm, QStringLiteral("btnDelete"))->isEnabled());

    dlg.answer(dialogs::Result::Yes);
    frm->btnDeleteClick();
    std::string expected = before;
    // Record 1 starts at byte 890, and its first byte is the caption's length. The caption's
    // letters and all other fields stay on disk behind it.
    expected[890] = 0; // the Caption's length byte of record 1, nothing else
    EXPECT_EQ(readBytes(dataFile()), expected);
    // The later record keeps number 2, since records are not moved up to close the gap. The
    // rebuilt list has no highlight, so the commands on a contact are off again.
    EXPECT_EQ(lines(), (std::vector<std::string>{"Adams\t\t0", "Clark\t\t2"}));
    EXPECT_EQ(named<TPickList>(*frm, QStringLiteral("lstContacts"))->itemIndex(), -1);
    EXPECT_FALSE(selectionCommandsEnabled());
}

// The switch and move commands name where they lead, not what is shown: on the yellow pages they
// speak of the white ones. Going there and back checks that the second switch undoes each text,
// picture and colour of the first.
TEST_F(MainWindowTest, SwitchingTheListingSetsEveryTextBothWays) {
    startMain();
    frm->btnPagesClick();
    EXPECT_EQ(frm->controller().listing(), Listing::YellowPages);
    EXPECT_EQ(named<TSpeedItem>(*frm, QStringLiteral("btnPages"))->caption(),
              QStringLiteral("White Pages"));
    EXPECT_EQ(named<TSpeedItem>(*frm, QStringLiteral("btnPages"))->hint(),
              QStringLiteral("Go to white pages"));
    // Equal cache keys mean that both are the same shared picture, which is a stricter test than
    // two pictures of equal look.
    EXPECT_EQ(named<TSpeedItem>(*frm, QStringLiteral("btnPages"))->picture().cacheKey(),
              pictures::picture("btnWhitePages").cacheKey());
    EXPECT_EQ(named<QAction>(*frm, QStringLiteral("mniPages"))->text(),
              QStringLiteral("White Pages"));
    EXPECT_EQ(chrome::hintOf(named<QAction>(*frm, QStringLiteral("mniPages"))),
              QStringLiteral("Go to white pages"));
    EXPECT_EQ(named<TSpeedItem>(*frm, QStringLiteral("btnChange"))->caption(),
              QStringLiteral("Move to White"));
    EXPECT_EQ(named<TSpeedItem>(*frm, QStringLiteral("btnChange"))->hint(),
              QStringLiteral("Move contact to white pages"));
    EXPECT_EQ(named<QAction>(*frm, QStringLiteral("mniChange"))->text(),
              QStringLiteral("Move to White"));
    EXPECT_EQ(chrome::hintOf(named<QAction>(*frm, QStringLiteral("mniChange"))),
              QStringLiteral("Move contact to white pages"));
    EXPECT_EQ(named<TPickList>(*frm, QStringLiteral("lstContacts"))->color(), QColor(255, 255, 0));

    frm->btnPagesClick();
    EXPECT_EQ(frm->controller().listing(), Listing::WhitePages);
    EXPECT_EQ(named<TSpeedItem>(*frm, QStringLiteral("btnPages"))->caption(),
              QStringLiteral("Yellow Pages"));
    EXPECT_EQ(named<TSpeedItem>(*frm, QStringLiteral("btnPages"))->hint(),
              QStringLiteral("Go to yellow pages"));
    EXPECT_EQ(named<TSpeedItem>(*frm, QStringLiteral("btnPages"))->picture().cacheKey(),
              pictures::picture("btnYellowPages").cacheKey());
    EXPECT_EQ(named<QAction>(*frm, QStringLiteral("mniPages"))->text(),
              QStringLiteral("Yellow Pages"));
    EXPECT_EQ(named<TSpeedItem>(*frm, QStringLiteral("btnChange"))->caption(),
              QStringLiteral("Move to Yellow"));
    EXPECT_EQ(chrome::hintOf(named<QAction>(*frm, QStringLiteral("mniChange"))),
              QStringLiteral("Move contact to yellow pages"));
    EXPECT_EQ(named<TPickList>(*frm, QStringLiteral("lstContacts"))->color(),
              QColor(255, 255, 255));
}

// Moving sets the flag of the other listing and clears that of the listing shown. It is tried in
// both directions on one contact that starts out in both listings.
TEST_F(MainWindowTest, MoveFlipsTheListingFlagsOnDisk) {
    writeContacts({{"Both", "", "", true, true}, {"White"}});
    startMain();
    clickLine(0); // "Both"
    frm->btnChangeClick();
    std::string bytes = readBytes(dataFile());
    // Record 0 starts the file, so the flags' places in the record are also their places in the
    // file. The yellow flag was set before the move and has to stay 1; a command that merely
    // inverted both flags would leave the contact in no listing.
    EXPECT_EQ(bytes[71], 0); // WhitePages
    EXPECT_EQ(bytes[72], 1); // YellowPages
    EXPECT_EQ(lines(), (std::vector<std::string>{"White\t\t1"}));
    EXPECT_FALSE(selectionCommandsEnabled());

    // The contact has left the white pages, so the listing must be switched before it can be
    // highlighted again. Moved back, it is gone from the yellow pages, and as the other contact
    // was not there either, the list ends up empty.
    frm->btnPagesClick();
    clickLine(0);
    frm->btnChangeClick();
    bytes = readBytes(dataFile());
    EXPECT_EQ(bytes[71], 1);
    EXPECT_EQ(bytes[72], 0);
    EXPECT_EQ(named<TPickList>(*frm, QStringLiteral("lstContacts"))->count(), 0);
}

// A category still called "User Defined" counts as unnamed and is hidden from the menu, and the
// separator goes with the last named one. The test follows category 4 from unnamed to named,
// chosen, and unnamed again.
TEST_F(MainWindowTest, CategoryMenuHidesUnnamedCategoriesAndNamesTheTitle) {
    writeContacts({{"Four", "", "", true, false, 4}, {"Other"}});
    startMain();
    frm->PrepareCategoryMenu();
    for (int k = 1; k <= 10; ++k)
        EXPECT_FALSE(named<QAction>(*frm, categoryItemName(k))->isVisible());
    // The separator would stand alone below "All Categories" when no category has a name.
    EXPECT_FALSE(named<QAction>(*frm, QStringLiteral("mniBar6"))->isVisible());
    EXPECT_TRUE(named<QAction>(*frm, QStringLiteral("mniAllCategories"))->isVisible());

    frm->setCategoryName(4, QStringLiteral("Family"));
    // A mouse press on the menu button prepares the menu before it drops down.
    emit named<TRxSpeedButton>(*frm, QStringLiteral("btnCategories"))->mouseDown(Qt::RightButton);
    EXPECT_TRUE(named<QAction>(*frm, categoryItemName(3 + 1))->isVisible());
    EXPECT_TRUE(named<QAction>(*frm, QStringLiteral("mniBar6"))->isVisible());
    // Triggering the item goes the whole way of a user's choice: the title, the check marks, the
    // stored number and the filtered list have to change together.
    named<QAction>(*frm, categoryItemName(3 + 1))->trigger();
    EXPECT_EQ(frm->windowTitle(), QStringLiteral("Orvandy - Family"));
    EXPECT_TRUE(named<QAction>(*frm, categoryItemName(3 + 1))->isChecked());
    EXPECT_FALSE(named<QAction>(*frm, QStringLiteral("mniAllCategories"))->isChecked());
    EXPECT_EQ(frm->controller().settings().CategoryChosen.text(), "4");
    EXPECT_EQ(lines(), (std::vector<std::string>{"Four\t\t0"}));

    // Named back to "User Defined": hidden, "All Categories" checked as well,
    // and the list keeps its filter until another choice.
    frm->setCategoryName(4, QStringLiteral("User Defined"));
    // Preparing the menu changes the menu alone. The list still holds the one contact of category
    // 4 until "All Categories" is chosen, which then brings back both contacts.
    frm->PrepareCategoryMenu();
    EXPECT_FALSE(named<QAction>(*frm, categoryItemName(3 + 1))->isVisible());
    EXPECT_TRUE(named<QAction>(*frm, QStringLiteral("mniAllCategories"))->isChecked());
    EXPECT_FALSE(named<QAction>(*frm, QStringLiteral("mniBar6"))->isVisible());
    EXPECT_EQ(named<TPickList>(*frm, QStringLiteral("lstContacts"))->count(), 1);
    named<QAction>(*frm, QStringLiteral("mniAllCategories"))->trigger();
    EXPECT_EQ(frm->windowTitle(), QStringLiteral("Orvandy - All Categories"));
    EXPECT_EQ(named<TPickList>(*frm, QStringLiteral("lstContacts"))->count(), 2);
    EXPECT_FALSE(named<QAction>(*frm, categoryItemName(3 + 1))->isChecked());

    // Categories run from 1 to 10, so 11 is a valid number without a category. It must leave the
    // title alone, in contrast to a text that is no number, which throws.
    frm->controller().settings().CategoryChosen = StoredNumber("11");
    frm->ShowCategoryTitle(); // other numbers change nothing
    EXPECT_EQ(frm->windowTitle(), QStringLiteral("Orvandy - All Categories"));
}

TEST_F(MainWindowTest, StatusPanelShowsTheLongHint) {
    startMain();
    // A hint holds a short and a long form parted by "|". The long form is what follows the bar,
    // even when that is nothing; without a bar the whole hint serves. The leading blank is not
    // part of this result and shows up just in the panel's caption below.
    EXPECT_EQ(TfrmMain::longHint(QStringLiteral("To Yellow Pages|")), QString());
    EXPECT_EQ(TfrmMain::longHint(QStringLiteral("short|long")), QStringLiteral("long"));
    EXPECT_EQ(TfrmMain::longHint(QStringLiteral("Exit Orvandy")), QStringLiteral("Exit Orvandy"));
    // Sent straight to the buttons, so the test does not depend on where the mouse pointer is.
    QEvent enter(QEvent::Enter);
    QApplication::sendEvent(named<TSpeedItem>(*frm, QStringLiteral("btnBackup")), &enter);
    EXPECT_EQ(named<QLabel>(*frm, QStringLiteral("pnlStatusCaption"))->text(),
              QStringLiteral(" Backup Orvandy database..."));
    QApplication::sendEvent(named<TRxSpeedButton>(*frm, QStringLiteral("btnCategories")), &enter);
    EXPECT_EQ(named<QLabel>(*frm, QStringLiteral("pnlStatusCaption"))->text(),
              QStringLiteral(" Categories Menu"));
    emit named<QMenu>(*frm, QStringLiteral("pumFile"))
        ->hovered(named<QAction>(*frm, QStringLiteral("mniExit")));
    EXPECT_EQ(named<QLabel>(*frm, QStringLiteral("pnlStatusCaption"))->text(),
              QStringLiteral(" Exit Orvandy"));
}

namespace {

// What a test saw in the editor while it was open, copied out so that it can be checked after the
// editor has closed. Some defaults are values no test expects, such as index -2 and anyCategory
// true, so a handler that was not run cannot pass those checks.
struct EditorSeen {
    QString title;
    QString page;
    bool white = false;
    bool yellow = false;
    QString birthday;
    QString lastContact;
    QString homeCountry;
    int busCountryIndex = -2;
    QString firstName;
    bool anyCategory = true;
};

} // namespace

// From the yellow pages, New opens on the business page with just the yellow box checked and both
// dates set to today. The preferred country is set to a number the list does not have, which must
// leave both country boxes without a choice.
TEST_F(MainWindowTest, NewOnTheYellowPagesPreparesTheBusinessPage) {
    // A fixed clock makes the expected dates certain. The half added to the day number is noon,
    // and the date boxes must show the day without the time.
    orvclock::setNowForTesting([] { return rtl::encodeDate(2026, 3, 5) + 0.5; });
    startMain();
    frm->btnPagesClick();
    frm->controller().settings().Country = StoredNumber("11"); // "Other": beyond the list
    EditorSeen seen;
    // Runs while btnNewClick has the editor open. It copies what it sees and closes the editor
    // with Cancel, so the checks can wait until the command has returned.
    dlg.onModal([&](QDialog& form) {
        auto& editor = static_cast<TfrmInput&>(form);
        seen.title = editor.windowTitle();
        seen.page =
            named<QTabWidget>(editor, QStringLiteral("nbkInput"))
                ->tabText(named<QTabWidget>(editor, QStringLiteral("nbkInput"))->currentIndex());
        seen.white = named<QCheckBox>(editor, QStringLiteral("chkWhitePages"))->isChecked();
        seen.yellow = named<QCheckBox>(editor, QStringLiteral("chkYellowPages"))->isChecked();
        seen.birthday = named<TDateEdit>(editor, QStringLiteral("edtBirthday"))->text();
        seen.lastContact = named<TDateEdit>(editor, QStringLiteral("edtLastContactDate"))->text();
        seen.homeCountry =
            named<QComboBox>(editor, QStringLiteral("cbxHomeCountry"))->currentText();
        seen.busCountryIndex =
            named<QComboBox>(editor, QStringLiteral("cbxBusCountry"))->currentIndex();
        // Cleared before the loop, as the default is true and would otherwise outlast ten
        // unchecked boxes.
        seen.anyCategory = false;
        for (int k = 1; k <= 10; ++k)
            seen.anyCategory =
                seen.anyCategory || named<QCheckBox>(editor, categoryBoxName(k))->isChecked();
        editor.btnCancelClick();
    });
    frm->btnNewClick();
    // Takes the fixed time away again once the editor has read it, so that it does not reach the
    // tests that run later in the same process.
    orvclock::setNowForTesting({});
    EXPECT_TRUE(frm->controller().session().NewContact);
    // The start page is the tab's index: 0 for Personal, 1 for Business, 2 for Notes.
    EXPECT_EQ(frm->controller().session().EditorStartPage, 1);
    EXPECT_EQ(seen.title, QStringLiteral("New - "));
    EXPECT_EQ(seen.page, QStringLiteral("&Business"));
    EXPECT_FALSE(seen.white);
    EXPECT_TRUE(seen.yellow);
    EXPECT_FALSE(seen.anyCategory);
    EXPECT_EQ(seen.birthday, QStringLiteral("3/5/2026"));
    EXPECT_EQ(seen.lastContact, QStringLiteral("3/5/2026"));
    EXPECT_EQ(seen.homeCountry, QString());
    EXPECT_EQ(seen.busCountryIndex, -1);
    EXPECT_EQ(std::filesystem::file_size(dataFile()), 0u); // cancelled: nothing written
}

// The counterpart on the white pages, with the country setting left at its default. The two
// country boxes are checked in different ways, one by its text and one by its index in the list.
TEST_F(MainWindowTest, NewOnTheWhitePagesChoosesThePreferredCountry) {
    startMain();
    EditorSeen seen;
    dlg.onModal([&](QDialog& form) {
        auto& editor = static_cast<TfrmInput&>(form);
        seen.page =
            named<QTabWidget>(editor, QStringLiteral("nbkInput"))
                ->tabText(named<QTabWidget>(editor, QStringLiteral("nbkInput"))->currentIndex());
        seen.white = named<QCheckBox>(editor, QStringLiteral("chkWhitePages"))->isChecked();
        seen.yellow = named<QCheckBox>(editor, QStringLiteral("chkYellowPages"))->isChecked();
        seen.homeCountry =
            named<QComboBox>(editor, QStringLiteral("cbxHomeCountry"))->currentText();
        seen.busCountryIndex =
            named<QComboBox>(editor, QStringLiteral("cbxBusCountry"))->currentIndex();
        editor.btnCancelClick();
    });
    frm->btnNewClick();
    EXPECT_EQ(frm->controller().session().EditorStartPage, 0);
    EXPECT_EQ(seen.page, QStringLiteral("&Personal"));
    EXPECT_TRUE(seen.white);
    EXPECT_FALSE(seen.yellow);
    EXPECT_EQ(seen.homeCountry, QStringLiteral("United States"));
    EXPECT_EQ(seen.busCountryIndex, 10);
}

// Edit and Notes open the same editor on the highlighted contact, on different pages. Closing it
// with Cancel must leave the file, the highlight and the offered commands alone, even after
// typing.
TEST_F(MainWindowTest, EditAndNotesOpenTheHighlightedContactAndCancelChangesNothing) {
    writeContacts({{"Adams", "Amy", "", true, false, 0, "", "AdamsAmy.txt"}, {"Brown"}});
    writeBytes(dir.file("AdamsAmy.txt"), "first line\r\n");
    startMain();

    // A double-click without a highlighted line opens nothing.
    frm->btnEditClick();
    EXPECT_TRUE(dlg.shownOf(ScriptedDialogs::Kind::Modal).empty());

    clickLine(0);
    const std::string before = readBytes(dataFile());
    EditorSeen seen;
    dlg.onModal([&](QDialog& form) {
        auto& editor = static_cast<TfrmInput&>(form);
        seen.title = editor.windowTitle();
        seen.firstName = named<TEdit>(editor, QStringLiteral("edtFirstName"))->text();
        // Makes a real change in the editor, so the unchanged file below shows that Cancel drops
        // edits and not merely that there was nothing to save.
        QTest::keyClicks(named<TEdit>(editor, QStringLiteral("edtFirstName")),
                         QStringLiteral("xyz"));
        editor.btnCancelClick();
    });
    frm->btnEditClick();
    EXPECT_EQ(seen.title, QStringLiteral("Edit - Adams, Amy"));
    EXPECT_EQ(seen.firstName, QStringLiteral("Amy"));
    EXPECT_FALSE(frm->controller().session().NewContact);
    EXPECT_EQ(readBytes(dataFile()), before);
    EXPECT_EQ(named<TPickList>(*frm, QStringLiteral("lstContacts"))->itemIndex(), 0);
    EXPECT_TRUE(named<TSpeedItem>(*frm, QStringLiteral("btnEdit"))->isEnabled() &&
                named<TSpeedItem>(*frm, QStringLiteral("btnNotes"))->isEnabled());

    dlg.onModal([&](QDialog& form) {
        auto& editor = static_cast<TfrmInput&>(form);
        seen.page =
            named<QTabWidget>(editor, QStringLiteral("nbkInput"))
                ->tabText(named<QTabWidget>(editor, QStringLiteral("nbkInput"))->currentIndex());
        // The firstName field is used again here to carry the text of the notes. The file's CR LF
        // line end arrives in the box as a single line feed.
        seen.firstName = named<TNotesMemo>(editor, QStringLiteral("mmoNotes"))->toPlainText();
        editor.btnCancelClick();
    });
    frm->btnNotesClick();
    EXPECT_EQ(frm->controller().session().EditorStartPage, 2);
    EXPECT_EQ(seen.page, QStringLiteral("&Notes"));
    EXPECT_EQ(seen.firstName, QStringLiteral("first line\n")); // the file ends with a line break
}

// Without a highlight, Down goes to the first line. Enter then edits that contact, and Ctrl+N
// opens a new one.
TEST_F(MainWindowTest, KeyboardEditsWithEnterAndAddsWithCtrlN) {
    writeContacts({{"Adams"}});
    startMain();
    named<TPickList>(*frm, QStringLiteral("lstContacts"))->setFocus();
    QTest::keyClick(named<TPickList>(*frm, QStringLiteral("lstContacts")), Qt::Key_Down);
    ASSERT_EQ(named<TPickList>(*frm, QStringLiteral("lstContacts"))->itemIndex(), 0);
    QTest::keyClick(named<TPickList>(*frm, QStringLiteral("lstContacts")), Qt::Key_Return);
    // Shortcuts go to the active window; the closed editor was the last one.
    frm->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(frm.get()));
    QTest::keyClick(named<TPickList>(*frm, QStringLiteral("lstContacts")), Qt::Key_N,
                    Qt::ControlModifier);
    const auto modals = dlg.shownOf(ScriptedDialogs::Kind::Modal);
    ASSERT_EQ(modals.size(), 2u);
    // Modal forms are recorded by their class name, so Edit and New look alike here. The session's
    // NewContact tells that the second one was New.
    EXPECT_EQ(modals[0].title, QStringLiteral("TfrmInput"));
    EXPECT_TRUE(frm->controller().session().NewContact); // the second was New
}

// Going back to the main window while the customisation window is open, or closing that window,
// rebuilds the list from the file. The contacts are changed behind the window's back each time, so
// the line count tells whether a rebuild took place.
TEST_F(MainWindowTest, ComingBackFromTheOpenCustomisationWindowRunsTheActivationSteps) {
    startMain();
    frm->mniCustomizeClick();
    QWidget* customize = named<TSpeedBar>(*frm, QStringLiteral("barMain"))->customizeWindow();
    ASSERT_NE(customize, nullptr);
    customize->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(customize));
    customize->setFocus();
    writeContacts({{"Adams"}}); // another program changed the file meanwhile
    frm->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(frm.get()));
    named<TPickList>(*frm, QStringLiteral("lstContacts"))->setFocus();
    // Focus changes may still be waiting in the event queue, and the list is rebuilt in answer to
    // them, so they are delivered before the count is read.
    QApplication::processEvents();
    EXPECT_EQ(named<TPickList>(*frm, QStringLiteral("lstContacts"))->count(), 1);
    EXPECT_NE(named<TSpeedBar>(*frm, QStringLiteral("barMain"))->customizeWindow(),
              nullptr); // still open beside the window

    // Coming back from a modal box or from elsewhere does not rebuild the list.
    writeContacts({{"Adams"}, {"Brown"}});
    customize->close();
    QApplication::processEvents();
    EXPECT_EQ(named<TPickList>(*frm, QStringLiteral("lstContacts"))->count(),
              2); // closing it is a return as well
    // The file now holds three contacts while the list has two. The count staying at 2 shows that
    // no rebuild happened once the customisation window was gone.
    writeContacts({{"Adams"}, {"Brown"}, {"Clark"}});
    dlg.answer(dialogs::Result::No);
    named<TPickList>(*frm, QStringLiteral("lstContacts"))->setItemIndex(0);
    frm->btnDeleteClick();
    frm->activateWindow();
    QApplication::processEvents();
    EXPECT_EQ(named<TPickList>(*frm, QStringLiteral("lstContacts"))->count(), 2);
}

// Closing the main window takes the customisation window with it. That must not count as a return
// to the main window, which would run the activation steps in the middle of the close.
TEST_F(MainWindowTest, ClosingTheProgramWithTheCustomisationWindowOpenIsNoReturnToIt) {
    startMain();
    frm->mniCustomizeClick();
    ASSERT_NE(named<TSpeedBar>(*frm, QStringLiteral("barMain"))->customizeWindow(), nullptr);
    // 100 bytes are less than one record of 890, so the first read of a list build would run past
    // the end of the file and report it. No error therefore means no build.
    writeBytes(dataFile(), std::string(100, 'x')); // a list build now would report an error
    frm->close();
    QApplication::processEvents();
    EXPECT_EQ(named<TSpeedBar>(*frm, QStringLiteral("barMain"))->customizeWindow(), nullptr);
    EXPECT_TRUE(errors().isEmpty()) << errors().join('\n').toStdString();
}

// The print form has its own list of contacts. Opening and closing it must not disturb the main
// window's highlight or the contact read for it, and both Ctrl+P and the tool bar button have to
// reach it.
TEST_F(MainWindowTest, PrintOpensThePrintFormAndLeavesTheHighlightAlone) {
    writeContacts({{"Adams", "Ann", "", true, false, 3}, {"Baker", "Bob"}});
    startMain();
    // Offered without a highlighted contact, and kept by the list builds.
    EXPECT_TRUE(named<TSpeedItem>(*frm, QStringLiteral("btnPrint"))->isEnabled());
    EXPECT_TRUE(named<QAction>(*frm, QStringLiteral("mniPrint"))->isEnabled());
    clickLine(1);
    // A copy of the whole record, compared byte by byte later, so that a change in any field is
    // noticed and not just one in the name.
    const ContactRecord before = frm->controller().session().CurrentContact;

    QStringList printed;
    // Reads the print form's lines while it is open, then closes it as a cancel would, so nothing
    // is printed.
    dlg.onModal([&](QDialog& form) {
        auto* list = named<TPickList>(form, QStringLiteral("lstContacts"));
        for (int i = 0; i < list->count(); ++i)
            printed << QString::fromStdString(list->item(i));
        form.reject();
    });
    frm->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(frm.get()));
    QTest::keyClick(named<TPickList>(*frm, QStringLiteral("lstContacts")), Qt::Key_P,
                    Qt::ControlModifier);
    const auto modals = dlg.shownOf(ScriptedDialogs::Kind::Modal);
    ASSERT_EQ(modals.size(), 1u);
    EXPECT_EQ(modals[0].title, QStringLiteral("TfrmPrint"));
    EXPECT_EQ(printed, (QStringList{"Adams, Ann\t\t0", "Baker, Bob\t\t1"}));

    EXPECT_EQ(named<TPickList>(*frm, QStringLiteral("lstContacts"))->itemIndex(), 1);
    EXPECT_EQ(bytesOf(frm->controller().session().CurrentContact), bytesOf(before));
    EXPECT_TRUE(selectionCommandsEnabled());

    // The second way to the form. The count covers the forms shown since the start, so 2 means
    // that this click added one.
    named<TSpeedItem>(*frm, QStringLiteral("btnPrint"))->click();
    EXPECT_EQ(dlg.shownOf(ScriptedDialogs::Kind::Modal).size(), 2u);
}

// The editor opened on a contact with extras in the contact store prints them
// on its sheet after the designed lines, the mobile as the "More" page has it
// edited.
TEST_F(MainWindowTest, TheEditorsSheetPrintsTheContactsExtrasAsEdited) {
    // Built with the support function directly, so it lacks the business phone and extension that
    // the helper above gives each record.
    const ContactRecord ann =
        testing_support::makeRecord({.texts = {{fields::kCaption, "Smith, Ann"},
                                               {fields::kLastName, "Smith"},
                                               {fields::kFirstName, "Ann"}},
                                     .white = true});
    writeBytes(dataFile(), testing_support::bytesOf(ann));
    store::Extras extras;
    extras.phones = {{"0171 555", {"cell"}}, {"030 1234", {"work", "fax"}}};
    extras.emails = {{"ann.private@example.org", {"home"}}};
    // Stored before the start and tied to the same record that was written to the data file, so
    // that the editor finds the extras when it opens this contact.
    testing_support::storeExtras(dir.file("Orvandy3.db"), {{ann, extras}});
    startMain();
    clickLine(0);
    const std::string pdf = dir.file("sheet.pdf").string();
    // Changes the mobile and prints from inside the open editor, then cancels. The sheet must
    // therefore be made from the editor's boxes, since the new number has not been saved anywhere.
    dlg.onModal([&](QDialog& form) {
        auto& editor = static_cast<TfrmInput&>(form);
        auto* mobile = named<QLineEdit>(editor, QStringLiteral("edtMobile"));
        // Selected first so that typing replaces the stored number; otherwise the new digits would
        // be added to the old ones.
        mobile->selectAll();
        QTest::keyClicks(mobile, QStringLiteral("0171 999"));
        // The answer for the print dialog must be ready before the click, because the click leads
        // straight into that dialog.
        dlg.answerPrint(true, 1, QString::fromStdString(pdf));
        named<TSpeedItem>(editor, QStringLiteral("btnPrint"))->click();
        editor.btnCancelClick();
    });
    frm->btnEditClick();
    EXPECT_TRUE(errors().empty()) << errors().join('\n').toStdString();
    const std::string text = printfix::pdfText(pdf);
    // The start of the last designed line serves as a border: each extra has to be found at a
    // later place in the text. The test stops if the border is missing, as the comparisons would
    // then mean nothing.
    const size_t designedEnd = text.find("All Categories:");
    ASSERT_NE(designedEnd, std::string::npos) << text;
    for (const char* expected : {"Mobile Phone:", "0171 999", "Phone (work, fax):", "030 1234",
                                 "E-mail (home):", "ann.private@example.org"}) {
        const size_t at = text.find(expected);
        EXPECT_TRUE(at != std::string::npos && at > designedEnd) << expected << " in:\n" << text;
    }
    // The stored number must not appear as well, which would happen if the sheet took the extras
    // from the contact store instead of the edited box.
    EXPECT_EQ(text.find("0171 555"), std::string::npos) << "printed as edited";
}
