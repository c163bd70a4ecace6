// Every control a user can reach has a name a screen reader can read out.

#include "controls/Picklist/Picklist.h"
#include "forms/Fminput/Fminput.h"
#include "forms/Fmmain/About.h"
#include "forms/Fmmain/Fmmain.h"
#include "forms/Fmoption/Fmoption.h"
#include "forms/Fmprint/Fmprint.h"
#include "platform/dialogs/ScriptedDialogs.h"
#include "platform/help/HelpViewer.h"
#include "platform/widgets/RxSpeedButton.h"
#include "platform/widgets/SpeedBar.h"
#include "tests/support/FileFaults.h"
#include "tests/support/MainWindowHarness.h"
#include "tests/support/Named.h"
#include "tests/support/Records.h"
#include "tests/support/TestFiles.h"
#include "tests/support/WhilePopupOpen.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QAccessible>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTabBar>
#include <QTest>
#include <QTextEdit>
#include <gtest/gtest.h>

using testing_support::categoryItemName;
using testing_support::named;
namespace {

// The kinds of control unnamed() asks a name of. The casts match derived classes too, so the
// program's own TPickList is covered through its base. A widget that derives from none of these is
// passed over without a word, so a new kind of control has to be added here to be checked.
bool interactive(QWidget* w) {
    return qobject_cast<QAbstractButton*>(w) || qobject_cast<QLineEdit*>(w) ||
           qobject_cast<QComboBox*>(w) || qobject_cast<QAbstractItemView*>(w) ||
           qobject_cast<QPlainTextEdit*>(w) || qobject_cast<QTextEdit*>(w) ||
           qobject_cast<QTabBar*>(w) || qobject_cast<QAbstractSpinBox*>(w);
}

// The reachable controls of a window that a screen reader would announce
// without a name. The edit inside a combo box is named by the box, and a combo
// box's drop-down list is a window of its own that reads its items.
std::string unnamed(QWidget& window) {
    QStringList out;
    // The search goes down through the whole tree and doesn't ask whether a widget is visible, so
    // a form can be checked without being shown, and controls hidden at the moment still need a
    // name.
    for (QWidget* w : window.findChildren<QWidget*>()) {
        // A window parented to this one is found by the search too; its controls are left to a
        // call made with that window itself.
        if (!interactive(w) || qobject_cast<QComboBox*>(w->parentWidget()) ||
            w->window() != &window)
            continue;
        QAccessibleInterface* a = QAccessible::queryAccessibleInterface(w);
        // The name is asked of the accessible interface, not of accessibleName(), so one that Qt
        // derives, such as a button's text, counts. A name of blanks alone counts as none.
        if (!a || a->text(QAccessible::Name).trimmed().isEmpty())
            out << QStringLiteral("%1 (%2)").arg(w->objectName(), w->metaObject()->className());
    }
    // Empty when every control is named; otherwise the culprits, as in "lstContacts (TPickList)",
    // which a failed comparison with "" then prints.
    return out.join(QStringLiteral(", ")).toStdString();
}

using Accessibility = testing_support::MainWindowHarness;

} // namespace

TEST_F(Accessibility, EveryControlOfEveryWindowHasAName) {
    startMain();
    TfrmMain& main = *frm;
    EXPECT_EQ(unnamed(main), "") << "main window";

    TfrmInput editor(&main, main.controller().editorInput("1/1/2024"), main.controller());
    EXPECT_EQ(unnamed(editor), "") << "editor";

    TfrmOptions options(&main, main.controller());
    EXPECT_EQ(unnamed(options), "") << "preferences";

    TfrmAbout about(&main);
    EXPECT_EQ(unnamed(about), "") << "about box";

    TfrmPrint print(&main, main.controller().session().ContactFile,
                    main.controller().categoryNames());
    print.show();
    EXPECT_EQ(unnamed(print), "") << "print form";
    print.close();

    main.mniCustomizeClick();
    // Asserted, not just expected, because the next line dereferences it.
    ASSERT_NE(named<TSpeedBar>(main, QStringLiteral("barMain"))->customizeWindow(), nullptr);
    EXPECT_EQ(unnamed(*named<TSpeedBar>(main, QStringLiteral("barMain"))->customizeWindow()), "")
        << "customisation window";

    main.mniHowtoUseHelpClick(); // needs no help file
    ASSERT_NE(help::HelpViewer::instance(), nullptr);
    EXPECT_EQ(unnamed(*help::HelpViewer::instance()), "") << "help viewer";
    help::HelpViewer::instance()->openSearch(QString());
    ASSERT_NE(help::HelpViewer::instance()->searchWindow(), nullptr);
    EXPECT_EQ(unnamed(*help::HelpViewer::instance()->searchWindow()), "") << "help search";
    // The viewer is reached through a static instance() and not owned by this test, so it is ended
    // here and not left open for the next one.
    help::HelpViewer::quit();

    // The check sees a control that lost its name.
    named<TPickList>(main, QStringLiteral("lstContacts"))->setAccessibleName(QString());
    // An exact match: the list just stripped of its name is reported and nothing else.
    EXPECT_EQ(unnamed(main), "lstContacts (TPickList)");
}

TEST_F(Accessibility, TheMainWindowsValuesAreReadWithTheirCaptions) {
    ContactRecord r = testing_support::makeRecord({.texts = {{fields::kCaption, "Smith, John"},
                                                             {fields::kLastName, "Smith"},
                                                             {fields::kHomePhone, "(602) 555-1212"},
                                                             {fields::kBusPhone, "(212) 555-0100"},
                                                             {fields::kBusPhoneExt, "42"}},
                                                   .white = true});
    std::string bytes;
    // 1234 records alike but for RecordNo, enough for the count to need its thousands separator:
    // the label must read "1,234". The file is written before startMain() so that the window opens
    // on it.
    for (int i = 0; i < 1234; ++i) {
        r.RecordNo = static_cast<int16_t>(i);
        bytes += testing_support::bytesOf(r);
    }
    testing_support::writeBytes(dataFile(), bytes);
    startMain();
    TfrmMain& main = *frm;
    auto* list = main.findChild<TPickList*>(QStringLiteral("lstContacts"));
    list->setItemIndex(0);
    // The handler is called directly, so the labels read below show record 0.
    main.lstContactsClick();

    // One label to check: its object name, the value it must be read as, and the name of the
    // caption tied to it.
    struct Value {
        const char* label;
        const char* text;
        const char* caption;
    };
    for (const Value& v : {Value{"lblContactNumber", "1,234", "Contacts:"},
                           Value{"lblHomePhone", "(602) 555-1212", "Home:"},
                           Value{"lblBusPhone", "(212) 555-0100", "Business:"},
                           Value{"lblBusPhoneExt", "42", "Ext:"}}) {
        QAccessibleInterface* a =
            QAccessible::queryAccessibleInterface(main.findChild<QLabel*>(v.label));
        ASSERT_NE(a, nullptr) << v.label;
        EXPECT_EQ(a->text(QAccessible::Name).toStdString(), v.text) << v.label;
        const auto labels = a->relations(QAccessible::Label);
        // Exactly one caption: none would leave the number unexplained, and labels[0] below needs
        // one to be there.
        ASSERT_EQ(labels.size(), 1) << v.label;
        EXPECT_EQ(labels[0].first->text(QAccessible::Name).toStdString(), v.caption);
        // Only its presence is checked; the wording is free to change.
        EXPECT_FALSE(a->text(QAccessible::Description).isEmpty());
    }
}

TEST_F(Accessibility, EachMenuBarButtonShowsItsOpenMenuAndItems) {
    startMain();
    TfrmMain& main = *frm;
    main.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&main));
    // The names of the items of the button's menu, read while it is open.
    const auto itemsOf = [&main](const char* name) {
        auto* button = main.findChild<TRxSpeedButton*>(QString::fromLatin1(name));
        QAccessibleInterface* a = QAccessible::queryAccessibleInterface(button);
        // A closed menu is no child of its button; it becomes the only one while it is open.
        EXPECT_EQ(a->childCount(), 0);
        QStringList items;
        // Set up before the key press, because the menu is read while that press has it open. If
        // the button doesn't show the menu as its one child, the list stays empty and the
        // comparison below fails.
        testing_support::WhilePopupOpen open([&](QMenu&) {
            if (a->childCount() == 1) {
                QAccessibleInterface* menu = a->child(0);
                for (int i = 0; i < menu->childCount(); ++i)
                    if (menu->child(i)->role() != QAccessible::Separator)
                        items << menu->child(i)->text(QAccessible::Name);
            }
        });
        QTest::keyClick(button, Qt::Key_Space);
        // Tells a menu that never opened from one that opened without the expected items.
        EXPECT_TRUE(open.ran()) << name;
        return items;
    };
    // The lists are compared whole, so the order of the items counts as well as their names;
    // separators were left out above.
    EXPECT_EQ(itemsOf("btnContacts"),
              (QStringList{"New...", "Edit...", "Delete", "Notes...", "Print...", "Yellow Pages",
                           "Move To Yellow", "Find...", "Undo Delete"}));
    EXPECT_EQ(itemsOf("btnDial"),
              (QStringList{"Home Phone...", "Business Phone...", "Dial Mobile Phone..."}));
}
