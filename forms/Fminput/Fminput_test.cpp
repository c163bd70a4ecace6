/*
 * Drives the contact editor through its real widgets and compares what it shows with the bytes it
 * leaves in a data file. A fixture sets up a temporary program directory, scripted dialogs, a
 * fixed clock and a main controller, then opens the editor on a new contact or on a stored record.
 * The tests type, click or set controls, press Save or Cancel, and read the file back through
 * small decoders that know just the record offsets. Session state has to be set before the editor
 * is built, because its constructor already loads the controls. Tests that depend on the keyboard
 * focus must show and activate the window first.
 */
#include "forms/Fminput/Fminput.h"

#include "forms/Fminput/EditorEdits.h"
#include "forms/Fmmain/MainController.h"
#include "forms/Fmprint/PdfText_test.h"
#include "platform/ansi/AnsiQt.h"
#include "platform/clock/Clock.h"
#include "platform/dialogs/ScriptedDialogs.h"
#include "platform/intl/DateFormat.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Files.h"
#include "platform/widgets/DateEdit.h"
#include "platform/widgets/MaskEdit.h"
#include "platform/widgets/SpeedBar.h"
#include "store/Notes.h"
#include "store/RecordBytes_test.h"
#include "store/Session.h"
#include "tests/support/FileFaults.h"
#include "tests/support/Named.h"
#include "tests/support/TestFiles.h"

#include <QAbstractTextDocumentLayout>
#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPrintPreviewWidget>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTextBlock>
#include <QTextLayout>
#include <bit>
#include <cstring>
#include <gtest/gtest.h>

using dialogs::ScriptedDialogs;
using testing_support::categoryBoxName;
using testing_support::named;
using testing_support::readBytes;
using testing_support::TempProgramDir;
using testing_support::writeBytes;
namespace cur = recbytes::cur;

namespace {

// A date here is a double whose whole part counts days and whose fraction is the time of day. This
// value is midnight of 3/15/2024, so it can be compared exactly with a stored date that carries no
// time.
const double kToday = rtl::encodeDate(2024, 3, 15);

// The window that opens the editor: the main window's controller over the
// test's program directory, counting its list builds.
struct FakeHost : MainView {
    // main has to stay declared above s: members are initialised in the order of declaration, and
    // s is bound to the session that lives inside main. Swapping the two would call session() on a
    // controller not yet constructed.
    MainController main{*this};
    store::Session& s = main.session();
    // Counts how often the controller reports a rebuilt list. A successful save should raise it by
    // one; a cancelled or failed save should leave it alone, which shows that the main window was
    // not told of a change that did not happen.
    int builds = 0;
    // Parent of the editors under test. The tests hold an editor in a unique_ptr local to the test
    // body, so it is destroyed before this window and is not deleted a second time as its child.
    QWidget window;

    void listBuilt(bool) override { ++builds; }
    // The two questions are answered with no and the messages are dropped, since these tests
    // neither delete nor import. The dialogs that the editor itself raises are recorded by
    // ScriptedDialogs instead.
    bool confirmDelete() override { return false; }
    bool confirmImport(const std::string&) override { return false; }
    void inform(const std::vector<std::string>&) override {}
    void warn(const std::string&) override {}

    // The listing is set on the main settings first and the input is asked for afterwards, so the
    // input is made under the listing the test wants. The date goes in as short date text, here
    // 3/15/2024, and a new contact is later expected to store that day as its last contact date.
    EditorInput input(bool yellowPages = false) {
        main.settings().listing = yellowPages ? Listing::YellowPages : Listing::WhitePages;
        return main.editorInput(intl::formatShortDate(kToday));
    }
};

// An independent reading of the record layout: bytes at their offsets.
std::string textAt(const std::string& file, int record, recbytes::Field f) {
    // A text field is a length byte followed by its characters, so the text starts one byte after
    // the field's offset. The length is read as unsigned, since a plain char above 127 could turn
    // negative and become a huge count. Record 2 of a field at offset f starts at 2 * kSize + f.
    const size_t at = static_cast<size_t>(record) * cur::kSize + f.offset;
    return file.substr(at + 1, static_cast<unsigned char>(file[at]));
}
// Builds the eight bytes of a little-endian double from the highest, byte 7, down to byte 0,
// shifting the earlier ones up by eight each time. The bits are then reinterpreted, not converted,
// so the result does not depend on the byte order of the machine running the test.
double dateAt(const std::string& file, int record, recbytes::Field f) {
    uint64_t bits = 0;
    for (int i = 7; i >= 0; --i)
        bits =
            (bits << 8) |
            static_cast<unsigned char>(
                file[static_cast<size_t>(record) * cur::kSize + f.offset + static_cast<size_t>(i)]);
    return std::bit_cast<double>(bits);
}
// Takes a bare offset and not a Field, because the category flags are addressed by arithmetic:
// flag k lies at offset 60 + k of the record.
uint8_t byteAt(const std::string& file, int record, size_t offset) {
    return static_cast<uint8_t>(file[static_cast<size_t>(record) * cur::kSize + offset]);
}

// Common ground for the editor tests: it points the session at a data file in a temporary
// directory and fixes the time. No data file is written here; a test that needs stored contacts
// writes its own before it opens the editor.
class EditorTest : public ::testing::Test {
protected:
    EditorTest() {
        // The path and the file object are set separately and must name the same file, because
        // data() reads it back under that name. A save that went elsewhere would look like no save
        // at all.
        host.s.DataFilePath = dir.file("Orvandy3.dat");
        host.s.ContactFile.assign(host.s.DataFilePath);
        // The fraction 0.75 of a day is 18:00, so a time stamp reads 3/15/2024 6:00:00 PM. The
        // lambda needs no capture because kToday has namespace scope; it is called later, whenever
        // the program asks for the time.
        orvclock::setNowForTesting([] { return kToday + 0.75; });
    }
    // The clock override is global to the process and outlives the fixture object, so it has to be
    // taken back here. Otherwise later tests in the same run would inherit this fixed time.
    ~EditorTest() override { orvclock::setNowForTesting({}); }

    // Reads the file afresh on each call. A copy taken before an action is therefore a true
    // snapshot to compare with the bytes found after it.
    std::string data() const { return readBytes(dir.file("Orvandy3.dat")); }

    // What the main window's New does before it shows the editor.
    std::unique_ptr<TfrmInput> openNew(bool whitePages = true) {
        // NewContact and the start page are set before the constructor runs, because the
        // constructor runs FormCreate, which prepares the controls and picks the page. Page 0 is
        // Personal and page 1 is Business, so passing false gives an editor that opens on the
        // business data. The controller is passed again as the receiver of the editor's results.
        host.s.NewContact = true;
        host.s.EditorStartPage = whitePages ? 0 : 1;
        return std::make_unique<TfrmInput>(&host.window, host.input(!whitePages), host.main);
    }

    // What the main window's Edit does: the contact at p read into the session.
    std::unique_ptr<TfrmInput> openEdit(int p, const char* page = "&Personal") {
        // The record must be in CurrentContact before the editor is built, since its controls are
        // loaded from there during construction. Notes is opened by its start page, 2; the other
        // pages start at 0 and are reached through selectPage. For Notes the later selectPage call
        // just names the page already shown.
        host.s.ContactFile.readContact(p, host.s.CurrentContact);
        host.s.CurrentRecordNo = static_cast<int16_t>(p);
        host.s.NewContact = false;
        host.s.EditorStartPage = QString::fromLatin1(page) == QLatin1String("&Notes") ? 2 : 0;
        auto f = std::make_unique<TfrmInput>(&host.window, host.input(), host.main);
        f->selectPage(QString::fromLatin1(page));
        return f;
    }

    // Qt reports a focus widget only while one of the program's windows is active, so the helper
    // waits for activation. Note that the assertion leaves just this helper when it fails; the
    // calling test goes on and will report follow-up failures.
    void show(TfrmInput& f) {
        f.show();
        f.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
    }

    // The keys go to the widget that really received the focus and not to w, because a compound
    // control may pass the focus on to an inner line edit. The window has to be active already, or
    // there is no focus widget to type into.
    void type(QWidget* w, const QString& text) {
        w->setFocus(Qt::OtherFocusReason);
        QTest::keyClicks(QApplication::focusWidget(), text);
    }

    QWidget* focus() const { return QApplication::focusWidget(); }

    // Gathers the texts of the error boxes in the order shown, counted from the start of the test
    // or the last dlg.clear(). Tests compare its size to prove that a step added one more error,
    // or none.
    std::vector<QString> errors() const {
        std::vector<QString> texts;
        for (const auto& s : dlg.shownOf(ScriptedDialogs::Kind::Error))
            texts.push_back(s.text);
        return texts;
    }

    // These three are built in this order and destroyed in reverse, so the directory and the
    // scripted dialogs exist before the controller starts and are still there when it goes.
    TempProgramDir dir;
    ScriptedDialogs dlg;
    FakeHost host;
};

// Builds a stored contact that can be saved without complaint: a complete home phone, empty phones
// in the blank form of the mask, no notes file and two valid dates. The remaining bytes come from
// the seed, so records with different seeds differ and a stray write into a neighbour shows.
// Callers override single fields on the returned image by chaining further calls.
recbytes::Image contact(uint32_t seed, const char* caption, int16_t no) {
    recbytes::Image r = recbytes::noisyRecord(seed, caption, no);
    r.text(cur::HomeCountry, "United States").text(cur::BusCountry, "United States");
    r.text(cur::HomePhone, "(555) 123-4567").text(cur::BusPhone, "(   )    -    ");
    r.text(cur::BusFax, "(   )    -    ").text(cur::NotesFile, "");
    r.float64(cur::Birthday, rtl::encodeDate(1970, 7, 4));
    r.float64(cur::LastContactDate, rtl::encodeDate(2023, 1, 2));
    return r;
}

} // namespace

TEST_F(EditorTest, WindowMenusToolBarAndPages) {
    auto f = openNew();
    // The window offers neither a system menu nor a close button, which leaves Save and Cancel as
    // the visible ways out. A close request from the window manager can still arrive and is tested
    // with Cancel below.
    EXPECT_FALSE(f->windowFlags() & Qt::WindowSystemMenuHint);
    EXPECT_FALSE(f->windowFlags() & Qt::WindowCloseButtonHint);
    EXPECT_EQ(f->font().family(), QStringLiteral("Arial"));
    EXPECT_EQ(f->font().pixelSize(), 13);
    EXPECT_TRUE(named<QLabel>(*f, QStringLiteral("lblFirstName"))->font().bold());
    EXPECT_EQ(f->parentWidget(), &host.window);

    // The designed four, then the page of our own.
    ASSERT_EQ(named<QTabWidget>(*f, QStringLiteral("nbkInput"))->count(), 5);
    const char* const tabs[] = {"&Personal", "&Business", "&Notes", "&Categories", "&More"};
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(named<QTabWidget>(*f, QStringLiteral("nbkInput"))->tabText(i),
                  QString::fromLatin1(tabs[i]));
    // Eleven entries with United Kingdom at index 9 pin the order of the country list as well as
    // its length. The order matters because masks can also be looked up by index, as the mask test
    // at the end does.
    ASSERT_EQ(named<QComboBox>(*f, QStringLiteral("cbxHomeCountry"))->count(), 11);
    EXPECT_EQ(named<QComboBox>(*f, QStringLiteral("cbxBusCountry"))->itemText(9),
              QStringLiteral("United Kingdom"));

    // Flat buttons are the default look and belong to the checked Explore item below. The tool bar
    // style test relies on this starting point when it switches to Standard, which has no options
    // set.
    EXPECT_EQ(named<TSpeedBar>(*f, QStringLiteral("barInput"))->options(),
              TSpeedBar::Options(TSpeedBar::sbFlatBtns));
    ASSERT_EQ(named<TSpeedBar>(*f, QStringLiteral("barInput"))->items().size(), 4u);
    EXPECT_EQ(named<TSpeedItem>(*f, QStringLiteral("btnExit"))->caption(),
              QStringLiteral("Exit/Save Changes"));
    EXPECT_EQ(named<TSpeedItem>(*f, QStringLiteral("btnDateTime"))->hint(),
              QStringLiteral("Date - time stamp contact notes"));
    EXPECT_EQ(named<QLabel>(*f, QStringLiteral("lblCaption"))->text(), QStringLiteral("Contact:"));
    // In a Qt menu text the first ampersand marks the letter D as the shortcut, and the doubled
    // one displays a single ampersand.
    EXPECT_EQ(named<QAction>(*f, QStringLiteral("mniDateTime"))->text(),
              QStringLiteral("&Date && Time"));
    EXPECT_TRUE(named<QAction>(*f, QStringLiteral("mniExplore"))->isChecked());
    EXPECT_FALSE(named<QAction>(*f, QStringLiteral("mniStandard"))->isChecked());
    // A new contact has no name yet, and printing is offered only when there is one. The printing
    // test checks the same rule while the name is deleted and typed again.
    EXPECT_FALSE(named<TSpeedItem>(*f, QStringLiteral("btnPrint"))->isEnabled());
    EXPECT_FALSE(named<QAction>(*f, QStringLiteral("mniPrint"))->isEnabled());
    // Category boxes are numbered from 1, while these tests count from 0; the written-out "+ 1"
    // keeps the two apart. 0 + 1 is thus the first box.
    EXPECT_EQ(named<QCheckBox>(*f, categoryBoxName(0 + 1))->toolTip(),
              QStringLiteral("Right click to change category..."));
    // Goes through the form's own list of controls, so a control added to that list later without
    // a name for screen readers fails here, and its object name is printed with the failure.
    for (QWidget* w : f->components())
        EXPECT_FALSE(QAccessible::queryAccessibleInterface(w)->text(QAccessible::Name).isEmpty())
            << w->objectName().toStdString();
}

TEST_F(EditorTest, KeyboardLimitsAndCapitals) {
    auto f = openNew();
    show(*f);
    // One input and what typing into it should give: the number of characters after which further
    // keys are ignored, and whether typed letters are turned into capitals. The limit holds for
    // the keyboard alone; rules and program calls can set longer texts.
    struct Row {
        TEdit* edit;
        int limit;
        bool capitals;
    };
    const Row rows[] = {
        {named<TEdit>(*f, QStringLiteral("edtFirstName")), 25, false},
        {named<TEdit>(*f, QStringLiteral("edtLastName")), 30, false},
        {named<TEdit>(*f, QStringLiteral("edtHomeAddress")), 30, false},
        {named<TEdit>(*f, QStringLiteral("edtApt")), 5, false},
        {named<TEdit>(*f, QStringLiteral("edtHomeCity")), 25, false},
        {named<TEdit>(*f, QStringLiteral("edtHomeState")), 3, true},
        {named<TEdit>(*f, QStringLiteral("edtHomeZip")), 10, true},
        {named<TEdit>(*f, QStringLiteral("edtHomeEmail")), 40, false},
        {named<TEdit>(*f, QStringLiteral("edtRelation")), 60, false},
        {named<TEdit>(*f, QStringLiteral("edtCompanyName")), 60, false},
        {named<TEdit>(*f, QStringLiteral("edtBusAddress")), 30, false},
        {named<TEdit>(*f, QStringLiteral("edtBusSuite")), 5, false},
        {named<TEdit>(*f, QStringLiteral("edtBusCity")), 25, false},
        {named<TEdit>(*f, QStringLiteral("edtBusState")), 3, true},
        {named<TEdit>(*f, QStringLiteral("edtBusZip")), 10, true},
        {named<TEdit>(*f, QStringLiteral("edtBusPhoneExt")), 5, false},
        {named<TEdit>(*f, QStringLiteral("edtBusEmail")), 40, false},
        {named<TEdit>(*f, QStringLiteral("edtBusWebSite")), 60, false},
    };
    for (const Row& r : rows) {
        // A field on a hidden page cannot take the focus, so the right page must be up before
        // typing. The page is found by the parent widget: a field with the same parent as the
        // first name is personal, the others in the table are on the business page.
        f->selectPage(r.edit->parentWidget() ==
                              named<TEdit>(*f, QStringLiteral("edtFirstName"))->parentWidget()
                          ? QStringLiteral("&Personal")
                          : QStringLiteral("&Business"));
        r.edit->clear();
        // Seventy keys exceed the largest limit in the table, 60, so the limit is reached in each
        // row. Letters are used because they show the capitals rule at the same time: the state
        // field ends as QQQ.
        type(r.edit, QString(70, QLatin1Char('q')));
        const QString expected(r.limit, r.capitals ? QLatin1Char('Q') : QLatin1Char('q'));
        EXPECT_EQ(r.edit->text(), expected) << r.edit->objectName().toStdString();
    }
    f->selectPage(QStringLiteral("&Personal"));
    // The zip holds 4 of its 10 characters before the two special keys are sent, so a missing
    // character was refused for what it is and not for lack of room. The accented letter is
    // accepted and raised to its capital like the plain ones.
    named<TEdit>(*f, QStringLiteral("edtHomeZip"))->clear();
    type(named<TEdit>(*f, QStringLiteral("edtHomeZip")), QStringLiteral("k1a "));
    for (const QString& ch : {QStringLiteral("\u00e9"), QStringLiteral("\u4e2d")}) {
        // The key press is built by hand because the character has no key of its own here: the
        // event carries the text, and the input must decide by that text.
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, ch);
        QApplication::sendEvent(named<TEdit>(*f, QStringLiteral("edtHomeZip")), &press);
    }
    EXPECT_EQ(named<TEdit>(*f, QStringLiteral("edtHomeZip"))->text(),
              QStringLiteral("K1A \u00c9")); // no Windows-1252 code: refused
    // The contact name is not limited at the keyboard, so all seventy characters stay. Cutting it
    // to the stored width happens at Save.
    type(named<TEdit>(*f, QStringLiteral("edtCaption")), QString(70, QLatin1Char('c')));
    EXPECT_EQ(named<TEdit>(*f, QStringLiteral("edtCaption"))->text().size(), 70);
}

TEST_F(EditorTest, TabAndEnterFollowThePageThenCaptionThenTabs) {
    auto f = openNew();
    show(*f);
    // The order expected on the personal page, ending where it began to prove that the round
    // closes. For the birthday the inner line edit is listed, as that is what holds the focus, not
    // the date control around it.
    const std::vector<QWidget*> personal = {
        named<TEdit>(*f, QStringLiteral("edtFirstName")),
        named<TEdit>(*f, QStringLiteral("edtLastName")),
        named<TEdit>(*f, QStringLiteral("edtHomeAddress")),
        named<TEdit>(*f, QStringLiteral("edtApt")),
        named<TEdit>(*f, QStringLiteral("edtHomeCity")),
        named<TEdit>(*f, QStringLiteral("edtHomeState")),
        named<TEdit>(*f, QStringLiteral("edtHomeZip")),
        named<QComboBox>(*f, QStringLiteral("cbxHomeCountry")),
        named<TMaskEdit>(*f, QStringLiteral("edtHomePhone")),
        named<TEdit>(*f, QStringLiteral("edtHomeEmail")),
        named<TEdit>(*f, QStringLiteral("edtRelation")),
        named<TDateEdit>(*f, QStringLiteral("edtBirthday"))->lineEdit(),
        named<TEdit>(*f, QStringLiteral("edtCaption")),
        named<QTabWidget>(*f, QStringLiteral("nbkInput"))->tabBar(),
        named<TEdit>(*f, QStringLiteral("edtFirstName"))};
    // Accepts the expected control itself or something inside it, by walking up the parents. A
    // country box, for instance, may give the focus to the line edit it contains.
    const auto same = [](QWidget* focused, QWidget* expected) {
        for (QWidget* w = focused; w; w = w->parentWidget())
            if (w == expected)
                return true;
        return false;
    };
    // The same round is walked twice, once with Tab and once with Enter, since both are meant to
    // move on. It starts by focusing the first name, so index 0 needs no key and the loop begins
    // at 1.
    for (Qt::Key key : {Qt::Key_Tab, Qt::Key_Return}) {
        named<TEdit>(*f, QStringLiteral("edtFirstName"))->setFocus(Qt::OtherFocusReason);
        for (size_t i = 1; i < personal.size(); ++i) {
            // Enter does nothing on the row of tabs.
            QTest::keyClick(focus(),
                            focus() == named<QTabWidget>(*f, QStringLiteral("nbkInput"))->tabBar()
                                ? Qt::Key_Tab
                                : key);
            EXPECT_TRUE(same(focus(), personal[i])) << "step " << i << " key " << key;
        }
    }
    EXPECT_EQ(named<TEdit>(*f, QStringLiteral("edtFirstName"))->text(),
              QString()); // Enter typed nothing

    // Choosing a page by its menu item also puts the focus into the page's first field. The next
    // list therefore starts with the second field, and the first Enter leads to the address.
    f->mniBusinessClick();
    EXPECT_EQ(focus(), named<TEdit>(*f, QStringLiteral("edtCompanyName")));
    const std::vector<QWidget*> business = {
        named<TEdit>(*f, QStringLiteral("edtBusAddress")),
        named<TEdit>(*f, QStringLiteral("edtBusSuite")),
        named<TEdit>(*f, QStringLiteral("edtBusCity")),
        named<TEdit>(*f, QStringLiteral("edtBusState")),
        named<TEdit>(*f, QStringLiteral("edtBusZip")),
        named<QComboBox>(*f, QStringLiteral("cbxBusCountry")),
        named<TMaskEdit>(*f, QStringLiteral("edtBusPhone")),
        named<TEdit>(*f, QStringLiteral("edtBusPhoneExt")),
        named<TMaskEdit>(*f, QStringLiteral("edtBusFax")),
        named<TEdit>(*f, QStringLiteral("edtBusEmail")),
        named<TEdit>(*f, QStringLiteral("edtBusWebSite")),
        named<TDateEdit>(*f, QStringLiteral("edtLastContactDate"))->lineEdit(),
        named<TEdit>(*f, QStringLiteral("edtCaption"))};
    for (QWidget* w : business) {
        QTest::keyClick(focus(), Qt::Key_Return);
        EXPECT_TRUE(same(focus(), w)) << w->objectName().toStdString();
    }
    // After the last Enter the focus is in the contact name. Going backwards from there must
    // return to the last field of the page shown, not to one of a hidden page.
    QTest::keyClick(focus(), Qt::Key_Backtab);
    EXPECT_EQ(focus(), named<TDateEdit>(*f, QStringLiteral("edtLastContactDate"))->lineEdit());

    f->mniCategoriesClick();
    // Enter moves from the fifth box to the sixth without toggling being the aim. The yellow pages
    // box is the last on its page, so from there Tab leaves for the contact name.
    named<QCheckBox>(*f, categoryBoxName(4 + 1))->setFocus(Qt::OtherFocusReason);
    QTest::keyClick(focus(), Qt::Key_Return);
    EXPECT_EQ(focus(), named<QCheckBox>(*f, categoryBoxName(5 + 1)));
    named<QCheckBox>(*f, QStringLiteral("chkYellowPages"))->setFocus(Qt::OtherFocusReason);
    QTest::keyClick(focus(), Qt::Key_Tab);
    EXPECT_EQ(focus(), named<TEdit>(*f, QStringLiteral("edtCaption")));

    // The memo is the exception to the round: Tab and Enter are text to it. Typing a, Tab, Enter,
    // b gives a tab and a line break between the letters, and the focus stays where it is.
    f->mniNotesClick();
    EXPECT_EQ(focus(), named<TNotesMemo>(*f, QStringLiteral("mmoNotes")));
    QTest::keyClicks(named<TNotesMemo>(*f, QStringLiteral("mmoNotes")), QStringLiteral("a"));
    QTest::keyClick(named<TNotesMemo>(*f, QStringLiteral("mmoNotes")), Qt::Key_Tab);
    QTest::keyClick(named<TNotesMemo>(*f, QStringLiteral("mmoNotes")), Qt::Key_Return);
    QTest::keyClicks(named<TNotesMemo>(*f, QStringLiteral("mmoNotes")), QStringLiteral("b"));
    EXPECT_EQ(named<TNotesMemo>(*f, QStringLiteral("mmoNotes"))->toPlainText(),
              QStringLiteral("a\t\nb"));
    EXPECT_EQ(focus(), named<TNotesMemo>(*f, QStringLiteral("mmoNotes")));
}

// A screen reader learns the current page from the page tabs: the current tab
// is the selected one, and a tab claims the focus only while the tabs have it.
TEST_F(EditorTest, ThePageTabsTellTheCurrentPage) {
    auto f = openNew();
    show(*f);
    auto* pages = named<QTabWidget>(*f, QStringLiteral("nbkInput"));
    QAccessibleInterface* tabs = QAccessible::queryAccessibleInterface(pages->tabBar());
    ASSERT_EQ(tabs->role(), QAccessible::PageTabList);
    EXPECT_EQ(tabs->text(QAccessible::Name).toStdString(), "Page tabs");
    // Describes the row of tabs as a screen reader would hear it, in one string, so that a single
    // comparison covers names, selection and focus together. Children with another role are
    // skipped, because a tab bar also has buttons of its own. Asking for the index of each child
    // checks that the two directions of the lookup agree.
    const auto seen = [&] {
        QStringList out; // each tab: its name, "selected", "focused"
        for (int i = 0; i < tabs->childCount(); ++i) {
            QAccessibleInterface* tab = tabs->child(i);
            if (!tab || tab->role() != QAccessible::PageTab)
                continue;
            const QAccessible::State st = tab->state();
            EXPECT_TRUE(st.selectable);
            EXPECT_EQ(tabs->indexOfChild(tab), i);
            out << tab->text(QAccessible::Name) + (st.selected ? QStringLiteral(" selected") : "") +
                       (st.focused ? QStringLiteral(" focused") : "");
        }
        return out.join(QStringLiteral(", ")).toStdString();
    };

    // With the focus in a field, Personal is still told as selected, but no tab may claim the
    // focus and the row has no focused child. Mixing up the two states would make a reader
    // announce a tab while the user types elsewhere.
    named<TEdit>(*f, QStringLiteral("edtFirstName"))->setFocus(Qt::OtherFocusReason);
    EXPECT_EQ(seen(), "Personal selected, Business, Notes, Categories, More");
    EXPECT_EQ(tabs->focusChild(), nullptr);

    // Alt+B is the mnemonic in the tab's caption "&Business". The page changes while the tabs stay
    // without the focus, so just the word "selected" moves.
    QTest::keyClick(focus(), Qt::Key_B, Qt::AltModifier);
    EXPECT_EQ(seen(), "Personal, Business selected, Notes, Categories, More");

    pages->tabBar()->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(seen(), "Personal, Business selected focused, Notes, Categories, More");
    ASSERT_NE(tabs->focusChild(), nullptr);
    EXPECT_EQ(tabs->focusChild()->text(QAccessible::Name), QStringLiteral("Business"));

    // The screen reader's press on a tab brings its page up.
    QAccessibleInterface* notes = tabs->child(2);
    ASSERT_NE(notes->actionInterface(), nullptr);
    notes->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_EQ(pages->currentIndex(), 2);
    EXPECT_EQ(seen(), "Personal, Business, Notes selected focused, Categories, More");
    // Accessible rectangles are in screen coordinates. Mapping the centre back into the bar's own
    // coordinates shows that a reader pointing at the tab would hit the bar.
    EXPECT_TRUE(
        pages->tabBar()->rect().contains(pages->tabBar()->mapFromGlobal(notes->rect().center())));
}

// A field without the focus shows the start of a text too long for it: as
// loaded, once left after Tab selected it all, and as set by a rule while
// another field has the focus.
TEST_F(EditorTest, FieldsWithoutTheFocusShowTheStartOfTheirText) {
    // The zip is ten characters, exactly its keyboard limit, and wider than its field. That gives
    // a valid text whose beginning can scroll out of sight.
    writeBytes(dir.file("Orvandy3.dat"),
               contact(1, "Doe, Jane", 0).text(cur::HomeZip, "85001-1234").bytes());
    auto f = openEdit(0);
    show(*f);
    // Measures the text in the field's own font against the room inside it. The tests assert this
    // first, since with a font that fits, a cursor at 0 would prove nothing about scrolling.
    const auto tooLong = [](TEdit* e) {
        return e->fontMetrics().horizontalAdvance(e->text()) > e->contentsRect().width();
    };
    auto* zip = named<TEdit>(*f, QStringLiteral("edtHomeZip"));
    ASSERT_TRUE(tooLong(zip)) << "the fixture must not fit its field";
    EXPECT_EQ(zip->cursorPosition(), 0);
    // Getting the focus by Tab selects the whole text, which leaves the cursor behind the tenth
    // character and so shows the end. Leaving must bring the cursor back to 0.
    zip->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(zip->cursorPosition(), 10); // Tab selected it all
    QTest::keyClick(zip, Qt::Key_Tab);
    ASSERT_NE(focus(), zip);
    EXPECT_EQ(zip->cursorPosition(), 0);
    EXPECT_EQ(zip->text(), QStringLiteral("85001-1234"));

    // The first editor is destroyed before the second is shown, so that just one window competes
    // for the activation that show() waits for.
    f.reset();
    auto g = openNew();
    show(*g);
    // A contact name without a comma is taken as a company name when the field is left. The text
    // has 69 characters, more than the 60 the company field accepts from the keyboard, so it also
    // shows that the rule is not held to that limit.
    type(named<TEdit>(*g, QStringLiteral("edtCaption")),
         QStringLiteral("Consolidated International Widget and Sprocket Wholesalers of Phoenix"));
    QTest::keyClick(focus(), Qt::Key_Tab);
    auto* company = named<TEdit>(*g, QStringLiteral("edtCompanyName"));
    ASSERT_EQ(
        company->text(),
        QStringLiteral("Consolidated International Widget and Sprocket Wholesalers of Phoenix"));
    ASSERT_TRUE(tooLong(company)) << "the fixture must not fit its field";
    EXPECT_NE(focus(), company);
    EXPECT_EQ(company->cursorPosition(), 0);
}

TEST_F(EditorTest, ContactNameAndCapitalRulesAsFieldsAreLeft) {
    auto f = openNew();
    show(*f);
    // At the comma the name splits into last and first name, and the blanks inside each part are
    // dropped: "van der Berg" becomes "vanderBerg" and "Anna Maria" becomes "AnnaMaria". The
    // contact name itself keeps its blanks, and the company stays empty because there was a comma.
    type(named<TEdit>(*f, QStringLiteral("edtCaption")),
         QStringLiteral("van der Berg, Anna Maria"));
    QTest::keyClick(focus(), Qt::Key_Tab);
    EXPECT_EQ(named<TEdit>(*f, QStringLiteral("edtLastName"))->text(),
              QStringLiteral("vanderBerg"));
    EXPECT_EQ(named<TEdit>(*f, QStringLiteral("edtFirstName"))->text(),
              QStringLiteral("AnnaMaria"));
    EXPECT_EQ(named<TEdit>(*f, QStringLiteral("edtCaption"))->text(),
              QStringLiteral("van der Berg, Anna Maria"));
    EXPECT_EQ(named<TEdit>(*f, QStringLiteral("edtCompanyName"))->text(), QString());

    // Set by the rule, not left: no capital yet.
    named<TEdit>(*f, QStringLiteral("edtCaption"))->setText(QStringLiteral("smith, john"));
    // The name was set by program, so the field must gain and lose the focus for its rule to run.
    // The rule replaces the names filled in before and leaves them in small letters; "john" gets
    // its capital when Tab leaves that field, while "smith" has just received the focus and is
    // unchanged.
    named<TEdit>(*f, QStringLiteral("edtCaption"))->setFocus(Qt::OtherFocusReason);
    named<TEdit>(*f, QStringLiteral("edtFirstName"))->setFocus(Qt::MouseFocusReason);
    EXPECT_EQ(named<TEdit>(*f, QStringLiteral("edtFirstName"))->text(), QStringLiteral("john"));
    QTest::keyClick(focus(), Qt::Key_Tab);
    EXPECT_EQ(named<TEdit>(*f, QStringLiteral("edtFirstName"))->text(), QStringLiteral("John"));
    EXPECT_EQ(named<TEdit>(*f, QStringLiteral("edtLastName"))->text(), QStringLiteral("smith"));

    // Just the first character of the text is raised, not each word: "new york" becomes "New
    // york". The street below begins with a digit, so there is nothing to raise and "main" stays
    // as typed.
    type(named<TEdit>(*f, QStringLiteral("edtHomeCity")), QStringLiteral("new york"));
    QTest::keyClick(focus(), Qt::Key_Tab);
    EXPECT_EQ(named<TEdit>(*f, QStringLiteral("edtHomeCity"))->text(), QStringLiteral("New york"));
    EXPECT_EQ(named<TEdit>(*f, QStringLiteral("edtHomeCity"))->cursorPosition(), 0);
    type(named<TEdit>(*f, QStringLiteral("edtHomeAddress")), QStringLiteral("12 main st"));
    QTest::keyClick(focus(), Qt::Key_Tab);
    EXPECT_EQ(named<TEdit>(*f, QStringLiteral("edtHomeAddress"))->text(),
              QStringLiteral("12 main st"));
    EXPECT_EQ(named<TEdit>(*f, QStringLiteral("edtHomeAddress"))->cursorPosition(), 0);

    // A name from the contact-name rule may be longer than the keyboard limit.
    named<TEdit>(*f, QStringLiteral("edtCaption"))
        ->setText(QStringLiteral("x, ") + QString(40, QLatin1Char('f')));
    // The part after the comma is 40 letters, while the first name takes 25 from the keyboard. All
    // forty arrive here; the cut to the record's width is left to Save.
    named<TEdit>(*f, QStringLiteral("edtCaption"))->setFocus(Qt::OtherFocusReason);
    named<TEdit>(*f, QStringLiteral("edtFirstName"))->setFocus(Qt::MouseFocusReason);
    EXPECT_EQ(named<TEdit>(*f, QStringLiteral("edtFirstName"))->text().size(), 40);

    // Opening the File menu is no exit.
    named<TEdit>(*f, QStringLiteral("edtHomeCity"))->setText(QStringLiteral("boston"));
    named<TEdit>(*f, QStringLiteral("edtHomeCity"))->setFocus(Qt::OtherFocusReason);
    // Opening a popup menu takes the focus with its own reason, which must not count as leaving
    // the field. The event is sent directly, so the test does not need a real menu to open;
    // "boston" keeps its small letter.
    QFocusEvent popup(QEvent::FocusOut, Qt::PopupFocusReason);
    QApplication::sendEvent(named<TEdit>(*f, QStringLiteral("edtHomeCity")), &popup);
    EXPECT_EQ(named<TEdit>(*f, QStringLiteral("edtHomeCity"))->text(), QStringLiteral("boston"));
}

TEST_F(EditorTest, TitleAndPageRule) {
    auto f = openNew();
    show(*f);
    EXPECT_EQ(f->windowTitle(), QStringLiteral("New - "));
    // The title follows the contact name with each key, before the field is left, and typing does
    // not move the focus away from it.
    type(named<TEdit>(*f, QStringLiteral("edtCaption")), QStringLiteral("Lee"));
    EXPECT_EQ(f->windowTitle(), QStringLiteral("New - Lee"));
    EXPECT_EQ(focus(), named<TEdit>(*f, QStringLiteral("edtCaption")));
    EXPECT_TRUE(named<QAction>(*f, QStringLiteral("mniPersonal"))->isChecked());
    EXPECT_FALSE(named<TSpeedItem>(*f, QStringLiteral("btnDateTime"))->isEnabled());

    // Two steps to the right on the tabs lead from page 0 to page 2. The change comes from the
    // notebook and not from a menu item, so this checks that the menu's mark and the time stamp
    // commands follow the page however it was reached.
    named<QTabWidget>(*f, QStringLiteral("nbkInput"))->tabBar()->setFocus(Qt::OtherFocusReason);
    QTest::keyClick(named<QTabWidget>(*f, QStringLiteral("nbkInput"))->tabBar(), Qt::Key_Right);
    QTest::keyClick(named<QTabWidget>(*f, QStringLiteral("nbkInput"))->tabBar(), Qt::Key_Right);
    EXPECT_EQ(named<QTabWidget>(*f, QStringLiteral("nbkInput"))->currentIndex(), 2);
    EXPECT_TRUE(named<QAction>(*f, QStringLiteral("mniNotes"))->isChecked());
    EXPECT_FALSE(named<QAction>(*f, QStringLiteral("mniPersonal"))->isChecked());
    EXPECT_TRUE(named<TSpeedItem>(*f, QStringLiteral("btnDateTime"))->isEnabled());
    EXPECT_TRUE(named<QAction>(*f, QStringLiteral("mniDateTime"))->isEnabled());
    named<QAction>(*f, QStringLiteral("mniCategories"))->trigger();
    EXPECT_EQ(named<QTabWidget>(*f, QStringLiteral("nbkInput"))->currentIndex(), 3);
    EXPECT_TRUE(named<QAction>(*f, QStringLiteral("mniCategories"))->isChecked());
    EXPECT_FALSE(named<QAction>(*f, QStringLiteral("mniDateTime"))->isEnabled());
    // Index 7 belongs to no page, as there are five. The call must leave the menu marks as they
    // were, with Categories still checked.
    f->nbkInputChange(7);
    EXPECT_TRUE(named<QAction>(*f, QStringLiteral("mniCategories"))->isChecked());
}

TEST_F(EditorTest, NewContactIsAppendedWithItsNotesAndCategories) {
    // The second stored record has an empty name. It still holds its place: the new contact must
    // be appended as record 2 and must not take over the nameless one.
    writeBytes(dir.file("Orvandy3.dat"),
               contact(1, "First", 0).bytes() + contact(2, "", 1).bytes());
    const std::string before = data();
    auto f = openNew();
    // Showing the editor modally does not return until it is closed, so the whole session of
    // typing and the final Save are given beforehand as a callback to run while it is open.
    dlg.onModal([&](QDialog&) {
        type(named<TEdit>(*f, QStringLiteral("edtCaption")), QStringLiteral("Smith, John"));
        type(named<TEdit>(*f, QStringLiteral("edtHomeAddress")), QStringLiteral("12 Main St"));
        // The phone is typed as ten bare digits; the mask adds brackets, blank and dash, giving
        // "(602) 555-1234". The business phone is left untouched and is stored as its empty mask,
        // not as an empty text.
        named<TMaskEdit>(*f, QStringLiteral("edtHomePhone"))->setFocus(Qt::OtherFocusReason);
        QTest::keyClicks(focus(), QStringLiteral("6025551234"));
        named<TDateEdit>(*f, QStringLiteral("edtBirthday"))->setText(QStringLiteral("7/4/1970"));
        f->mniNotesClick();
        QTest::keyClicks(named<TNotesMemo>(*f, QStringLiteral("mmoNotes")),
                         QStringLiteral("Met at the fair."));
        // Notes and categories are changed after the page was switched to Notes. The boxes are set
        // by program, so their own page need not be shown; 1 + 1 and 9 + 1 are boxes 2 and 10,
        // which the flags below must match.
        named<QCheckBox>(*f, categoryBoxName(1 + 1))->setChecked(true);
        named<QCheckBox>(*f, categoryBoxName(9 + 1))->setChecked(true);
        named<TSpeedItem>(*f, QStringLiteral("btnExit"))->click();
    });
    EXPECT_EQ(dialogs::dialogs().showModal(*f), QDialog::Accepted);
    EXPECT_TRUE(errors().empty());

    const std::string after = data();
    // Three records in all, with the first two unchanged byte for byte, prove an append. The
    // stored record number is the position counted from 0, hence 2.
    ASSERT_EQ(after.size(), 3 * cur::kSize);
    EXPECT_EQ(after.substr(0, before.size()), before);
    EXPECT_EQ(textAt(after, 2, cur::Caption), "Smith, John");
    EXPECT_EQ(recbytes::int16At(after, 2 * cur::kSize + cur::RecordNo.offset), 2);
    EXPECT_EQ(textAt(after, 2, cur::LastName), "Smith");
    EXPECT_EQ(textAt(after, 2, cur::FirstName), "John");
    EXPECT_EQ(textAt(after, 2, cur::HomeAddress), "12 Main St");
    EXPECT_EQ(textAt(after, 2, cur::HomePhone), "(602) 555-1234");
    EXPECT_EQ(textAt(after, 2, cur::BusPhone), "(   )    -    ");
    EXPECT_EQ(textAt(after, 2, cur::HomeCountry), "United States");
    EXPECT_EQ(textAt(after, 2, cur::CompanyName), "");
    EXPECT_EQ(dateAt(after, 2, cur::Birthday), rtl::encodeDate(1970, 7, 4));
    EXPECT_EQ(dateAt(after, 2, cur::LastContactDate), kToday);
    // Flags 1 to 10 lie one after the other from offset 61 to 70. Checking the unset ones too
    // would catch a flag written one place off, or a box saved under its neighbour's number.
    for (int k = 1; k <= 10; ++k)
        EXPECT_EQ(byteAt(after, 2, 60 + static_cast<size_t>(k)), (k == 2 || k == 10) ? 1 : 0) << k;
    EXPECT_EQ(byteAt(after, 2, cur::WhitePages.offset), 1);
    EXPECT_EQ(byteAt(after, 2, cur::YellowPages.offset), 0);
    // The notes file is named after the contact: "Smith, John" without comma and blank is
    // "SmithJohn", cut to eight characters "SmithJoh", then ".txt". The record keeps this bare
    // name, and the file is expected in the directory of the data file.
    EXPECT_EQ(textAt(after, 2, cur::NotesFile), "SmithJoh.txt");
    EXPECT_EQ(readBytes(dir.file("SmithJoh.txt")), "Met at the fair.\r\n");

    // The session's current contact must equal the record just written, so that the main window
    // and the file agree. NewContact is cleared as well; if it stayed set, the session would still
    // describe an unsaved contact.
    EXPECT_EQ(std::memcmp(&host.s.CurrentContact, after.data() + 2 * cur::kSize, cur::kSize), 0);
    EXPECT_FALSE(host.s.NewContact);
    EXPECT_EQ(host.builds, 1);
    EXPECT_FALSE(f->isVisible());
}

TEST_F(EditorTest, SaveCutsEveryFieldToItsWidthInPlace) {
    std::string file;
    // Five records with different seeds are written and the fourth is edited. Having neighbours on
    // both sides reveals a write that starts too early or runs too far.
    for (int i = 0; i < 5; ++i)
        file += contact(10 + static_cast<uint32_t>(i), "Rec", static_cast<int16_t>(i)).bytes();
    writeBytes(dir.file("Orvandy3.dat"), file);
    auto f = openEdit(3);
    show(*f);
    // The name has 10 + 60 = 70 characters. The record keeps the first 60 of them, while the first
    // name is cut separately from its sixty letters to 25.
    const QString caption = QStringLiteral("Longname, ") + QString(60, QLatin1Char('n'));
    named<TEdit>(*f, QStringLiteral("edtCaption"))->setFieldText(caption);
    // Pairs an input with the field it is stored in, so the expected length can be taken from the
    // record layout and not repeated as a number.
    struct Cut {
        TEdit* edit;
        recbytes::Field field;
    };
    const Cut cuts[] = {
        {named<TEdit>(*f, QStringLiteral("edtHomeAddress")), cur::HomeAddress},
        {named<TEdit>(*f, QStringLiteral("edtApt")), cur::Apt},
        {named<TEdit>(*f, QStringLiteral("edtHomeCity")), cur::HomeCity},
        {named<TEdit>(*f, QStringLiteral("edtHomeState")), cur::HomeState},
        {named<TEdit>(*f, QStringLiteral("edtHomeZip")), cur::HomeZip},
        {named<TEdit>(*f, QStringLiteral("edtHomeEmail")), cur::HomeEmail},
        {named<TEdit>(*f, QStringLiteral("edtRelation")), cur::Relation},
        {named<TEdit>(*f, QStringLiteral("edtCompanyName")), cur::CompanyName},
        {named<TEdit>(*f, QStringLiteral("edtBusAddress")), cur::BusAddress},
        {named<TEdit>(*f, QStringLiteral("edtBusSuite")), cur::BusSuite},
        {named<TEdit>(*f, QStringLiteral("edtBusCity")), cur::BusCity},
        {named<TEdit>(*f, QStringLiteral("edtBusState")), cur::BusState},
        {named<TEdit>(*f, QStringLiteral("edtBusZip")), cur::BusZip},
        {named<TEdit>(*f, QStringLiteral("edtBusPhoneExt")), cur::BusPhoneExt},
        {named<TEdit>(*f, QStringLiteral("edtBusEmail")), cur::BusEmail},
        {named<TEdit>(*f, QStringLiteral("edtBusWebSite")), cur::BusWebSite},
    };
    // Setting the text by program gets round the keyboard limits, so Save itself has to cut.
    // Seventy characters are more than the widest of these fields holds.
    for (const Cut& c : cuts)
        c.edit->setFieldText(QString(70, QLatin1Char('W')));
    named<QComboBox>(*f, QStringLiteral("cbxHomeCountry"))
        ->setEditText(QString(70, QLatin1Char('h')));
    named<QComboBox>(*f, QStringLiteral("cbxBusCountry"))
        ->setEditText(QString(70, QLatin1Char('b')));
    named<TSpeedItem>(*f, QStringLiteral("btnExit"))->click();
    ASSERT_TRUE(errors().empty()) << errors().front().toStdString();

    const std::string after = data();
    ASSERT_EQ(after.size(), file.size());
    // Everything before and after record 3 must be as it was, and the file must not have grown.
    // Together these show that an edited contact is written in place.
    EXPECT_EQ(after.substr(0, 3 * cur::kSize), file.substr(0, 3 * cur::kSize));
    EXPECT_EQ(after.substr(4 * cur::kSize), file.substr(4 * cur::kSize));
    EXPECT_EQ(textAt(after, 3, cur::Caption), ansi::fromQString(caption.left(60)));
    EXPECT_EQ(textAt(after, 3, cur::LastName), "Longname");
    EXPECT_EQ(textAt(after, 3, cur::FirstName), std::string(25, 'n'));
    for (const Cut& c : cuts)
        EXPECT_EQ(textAt(after, 3, c.field), std::string(c.field.capacity, 'W'))
            << c.edit->objectName().toStdString();
    EXPECT_EQ(textAt(after, 3, cur::HomeCountry), std::string(60, 'h'));
    EXPECT_EQ(textAt(after, 3, cur::BusCountry), std::string(60, 'b'));
    // A country matching no list item drops the mask; the digits stay.
    EXPECT_EQ(textAt(after, 3, cur::HomePhone), "5551234567");
    EXPECT_EQ(recbytes::int16At(after, 3 * cur::kSize + cur::RecordNo.offset), 3);
    EXPECT_EQ(dateAt(after, 3, cur::Birthday), rtl::encodeDate(1970, 7, 4));
    // Bytes past each text's length stay as they were read.
    const size_t tail = 3 * cur::kSize + cur::LastName.offset + 1 + 8;
    // "Longname" is 8 characters, so after the length byte and those eight, 22 bytes of the
    // 30-character field remain. They hold old content and must survive; clearing them would alter
    // bytes the user did not touch.
    EXPECT_EQ(after.substr(tail, 22), file.substr(tail, 22));
}

TEST_F(EditorTest, DatesAreReadInTheShortDateFormat) {
    writeBytes(dir.file("Orvandy3.dat"), contact(1, "Rec", 0).bytes());
    struct Case {
        const char* text;
        double expected;
    };
    // Covers what a user may leave out or add: without a year, the clock's year 2024 is used, and
    // blanks around the parts are ignored. The last two fix where two-digit years change century:
    // 45 is read as 1945 and 43 as 2043.
    const Case cases[] = {
        {"5/3", rtl::encodeDate(2024, 5, 3)},
        {" 12 / 31 / 1999 ", rtl::encodeDate(1999, 12, 31)},
        {"3/15/45", rtl::encodeDate(1945, 3, 15)},
        {"3/15/43", rtl::encodeDate(2043, 3, 15)},
    };
    // The editor is opened anew for each text, as Save closes it. Each round therefore starts from
    // the date stored by the one before, and the expected values differ, so a save that did
    // nothing would be noticed.
    for (const Case& c : cases) {
        auto f = openEdit(0);
        show(*f);
        named<TDateEdit>(*f, QStringLiteral("edtBirthday"))->setText(QString::fromLatin1(c.text));
        named<TSpeedItem>(*f, QStringLiteral("btnExit"))->click();
        EXPECT_EQ(dateAt(data(), 0, cur::Birthday), c.expected) << c.text;
    }
    EXPECT_TRUE(errors().empty());
}

TEST_F(EditorTest, FailuresLeaveTheEditorOpenAndNothingWritten) {
    // The first record has a last contact date of 0.0, which cannot be shown as a day. It serves
    // below to check that a date the user types over it is judged as usual.
    recbytes::Image zeroDate = contact(1, "Zero, Day", 0);
    zeroDate.float64(cur::LastContactDate, 0.0);
    writeBytes(dir.file("Orvandy3.dat"), zeroDate.bytes() + contact(2, "Other", 1).bytes());
    const std::string before = data();

    {
        auto f = openNew();
        show(*f);
        // A copy of the session's contact from before the attempt. Comparing it bytewise
        // afterwards shows that a refused save did not leave half of the new values in memory.
        const ContactRecord held = host.s.CurrentContact;
        // The name is still empty, so Save is refused with a message box. That is recorded under
        // another kind than the errors, which is why shownOf is asked for Message here.
        named<TSpeedItem>(*f, QStringLiteral("btnExit"))->click();
        const auto boxes = dlg.shownOf(ScriptedDialogs::Kind::Message);
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0].title, QStringLiteral("Error"));
        EXPECT_EQ(
            boxes[0].text,
            QStringLiteral("Orvandy\r-----------------\rContact must be entered before saving!"));
        EXPECT_TRUE(f->isVisible());
        EXPECT_EQ(std::memcmp(&held, &host.s.CurrentContact, sizeof held), 0);
    }
    {
        auto f = openEdit(0);
        show(*f);
        EXPECT_EQ(named<TDateEdit>(*f, QStringLiteral("edtLastContactDate"))->text(),
                  QStringLiteral("0/0/0000"));
        // Notes are entered so that a save has a notes file to write. The bad date must stop it
        // before that: dates are checked first, and the file "ZeroDay.txt" may not appear. In the
        // other order a failed save would leave a notes file no record points to.
        named<TNotesMemo>(*f, QStringLiteral("mmoNotes"))->setPlainText(QStringLiteral("notes"));
        named<TDateEdit>(*f, QStringLiteral("edtLastContactDate"))
            ->setText(QStringLiteral("2/30/2003"));
        named<TSpeedItem>(*f, QStringLiteral("btnExit"))->click();
        ASSERT_EQ(errors().size(), 1u);
        EXPECT_EQ(errors().back(), QStringLiteral("'2/30/2003' is not a valid date."));
        EXPECT_TRUE(f->isVisible());
        EXPECT_FALSE(std::filesystem::exists(dir.file("ZeroDay.txt")));
        // Emptying a date that held a valid day is a change, and an empty text is no date. The
        // other date has been corrected, so the new message can come from the birthday alone.
        named<TDateEdit>(*f, QStringLiteral("edtBirthday"))->setText(QString());
        named<TDateEdit>(*f, QStringLiteral("edtLastContactDate"))
            ->setText(QStringLiteral("1/2/2003"));
        named<TSpeedItem>(*f, QStringLiteral("btnExit"))->click();
        EXPECT_EQ(errors().back(), QStringLiteral("'' is not a valid date."));
    }
    {
        auto f = openNew();
        show(*f);
        // The slash stays in the derived file name, which then points into a directory "a" that
        // does not exist, so creating the file fails. The notes are written before the record, and
        // this failure must keep the contact out of the data file and NewContact set.
        named<TEdit>(*f, QStringLiteral("edtCaption"))->setText(QStringLiteral("a/b"));
        named<TNotesMemo>(*f, QStringLiteral("mmoNotes"))->setPlainText(QStringLiteral("notes"));
        named<TSpeedItem>(*f, QStringLiteral("btnExit"))->click();
        EXPECT_EQ(errors().back(), QStringLiteral("Cannot create file ") +
                                       QString::fromStdString(dir.dir().string()) +
                                       QStringLiteral("/a/b.txt."));
        EXPECT_TRUE(f->isVisible());
        EXPECT_TRUE(host.s.NewContact);
    }
    // Checked once for the failed attempts so far: the data file is unchanged and the main window
    // was not asked to rebuild its list.
    EXPECT_EQ(data(), before);
    EXPECT_EQ(host.builds, 0);

    {
        auto f = openNew();
        show(*f);
        const ContactRecord held = host.s.CurrentContact;
        named<TEdit>(*f, QStringLiteral("edtCaption"))->setText(QStringLiteral("Lee, Al"));
        {
            // Makes the data file read-only for this scope. Some users and file systems can write
            // regardless; the failure cannot be provoked there, so the test is skipped and not
            // failed.
            testing_support::ReadOnly locked(dir.file("Orvandy3.dat"));
            if (!locked.effective())
                GTEST_SKIP() << "this file system cannot make a file read-only for this user";
            named<TSpeedItem>(*f, QStringLiteral("btnExit"))->click();
            EXPECT_EQ(errors().back(), QString::fromStdString(dir.file("Orvandy3.dat").string()) +
                                           QStringLiteral(": File access denied."));
            EXPECT_TRUE(f->isVisible());
            EXPECT_TRUE(host.s.NewContact);
            EXPECT_EQ(std::memcmp(&held, &host.s.CurrentContact, sizeof held), 0);
        }
        EXPECT_EQ(data(), before);
        ::chmod(dir.file("Orvandy3.dat").c_str(), 0644);
        // Corrected, the same Save appends the contact once.
        named<TSpeedItem>(*f, QStringLiteral("btnExit"))->click();
        // Exactly one record more than the two stored: the refused attempt left nothing behind and
        // the repeated one did not add the contact twice.
        EXPECT_EQ(data().size(), 3 * cur::kSize);
        EXPECT_EQ(textAt(data(), 2, cur::Caption), "Lee, Al");
        EXPECT_FALSE(f->isVisible());
    }
    EXPECT_EQ(host.builds, 1);
}

// Stored dates that are no dates show as 0/0/0000. Saved unchanged, the record
// goes back byte for byte; a date the user changes is read as any other.
TEST_F(EditorTest, StoredDatesThatAreNoDatesSaveUnchanged) {
    // Builds a record that a save reproduces exactly: last and first name are just what the rule
    // would derive from "Kept, Dates", so the only thing that could change bytes is the handling
    // of the dates.
    const auto record = [](double birthday, double lastContact) {
        recbytes::Image r(cur::kSize);
        r.text(cur::Caption, "Kept, Dates").text(cur::LastName, "Kept");
        r.text(cur::FirstName, "Dates").byte(cur::WhitePages.offset, 1);
        r.float64(cur::Birthday, birthday).float64(cur::LastContactDate, lastContact);
        return r.bytes();
    };
    // Four kinds of unusable value: zero, a large negative one, a NaN with a marked bit pattern,
    // and one far beyond the calendar. The NaN's extra bits are there to show that the stored
    // bytes are kept as they are and not rebuilt from a number.
    const double stored[] = {0.0, -1721425.0, std::bit_cast<double>(0x7ff8000000c0ffeeull), 1e300};
    for (const double value : stored) {
        SCOPED_TRACE(value);
        writeBytes(dir.file("Orvandy3.dat"), contact(1, "Other", 0).bytes() + record(value, value));
        const std::string before = data();
        auto f = openEdit(1);
        show(*f);
        EXPECT_EQ(named<TDateEdit>(*f, QStringLiteral("edtBirthday"))->text(),
                  QStringLiteral("0/0/0000"));
        EXPECT_EQ(named<TDateEdit>(*f, QStringLiteral("edtLastContactDate"))->text(),
                  QStringLiteral("0/0/0000"));
        named<TSpeedItem>(*f, QStringLiteral("btnExit"))->click();
        ASSERT_TRUE(errors().empty()) << errors().front().toStdString();
        EXPECT_FALSE(f->isVisible());
        EXPECT_EQ(data(), before);
    }

    // Changed: an invalid text fails and writes nothing; a valid one is stored,
    // and the date left alone keeps its bytes.
    const double nan = std::bit_cast<double>(0x7ff8000000c0ffeeull);
    // One unusable date of each sort, so that changing the first and leaving the second can be
    // told apart in one save.
    writeBytes(dir.file("Orvandy3.dat"), record(0.0, nan));
    const std::string before = data();
    auto f = openEdit(0);
    show(*f);
    // There is no month 13. The field no longer shows the text it was loaded with, so it loses its
    // protection as an unchanged date and is checked like typed input.
    named<TDateEdit>(*f, QStringLiteral("edtBirthday"))->setText(QStringLiteral("13/1/1970"));
    named<TSpeedItem>(*f, QStringLiteral("btnExit"))->click();
    ASSERT_EQ(errors().size(), 1u);
    EXPECT_EQ(errors().back(), QStringLiteral("'13/1/1970' is not a valid date."));
    EXPECT_TRUE(f->isVisible());
    EXPECT_EQ(data(), before);
    named<TDateEdit>(*f, QStringLiteral("edtBirthday"))->setText(QStringLiteral("7/4/1970"));
    named<TSpeedItem>(*f, QStringLiteral("btnExit"))->click();
    EXPECT_EQ(errors().size(), 1u);
    EXPECT_FALSE(f->isVisible());
    // The whole file is compared as bytes. Comparing the second date as a number would fail even
    // when it is right, because a NaN is not equal to itself.
    EXPECT_EQ(data(), record(rtl::encodeDate(1970, 7, 4), nan));
}

TEST_F(EditorTest, CancelKeepsTheRenamedCategoryAndDropsTheChanges) {
    writeBytes(dir.file("Orvandy3.dat"), contact(1, "Keep, Me", 0).bytes());
    const std::string before = data();
    // The expected session contact is copied from the file's bytes and not from the session, so it
    // does not depend on the code that loads it.
    const ContactRecord held = [&] {
        ContactRecord r;
        std::memcpy(&r, before.data(), sizeof r);
        return r;
    }();
    auto f = openEdit(0);
    // Answers for two input boxes are queued in the order they will be asked: the first gets a new
    // name, the second is cancelled, which has to leave the box's text alone.
    dlg.answerInput(QStringLiteral("Family"));
    dlg.answerInput(std::nullopt);
    dlg.onModal([&](QDialog&) {
        f->mniCategoriesClick();
        // The state is remembered because a right click should open the renaming and must not tick
        // the box on the way.
        const bool checked = named<QCheckBox>(*f, categoryBoxName(2 + 1))->isChecked();
        QTest::mouseClick(named<QCheckBox>(*f, categoryBoxName(2 + 1)), Qt::RightButton);
        EXPECT_EQ(named<QCheckBox>(*f, categoryBoxName(2 + 1))->text(), QStringLiteral("Family"));
        EXPECT_EQ(named<QCheckBox>(*f, categoryBoxName(2 + 1))->isChecked(), checked);
        QTest::mouseClick(named<QCheckBox>(*f, categoryBoxName(4 + 1)),
                          Qt::RightButton); // input box cancelled
        EXPECT_EQ(named<QCheckBox>(*f, categoryBoxName(4 + 1))->text(),
                  QStringLiteral("User Defined"));
        type(named<TEdit>(*f, QStringLiteral("edtCaption")), QStringLiteral("Changed"));
        named<QAction>(*f, QStringLiteral("mniCancel"))->trigger();
    });
    dialogs::dialogs().showModal(*f);
    const auto inputs = dlg.shownOf(ScriptedDialogs::Kind::Input);
    ASSERT_EQ(inputs.size(), 2u);
    EXPECT_EQ(inputs[0].title, QStringLiteral("Orvandy"));
    EXPECT_EQ(inputs[0].text, QStringLiteral("Enter a new category!"));
    // The new name has reached the main controller although the editor was cancelled: category
    // names belong to the program and not to the contact. Box 2 + 1 is category 3; category 5
    // keeps its old name because its input box was cancelled.
    EXPECT_EQ(host.main.categoryName(3), "Family");
    EXPECT_EQ(host.main.categoryName(5), "User Defined");
    EXPECT_EQ(data(), before);
    EXPECT_EQ(host.builds, 0);
    EXPECT_EQ(std::memcmp(&held, &host.s.CurrentContact, sizeof held), 0);
    EXPECT_FALSE(f->isVisible());

    // A close by the window manager is a Cancel too; the names go back all the same.
    host.main.setCategoryName(3, "Other");
    auto g = openEdit(0);
    show(*g);
    // The text is put on the box directly, past the input box. That the controller still learns it
    // shows that the names are taken from the boxes as the editor closes, not at the moment of
    // renaming.
    named<QCheckBox>(*g, categoryBoxName(2 + 1))->setText(QStringLiteral("Renamed"));
    g->close();
    EXPECT_FALSE(g->isVisible());
    EXPECT_EQ(host.main.categoryName(3), "Renamed");
    EXPECT_EQ(data(), before);
}

TEST_F(EditorTest, NotesLoadedAndClearedWithoutDeletingTheFile) {
    writeBytes(dir.file("Orvandy3.dat"),
               contact(1, "Smith, John", 0).text(cur::NotesFile, "SmithJoh.txt").bytes());
    writeBytes(dir.file("SmithJoh.txt"), "line one\r\nline two\r\n");
    auto f = openEdit(0, "&Notes");
    show(*f);
    EXPECT_EQ(named<QTabWidget>(*f, QStringLiteral("nbkInput"))->currentIndex(), 2);
    EXPECT_TRUE(named<TSpeedItem>(*f, QStringLiteral("btnDateTime"))->isEnabled());
    EXPECT_EQ(named<TNotesMemo>(*f, QStringLiteral("mmoNotes"))->toPlainText(),
              QStringLiteral("line one\nline two\n"));
    // With the memo empty, Save clears the notes name in the record, so the contact has no notes
    // any more. The file itself is left on the disk with its two lines.
    named<TNotesMemo>(*f, QStringLiteral("mmoNotes"))->selectAll();
    QTest::keyClick(named<TNotesMemo>(*f, QStringLiteral("mmoNotes")), Qt::Key_Delete);
    named<TSpeedItem>(*f, QStringLiteral("btnExit"))->click();
    EXPECT_EQ(textAt(data(), 0, cur::NotesFile), "");
    EXPECT_EQ(readBytes(dir.file("SmithJoh.txt")), "line one\r\nline two\r\n");

    // A notes file that is gone, or a stored name that is not a plain file name.
    for (const char* stored : {"Gone.txt", "../Orvandy3.dat"}) {
        writeBytes(dir.file("Orvandy3.dat"),
                   contact(1, "Smith, John", 0).text(cur::NotesFile, stored).bytes());
        // Forgets the dialogs of the earlier round, so that one error here means one error for
        // this stored name.
        dlg.clear();
        auto g = openEdit(0);
        // The error is raised while the editor is being built, before it is shown. The editor
        // still opens, with an empty memo, so the contact's other data stays reachable.
        ASSERT_EQ(errors().size(), 1u) << stored;
        EXPECT_EQ(errors()[0],
                  QStringLiteral("Cannot open file ") + QString::fromStdString(dir.dir().string()) +
                      QStringLiteral("/") + QString::fromLatin1(stored) + QLatin1Char('.'));
        EXPECT_TRUE(named<TNotesMemo>(*g, QStringLiteral("mmoNotes"))->toPlainText().isEmpty());
    }
}

TEST_F(EditorTest, ANotesNameOfAnotherContactIsNotTaken) {
    writeBytes(dir.file("Orvandy3.dat"),
               contact(1, "Smith, John", 0).text(cur::NotesFile, "SmithJoh.txt").bytes());
    writeBytes(dir.file("SmithJoh.txt"), "John's\r\n");
    auto f = openNew();
    show(*f);
    // "Smith, Johanna" also shortens to "SmithJoh", which the first contact's record already uses.
    // The last character gives way to a digit, so the name keeps its length of eight:
    // "SmithJo1.txt". Without this her notes would overwrite his.
    named<TEdit>(*f, QStringLiteral("edtCaption"))->setText(QStringLiteral("Smith, Johanna"));
    named<TNotesMemo>(*f, QStringLiteral("mmoNotes"))->setPlainText(QStringLiteral("Johanna's"));
    named<TSpeedItem>(*f, QStringLiteral("btnExit"))->click();
    EXPECT_EQ(textAt(data(), 1, cur::NotesFile), "SmithJo1.txt");
    EXPECT_EQ(readBytes(dir.file("SmithJoh.txt")), "John's\r\n");
    EXPECT_EQ(readBytes(dir.file("SmithJo1.txt")), "Johanna's\r\n");

    // Saved again, it keeps its own file; John keeps the derived name.
    auto g = openEdit(1);
    show(*g);
    EXPECT_EQ(named<TNotesMemo>(*g, QStringLiteral("mmoNotes"))->toPlainText(),
              QStringLiteral("Johanna's\n"));
    // Saving again must recognise that the taken name is the contact's own. Otherwise each save
    // would move the notes to a further number, or John would lose the plain name to a numbered
    // one.
    named<TSpeedItem>(*g, QStringLiteral("btnExit"))->click();
    EXPECT_EQ(textAt(data(), 1, cur::NotesFile), "SmithJo1.txt");
    auto h = openEdit(0);
    show(*h);
    named<TSpeedItem>(*h, QStringLiteral("btnExit"))->click();
    EXPECT_EQ(textAt(data(), 0, cur::NotesFile), "SmithJoh.txt");
    EXPECT_EQ(readBytes(dir.file("SmithJoh.txt")), "John's\r\n");
}

TEST_F(EditorTest, NotesAreWrittenAsTheMemoWrapsThem) {
    writeBytes(dir.file("Orvandy3.dat"),
               contact(1, "Wrap, Me", 0).text(cur::NotesFile, "WrapMe.txt").bytes());
    std::string paragraph;
    // Forty words joined by blanks make 269 characters: ten of six characters, thirty of seven,
    // less the last blank. That is long enough to need several lines in the memo and is more than
    // the 255 characters allowed in one written line.
    for (int i = 0; i < 40; ++i)
        paragraph += "word" + std::to_string(i) + " ";
    paragraph.pop_back();
    writeBytes(dir.file("WrapMe.txt"), paragraph + "\r\nshort\r\n\r\n");

    // Saved from the personal page, the notes page never shown...
    auto f = openEdit(0);
    show(*f);
    named<TSpeedItem>(*f, QStringLiteral("btnExit"))->click();
    const std::string unseen = readBytes(dir.file("WrapMe.txt"));
    // ...and from the notes page itself give the same lines.
    auto g = openEdit(0, "&Notes");
    show(*g);
    // This editor reads the file the first save wrote, where the wraps have already become line
    // breaks. Getting the same file again therefore shows two things: the page need not be visible
    // for the wrapping to be right, and saving repeatedly does not wrap the text further.
    const std::vector<std::string> lines = g->notesLines();
    // The lines are those the memo shows.
    QApplication::processEvents();
    int shown = 0;
    for (QTextBlock b = named<TNotesMemo>(*g, QStringLiteral("mmoNotes"))->document()->begin();
         b.isValid(); b = b.next()) {
        // Asking for a block's rectangle makes the layout work on that block. Without it,
        // lineCount could be read before the block has been laid out.
        named<TNotesMemo>(*g, QStringLiteral("mmoNotes"))
            ->document()
            ->documentLayout()
            ->blockBoundingRect(b);
        shown += b.layout()->lineCount();
    }
    EXPECT_EQ(static_cast<size_t>(shown), lines.size() + 1); // the empty last one unwritten
    named<TSpeedItem>(*g, QStringLiteral("btnExit"))->click();
    EXPECT_EQ(readBytes(dir.file("WrapMe.txt")), unseen);

    ASSERT_GT(lines.size(), 4u);
    std::string joined;
    // Leaves out the last two lines, "short" and the empty one, and joins the rest. The result
    // must be the original paragraph, so a wrapped line keeps the blank it was broken at and no
    // character is lost or added.
    for (size_t i = 0; i + 2 < lines.size(); ++i) {
        EXPECT_LE(lines[i].size(), 255u);
        joined += lines[i];
    }
    EXPECT_EQ(joined, paragraph);
    EXPECT_EQ(lines[lines.size() - 2], "short");
    EXPECT_EQ(lines.back(), "");
    // In the file each line ends in a carriage return and a line feed, the empty last one
    // included.
    std::string expected;
    for (const std::string& l : lines)
        expected += l + "\r\n";
    EXPECT_EQ(unseen, expected);
}

TEST_F(EditorTest, TimeStampAtTheCaretOrOverTheSelection) {
    auto f = openNew();
    show(*f);
    f->mniNotesClick();
    named<TNotesMemo>(*f, QStringLiteral("mmoNotes"))->setPlainText(QStringLiteral("before after"));
    QTextCursor c = named<TNotesMemo>(*f, QStringLiteral("mmoNotes"))->textCursor();
    // Position 7 is just behind the blank of "before ". The stamp goes in exactly there and brings
    // no blank of its own, so it runs into "after".
    c.setPosition(7);
    named<TNotesMemo>(*f, QStringLiteral("mmoNotes"))->setTextCursor(c);
    named<TSpeedItem>(*f, QStringLiteral("btnDateTime"))->click();
    EXPECT_EQ(named<TNotesMemo>(*f, QStringLiteral("mmoNotes"))->toPlainText(),
              QStringLiteral("before 3/15/2024 6:00:00 PMafter"));
    EXPECT_EQ(focus(), named<TNotesMemo>(*f, QStringLiteral("mmoNotes")));

    // At midnight the fraction of the day is zero and the stamp consists of the date alone,
    // without a time of 12:00:00 AM.
    orvclock::setNowForTesting([] { return kToday; });
    named<TNotesMemo>(*f, QStringLiteral("mmoNotes"))->setPlainText(QStringLiteral("one word"));
    c = named<TNotesMemo>(*f, QStringLiteral("mmoNotes"))->textCursor();
    // Selects characters 4 to 8, the word "word". The stamp replaces a selection, as typing would.
    // This time it is started from the menu, so both commands are covered.
    c.setPosition(4);
    c.setPosition(8, QTextCursor::KeepAnchor);
    named<TNotesMemo>(*f, QStringLiteral("mmoNotes"))->setTextCursor(c);
    named<QAction>(*f, QStringLiteral("mniDateTime"))->trigger();
    EXPECT_EQ(named<TNotesMemo>(*f, QStringLiteral("mmoNotes"))->toPlainText(),
              QStringLiteral("one 3/15/2024"));
}

TEST_F(EditorTest, ToolBarStyleIsKeptForTheNextOpening) {
    {
        auto f = openNew();
        show(*f);
        named<QAction>(*f, QStringLiteral("mniExplore"))
            ->trigger(); // already chosen: nothing changes
        EXPECT_TRUE(named<QAction>(*f, QStringLiteral("mniExplore"))->isChecked());
        named<QAction>(*f, QStringLiteral("mniStandard"))->trigger();
        EXPECT_TRUE(named<QAction>(*f, QStringLiteral("mniStandard"))->isChecked());
        EXPECT_FALSE(named<QAction>(*f, QStringLiteral("mniExplore"))->isChecked());
        EXPECT_EQ(named<TSpeedBar>(*f, QStringLiteral("barInput"))->options(),
                  TSpeedBar::Options());
        // The editor is left by Cancel on purpose: the style is a setting of the window and is
        // kept even when the contact's changes are dropped.
        named<TSpeedItem>(*f, QStringLiteral("btnCancel"))->click();
    }
    const std::string ini = readBytes(dir.windowsDir() / "Orvandy.ini");
    // The names and forms of the entries are part of the check, as settings files already on disk
    // use them: an empty option set is written as [] and the check states as True and False.
    EXPECT_NE(ini.find("[Input Form]"), std::string::npos);
    EXPECT_NE(ini.find("barInput_Options=[]"), std::string::npos);
    EXPECT_NE(ini.find("mniStandard_Checked=True"), std::string::npos);
    EXPECT_NE(ini.find("mniExplore_Checked=False"), std::string::npos);
    // A second editor must start from the stored entries and not from the flat look it is created
    // with.
    auto g = openNew();
    show(*g);
    EXPECT_EQ(named<TSpeedBar>(*g, QStringLiteral("barInput"))->options(), TSpeedBar::Options());
    EXPECT_TRUE(named<QAction>(*g, QStringLiteral("mniStandard"))->isChecked());
}

TEST_F(EditorTest, PhonesAreLaidIntoTheMaskOfTheirCountry) {
    writeBytes(dir.file("Orvandy3.dat"), contact(1, "Rossi, Mario", 0)
                                             .text(cur::HomeCountry, "Italy")
                                             .text(cur::HomePhone, "(0612) 34567890")
                                             .text(cur::BusCountry, "france")
                                             .text(cur::BusPhone, "01-23-45-67-89")
                                             .bytes());
    auto f = openEdit(0);
    // The home phone fits Italy's mask and is shown in it. Country names are compared with case,
    // so "france" finds no mask and the business phone stays a plain text with its dashes.
    EXPECT_EQ(named<TMaskEdit>(*f, QStringLiteral("edtHomePhone"))->editMask(),
              QStringLiteral("!\\(9999\\) 00000000;1;_"));
    EXPECT_EQ(named<TMaskEdit>(*f, QStringLiteral("edtHomePhone"))->maskText(),
              QStringLiteral("(0612) 34567890"));
    EXPECT_FALSE(named<TMaskEdit>(*f, QStringLiteral("edtBusPhone"))
                     ->isMasked()); // lower case matches no country
    EXPECT_EQ(named<TMaskEdit>(*f, QStringLiteral("edtBusPhone"))->maskText(),
              QStringLiteral("01-23-45-67-89"));

    auto g = openNew(false);
    show(*g);
    EXPECT_EQ(named<QTabWidget>(*g, QStringLiteral("nbkInput"))->currentIndex(), 1);
    EXPECT_TRUE(named<QAction>(*g, QStringLiteral("mniBusiness"))->isChecked());
    EXPECT_EQ(named<TMaskEdit>(*g, QStringLiteral("edtBusFax"))->editMask(),
              QStringLiteral("!\\(999\\) 000-0000;1;_"));
    // Choosing entry 1 by program has the same effect as a user's choice: both the business phone
    // and the fax take the new mask. The home phone follows its own country box and keeps the mask
    // it had.
    named<QComboBox>(*g, QStringLiteral("cbxBusCountry"))->setCurrentIndex(1);
    EXPECT_EQ(named<TMaskEdit>(*g, QStringLiteral("edtBusFax"))->editMask(),
              QStringLiteral("00 09 99 99;1;_"));
    EXPECT_EQ(named<TMaskEdit>(*g, QStringLiteral("edtBusPhone"))->editMask(),
              QStringLiteral("00 09 99 99;1;_"));
    EXPECT_EQ(named<TMaskEdit>(*g, QStringLiteral("edtHomePhone"))->editMask(),
              QStringLiteral("!\\(999\\) 000-0000;1;_"));
}

TEST_F(EditorTest, PrintsTheSheetAsTheControlsStandAndChangesNothing) {
    writeBytes(dir.file("Orvandy3.dat"), contact(7, "Ann Smith", 0).bytes());
    const std::string before = data();
    auto f = openEdit(0);
    show(*f);
    auto* first = named<TEdit>(*f, QStringLiteral("edtFirstName"));
    // The new first name is typed and the field is not left, so its exit rule has not run. The
    // sheet must still show it, because it is made from the controls and not from the stored
    // record.
    first->setFocus(Qt::OtherFocusReason);
    first->selectAll();
    QTest::keyClicks(first, QStringLiteral("Zelda"));

    const std::string pdf = dir.file("sheet.pdf").string();
    // The print dialog is answered in advance with a PDF file as the target, so the printed text
    // can be read back without a printer.
    dlg.answerPrint(true, 2, QString::fromStdString(pdf));
    named<TSpeedItem>(*f, QStringLiteral("btnPrint"))->click();
    EXPECT_TRUE(errors().empty());
    const std::string text = printfix::pdfText(pdf);
    for (const char* expected :
         {"Contact Information for Ann Smith as of 3/15/2024", "Page - 1", "Personal Information:",
          "Zelda", "Business Information:", "Notes:", "Categories:", "All Categories:"})
        EXPECT_NE(text.find(expected), std::string::npos) << expected << " in:\n" << text;

    // Printing changed nothing: not the file, not the editor.
    EXPECT_EQ(data(), before);
    EXPECT_EQ(first->text(), QStringLiteral("Zelda"));
    EXPECT_TRUE(f->isVisible());

    // A contact without a name has no sheet to offer.
    auto* caption = named<TEdit>(*f, QStringLiteral("edtCaption"));
    // The name is deleted with a key and the field is not left, so the print commands must react
    // to the change of text itself. One letter is enough to bring them back.
    caption->setFocus(Qt::OtherFocusReason);
    caption->selectAll();
    QTest::keyClick(caption, Qt::Key_Delete);
    EXPECT_FALSE(named<TSpeedItem>(*f, QStringLiteral("btnPrint"))->isEnabled());
    EXPECT_FALSE(named<QAction>(*f, QStringLiteral("mniPrint"))->isEnabled());
    EXPECT_FALSE(named<QAction>(*f, QStringLiteral("mniPrintPreview"))->isEnabled());
    QTest::keyClicks(caption, QStringLiteral("A"));
    EXPECT_TRUE(named<QAction>(*f, QStringLiteral("mniPrint"))->isEnabled());
}

TEST_F(EditorTest, PreviewShowsTheSheet) {
    writeBytes(dir.file("Orvandy3.dat"), contact(7, "Ann Smith", 0).bytes());
    auto f = openEdit(0);
    show(*f);
    // Starts at -1, a count no preview can give, so the test also fails if the preview was never
    // opened and the callback did not run.
    int pages = -1;
    dlg.onModal([&](QDialog& preview) {
        auto* view = preview.findChild<QPrintPreviewWidget*>();
        ASSERT_TRUE(view);
        // Has the preview draw its pages now, because the count is read in the next step.
        // Rejecting the dialog then ends the modal call; without it the trigger below would not
        // return.
        view->updatePreview();
        pages = view->pageCount();
        preview.reject();
    });
    named<QAction>(*f, QStringLiteral("mniPrintPreview"))->trigger();
    EXPECT_EQ(pages, 1);
    EXPECT_EQ(named<QAction>(*f, QStringLiteral("mniPrintPreview"))->shortcut(),
              QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_P));
}

// Escape only restores what a masked input held on entry; the editor stays
// open with everything typed, and is left through Save or Cancel.
TEST_F(EditorTest, EscapeNeverClosesTheEditor) {
    writeBytes(dir.file("Orvandy3.dat"), contact(1, "First", 0).bytes());
    auto f = openNew();
    show(*f);
    type(named<TEdit>(*f, QStringLiteral("edtCaption")), QStringLiteral("Smith, John"));
    type(named<TEdit>(*f, QStringLiteral("edtRelation")), QStringLiteral("Friend"));
    QTest::keyClick(focus(), Qt::Key_Escape); // in a plain edit
    EXPECT_TRUE(f->isVisible());
    auto* phone = named<TMaskEdit>(*f, QStringLiteral("edtHomePhone"));
    // Three digits leave required places of the mask empty, so leaving the phone is refused.
    // Events are processed before the checks, to let the refusal finish and the focus settle back
    // in the phone.
    type(phone, QStringLiteral("602"));
    QTest::keyClick(focus(), Qt::Key_Tab);
    QCoreApplication::processEvents();
    ASSERT_EQ(errors().size(), 1u);
    EXPECT_EQ(errors()[0],
              QStringLiteral("Invalid input value.  Use escape key to abandon changes."));
    EXPECT_EQ(focus(), phone);
    // The first Escape takes back the three digits and restores the empty mask the phone had on
    // entry. The second finds nothing to restore, and it must not be passed on to the dialog,
    // where Escape would normally close it.
    QTest::keyClick(focus(), Qt::Key_Escape);
    EXPECT_EQ(phone->maskText(), QStringLiteral("(   )    -    "));
    QTest::keyClick(focus(), Qt::Key_Escape);
    EXPECT_TRUE(f->isVisible());
    EXPECT_EQ(named<TEdit>(*f, QStringLiteral("edtRelation"))->text(), QStringLiteral("Friend"));

    named<TSpeedItem>(*f, QStringLiteral("btnExit"))->click();
    EXPECT_FALSE(f->isVisible());
    // Still the one error from before: after Escape the phone is empty, not incomplete, so it no
    // longer stands in the way of Save.
    EXPECT_EQ(errors().size(), 1u);
    const std::string after = data();
    ASSERT_EQ(after.size(), 2 * cur::kSize);
    EXPECT_EQ(textAt(after, 1, cur::Caption), "Smith, John");
    EXPECT_EQ(textAt(after, 1, cur::Relation), "Friend");
    EXPECT_EQ(textAt(after, 1, cur::HomePhone), "(   )    -    ");
}

// However the user tries to leave an incomplete phone, the refusal brings its
// page back and the focus into it.
TEST_F(EditorTest, TheRefusalReturnsToThePhoneOnItsOwnPage) {
    auto f = openNew();
    show(*f);
    auto* pages = named<QTabWidget>(*f, QStringLiteral("nbkInput"));
    auto* phone = named<TMaskEdit>(*f, QStringLiteral("edtHomePhone"));
    type(phone, QStringLiteral("602"));
    // The first of three ways out: the tab's mnemonic, then a mouse click on another tab, then the
    // menu item. Each must add exactly one error and end on page 0 with the menu mark there as
    // well, since the page may already have changed when the refusal comes.
    QTest::keyClick(focus(), Qt::Key_B, Qt::AltModifier);
    QCoreApplication::processEvents();
    EXPECT_EQ(errors().size(), 1u);
    EXPECT_EQ(pages->currentIndex(), 0);
    EXPECT_TRUE(named<QAction>(*f, QStringLiteral("mniPersonal"))->isChecked());
    EXPECT_EQ(focus(), phone);

    QTabBar* tabs = pages->tabBar();
    QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(3).center());
    QCoreApplication::processEvents();
    EXPECT_EQ(errors().size(), 2u);
    EXPECT_EQ(pages->currentIndex(), 0);
    EXPECT_EQ(focus(), phone);

    named<QAction>(*f, QStringLiteral("mniBusiness"))->trigger();
    QCoreApplication::processEvents();
    EXPECT_EQ(errors().size(), 3u);
    EXPECT_EQ(pages->currentIndex(), 0);
    EXPECT_EQ(focus(), phone);
    // The refusals keep what was typed: the three digits are still there, with the open places
    // shown as underscores. Discarding them is left to Escape.
    EXPECT_EQ(phone->text(), QStringLiteral("(602) ___-____"));
}

// What the editor shows of a stored contact is what Save stores: a phone that
// lays into its mask in the mask's form, one that does not (or not without
// guessing its area code) as it stands, and a capitals field as it was stored.
TEST_F(EditorTest, StoredTextsAreSavedAsTheyAreShown) {
    writeBytes(dir.file("Orvandy3.dat"), contact(1, "Doe, Jane", 0)
                                             .text(cur::HomePhone, "6025551212")
                                             .text(cur::BusPhone, "602-555-1212")
                                             .text(cur::BusFax, "555-1212")
                                             .text(cur::BusCountry, "Canada")
                                             .text(cur::HomeState, "az")
                                             .text(cur::BusState, "Ny")
                                             .bytes());
    auto f = openEdit(0);
    show(*f);
    EXPECT_EQ(named<TMaskEdit>(*f, QStringLiteral("edtHomePhone"))->text(),
              QStringLiteral("(602) 555-1212"));
    EXPECT_EQ(named<TMaskEdit>(*f, QStringLiteral("edtBusPhone"))->text(),
              QStringLiteral("602-555-1212"));
    EXPECT_EQ(named<TMaskEdit>(*f, QStringLiteral("edtBusFax"))->text(),
              QStringLiteral("555-1212"));
    EXPECT_EQ(named<TEdit>(*f, QStringLiteral("edtHomeState"))->text(), QStringLiteral("az"));
    auto* busState = named<TEdit>(*f, QStringLiteral("edtBusState"));
    // The cursor is set behind the "y", so one more letter fills the three places of the state
    // field. Just the typed "c" is raised; "Ny" was stored that way and is not rewritten, which
    // gives "NyC".
    busState->setFocus(Qt::OtherFocusReason);
    busState->setCursorPosition(2);
    QTest::keyClicks(busState, QStringLiteral("c"));
    named<TSpeedItem>(*f, QStringLiteral("btnExit"))->click();
    ASSERT_TRUE(errors().empty());
    const std::string after = data();
    EXPECT_EQ(textAt(after, 0, cur::HomePhone), "(602) 555-1212");
    EXPECT_EQ(textAt(after, 0, cur::BusPhone), "602-555-1212");
    EXPECT_EQ(textAt(after, 0, cur::BusFax), "555-1212");
    EXPECT_EQ(textAt(after, 0, cur::HomeState), "az");
    EXPECT_EQ(textAt(after, 0, cur::BusState), "NyC");
}

TEST(PhoneMasks, AFullItalianNumberFitsTheRecordAndReadsBack) {
    TMaskEdit edit;
    // The mask is fetched by country name here and by list index 4 further down. Both must give
    // the Italian one for the text to read back the same.
    edit.setEditMask(QString::fromLatin1(EditorController::maskFor(std::string_view("Italy"))));
    edit.setMaskText(QStringLiteral("(0612) 34567890"));
    EXPECT_EQ(edit.maskText(), "(0612) 34567890");
    EXPECT_EQ(edit.maskText().size(), 15);
    // The result -1 means that no required place is left open, so this number could be left
    // without a refusal.
    EXPECT_EQ(edit.firstUnfilledRequired(), -1);

    // The stored text read back into a fresh input is the same number.
    TMaskEdit reopened;
    reopened.setEditMask(QString::fromLatin1(EditorController::maskFor(4)));
    // Cuts the text to 15 characters before reading it back, as storing it in that width would.
    // The full number is exactly 15 long, so nothing is lost.
    reopened.setMaskText(edit.maskText().left(15));
    EXPECT_EQ(reopened.maskText(), "(0612) 34567890");

    // Without the area code the eight digits are still a valid number.
    reopened.setMaskText(QStringLiteral("(    ) 34567890"));
    EXPECT_EQ(reopened.firstUnfilledRequired(), -1);
    EXPECT_EQ(reopened.maskText(), "(    ) 34567890");
}
