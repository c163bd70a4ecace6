// The main window's settings across restarts, on a settings folder of the test's own.

#include "controls/Picklist/Picklist.h"
#include "forms/Fmmain/Fmmain.h"
#include "forms/Pictures/Pictures.h"
#include "forms/chrome/Chrome.h"
#include "platform/dialogs/ScriptedDialogs.h"
#include "platform/i18n/Translations.h"
#include "platform/rtl/Files.h"
#include "platform/widgets/SpeedBar.h"
#include "platform/widgets/SpeedBarCustomize.h"
#include "settings/FormStorage.h"
#include "tests/support/FileFaults.h"
#include "tests/support/MainWindowHarness.h"
#include "tests/support/Named.h"
#include "tests/support/TestFiles.h"

#include <QApplication>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

using dialogs::ScriptedDialogs;
using testing_support::categoryItemName;
using testing_support::named;
using testing_support::readBytes;
using testing_support::writeBytes;

namespace {

// Runs the main window against a settings folder of its own and checks Orvandy.ini from both
// sides: the bytes that closing the window leaves in it, and what a newly built window makes of
// those bytes. A test starts the window, changes it through the controller, the widgets, the menu
// handlers or simulated mouse drags, then restarts it and looks again. The file is written on
// close, so a change has to be followed by a close before the file or the next window can show it.
// Widgets are looked up by name at each use, because a restart destroys the old window along with
// them.
class MainStorageTest : public testing_support::MainWindowHarness {
protected:
    std::filesystem::path ini() const { return dir.windowsDir() / "Orvandy.ini"; }

    void startMain() {
        // The qualified name is needed: this method hides the base one, and a plain call would
        // recurse without end. Events still queued by the start are then processed, so tests look
        // at a settled window.
        MainWindowHarness::startMain();
        QCoreApplication::processEvents();
    }

    // The order matters: close() writes the settings, reset() destroys the old window, and the new
    // one then reads the file. Widget pointers fetched before the call dangle after it.
    void restart() {
        frm->close();
        frm.reset();
        startMain();
    }

    // The value lines of one section, as written.
    std::string section(const std::string& name) const {
        const std::string bytes = readBytes(ini());
        // The closing bracket and line end are part of the search, so a section whose name merely
        // begins with this one does not match. An absent section gives an empty string, as a
        // missing file would if it reads as empty bytes.
        const std::size_t start = bytes.find("[" + name + "]\r\n");
        if (start == std::string::npos)
            return {};
        // The section ends where a line starts with "[", or at the end of the file. The +2 keeps
        // the last line's own line end and leaves out the next bracket: in "[A]\r\nx=1\r\n[B]" the
        // match is at 8, so 10 characters are returned, the header line included.
        const std::size_t end = bytes.find("\r\n[", start + 1);
        return bytes.substr(start, end == std::string::npos ? std::string::npos : end + 2 - start);
    }

    // Press, move and release on the widget that got the press, as the window
    // system delivers a drag; `to` in that widget's terms.
    static void drag(QWidget* source, QPoint from, QPoint to) {
        QTest::mousePress(source, Qt::LeftButton, {}, from);
        // A short move comes first, so the widget sees the drag begin near the press before the
        // pointer jumps to its destination.
        QTest::mouseMove(source, from + QPoint(4, 4));
        QTest::mouseMove(source, to);
        QTest::mouseRelease(source, Qt::LeftButton, {}, to);
    }
};

} // namespace

TEST_F(MainStorageTest, FirstRunShowsTheDesignAndFirstCloseWritesBothSections) {
    startMain();
    EXPECT_EQ(frm->controller().settings().dial.ComPort, "COM2");
    EXPECT_TRUE(named<QAction>(*frm, QStringLiteral("mniButtonHints"))->isChecked());
    EXPECT_TRUE(named<QAction>(*frm, QStringLiteral("mniExplore"))->isChecked());
    EXPECT_EQ(named<TSpeedBar>(*frm, QStringLiteral("barMain"))->options(),
              TSpeedBar::Options(TSpeedBar::sbAllowDrag) | TSpeedBar::sbFlatBtns);
    EXPECT_EQ(named<TPickList>(*frm, QStringLiteral("lstContacts"))->color(),
              QApplication::palette().color(QPalette::Base));
    // Starting alone must not create the file; the close below is what writes it.
    EXPECT_FALSE(std::filesystem::exists(ini()));
    frm->close();

    std::string mainForm = section("Main Form");
    // the window's place depends on the window system; the rest is fixed
    const std::size_t norm = mainForm.find("NormPos=");
    // Has to stop the test here: erase() with npos as its position would throw instead of giving a
    // readable failure.
    ASSERT_NE(norm, std::string::npos);
    // Removes the line with its line end. For "NormPos=1,2,3,4\r\n" at 0, the line end is found at
    // 15, so 17 characters go and the neighbouring lines stay intact.
    mainForm.erase(norm, mainForm.find("\r\n", norm) + 2 - norm);
    // The whole section is compared, so the order of the keys counts too, and storing one more
    // property means adding its line here. Properties with empty text are still written, as a key
    // with nothing after the equals sign.
    EXPECT_EQ(mainForm, "[Main Form]\r\n"
                        "Flags=0\r\n"
                        "ShowCmd=1\r\n"
                        "MinMaxPos=-1,-1,-1,-1\r\n"
                        "Visible=0\r\n"
                        "OutLine_Checked=False\r\n"
                        "ComPort_Caption=COM2\r\n"
                        "LocalCode_Caption=602\r\n"
                        "OutsideLine_Caption=9,\r\n"
                        "LongDistance_Caption=1\r\n"
                        "ModemPrefix_Caption=ATL3DT\r\n"
                        "Country_Caption=10\r\n"
                        "CategoryChosen_Caption=0\r\n"
                        "radYellow_Checked=False\r\n"
                        "btnChange_Hint=Move Contact to Yellow|\r\n"
                        "btnPages_BtnCaption=\r\n"
                        "btnPages_Caption=To Yellow Pages\r\n"
                        "btnPages_Hint=To Yellow Pages|\r\n"
                        "lstContacts_Color=-2147483643\r\n"
                        "mniCat01_Caption=User Defined\r\n"
                        "mniCat02_Caption=User Defined\r\n"
                        "mniCat03_Caption=User Defined\r\n"
                        "mniCat04_Caption=User Defined\r\n"
                        "mniCat05_Caption=User Defined\r\n"
                        "mniCat06_Caption=User Defined\r\n"
                        "mniCat07_Caption=User Defined\r\n"
                        "mniCat08_Caption=User Defined\r\n"
                        "mniCat09_Caption=User Defined\r\n"
                        "mniCat10_Caption=User Defined\r\n"
                        "mniAllCategories_Checked=True\r\n"
                        "mniCat01_Checked=False\r\n"
                        "mniCat02_Checked=False\r\n"
                        "mniCat03_Checked=False\r\n"
                        "mniCat04_Checked=False\r\n"
                        "mniCat05_Checked=False\r\n"
                        "mniCat06_Checked=False\r\n"
                        "mniCat07_Checked=False\r\n"
                        "mniCat08_Checked=False\r\n"
                        "mniCat09_Checked=False\r\n"
                        "mniCat10_Checked=False\r\n"
                        "mniButtonHints_Checked=True\r\n"
                        "mniButtonHints_Hint=\r\n"
                        "mniLocalLongDistance_Checked=False\r\n"
                        "mniLocalLongDistance_Hint=\r\n"
                        "barMain_Options=[sbAllowDrag,sbFlatBtns]\r\n"
                        "mniExplore_Checked=True\r\n"
                        "mniStandard_Checked=False\r\n"
                        "PhoneApp_Checked=False\r\n");
    const std::string bar = section("TfrmMainbarMain");
    const std::string head = "[TfrmMainbarMain]\r\nPosition=1\r\nWidth=29\r\nVersion=0\r\n"
                             "BtnWidth=23\r\nBtnHeight=22\r\n";
    // Only the start is compared, because the button lines follow these values.
    EXPECT_EQ(bar.substr(0, head.size()), head);
    // A button line holds name, x and y, numbered from 1: btnExit is written as 433,3 here, and
    // the restart test finds it at QPoint(433, 3). Count comes after the last button and equals
    // its number.
    EXPECT_NE(bar.find("Button1=btnBackup,2,3\r\n"), std::string::npos);
    EXPECT_NE(bar.find("Button18=btnExit,433,3\r\nCount=18\r\n"), std::string::npos);
}

// Moves many settings away from their first-run values, so that a value which was not stored would
// show up as the default after the restart.
TEST_F(MainStorageTest, RestartKeepsSettingsStyleEdgeAndButtons) {
    startMain();
    frm->controller().settings().dial.ComPort = "COM1";
    // An empty text must come back empty. Were it treated as missing, the first-run value 602
    // would return.
    frm->controller().settings().dial.LocalCode.clear();
    frm->controller().settings().CategoryChosen = StoredNumber("3");
    frm->controller().settings().listing = Listing::YellowPages;
    frm->setCategoryName(3, QStringLiteral("Friends"));
    named<QAction>(*frm, QStringLiteral("mniAllCategories"))->setChecked(false);
    named<QAction>(*frm, categoryItemName(2 + 1))->setChecked(true);
    named<TPickList>(*frm, QStringLiteral("lstContacts"))->setColor(Qt::yellow);
    // Button hints start switched on, so this one click switches them off.
    frm->mniButtonHintsClick();
    frm->move(100, 80);
    // the bar to the bottom edge, then raised buttons
    drag(named<TSpeedBar>(*frm, QStringLiteral("barMain")), QPoint(480, 14),
         named<TSpeedBar>(*frm, QStringLiteral("barMain"))->mapFrom(frm.get(), QPoint(250, 395)));
    // The drop point was given in the window's terms, close to its lower edge, and converted to
    // the bar's own. Stopping here keeps a failed docking from being mistaken for a failure to
    // store the edge.
    ASSERT_EQ(named<TSpeedBar>(*frm, QStringLiteral("barMain"))->position(), TSpeedBar::alBottom);
    // Has to follow the drag: this style clears the bar's options, sbAllowDrag among them, and the
    // bar could not be moved afterwards.
    frm->mniStandardClick();
    // Restore off the bar through the customisation window
    frm->mniCustomizeClick();
    auto* custom = qobject_cast<TSpeedbarCustomize*>(
        named<TSpeedBar>(*frm, QStringLiteral("barMain"))->customizeWindow());
    ASSERT_TRUE(custom);
    // The drop lands in the middle of the window, away from the bar, which takes the button off.
    // This needs the customisation window open, as dragging a button is part of customising.
    drag(named<TSpeedItem>(*frm, QStringLiteral("btnRestore")), QPoint(10, 10),
         named<TSpeedItem>(*frm, QStringLiteral("btnRestore"))
             ->mapFrom(frm.get(), QPoint(250, 200)));
    ASSERT_TRUE(named<TSpeedItem>(*frm, QStringLiteral("btnRestore"))->isHidden());
    QTest::mouseClick(custom->btnClose, Qt::LeftButton);

    // From here on a new window is examined, so the values set above have to arrive by way of the
    // file.
    restart();
    EXPECT_EQ(frm->controller().settings().dial.ComPort, "COM1");
    EXPECT_EQ(frm->controller().settings().dial.LocalCode, "");
    EXPECT_EQ(frm->controller().settings().CategoryChosen.text(), "3");
    EXPECT_EQ(frm->controller().listing(), Listing::YellowPages);
    EXPECT_EQ(frm->categoryName(3), QStringLiteral("Friends"));
    EXPECT_TRUE(named<QAction>(*frm, categoryItemName(2 + 1))->isChecked());
    EXPECT_FALSE(named<QAction>(*frm, QStringLiteral("mniAllCategories"))->isChecked());
    EXPECT_EQ(named<TPickList>(*frm, QStringLiteral("lstContacts"))->color(), QColor(Qt::yellow));
    EXPECT_FALSE(named<QAction>(*frm, QStringLiteral("mniButtonHints"))->isChecked());
    EXPECT_FALSE(frm->showHint());
    // The hint names what a click would do next, so with hints off it offers to turn them on.
    EXPECT_EQ(chrome::hintOf(named<QAction>(*frm, QStringLiteral("mniButtonHints"))),
              QStringLiteral("Turn button hints on"));
    EXPECT_TRUE(named<QAction>(*frm, QStringLiteral("mniStandard"))->isChecked());
    EXPECT_FALSE(named<QAction>(*frm, QStringLiteral("mniExplore"))->isChecked());
    // The empty set must survive as such and not fall back to the first-run options. The buttons
    // follow it: without sbFlatBtns they no longer auto-raise.
    EXPECT_EQ(named<TSpeedBar>(*frm, QStringLiteral("barMain"))->options(), TSpeedBar::Options());
    EXPECT_FALSE(named<TSpeedItem>(*frm, QStringLiteral("btnBackup"))->autoRaise());
    EXPECT_EQ(named<TSpeedBar>(*frm, QStringLiteral("barMain"))->position(), TSpeedBar::alBottom);
    EXPECT_EQ(frm->pos(), QPoint(100, 80));
    EXPECT_TRUE(named<TSpeedItem>(*frm, QStringLiteral("btnRestore"))->isHidden());
    EXPECT_FALSE(named<TSpeedItem>(*frm, QStringLiteral("btnBackup"))->isHidden());
    // The same place as in a fresh run: taking btnRestore off leaves a gap, and the buttons after
    // it do not close up.
    EXPECT_EQ(named<TSpeedItem>(*frm, QStringLiteral("btnExit"))->pos(), QPoint(433, 3));

    // without sbAllowDrag the bar can no longer be dragged, and stays where it is
    drag(named<TSpeedBar>(*frm, QStringLiteral("barMain")), QPoint(480, 14),
         named<TSpeedBar>(*frm, QStringLiteral("barMain"))->mapFrom(frm.get(), QPoint(250, 2)));
    EXPECT_EQ(named<TSpeedBar>(*frm, QStringLiteral("barMain"))->position(), TSpeedBar::alBottom);
    // A second round without further changes: this close writes back what the last start read, so
    // a value lost in reading would be missing now.
    restart();
    EXPECT_EQ(named<TSpeedBar>(*frm, QStringLiteral("barMain"))->position(), TSpeedBar::alBottom);
    EXPECT_TRUE(named<TSpeedItem>(*frm, QStringLiteral("btnRestore"))->isHidden());
}

// Mixes a foreign section, thousands of meaningless lines, a repeated key and values of the wrong
// kind. Each bad value must be passed over on its own, without a message and without spoiling the
// good ones around it.
TEST_F(MainStorageTest, HandEditedFileNeverStopsTheProgram) {
    std::string junk = "[My Own]\r\nmine=kept\r\n[Main Form]\r\n";
    // The junk sits inside [Main Form], ahead of the real keys, so those are found only if reading
    // carries on past it. Its brackets stand in mid-line and must not be taken for a section
    // header.
    for (int i = 0; i < 10000; ++i)
        junk += "junk ]=[ line " + std::to_string(i) + "\r\n";
    junk += "mniCat01_Checked=false\r\n"
            "mniAllCategories_Checked=maybe\r\n"
            "barMain_Options=[sbFlatBtns, Nonsense]\r\n"
            "lstContacts_Color=yellowish\r\n"
            "ComPort_Caption=COM3\r\n"
            "ComPort_Caption=COM4\r\n"
            "NormPos=a,b,c,d\r\n"
            "ShowCmd=-7\r\n"
            "[TfrmMainbarMain]\r\n"
            "Position=9\r\nCount=many\r\nButton1=btnExit\r\n";
    writeBytes(ini(), junk);
    startMain();
    EXPECT_FALSE(named<QAction>(*frm, categoryItemName(0 + 1))->isChecked());
    // With a repeated key the first line counts: COM3, not COM4.
    EXPECT_EQ(frm->controller().settings().dial.ComPort, "COM3");
    // The unknown name is dropped and the known one kept. sbAllowDrag, set in a fresh run, is
    // absent, so the file's list replaces the default rather than adding to it.
    EXPECT_EQ(named<TSpeedBar>(*frm, QStringLiteral("barMain"))->options(),
              TSpeedBar::Options(TSpeedBar::sbFlatBtns));
    EXPECT_EQ(named<TPickList>(*frm, QStringLiteral("lstContacts"))->color(),
              QColor(Qt::black)); // not a number: 0
    // 9 is no valid edge, so the bar stays at the top, where it is in a fresh run.
    EXPECT_EQ(named<TSpeedBar>(*frm, QStringLiteral("barMain"))->position(), TSpeedBar::alTop);
    // With an unreadable Count the stored layout is not applied; otherwise btnBackup, which the
    // file does not list, would be gone.
    EXPECT_FALSE(named<TSpeedItem>(*frm, QStringLiteral("btnBackup"))->isHidden());
    EXPECT_EQ(frm->size(), QSize(512, 403));
    EXPECT_TRUE(dlg.shown().empty());
    frm->close();
    const std::string bytes = readBytes(ini());
    // 22 characters are 10 for the header line, 11 for the value line and 1 for the next bracket.
    // The foreign section thus keeps its place and content, and nothing is slipped in behind it.
    EXPECT_EQ(bytes.substr(0, 22), "[My Own]\r\nmine=kept\r\n[");
    // Written from the options the bar really has, so the unknown name does not survive the
    // rewrite.
    EXPECT_NE(bytes.find("barMain_Options=[sbFlatBtns]\r\n"), std::string::npos);
    EXPECT_NE(bytes.find("[TfrmMainbarMain]\r\nPosition=1\r\n"), std::string::npos);
    EXPECT_EQ(bytes.find("many"), std::string::npos);
}

TEST_F(MainStorageTest, ToolBarStylesAndHints) {
    startMain();
    frm->mniStandardClick();
    EXPECT_TRUE(named<QAction>(*frm, QStringLiteral("mniStandard"))->isChecked());
    EXPECT_FALSE(named<QAction>(*frm, QStringLiteral("mniExplore"))->isChecked());
    EXPECT_FALSE(named<TSpeedItem>(*frm, QStringLiteral("btnNew"))->autoRaise());
    EXPECT_FALSE(named<TSpeedBar>(*frm, QStringLiteral("barMain"))
                     ->options()
                     .testFlag(TSpeedBar::sbAllowDrag));
    named<TSpeedBar>(*frm, QStringLiteral("barMain"))
        ->setOptions(TSpeedBar::sbGrayedBtns); // so a second choice would show
    // Choosing the style already in force does nothing: the marker option set above would
    // otherwise be overwritten.
    frm->mniStandardClick();
    EXPECT_EQ(named<TSpeedBar>(*frm, QStringLiteral("barMain"))->options(),
              TSpeedBar::Options(TSpeedBar::sbGrayedBtns));
    // Choosing this style sets sbFlatBtns alone. The sbAllowDrag of a fresh run does not come back
    // with it.
    frm->mniExploreClick();
    EXPECT_EQ(named<TSpeedBar>(*frm, QStringLiteral("barMain"))->options(),
              TSpeedBar::Options(TSpeedBar::sbFlatBtns));
    EXPECT_TRUE(named<TSpeedItem>(*frm, QStringLiteral("btnNew"))->autoRaise());
    EXPECT_TRUE(named<QAction>(*frm, QStringLiteral("mniExplore"))->isChecked());
    EXPECT_FALSE(named<QAction>(*frm, QStringLiteral("mniStandard"))->isChecked());

    named<QAction>(*frm, QStringLiteral("mniButtonHints"))
        ->trigger(); // through the menu item itself
    EXPECT_FALSE(named<QAction>(*frm, QStringLiteral("mniButtonHints"))->isChecked());
    EXPECT_FALSE(frm->showHint());
    EXPECT_EQ(chrome::hintOf(named<QAction>(*frm, QStringLiteral("mniButtonHints"))),
              QStringLiteral("Turn button hints on"));
    named<QAction>(*frm, QStringLiteral("mniButtonHints"))->trigger();
    EXPECT_TRUE(frm->showHint());
    EXPECT_EQ(chrome::hintOf(named<QAction>(*frm, QStringLiteral("mniButtonHints"))),
              QStringLiteral("Turn button hints off"));
}

// Closing the customisation window must make the main window read the data file again, as coming
// back to it does. The contact written meanwhile serves as the sign that this happened.
TEST_F(MainStorageTest, BackFromTheCustomisationWindowRunsTheActivationSteps) {
    startMain();
    ASSERT_EQ(named<TPickList>(*frm, QStringLiteral("lstContacts"))->count(), 0);
    // a contact appears on file behind the window's back
    ContactRecord r = zeroRecord();
    r.Caption.set("Doe, Jane");
    r.LastName.set("Doe");
    r.FirstName.set("Jane");
    r.WhitePages = true;
    r.RecordNo = 0;
    // The data file is a plain run of records, so the bytes of one record make a complete file
    // with a single contact. It is marked for the white pages, the listing a fresh window shows.
    writeBytes(rtl::programDir() / "Orvandy3.dat", testing_support::bytesOf(r));
    frm->mniCustomizeClick();
    auto* custom = qobject_cast<TSpeedbarCustomize*>(
        named<TSpeedBar>(*frm, QStringLiteral("barMain"))->customizeWindow());
    ASSERT_TRUE(custom);
    // Opening the customisation window must not reread the file, or the count after closing would
    // prove nothing.
    EXPECT_EQ(named<TPickList>(*frm, QStringLiteral("lstContacts"))->count(), 0);
    QTest::mouseClick(custom->btnClose, Qt::LeftButton);
    EXPECT_EQ(named<TPickList>(*frm, QStringLiteral("lstContacts"))->count(), 1);
}

TEST_F(MainStorageTest, UnwritableSettingsFolderIsReportedAndTheProgramGoesOn) {
    // An ordinary file stands where a folder is expected. Nothing can be created beneath it,
    // whatever rights the account running the test has.
    const std::filesystem::path blocker = dir.windowsDir() / "not-a-folder";
    writeBytes(blocker, "x");
    // Set before the start, so reading the settings meets the blocked path as well as writing
    // them.
    rtl::setWindowsDir(blocker);
    startMain();
    frm->close();
    const auto errors = dlg.shownOf(ScriptedDialogs::Kind::Error);
    // One error for the start and the close together: failing to read is silent, failing to write
    // is told. The check also guards the access to errors[0] below.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_TRUE(errors[0].text.startsWith(
        QStringLiteral("Unable to write to %1")
            .arg(QString::fromStdString((blocker / "Orvandy.ini").string()))))
        << errors[0].text.toStdString();
    frm.reset();
    // Destroying a window already closed must not try to save, and complain, a second time.
    EXPECT_EQ(dlg.shownOf(ScriptedDialogs::Kind::Error).size(), 1u);
}

TEST_F(MainStorageTest, RestartOnTheYellowPagesKeepsTheMenuTextsOfAFreshRun) {
    startMain();
    frm->btnPagesClick();
    restart();
    EXPECT_EQ(frm->controller().listing(), Listing::YellowPages);
    EXPECT_EQ(named<TSpeedItem>(*frm, QStringLiteral("btnPages"))->caption(),
              QStringLiteral("White Pages"));
    EXPECT_EQ(named<TSpeedItem>(*frm, QStringLiteral("btnPages"))->hint(),
              QStringLiteral("Go to white pages"));
    // Equal cache keys mean the very same picture, not just a similar one. This works because
    // asking for a name repeatedly gives the same cached picture.
    EXPECT_EQ(named<TSpeedItem>(*frm, QStringLiteral("btnPages"))->picture().cacheKey(),
              pictures::picture("btnWhitePages").cacheKey());
    EXPECT_EQ(named<TSpeedItem>(*frm, QStringLiteral("btnChange"))->hint(),
              QStringLiteral("Move contact to white pages"));
    EXPECT_EQ(named<TPickList>(*frm, QStringLiteral("lstContacts"))->color(), QColor(255, 255, 0));
    // Not stored: these start each run with their first texts.
    EXPECT_EQ(named<QAction>(*frm, QStringLiteral("mniPages"))->text(),
              QStringLiteral("Yellow Pages"));
    EXPECT_EQ(named<QAction>(*frm, QStringLiteral("mniChange"))->text(),
              QStringLiteral("Move To Yellow"));
    // The caption still speaks of yellow while the hint above says white: for this button the file
    // holds the hint but not the caption.
    EXPECT_EQ(named<TSpeedItem>(*frm, QStringLiteral("btnChange"))->caption(),
              QStringLiteral("Move Contact to Yellow"));
    frm->btnPagesClick();
    EXPECT_EQ(named<QAction>(*frm, QStringLiteral("mniPages"))->text(),
              QStringLiteral("Yellow Pages"));
    // The small "to" tells the two texts apart: a fresh window says "Move To Yellow", and the
    // switch back to the white pages puts its own wording in.
    EXPECT_EQ(named<QAction>(*frm, QStringLiteral("mniChange"))->text(),
              QStringLiteral("Move to Yellow"));
}

// A settings file is read under whatever language the next start has: the
// texts it keeps are written in English under German, and shown in German
// when read back.
TEST_F(MainStorageTest, UnderGermanTheFileKeepsTheEnglishTextsAndTheWindowShowsGerman) {
    // Has to precede the start, so the window is built with German texts.
    ASSERT_TRUE(i18n::useLanguage(QLocale(QLocale::German, QLocale::Germany), qApp));
    // The language belongs to the whole application and would leak into later tests. A destructor
    // puts it back even when an ASSERT leaves the test early.
    struct English {
        ~English() { i18n::useLanguage(QLocale::c(), qApp); }
    } backToEnglish;
    startMain();
    frm->btnPagesClick(); // to the yellow pages: the switch offers the white
    // Hints go off and local long distance goes on, so the two stored hints offer the opposite:
    // "on" for the first, "off" for the second.
    frm->mniButtonHintsClick();
    frm->mniLocalLongDistanceClick();
    EXPECT_EQ(named<TSpeedItem>(*frm, QStringLiteral("btnPages"))->caption(),
              QStringLiteral("Weiße Seiten"));
    restart();
    // The file as the close inside restart() left it, written while German was in force.
    const std::string main = section("Main Form");
    for (const char* kept :
         {"btnChange_Hint=Move contact to white pages\r\n", "btnPages_Caption=White Pages\r\n",
          "btnPages_Hint=Go to white pages\r\n", "mniButtonHints_Hint=Turn button hints on\r\n",
          "mniLocalLongDistance_Hint=Turn local long distance off\r\n"})
        EXPECT_NE(main.find(kept), std::string::npos) << kept << " in\n" << main;
    // The file holds "White Pages", so the German caption shows that the text was translated again
    // on reading.
    EXPECT_EQ(named<TSpeedItem>(*frm, QStringLiteral("btnPages"))->caption(),
              QStringLiteral("Weiße Seiten"));
    EXPECT_EQ(named<TSpeedItem>(*frm, QStringLiteral("btnChange"))->hint(),
              QStringLiteral("Kontakt in die Weißen Seiten verschieben"));
    EXPECT_EQ(chrome::hintOf(named<QAction>(*frm, QStringLiteral("mniButtonHints"))),
              QStringLiteral("Schaltflächenhinweise einschalten"));
    EXPECT_EQ(chrome::hintOf(named<QAction>(*frm, QStringLiteral("mniLocalLongDistance"))),
              QStringLiteral("Ortsnahe Ferngespräche ausschalten"));
}
