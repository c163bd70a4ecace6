// The editor's additions driven offscreen: the warning before a duplicate is
// saved, and the e-mail and web site links.

#include "forms/Fminput/Fminput.h"

#include "forms/Fminput/EditorEdits.h"
#include "forms/Fmmain/MainController.h"
#include "platform/dialogs/ScriptedDialogs.h"
#include "platform/intl/DateFormat.h"
#include "platform/rtl/DateTime.h"
#include "platform/widgets/MaskEdit.h"
#include "platform/widgets/SpeedBar.h"
#include "tests/support/FileFaults.h"
#include "tests/support/Named.h"
#include "tests/support/TestFiles.h"
#include "tests/support/WhilePopupOpen.h"

#include <QApplication>
#include <QDesktopServices>
#include <QMenu>
#include <QTest>
#include <QUrl>
#include <gtest/gtest.h>

using dialogs::ScriptedDialogs;
using testing_support::named;
using testing_support::readBytes;

// Stands in for the desktop: Qt hands links of a scheme to a registered
// handler before the platform's.
class LinkRecorder : public QObject {
    Q_OBJECT
public:
    // URL handlers are registered for the whole process and keep a pointer to this object, so the
    // destructor has to unset the same three schemes. The name "open" is looked up at run time and
    // must match the slot below.
    LinkRecorder() {
        for (const char* scheme : {"mailto", "http", "https"})
            QDesktopServices::setUrlHandler(QString::fromLatin1(scheme), this, "open");
    }
    ~LinkRecorder() override {
        for (const char* scheme : {"mailto", "http", "https"})
            QDesktopServices::unsetUrlHandler(QString::fromLatin1(scheme));
    }
    QStringList received;

public slots:
    // FullyEncoded keeps a space as %20, the form the links test compares against.
    void open(const QUrl& url) { received << url.toString(QUrl::FullyEncoded); }
};

namespace {

// The controller takes its view while Host is still being built; its MainView base is already
// complete by then. Both confirmations answer false, and the lists and messages passed in are
// dropped.
struct Host : MainView {
    MainController main{*this};
    QWidget window;
    void listBuilt(bool) override {}
    bool confirmDelete() override { return false; }
    bool confirmImport(const std::string&) override { return false; }
    void inform(const std::vector<std::string>&) override {}
    void warn(const std::string&) override {}
};

class EditorConveniences : public ::testing::Test {
protected:
    void SetUp() override {
        ContactRecord smith = zeroRecord();
        smith.Caption.set("Smith, John");
        smith.LastName.set("Smith");
        smith.FirstName.set("John");
        smith.HomePhone.set("(602) 555-1212");
        smith.BusEmail.set("John.Smith@Acme.example");
        smith.WhitePages = 1;
        smith.Birthday = smith.LastContactDate = rtl::encodeDate(1970, 7, 4);
        // The data file has to exist before activate is given the directory, since open(false)
        // later takes its record from the controller's lines.
        testing_support::writeBytes(dir.file("Orvandy3.dat"), testing_support::bytesOf(smith));
        host.main.activate(dir.dir());
    }

    // Puts the controller in the new or the edit state first, because editorInput is read from it
    // afterwards. The caller owns the form and must drop it before the fixture's host goes, which
    // a local in a test does.
    std::unique_ptr<TfrmInput> open(bool isNew) {
        if (isNew)
            host.main.prepareNew();
        else {
            // Selection goes by the record number held in the line, not by the line's position;
            // at(0) throws if the list is empty.
            host.main.select(host.main.lines().at(0).recordNo);
            host.main.prepareEdit();
        }
        auto f =
            std::make_unique<TfrmInput>(&host.window, host.main.editorInput("1/2/2025"), host.main);
        f->show();
        return f;
    }

    void type(TfrmInput& f, const char* name, const QString& text) {
        QWidget* w = named<QWidget>(f, QString::fromLatin1(name));
        // Moving the focus also makes the control typed in before run its leaving rules, so
        // calling this with an empty text is a way to leave a field.
        w->setFocus(Qt::OtherFocusReason);
        if (auto* e = qobject_cast<QLineEdit*>(w))
            e->clear();
        // Key events pass through the validator and the length limit as a user's typing does.
        QTest::keyClicks(w, text);
    }

    std::vector<QString> confirmations() const {
        std::vector<QString> out;
        for (const auto& s : dlg.shownOf(ScriptedDialogs::Kind::Message))
            out.push_back(s.text);
        return out;
    }

    // Members are destroyed in reverse order, so the host goes before the directory its controller
    // was given.
    testing_support::TempProgramDir dir;
    ScriptedDialogs dlg;
    Host host;
};

TEST_F(EditorConveniences, ANewDuplicateIsNamedAndNoWritesNothing) {
    struct Case {
        const char* caption;
        const char* field;
        const char* text;
        const char* message;
    };
    // Each case matches the stored contact by another route: the name despite case and the missing
    // space, the phone by its digits alone, and a home e-mail against the stored business one
    // despite case. The message quotes the stored spelling, so typing 6025551212 still shows (602)
    // 555-1212.
    const Case cases[] = {
        {"SMITH,JOHN", "edtRelation", "",
         "Smith, John is already in Orvandy. Save this contact too?"},
        {"J. Smith", "edtHomePhone", "6025551212",
         "Smith, John is already in Orvandy ((602) 555-1212). Save this contact too?"},
        {"Johnny", "edtHomeEmail", "john.smith@ACME.example",
         "Smith, John is already in Orvandy (John.Smith@Acme.example). Save this contact too?"},
    };
    const std::string before = readBytes(dir.file("Orvandy3.dat"));
    for (const Case& c : cases) {
        // Forgets the previous case's box, so the count of one below covers this case only.
        dlg.clear();
        auto f = open(true);
        type(*f, "edtCaption", QString::fromLatin1(c.caption));
        type(*f, c.field, QString::fromLatin1(c.text));
        f->mniNotesClick();
        // Gives the contact a note, without which the search for .txt files below would prove
        // nothing.
        QTest::keyClicks(named<TNotesMemo>(*f, QStringLiteral("mmoNotes")), QStringLiteral("x"));
        // The answer must be queued before the click, as the question is asked and answered while
        // click() runs.
        dlg.answer(dialogs::Result::No);
        named<TSpeedItem>(*f, QStringLiteral("btnExit"))->click();
        ASSERT_EQ(confirmations().size(), 1u) << c.caption;
        EXPECT_EQ(confirmations()[0].toStdString(),
                  std::string("Orvandy\r-----------------\r") + c.message);
        EXPECT_EQ(dlg.shownOf(ScriptedDialogs::Kind::Message)[0].buttons,
                  dialogs::mbYes | dialogs::mbNo);
        EXPECT_TRUE(f->isVisible()) << "No goes back to the editor";
        EXPECT_EQ(readBytes(dir.file("Orvandy3.dat")), before);
        for (const auto& entry : std::filesystem::directory_iterator(dir.dir()))
            EXPECT_NE(entry.path().extension(), ".txt") << "no notes file written";
    }
}

TEST_F(EditorConveniences, YesSavesTheSecondAndEditingNeverWarns) {
    auto f = open(true);
    type(*f, "edtCaption", QStringLiteral("Smith, John"));
    dlg.answer(dialogs::Result::Yes);
    named<TSpeedItem>(*f, QStringLiteral("btnExit"))->click();
    EXPECT_EQ(confirmations().size(), 1u);
    // The file is bare records end to end: one from SetUp plus the one just saved.
    EXPECT_EQ(readBytes(dir.file("Orvandy3.dat")).size(), 2 * sizeof(ContactRecord));

    // Two contacts now share the caption, so a duplicate check made while editing would find a
    // match and show a box.
    dlg.clear();
    auto e = open(false); // the first Smith, John, saved unchanged
    named<TSpeedItem>(*e, QStringLiteral("btnExit"))->click();
    // The streamed text is evaluated only when the check fails, so front() is never called on an
    // empty list.
    EXPECT_TRUE(dlg.shown().empty()) << dlg.shown().front().text.toStdString();
    EXPECT_FALSE(e->isVisible());
}

TEST_F(EditorConveniences, LinksAreHandedToTheDesktopOrRefused) {
    LinkRecorder desktop;
    auto f = open(true);
    QAction* home = named<QAction>(*f, QStringLiteral("mniHomeEmail"));
    QAction* business = named<QAction>(*f, QStringLiteral("mniBusEmail"));
    QAction* site = named<QAction>(*f, QStringLiteral("mniWebSite"));
    // A new contact has no addresses, so none of the three links can be used yet.
    EXPECT_FALSE(home->isEnabled() || business->isEnabled() || site->isEnabled());

    type(*f, "edtHomeEmail", QStringLiteral("ann@example.org"));
    type(*f, "edtBusWebSite", QStringLiteral("www.acme.example/our products"));
    EXPECT_TRUE(home->isEnabled());
    EXPECT_FALSE(business->isEnabled());
    home->trigger();
    site->trigger();
    EXPECT_EQ(desktop.received,
              (QStringList{QStringLiteral("mailto:ann@example.org"),
                           QStringLiteral("http://www.acme.example/our%20products")}));
    EXPECT_TRUE(dlg.shownOf(ScriptedDialogs::Kind::Message).empty());

    type(*f, "edtBusEmail", QStringLiteral("ann at acme"));
    // trigger() does nothing on a disabled action, so the box expected below also shows that any
    // text enables the link, valid or not.
    business->trigger();
    // The recorder has no handler for this scheme, so the second error box, rather than the
    // unchanged count, is what shows the refusal.
    type(*f, "edtBusWebSite", QStringLiteral("javascript:alert(1)"));
    site->trigger();
    EXPECT_EQ(desktop.received.size(), 2) << "nothing opened for a refused link";
    const auto boxes = dlg.shownOf(ScriptedDialogs::Kind::Message);
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[0].text.toStdString(),
              "Orvandy\r-----------------\r\"ann at acme\" is not a valid e-mail address.");
    EXPECT_EQ(boxes[1].title, QStringLiteral("Error"));
}

TEST_F(EditorConveniences, TheFieldsRightButtonMenuOffersItsLink) {
    auto f = open(true);
    type(*f, "edtHomeEmail", QStringLiteral("ann@example.org"));
    QLineEdit* e = named<QLineEdit>(*f, QStringLiteral("edtHomeEmail"));
    QStringList items;
    // Must be in place before the signal is emitted, because the menu is read while it is open.
    // The texts are copied out, so nothing refers to the menu afterwards.
    testing_support::WhilePopupOpen open([&](QMenu& menu) {
        for (QAction* a : menu.actions())
            if (!a->isSeparator())
                items << a->text();
    });
    emit e->customContextMenuRequested(QPoint(5, 5));
    ASSERT_TRUE(open.ran());
    ASSERT_FALSE(items.isEmpty());
    EXPECT_EQ(items.last(), QStringLiteral("Send &E-mail (Personal)"));
    // The link is the last item, so a second one has to come from the edit's own menu.
    EXPECT_GT(items.size(), 1) << "the edit's own commands stay";
}

} // namespace

#include "EditorConveniences_test.moc"
