// The help commands driven on the offscreen platform: the viewer they open,
// the index search, how to use help, quit, and the messages of a missing or
// damaged help file.

#include "platform/help/WinHelp.h"

#include "platform/dialogs/ScriptedDialogs.h"
#include "platform/help/HelpViewer.h"
#include "platform/rtl/Files.h"
#include "tests/support/TestFiles.h"

#include <QCoreApplication>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTextBrowser>
#include <gtest/gtest.h>

using dialogs::ScriptedDialogs;
using help::HelpViewer;

namespace {

// The real help file, for the search test that needs a large index.
const std::filesystem::path kShippedHelp = testing_support::sourceFile("resources/Orvandy3.hlp");

// Two linked topics with the context numbers 1004 and 2000. "start" comes first, so it is what
// Contents shows, and its second link names a topic that is deliberately absent.
const char* const kSmallHelp = "@window Test Help\n"
                               "@topic start 1004\n"
                               "@title Start\n"
                               "@keywords start\n"
                               "<p>Go to <a href=\"#next\">the next topic</a> or "
                               "<a href=\"#nowhere\">a lost one</a>.</p>\n"
                               "@topic next 2000\n"
                               "@title Next\n"
                               "@keywords next\n"
                               "<p>The next topic.</p>\n";

// Gives each test a small help file in a temporary directory and a visible owner window, and
// collects the messages that the help system reports.
class WinHelpTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The owner needs a known place on the screen, as the viewer's position is checked against
        // its frame.
        owner.setGeometry(10, 40, 200, 150);
        owner.show();
        testing_support::writeBytes(dir / "Orvandy3.hlp", kSmallHelp);
    }
    // The viewer belongs to the process and would carry its topic and history into the next test.
    // HELP_QUIT uses neither owner nor file, so null and an empty path will do.
    void TearDown() override { WinHelp(nullptr, {}, HELP_QUIT, 0u); }

    // Empty when there is no viewer or it shows no topic yet, so a comparison fails cleanly
    // instead of following a null pointer.
    std::string shownId() const {
        HelpViewer* v = HelpViewer::instance();
        return v && v->topic() ? v->topic()->id : std::string();
    }
    QString shownPath() const { return QString::fromStdString((dir / "Orvandy3.hlp").string()); }

    ScriptedDialogs scripted;
    testing_support::TempDir dir;
    QWidget owner;
};

} // namespace

// Follows one viewer from creation to quit. QRect::right() is the last column inside the frame, so
// the neighbour starts one further: a frame at 10 that is 200 wide ends at 209, and the viewer
// starts at 210.
TEST_F(WinHelpTest, ContextOpensItsTopicBesideTheOwnerAndQuitClosesIt) {
    ASSERT_TRUE(WinHelp(&owner, dir / "Orvandy3.hlp", HELP_CONTEXT, 2000u));
    HelpViewer* viewer = HelpViewer::instance();
    ASSERT_NE(viewer, nullptr);
    EXPECT_TRUE(viewer->isVisible());
    EXPECT_FALSE(viewer->isModal());
    EXPECT_EQ(shownId(), "next");
    EXPECT_EQ(viewer->windowTitle(), QStringLiteral("Test Help"));
    // The page text begins with the title because the viewer puts it as a heading above the body.
    EXPECT_TRUE(viewer->topicView()->toPlainText().startsWith(QStringLiteral("Next")));
    // Its frame beside the owner's, tops aligned.
    EXPECT_EQ(viewer->frameGeometry().left(), owner.frameGeometry().right() + 1);
    EXPECT_EQ(viewer->frameGeometry().top(), owner.frameGeometry().top());

    // A second command reuses the one viewer.
    ASSERT_TRUE(WinHelp(&owner, dir / "Orvandy3.hlp", HELP_CONTEXT, 1004u));
    // The same address shows that the window was reused, not made again.
    EXPECT_EQ(HelpViewer::instance(), viewer);
    EXPECT_EQ(shownId(), "start");

    EXPECT_TRUE(WinHelp(&owner, dir / "Orvandy3.hlp", HELP_QUIT, 0u));
    EXPECT_EQ(HelpViewer::instance(), nullptr);
    EXPECT_TRUE(scripted.shown().empty());
}

// The viewer starts on "start" with an empty history. The link pushes "start", and Back takes it
// off again, so the button goes from disabled to enabled and back.
TEST_F(WinHelpTest, LinksBackAndContents) {
    ASSERT_TRUE(WinHelp(&owner, dir / "Orvandy3.hlp", HELP_CONTEXT, 1004u));
    HelpViewer* viewer = HelpViewer::instance();
    auto* back = viewer->findChild<QPushButton*>(QStringLiteral("btnBack"));
    auto* contents = viewer->findChild<QPushButton*>(QStringLiteral("btnContents"));
    EXPECT_FALSE(back->isEnabled());

    // Emitting the signal stands in for a click on the link, without having to find its place on
    // the page.
    emit viewer->topicView()->anchorClicked(QUrl(QStringLiteral("#next")));
    EXPECT_EQ(shownId(), "next");
    EXPECT_TRUE(back->isEnabled());
    QTest::mouseClick(back, Qt::LeftButton);
    EXPECT_EQ(shownId(), "start");
    EXPECT_FALSE(back->isEnabled());

    // Moves off the first topic, so that Contents has a visible effect.
    WinHelp(&owner, dir / "Orvandy3.hlp", HELP_CONTEXT, 2000u);
    QTest::mouseClick(contents, Qt::LeftButton);
    EXPECT_EQ(shownId(), "start");

    // A link to a topic the file lacks is reported; the topic stays.
    emit viewer->topicView()->anchorClicked(QUrl(QStringLiteral("#nowhere")));
    EXPECT_EQ(shownId(), "start");
    // The one message is that of the lost link; nothing before it in this test was reported.
    ASSERT_EQ(scripted.shown().size(), 1u);
    EXPECT_EQ(scripted.shown()[0].title, QStringLiteral("Error"));
    EXPECT_TRUE(scripted.shown()[0].text.contains(shownPath()));
    EXPECT_TRUE(scripted.shown()[0].text.contains(QStringLiteral("nowhere")));
}

// Search For Help On: the index opens with nothing typed, typing narrows it,
// and Go To shows the chosen topic.
TEST_F(WinHelpTest, SearchNarrowsAsTheUserTypes) {
    // The string_view selects the overload that takes a key; an empty one leaves the list
    // unfiltered.
    ASSERT_TRUE(WinHelp(&owner, kShippedHelp, HELP_PARTIALKEY, std::string_view()));
    HelpViewer* viewer = HelpViewer::instance();
    ASSERT_NE(viewer, nullptr);
    EXPECT_EQ(viewer->topic()->context, 1004u); // the contents stand behind the search
    help::HelpSearch* search = viewer->searchWindow();
    ASSERT_NE(search, nullptr);
    EXPECT_TRUE(search->isVisible());
    EXPECT_TRUE(search->edtSearch->text().isEmpty());
    const int all = search->lstKeywords->count();
    // A long list makes sure that the narrowing below has something to remove.
    EXPECT_GT(all, 50);

    // Real key events are needed, since the list follows textEdited, which setText does not emit.
    QTest::keyClicks(search->edtSearch, QStringLiteral("back"));
    ASSERT_GE(search->lstKeywords->count(), 1);
    EXPECT_LT(search->lstKeywords->count(), all);
    for (int i = 0; i < search->lstKeywords->count(); ++i)
        EXPECT_TRUE(search->lstKeywords->item(i)->text().startsWith(QStringLiteral("back")));
    // The topics appear without a click because narrowing selects the first keyword.
    ASSERT_EQ(search->lstTopics->count(), 1);
    EXPECT_EQ(search->lstTopics->item(0)->text(), QStringLiteral("Backup and restore"));

    // Down moves through the keywords from the edit.
    QTest::keyClick(search->edtSearch, Qt::Key_Down);
    // Narrowing had selected row 0, so one step down gives row 1. That takes at least two keywords
    // beginning with "back".
    EXPECT_EQ(search->lstKeywords->currentRow(), 1);

    // Removes the last letter and adds three, leaving "baczzz", which no keyword begins with.
    QTest::keyClick(search->edtSearch, Qt::Key_Backspace);
    QTest::keyClicks(search->edtSearch, QStringLiteral("zzz"));
    EXPECT_EQ(search->lstKeywords->count(), 0);
    EXPECT_FALSE(search->btnGoTo->isEnabled());

    // clear does not emit textEdited, so the list stays empty until the first key typed after it.
    search->edtSearch->clear();
    QTest::keyClicks(search->edtSearch, QStringLiteral("back"));
    QTest::mouseClick(search->btnGoTo, Qt::LeftButton);
    // The closed search is deleted by the event loop, so the events must run before its pointer
    // can be expected to be null.
    QCoreApplication::processEvents();
    EXPECT_EQ(shownId(), "backup");
    EXPECT_EQ(viewer->searchWindow(), nullptr);
}

// The key reaches the list through the constructor, without key events. Of the keywords "start"
// and "next", "ne" leaves just the second.
TEST_F(WinHelpTest, PartialKeyTypesTheKeyIn) {
    ASSERT_TRUE(WinHelp(&owner, dir / "Orvandy3.hlp", HELP_PARTIALKEY, std::string_view("ne")));
    help::HelpSearch* search = HelpViewer::instance()->searchWindow();
    ASSERT_NE(search, nullptr);
    EXPECT_EQ(search->edtSearch->text(), QStringLiteral("ne"));
    ASSERT_EQ(search->lstKeywords->count(), 1);
    EXPECT_EQ(search->lstKeywords->item(0)->text(), QStringLiteral("next"));
}

// The path names a file that does not exist, yet nothing is reported, as this command does not
// read it. The link then resolves within the built-in document.
TEST_F(WinHelpTest, HowToUseHelpNeedsNoHelpFile) {
    ASSERT_TRUE(WinHelp(&owner, dir / "Missing.hlp", HELP_HELPONHELP, 0u));
    HelpViewer* viewer = HelpViewer::instance();
    ASSERT_NE(viewer, nullptr);
    EXPECT_EQ(viewer->topic()->title, "How to Use Help");
    EXPECT_EQ(viewer->windowTitle(), QStringLiteral("How to Use Help"));
    emit viewer->topicView()->anchorClicked(QUrl(QStringLiteral("#searching")));
    EXPECT_EQ(shownId(), "searching");
    EXPECT_TRUE(scripted.shown().empty());
}

TEST_F(WinHelpTest, MissingOrDamagedFileIsReportedWithItsName) {
    const std::filesystem::path missing = dir / "Gone.hlp";
    const std::filesystem::path damaged = dir / "Damaged.hlp";
    // The length is given because the text contains a zero byte, where a plain C string would end.
    testing_support::writeBytes(damaged, std::string("?_\x03\x00garbage", 10));
    // One failing call and a part of the message it must produce.
    struct Case {
        std::filesystem::path file;
        unsigned command;
        const char* says;
    };
    // Both commands that read a file are covered, as is a path that exists but is a directory.
    const Case cases[] = {
        {missing, HELP_CONTEXT, "does not exist"},
        {missing, HELP_PARTIALKEY, "does not exist"},
        {damaged, HELP_CONTEXT, "damaged"},
        {dir.path(), HELP_CONTEXT, "not that of a file"},
    };
    for (const Case& c : cases) {
        // Forgets the earlier messages, so that the count of one below belongs to this case.
        scripted.clear();
        EXPECT_FALSE(WinHelp(&owner, c.file, c.command, 1004u));
        // The file is loaded before the viewer is opened, so a failed load must not leave an empty
        // window.
        EXPECT_EQ(HelpViewer::instance(), nullptr);
        ASSERT_EQ(scripted.shown().size(), 1u);
        const QString text = scripted.shown()[0].text;
        EXPECT_EQ(scripted.shown()[0].title, QStringLiteral("Error"));
        EXPECT_TRUE(text.contains(QString::fromStdString(c.file.string()))) << text.toStdString();
        EXPECT_TRUE(text.contains(QLatin1String(c.says))) << text.toStdString();
    }

    scripted.clear();
    // Here the file itself is sound but has no topic 4711, so the message must name both the
    // number and the file.
    EXPECT_FALSE(WinHelp(&owner, dir / "Orvandy3.hlp", HELP_CONTEXT, 4711u));
    ASSERT_EQ(scripted.shown().size(), 1u);
    EXPECT_TRUE(scripted.shown()[0].text.contains(QStringLiteral("4711")));
    EXPECT_TRUE(scripted.shown()[0].text.contains(shownPath()));
}

// 3 lies between the defined commands 2 and 4 and matches none. It is refused without a message or
// a window, although the file exists.
TEST_F(WinHelpTest, UnknownCommandDoesNothing) {
    EXPECT_FALSE(WinHelp(&owner, dir / "Orvandy3.hlp", 3u, 0u));
    EXPECT_EQ(HelpViewer::instance(), nullptr);
    EXPECT_TRUE(scripted.shown().empty());
}

// Adds the candidates from the lowest rank to the highest, so each step must change the answer. It
// needs no viewer and so does without the fixture.
TEST(HelpFilePath, ProgramDirectoryFirstThenBesideTheProgram) {
    testing_support::TempProgramDir program;
    const std::filesystem::path exeDir =
        QFile::encodeName(QCoreApplication::applicationDirPath()).toStdString();
    const std::filesystem::path beside = exeDir / "Orvandy3.hlp";
    // The test writes to this path and removes it at the end, so it must not start with a file
    // that belongs to someone else.
    ASSERT_FALSE(std::filesystem::exists(beside));

    // With no file found, the name in the program directory comes back.
    EXPECT_EQ(help::helpFilePath(), program.file("Orvandy3.hlp"));
    testing_support::writeBytes(beside, kSmallHelp);
    EXPECT_EQ(help::helpFilePath(), beside);
    testing_support::writeBytes(program.file("ORVANDY3.HLP"), kSmallHelp);
    // The upper-case file wins although the copy beside the executable still exists, and its path
    // keeps the spelling on disk.
    EXPECT_EQ(help::helpFilePath(), program.file("ORVANDY3.HLP"));
    // The executable's folder is not temporary; a file left there would stop the next run at the
    // assertion above.
    std::filesystem::remove(beside);
}
