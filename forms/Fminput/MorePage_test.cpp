// The editor's "More" page in the window: reached by keys, its edits handed
// back by Save, the photo set through the file dialog and removed.

#include "forms/Fminput/Fminput.h"

#include "platform/dialogs/ScriptedDialogs.h"
#include "platform/widgets/DateEdit.h"
#include "platform/widgets/MaskEdit.h"
#include "platform/widgets/SpeedBar.h"
#include "tests/support/Named.h"
#include "tests/support/Records.h"
#include "tests/support/TestFiles.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <gtest/gtest.h>

using dialogs::ScriptedDialogs;
using testing_support::named;
using Phones = std::vector<store::TypedValue>;

namespace {

// Stands in for the code that opens the editor. Each save adds its extras to `saved`, so a test
// can count the saves as well as compare their contents. The notes query answers that there are no
// other files, and the two remaining callbacks do nothing.
struct Results : EditorResults {
    std::vector<store::Extras> saved;
    std::vector<std::string> otherNotesFiles(int) override { return {}; }
    void contactSaved(ContactRecord&, const store::Extras& extras) override {
        saved.push_back(extras);
    }
    void contactListChanged() override {}
    void categoryNamesBack(const std::array<std::string, 10>&) override {}
};

// `x` is the contact's extras as the next open() will hand them over, so a test alters `x` first
// and opens afterwards. The editor is given `window` as its parent and is held by a local
// unique_ptr in each test, which destroys it before the fixture's members go.
class MorePageTest : public ::testing::Test {
protected:
    MorePageTest() {
        // The cell phone stands second on purpose. The page takes it out of the list into its own
        // input, and a save must put it back in second place, not at the front or the end.
        x.phones = {{"+39 06 1234 5678", {"home", "fax"}}, {"(555) 123-4567", {"cell", "pref"}}};
        x.emails = {{"giulia@example.org", {"home"}}};
        x.webSites = {{"https://giulia.example.org", {"home"}}};
        x.title = "Architetta";
        x.keptProperties = {"X-SOCIALPROFILE;TYPE=mastodon:https://social.example/@giulia",
                            "GENDER:F"};
    }

    std::unique_ptr<TfrmInput> open() {
        EditorInput in;
        // The two countries differ so that a test can tell which one gave the mobile its mask: the
        // home country rules, and the business one counts only when there is no home country.
        in.contact = testing_support::makeRecord({.texts = {{fields::kCaption, "Rossi, Giulia"},
                                                            {fields::kHomeCountry, "United States"},
                                                            {fields::kBusCountry, "Germany"}},
                                                  .white = true});
        in.extras = x;
        in.categoryNames.fill("User Defined");
        auto f = std::make_unique<TfrmInput>(&window, in, results);
        f->show();
        f->activateWindow();
        // Without an active window there is no focus widget, and press() would have nothing to
        // send its key to. EXPECT is used because the ASSERT macros need a function returning
        // void.
        EXPECT_TRUE(QTest::qWaitForWindowActive(f.get()));
        return f;
    }

    QWidget* focus() const { return QApplication::focusWidget(); }
    // The focus is looked up anew for each key, so a run of Tab presses follows the focus from
    // control to control.
    void press(Qt::Key key, Qt::KeyboardModifiers mods = Qt::NoModifier) {
        QTest::keyClick(focus(), key, mods);
    }
    // The entry types of a list checked, by their vCard words.
    static void checkTypes(QListWidget* types, const std::vector<std::string>& chosen) {
        // Toggles just the entries whose state differs from the wish, so the ticks left by an
        // earlier selection do not matter. With "home" ticked and {"work"} wanted, "home" is
        // cleared and "work" set, each by one Space. The row is made current first because Space
        // acts on the current item.
        for (int i = 0; i < types->count(); ++i) {
            const std::string t = types->item(i)->data(Qt::UserRole).toString().toStdString();
            const bool on = std::find(chosen.begin(), chosen.end(), t) != chosen.end();
            if ((types->item(i)->checkState() == Qt::Checked) != on) {
                types->setCurrentRow(i);
                QTest::keyClick(types, Qt::Key_Space);
            }
        }
    }
    // Gathers the error texts of the whole test in the order shown, not just those since the last
    // call. A later check must therefore count the earlier errors too.
    std::vector<QString> errors() const {
        std::vector<QString> texts;
        for (const auto& s : dlg.shownOf(ScriptedDialogs::Kind::Error))
            texts.push_back(s.text);
        return texts;
    }

    testing_support::TempProgramDir dir;
    ScriptedDialogs dlg;
    Results results;
    store::Extras x;
    QWidget window;
};

} // namespace

TEST_F(MorePageTest, ReachedByKeysItsEditsReachSave) {
    auto f = open();
    auto* pages = named<QTabWidget>(*f, QStringLiteral("nbkInput"));
    press(Qt::Key_M, Qt::AltModifier);
    EXPECT_EQ(pages->tabText(pages->currentIndex()), QStringLiteral("&More"));
    EXPECT_TRUE(named<QAction>(*f, QStringLiteral("mniMore"))->isChecked());
    // Leaves the page and comes back through the menu handlers, so the focus checked next was put
    // there by choosing the page. The Tab walk below starts from that field.
    f->mniPersonalClick();
    f->mniMoreClick();
    EXPECT_EQ(focus(), named<TMaskEdit>(*f, QStringLiteral("edtMobile")));

    // Tab walks the page, then the contact name and the tabs, and comes back;
    // a list taking the focus shows its first entry, which may be changed or removed.
    const char* const order[] = {"edtMobile",      "edtTitle",          "edtNickname",
                                 "edtAnniversary", "imgPhoto",          "btnPhotoSet",
                                 "lstPhones",      "lstPhonesTypes",    "edtPhonesValue",
                                 "btnPhonesAdd",   "btnPhonesChange",   "btnPhonesRemove",
                                 "lstEmails",      "lstEmailsTypes",    "edtEmailsValue",
                                 "btnEmailsAdd",   "btnEmailsChange",   "btnEmailsRemove",
                                 "lstWebSites",    "lstWebSitesTypes",  "edtWebSitesValue",
                                 "btnWebSitesAdd", "btnWebSitesChange", "btnWebSitesRemove",
                                 "lstKept",        "edtCaption",        "tabs",
                                 "edtMobile"};
    // The name is checked before Tab is pressed, so the closing "edtMobile" proves that the ring
    // is closed. "btnPhotoRemove" is not in the list: without a photo it is disabled, and Tab
    // passes over disabled controls.
    for (const char* name : order) {
        QWidget* w = focus();
        // The tab bar is given the short name "tabs". In a date edit the focus lies on an inner
        // widget, so its parent's name is taken. No focus at all gives an empty name, which
        // matches no entry.
        const QString at = w == pages->tabBar() ? QStringLiteral("tabs")
                           : w && qobject_cast<TDateEdit*>(w->parentWidget())
                               ? w->parentWidget()->objectName()
                               : (w ? w->objectName() : QString());
        EXPECT_EQ(at.toStdString(), name);
        press(Qt::Key_Tab);
    }
    // Each control is read out by its name, and a list's items by their texts.
    for (QWidget* w : f->components())
        EXPECT_FALSE(QAccessible::queryAccessibleInterface(w)->text(QAccessible::Name).isEmpty())
            << w->objectName().toStdString();
    auto* phones = named<QListWidget>(*f, QStringLiteral("lstPhones"));
    ASSERT_EQ(phones->count(), 1) << "the mobile has its own input";
    // A list's accessible children are its rows, so child 0 is the first phone. Its name must
    // carry the types as well as the number.
    QAccessibleInterface* line = QAccessible::queryAccessibleInterface(phones)->child(0);
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->text(QAccessible::Name), QStringLiteral("+39 06 1234 5678 (home, fax)"));
    auto* kept = named<QListWidget>(*f, QStringLiteral("lstKept"));
    ASSERT_EQ(kept->count(), 2);
    EXPECT_EQ(QAccessible::queryAccessibleInterface(kept)->child(1)->text(QAccessible::Name),
              QStringLiteral("GENDER:F"));

    // The mobile in the mask of the home country; typed over.
    auto* mobile = named<TMaskEdit>(*f, QStringLiteral("edtMobile"));
    // The mask has ten digit places and the brackets, blank and dash are literals, so the ten
    // digits typed below become "(212) 555-0100". The old number is selected first so that typing
    // replaces it.
    EXPECT_EQ(mobile->editMask(), QStringLiteral("!\\(999\\) 000-0000;1;_"));
    EXPECT_EQ(mobile->maskText(), QStringLiteral("(555) 123-4567"));
    mobile->setFocus(Qt::TabFocusReason);
    mobile->selectAll();
    QTest::keyClicks(mobile, QStringLiteral("2125550100"));
    QTest::keyClicks(named<QLineEdit>(*f, QStringLiteral("edtNickname")), QStringLiteral("Giuli"));
    // Entered with the month first, the date must be saved as "2010-06-12", year first.
    named<TDateEdit>(*f, QStringLiteral("edtAnniversary"))->setText(QStringLiteral("6/12/2010"));

    // A phone added with its types, by keys.
    named<QLineEdit>(*f, QStringLiteral("edtPhonesValue"))->setFocus(Qt::TabFocusReason);
    // Add takes the number and the types from the inputs, so both are set before the button is
    // pressed. The new entry goes to the end and becomes the current one.
    QTest::keyClicks(focus(), QStringLiteral("+49 30 1234"));
    checkTypes(named<QListWidget>(*f, QStringLiteral("lstPhonesTypes")), {"work", "voice"});
    named<QPushButton>(*f, QStringLiteral("btnPhonesAdd"))->setFocus(Qt::TabFocusReason);
    press(Qt::Key_Space);
    EXPECT_EQ(phones->count(), 2);
    EXPECT_EQ(phones->currentItem()->text(), QStringLiteral("+49 30 1234 (work, voice)"));

    // The e-mail changed, the web site removed.
    auto* emails = named<QListWidget>(*f, QStringLiteral("lstEmails"));
    // Choosing a row loads its value into the input, and Change writes the input and the ticked
    // types back over that same row. Without a current row there would be nothing to change.
    emails->setCurrentRow(0);
    auto* emailValue = named<QLineEdit>(*f, QStringLiteral("edtEmailsValue"));
    EXPECT_EQ(emailValue->text(), QStringLiteral("giulia@example.org"));
    emailValue->setText(QStringLiteral("g.rossi@example.com"));
    checkTypes(named<QListWidget>(*f, QStringLiteral("lstEmailsTypes")), {"work"});
    named<QPushButton>(*f, QStringLiteral("btnEmailsChange"))->click();
    named<QListWidget>(*f, QStringLiteral("lstWebSites"))->setCurrentRow(0);
    named<QPushButton>(*f, QStringLiteral("btnWebSitesRemove"))->click();
    EXPECT_EQ(named<QListWidget>(*f, QStringLiteral("lstWebSites"))->count(), 0);
    // The list is empty now, so no entry is left for Remove to act on.
    EXPECT_FALSE(named<QPushButton>(*f, QStringLiteral("btnWebSitesRemove"))->isEnabled());

    press(Qt::Key_S, Qt::ControlModifier);
    ASSERT_EQ(results.saved.size(), 1u);
    // Starting from `x` makes the check cover what was not touched: the title and the kept
    // properties must come back as they went in. The retyped mobile keeps its place and its "pref"
    // type, and the added phone comes last.
    store::Extras expected = x;
    expected.phones = {{"+39 06 1234 5678", {"home", "fax"}},
                       {"(212) 555-0100", {"cell", "pref"}},
                       {"+49 30 1234", {"work", "voice"}}};
    expected.emails = {{"g.rossi@example.com", {"work"}}};
    expected.webSites.clear();
    expected.nickname = "Giuli";
    expected.anniversary = "2010-06-12";
    EXPECT_EQ(results.saved[0], expected);
    EXPECT_TRUE(errors().empty());
}

TEST_F(MorePageTest, TheMobileFollowsTheCountryBoxes) {
    auto f = open();
    auto* mobile = named<TMaskEdit>(*f, QStringLiteral("edtMobile"));
    auto* home = named<QComboBox>(*f, QStringLiteral("cbxHomeCountry"));
    // Choosing a country must change the mask at once, with no save or page change between.
    home->setCurrentIndex(home->findText(QStringLiteral("Italy")));
    // Compared with maskFor() instead of a written-out mask, so the test checks which country is
    // used and not how its mask looks.
    EXPECT_EQ(mobile->editMask().toStdString(), EditorController::maskFor("Italy"));
    home->setEditText(QString());
    EXPECT_EQ(mobile->editMask().toStdString(), EditorController::maskFor("Germany"))
        << "no home country: the business one's";
}

// Two editors in turn: the first is offered no file, a bad file and a good one, then saves the
// photo; the second starts from that saved state, removes the photo and saves again.
TEST_F(MorePageTest, ThePhotoIsSetFromAFileAndRemoved) {
    QImage picture(4, 3, QImage::Format_RGB32);
    picture.fill(Qt::red);
    const QString png = QString::fromStdString(dir.file("face.png").string());
    ASSERT_TRUE(picture.save(png, "PNG"));
    const QString text = QString::fromStdString(dir.file("notes.png").string());
    // The name ends in .png but the content is plain text, so the refusal has to come from reading
    // the file, not from its extension.
    testing_support::writeBytes(dir.file("notes.png"), "no picture");
    x.photo.clear();
    auto f = open();
    f->mniMoreClick();
    auto* photo = named<QLabel>(*f, QStringLiteral("imgPhoto"));
    auto* set = named<QPushButton>(*f, QStringLiteral("btnPhotoSet"));
    auto* remove = named<QPushButton>(*f, QStringLiteral("btnPhotoRemove"));
    EXPECT_EQ(photo->accessibleDescription(), QStringLiteral("No photo"));
    EXPECT_FALSE(remove->isEnabled());

    dlg.answerFile(std::nullopt); // cancelled: nothing happens
    set->click();
    dlg.answerFile(text);
    set->click();
    // One error after two tries: the cancelled dialog reported nothing, and only the unreadable
    // file did.
    ASSERT_EQ(errors().size(), 1u);
    EXPECT_EQ(errors()[0], text + QStringLiteral(" is no picture Orvandy can show."));
    EXPECT_FALSE(remove->isEnabled());
    dlg.answerFile(png);
    set->click();
    // The cancelled, the refused and the accepted try each opened a file dialog.
    ASSERT_EQ(dlg.shownOf(ScriptedDialogs::Kind::File).size(), 3u);
    EXPECT_EQ(dlg.shownOf(ScriptedDialogs::Kind::File)[0].title, QStringLiteral("Set Photo"));
    EXPECT_TRUE(dlg.shownOf(ScriptedDialogs::Kind::File)[0].text.contains(QStringLiteral("*.png")));
    EXPECT_EQ(photo->accessibleDescription(), QStringLiteral("A picture of 4 by 3 pixels"));
    EXPECT_FALSE(photo->pixmap().isNull());
    ASSERT_TRUE(remove->isEnabled());

    // Leaving by this button saves the edits, so no separate Save is needed.
    named<TSpeedItem>(*f, QStringLiteral("btnExit"))->click();
    ASSERT_EQ(results.saved.size(), 1u);
    // The photo is kept as the file's own bytes, not encoded again from the picture shown.
    EXPECT_EQ(results.saved[0].photo, testing_support::readBytes(dir.file("face.png")));
    EXPECT_EQ(results.saved[0].photoMediaType, "image/png");

    x = results.saved[0]; // the photo is the contact's now
    auto g = open();
    g->mniMoreClick();
    named<QPushButton>(*g, QStringLiteral("btnPhotoRemove"))->click();
    EXPECT_EQ(named<QLabel>(*g, QStringLiteral("imgPhoto"))->accessibleDescription(),
              QStringLiteral("No photo"));
    // An anniversary that is no date stops Save, which then goes through once mended.
    named<TDateEdit>(*g, QStringLiteral("edtAnniversary"))->setText(QStringLiteral("soon"));
    named<TSpeedItem>(*g, QStringLiteral("btnExit"))->click();
    // The first of the two is the refused photo from earlier in this test. The window stays open
    // and the count of saves stays at one, so a bad date loses no edits.
    ASSERT_EQ(errors().size(), 2u);
    EXPECT_EQ(errors()[1], QStringLiteral("'soon' is not a valid date."));
    EXPECT_TRUE(g->isVisible());
    ASSERT_EQ(results.saved.size(), 1u);
    // An empty anniversary is allowed and means none.
    named<TDateEdit>(*g, QStringLiteral("edtAnniversary"))->setText(QString());
    named<TSpeedItem>(*g, QStringLiteral("btnExit"))->click();
    ASSERT_EQ(results.saved.size(), 2u);
    // Removing the photo clears its media type as well, so no type is left without a picture.
    EXPECT_EQ(results.saved[1].photo, "");
    EXPECT_EQ(results.saved[1].photoMediaType, "");
}
