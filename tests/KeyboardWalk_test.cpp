// The program by keyboard alone, offscreen: every key goes to whatever has the
// focus (or to the open menu), as a keyboard would send it, and the windows
// are opened, walked and closed by their keys.

#include "controls/Picklist/Picklist.h"
#include "forms/Fmmain/Fmmain.h"
#include "platform/dialogs/QtDialogs.h"
#include "platform/dialogs/ScriptedDialogs.h"
#include "platform/widgets/RxSpeedButton.h"
#include "platform/widgets/SpeedBar.h"
#include "store/ContactRecord.h"
#include "tests/support/FileFaults.h"
#include "tests/support/MainWindowHarness.h"
#include "tests/support/Named.h"
#include "tests/support/Records.h"
#include "tests/support/TestFiles.h"

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <chrono>
#include <functional>
#include <gtest/gtest.h>

using dialogs::Result;
using dialogs::ScriptedDialogs;
using testing_support::named;

namespace {

using Clock = std::chrono::steady_clock;

// A key as the keyboard sends it: to the open menu, else to the focus.
QWidget* keyboardTarget() {
    if (QWidget* popup = QApplication::activePopupWidget())
        return popup->focusWidget() ? popup->focusWidget() : popup;
    if (QWidget* focus = QApplication::focusWidget())
        return focus;
    ADD_FAILURE() << "no window has the keyboard";
    return QApplication::activeWindow();
}

void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    if (QWidget* target = keyboardTarget())
        QTest::keyClick(target, key, modifiers);
}

void type(const QString& text) {
    if (QWidget* target = keyboardTarget())
        QTest::keyClicks(target, text);
}

bool waitFor(const std::function<bool()>& condition, int ms = 5000) {
    const auto end = Clock::now() + std::chrono::milliseconds(ms);
    while (!condition()) {
        if (Clock::now() > end)
            return false;
        QApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    return true;
}

// Runs act from inside the open menu's own loop once it is the open pop-up.
// Menus run modally, so whatever opens one waits until act has closed it.
void whenOpen(const QString& menu, std::function<void(QMenu&)> act) {
    auto* timer = new QTimer(qApp);
    const auto end = Clock::now() + std::chrono::seconds(5);
    QObject::connect(timer, &QTimer::timeout, timer, [=] {
        auto* open = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (open && open->objectName() == menu && open->isVisible()) {
            timer->deleteLater();
            timer->stop();
            act(*open);
        } else if (Clock::now() > end) {
            timer->deleteLater();
            timer->stop();
            ADD_FAILURE() << "menu " << menu.toStdString() << " never opened";
            if (open)
                open->close();
        }
    });
    timer->start(5);
}

// The item of the open menu by its caption, chosen with the arrow keys and Enter.
void choose(QMenu& menu, const QString& caption) {
    QAction* wanted = nullptr;
    for (QAction* a : menu.actions())
        if (a->text() == caption)
            wanted = a;
    ASSERT_NE(wanted, nullptr) << caption.toStdString();
    for (int i = 0; i < 20 && menu.activeAction() != wanted; ++i)
        QTest::keyClick(&menu, Qt::Key_Down);
    ASSERT_EQ(menu.activeAction(), wanted) << caption.toStdString();
    QTest::keyClick(&menu, Qt::Key_Return);
}

QString focusName() {
    QWidget* w = QApplication::focusWidget();
    return w ? w->objectName() : QStringLiteral("(none)");
}

ContactRecord contact(int no, const char* last, const char* first, const char* phone) {
    return testing_support::makeRecord(
        {.texts = {{fields::kCaption, std::string(last) + ", " + first},
                   {fields::kLastName, last},
                   {fields::kFirstName, first},
                   {fields::kHomePhone, phone}},
         .recordNo = no,
         .white = true});
}

class KeyboardWalk : public testing_support::MainWindowHarness {
protected:
    void SetUp() override {
        testing_support::writeBytes(
            dataFile(), testing_support::bytesOf(contact(0, "Baker", "Ann", "(602) 555-0001")) +
                            testing_support::bytesOf(contact(1, "Adams", "Bob", "(602) 555-0002")) +
                            testing_support::bytesOf(contact(2, "Clark", "Cy", "(602) 555-0003")));
        startMain();
        ASSERT_TRUE(QTest::qWaitForWindowActive(frm.get()));
    }

    // A window manager gives the keyboard back to the main window when a
    // modal window closes; the offscreen platform has none.
    void backToMain() {
        frm->activateWindow();
        ASSERT_TRUE(waitFor([&] { return QApplication::focusWidget() == list(); }));
    }

    QString homePhone() const {
        return named<QLabel>(*frm, QStringLiteral("lblHomePhone"))->text();
    }
    std::string data() const { return testing_support::readBytes(dir.file("Orvandy3.dat")); }
};

TEST_F(KeyboardWalk, TheListHasTheFocusAndTabWalksNoButton) {
    EXPECT_EQ(focusName(), QStringLiteral("lstContacts"));
    for (int i = 0; i < 20; ++i) {
        press(Qt::Key_Tab);
        QWidget* w = QApplication::focusWidget();
        EXPECT_FALSE(qobject_cast<TRxSpeedButton*>(w) || qobject_cast<TSpeedItem*>(w))
            << "Tab " << i + 1 << " reached " << focusName().toStdString();
    }
}

TEST_F(KeyboardWalk, ArrowsHighlightAtOnceAndThePhonePanelFollows) {
    ASSERT_EQ(list()->itemIndex(), -1);
    press(Qt::Key_Down); // the first line, not the second
    EXPECT_EQ(list()->itemIndex(), 0);
    EXPECT_EQ(homePhone(), QStringLiteral("(602) 555-0002")); // Adams sorts first
    press(Qt::Key_Down);
    EXPECT_EQ(list()->itemIndex(), 1);
    EXPECT_EQ(homePhone(), QStringLiteral("(602) 555-0001"));
    press(Qt::Key_End);
    EXPECT_EQ(homePhone(), QStringLiteral("(602) 555-0003"));
    press(Qt::Key_Up);
    EXPECT_EQ(homePhone(), QStringLiteral("(602) 555-0001"));
}

TEST_F(KeyboardWalk, DeleteInTheListAsksTheDesignedQuestion) {
    press(Qt::Key_Delete); // nothing highlighted: nothing asked
    EXPECT_TRUE(dlg.shown().empty());
    press(Qt::Key_Down);
    dlg.answer(Result::No);
    press(Qt::Key_Delete);
    ASSERT_EQ(dlg.shown().size(), 1u);
    EXPECT_EQ(dlg.shown()[0].title, QStringLiteral("Warning"));
    EXPECT_EQ(dlg.shown()[0].text,
              QStringLiteral("Orvandy\r-----------------\rDo you wish to delete this contact?"));
    EXPECT_EQ(list()->count(), 3);
    EXPECT_EQ(list()->itemIndex(), 0);
    dlg.answer(Result::Yes);
    press(Qt::Key_Delete);
    EXPECT_EQ(list()->count(), 2);
    EXPECT_EQ(data()[kContactRecordSize], 0); // Adams, record 1: its caption emptied
}

TEST_F(KeyboardWalk, F10AndAltReachTheMenuBarAndArrowsMoveAlongIt) {
    press(Qt::Key_F10);
    EXPECT_EQ(focusName(), QStringLiteral("btnFile"));
    press(Qt::Key_Right);
    EXPECT_EQ(focusName(), QStringLiteral("btnContacts"));
    EXPECT_EQ(named<QLabel>(*frm, QStringLiteral("pnlStatusCaption"))->text(),
              QStringLiteral(" Contacts Menu")); // its hint, as under the mouse
    press(Qt::Key_Left);
    press(Qt::Key_Left); // round to the last
    EXPECT_EQ(focusName(), QStringLiteral("btnHelpMenu"));
    press(Qt::Key_Escape);
    EXPECT_EQ(focusName(), QStringLiteral("lstContacts"));
    press(Qt::Key_Alt);
    EXPECT_EQ(focusName(), QStringLiteral("btnFile"));
    press(Qt::Key_Alt);
    EXPECT_EQ(focusName(), QStringLiteral("lstContacts"));

    // Down opens the focused button's menu; in it Right opens the next one.
    QStringList opened;
    whenOpen(QStringLiteral("pumFile"), [&](QMenu& m) {
        opened << m.objectName();
        QTest::keyClick(&m, Qt::Key_Right);
    });
    whenOpen(QStringLiteral("pumContacts"), [&](QMenu& m) {
        opened << m.objectName();
        QTest::keyClick(&m, Qt::Key_Escape);
    });
    press(Qt::Key_F10);
    press(Qt::Key_Down);
    ASSERT_TRUE(waitFor([&] { return opened.size() == 2 && !QApplication::activePopupWidget(); }));
    EXPECT_EQ(opened, (QStringList{"pumFile", "pumContacts"}));
}

TEST_F(KeyboardWalk, AltAndAFirstLetterOpensThatMenuAndAgainTheNextOfThatLetter) {
    QStringList opened;
    whenOpen(QStringLiteral("pumContacts"), [&](QMenu& m) {
        opened << m.objectName();
        QTest::keyClick(&m, Qt::Key_C, Qt::AltModifier);
    });
    whenOpen(QStringLiteral("pumCategories"), [&](QMenu& m) {
        opened << m.objectName();
        QTest::keyClick(&m, Qt::Key_H, Qt::AltModifier);
    });
    whenOpen(QStringLiteral("pumHelp"), [&](QMenu& m) {
        opened << m.objectName();
        QTest::keyClick(&m, Qt::Key_Escape);
    });
    press(Qt::Key_C, Qt::AltModifier);
    ASSERT_TRUE(waitFor([&] { return opened.size() == 3 && !QApplication::activePopupWidget(); }));
    EXPECT_EQ(opened, (QStringList{"pumContacts", "pumCategories", "pumHelp"}));
    // The captions are drawn as in the Windows release, with no mnemonic mark.
    for (const char* name : {"btnFile", "btnContacts", "btnCategories", "btnHelpMenu"})
        EXPECT_FALSE(named<TRxSpeedButton>(*frm, QString::fromLatin1(name))
                         ->text()
                         .contains(QLatin1Char('&')))
            << name;
    // The keyboard is back in the list once the window is active again.
    backToMain();
}

// New, Edit (every page), Preferences (every page), Print, About, Exit: each
// opened, walked and closed by keys only.
TEST_F(KeyboardWalk, EveryWindowOpensIsWalkedAndClosesByKeys) {
    // New: Ctrl+N, the name typed where the focus is, Ctrl+S saves.
    QStringList editorPages;
    dlg.onModal([&](QDialog& editor) {
        ASSERT_TRUE(waitFor([&] { return QApplication::activeWindow() == &editor; }));
        EXPECT_EQ(focusName(), QStringLiteral("edtCaption"));
        type(QStringLiteral("Doe, Jane"));
        auto* pages = named<QTabWidget>(editor, QStringLiteral("nbkInput"));
        for (Qt::Key k : {Qt::Key_B, Qt::Key_N, Qt::Key_C, Qt::Key_M, Qt::Key_P}) {
            press(k, Qt::AltModifier); // the pages' own mnemonics
            editorPages << pages->tabText(pages->currentIndex());
        }
        press(Qt::Key_S, Qt::ControlModifier);
    });
    press(Qt::Key_N, Qt::ControlModifier);
    EXPECT_EQ(editorPages,
              (QStringList{"&Business", "&Notes", "&Categories", "&More", "&Personal"}));
    ASSERT_EQ(data().size(), 4u * kContactRecordSize);
    EXPECT_EQ(data().substr(3 * kContactRecordSize + 1, 9), "Doe, Jane");
    EXPECT_EQ(list()->count(), 4);
    backToMain();

    // Edit: Enter on the highlighted line; the editor's File menu by F10 and
    // Down, Cancel chosen there.
    bool cancelled = false;
    dlg.onModal([&](QDialog& editor) {
        ASSERT_TRUE(waitFor([&] { return QApplication::activeWindow() == &editor; }));
        whenOpen(QStringLiteral("pumFile"), [&](QMenu& m) {
            choose(m, QStringLiteral("Cancel"));
            cancelled = true;
        });
        press(Qt::Key_F10);
        EXPECT_EQ(focusName(), QStringLiteral("btnFile"));
        press(Qt::Key_Down);
        waitFor([&] { return !editor.isVisible(); });
    });
    press(Qt::Key_Down);
    press(Qt::Key_Return);
    EXPECT_TRUE(cancelled);
    EXPECT_EQ(dlg.shownOf(ScriptedDialogs::Kind::Modal).size(), 2u);
    backToMain();

    // Preferences: from the Options menu; Close/Save has the focus, Ctrl+Tab
    // walks the pages, Enter on Close/Save closes.
    QStringList prefPages;
    bool prefsClosed = false;
    dlg.onModal([&](QDialog& prefs) {
        ASSERT_TRUE(waitFor([&] { return QApplication::activeWindow() == &prefs; }));
        EXPECT_EQ(focusName(), QStringLiteral("btnExit"));
        auto* pages = named<QTabWidget>(prefs, QStringLiteral("nbkOptions"));
        for (int i = 0; i < pages->count(); ++i) {
            prefPages << pages->tabText(pages->currentIndex());
            press(Qt::Key_Tab, Qt::ControlModifier);
        }
        named<QWidget>(prefs, QStringLiteral("btnExit"))->setFocus();
        press(Qt::Key_Return);
        prefsClosed = !prefs.isVisible() && prefs.result() == QDialog::Accepted;
    });
    whenOpen(QStringLiteral("pumOptions"),
             [&](QMenu& m) { choose(m, QStringLiteral("Preferences...")); });
    press(Qt::Key_O, Qt::AltModifier);
    ASSERT_TRUE(waitFor([&] { return prefsClosed; }));
    EXPECT_EQ(prefPages.size(), 4);
    backToMain();

    // Print: Ctrl+P; Tab reaches the tool bar's Close Print Screen, Enter closes.
    bool printClosed = false;
    dlg.onModal([&](QDialog& print) {
        ASSERT_TRUE(waitFor([&] { return QApplication::activeWindow() == &print; }));
        EXPECT_EQ(focusName(), QStringLiteral("radAllCategories")); // its first choice
        for (int i = 0; i < 20 && focusName() != QStringLiteral("btnExit"); ++i)
            press(Qt::Key_Tab);
        EXPECT_EQ(focusName(), QStringLiteral("btnExit"));
        press(Qt::Key_Return);
        printClosed = !print.isVisible();
    });
    press(Qt::Key_P, Qt::ControlModifier);
    EXPECT_TRUE(printClosed);
    backToMain();

    // About: the Help menu's last item; Enter presses its OK.
    bool aboutClosed = false;
    dlg.onModal([&](QDialog& about) {
        ASSERT_TRUE(waitFor([&] { return QApplication::activeWindow() == &about; }));
        EXPECT_EQ(focusName(), QStringLiteral("btnOK"));
        press(Qt::Key_Return);
        aboutClosed = !about.isVisible();
    });
    whenOpen(QStringLiteral("pumHelp"),
             [&](QMenu& m) { choose(m, QStringLiteral("About Orvandy...")); });
    press(Qt::Key_H, Qt::AltModifier);
    ASSERT_TRUE(waitFor([&] { return aboutClosed; }));
    backToMain();

    // The tool bar's customisation window from the File menu: Enter closes it
    // (its Close), and the main window has the keyboard again.
    whenOpen(QStringLiteral("pumFile"),
             [&](QMenu& m) { choose(m, QStringLiteral("Customize Tool Bar...")); });
    press(Qt::Key_F, Qt::AltModifier);
    QWidget* customize = nullptr;
    ASSERT_TRUE(waitFor([&] {
        customize = named<TSpeedBar>(*frm, QStringLiteral("barMain"))->customizeWindow();
        return customize && customize->isVisible();
    }));
    customize->activateWindow();
    ASSERT_TRUE(waitFor([&] { return QApplication::activeWindow() == customize; }));
    // The File Menu section is chosen; its first button is Backup.
    auto* backup = named<TSpeedItem>(*frm, QStringLiteral("btnBackup"));
    for (int i = 0; i < 5 && focusName() != QStringLiteral("lstButtons"); ++i)
        press(Qt::Key_Tab);
    ASSERT_EQ(focusName(), QStringLiteral("lstButtons"));
    press(Qt::Key_Home);
    press(Qt::Key_Delete);
    EXPECT_TRUE(backup->isHidden());
    press(Qt::Key_Insert);
    EXPECT_FALSE(backup->isHidden());
    press(Qt::Key_Return);
    ASSERT_TRUE(waitFor(
        [&] { return !named<TSpeedBar>(*frm, QStringLiteral("barMain"))->customizeWindow(); }));
    backToMain();

    // Exit from the File menu.
    whenOpen(QStringLiteral("pumFile"), [&](QMenu& m) { choose(m, QStringLiteral("E&xit...")); });
    press(Qt::Key_F, Qt::AltModifier);
    ASSERT_TRUE(waitFor([&] { return !frm->isVisible(); }));
}

// The boxes of the platform: Enter presses the box's default button
// (Yes of Yes and No, OK of OK and Cancel), Escape its cancelling one.
TEST(KeyboardBoxes, EnterPressesTheDefaultButtonAndEscapeTheCancelOne) {
    struct Case {
        dialogs::Buttons buttons;
        Qt::Key key;
        Result expected;
    };
    const Case cases[] = {
        {dialogs::mbYes | dialogs::mbNo, Qt::Key_Return, Result::Yes},
        {dialogs::mbYes | dialogs::mbNo, Qt::Key_Escape, Result::No},
        {dialogs::mbOK | dialogs::mbCancel, Qt::Key_Return, Result::OK},
        {dialogs::mbOK | dialogs::mbCancel, Qt::Key_Escape, Result::Cancel},
        {dialogs::mbOK, Qt::Key_Return, Result::OK},
    };
    dialogs::QtDialogs real;
    for (const Case& c : cases) {
        QTimer::singleShot(0, [&] {
            QWidget* box = nullptr;
            ASSERT_TRUE(waitFor([&] {
                box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
                return box != nullptr;
            }));
            box->activateWindow();
            ASSERT_TRUE(waitFor([&] { return QApplication::focusWidget() != nullptr; }));
            press(c.key);
        });
        EXPECT_EQ(real.messageDlg(QStringLiteral("Orvandy\r-----------------\rQuestion?"),
                                  dialogs::MsgType::Warning, c.buttons, true),
                  c.expected)
            << int(c.buttons) << " " << c.key;
    }
}

} // namespace
