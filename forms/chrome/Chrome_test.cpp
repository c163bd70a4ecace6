/*
 * Drives the window-building helpers on real widgets and reads the outcome back from the widgets
 * and from the errors a ScriptedDialogs has collected. One test sends a single throwing handler
 * through a menu item, a tool button and a short cut, then counts runs and reports. The other
 * builds a menu bar, a menu and the style menu, and follows the check marks and bar options as the
 * style changes.
 */
#include "forms/chrome/Chrome.h"

#include "platform/dialogs/ScriptedDialogs.h"
#include "platform/rtl/Exceptions.h"
#include "platform/widgets/RxSpeedButton.h"

#include <QFrame>
#include <QMenu>
#include <QMouseEvent>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

using dialogs::ScriptedDialogs;

namespace {

std::vector<QString> errorTexts(const ScriptedDialogs& dlg) {
    std::vector<QString> texts;
    for (const auto& s : dlg.shownOf(ScriptedDialogs::Kind::Error))
        texts.push_back(s.text);
    return texts;
}

} // namespace

// A command that fails inside a click or a key is reported at the handler and
// goes no further: Qt's dispatch, and the code that sent the event, go on.
TEST(WindowChrome, FailingCommandsAreReportedWhereTheyAreHandled) {
    ScriptedDialogs dlg;
    QWidget window;
    int ran = 0;
    // The count goes up before the throw, so ran shows how often the handler was reached even
    // though no run finishes.
    const auto fails = [&ran] {
        ++ran;
        throw rtl::EInOutError(5);
    };
    QAction* item = nullptr;
    chrome::addMenu(
        window, "pumFails",
        {{&item, "mniFails", "&Fails", "Fails", fails, QKeySequence(Qt::CTRL | Qt::Key_F), true}});
    ASSERT_NE(item, nullptr);
    // The bar is on the stack and has a parent: declared after window, it is destroyed first and
    // leaves the parent's child list, so window does not delete it again.
    TSpeedBar bar(&window);
    const int section = bar.addSection(QStringLiteral("Menu"));
    TSpeedItem* button = nullptr;
    chrome::addToolItems(window, bar,
                         {{&button, "btnFails", "Fails", "Fails", "btnNew", 2, section, fails}},
                         Qt::NoFocus);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));

    EXPECT_NO_THROW(item->trigger());
    // Qt's toggle had turned the unchecked item on; it must be off again even though the handler
    // threw.
    EXPECT_FALSE(item->isChecked()) << "the handler alone sets the check mark";
    EXPECT_NO_THROW(QTest::mouseClick(button, Qt::LeftButton));
    // Qt matches a window's short cut only while that window is active; without the wait the key
    // could miss the handler and ran would stay at 2.
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    EXPECT_NO_THROW(QTest::keyClick(&window, Qt::Key_F, Qt::ControlModifier));
    EXPECT_EQ(ran, 3);
    const std::vector<QString> texts = errorTexts(dlg);
    // Stops the test here on a wrong count, since texts[0] and texts[2] are read next.
    ASSERT_EQ(texts.size(), 3u);
    EXPECT_EQ(texts[0], texts[2]);
    EXPECT_TRUE(texts[0].endsWith(QLatin1Char('.'))) << texts[0].toStdString();

    chrome::guarded([] {}); // nothing to report
    EXPECT_EQ(errorTexts(dlg).size(), 3u);
}

TEST(WindowChrome, MenuBarItemsAndStylesCarryTheirNamesHintsAndMarks) {
    QWidget window;
    QMenu file(&window);
    TRxSpeedButton* button = nullptr;
    QFrame* bar =
        chrome::addMenuBar(window, 300, {{&button, "btnFile", "File", "File Menu", &file, 4}});
    EXPECT_EQ(bar->objectName(), QStringLiteral("pnlMenu"));
    EXPECT_EQ(bar->geometry(), QRect(0, 0, 300, 29));
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->objectName(), QStringLiteral("btnFile"));
    EXPECT_EQ(button->accessibleName(), QStringLiteral("File"));
    EXPECT_EQ(button->hint(), QStringLiteral("File Menu"));
    EXPECT_EQ(button->focusPolicy(), Qt::NoFocus);

    QAction* plain = nullptr;
    QAction* line = nullptr;
    QMenu* menu = chrome::addMenu(
        window, "pumPlain",
        {{&plain, "mniPlain", "&Plain", "A hint", {}}, chrome::separator("mniLine", &line)});
    EXPECT_EQ(menu->objectName(), QStringLiteral("pumPlain"));
    ASSERT_EQ(menu->actions().size(), 2);
    EXPECT_TRUE(line->isSeparator());
    EXPECT_EQ(line->objectName(), QStringLiteral("mniLine"));
    EXPECT_EQ(window.findChild<QAction*>(QStringLiteral("mniPlain")), plain);
    EXPECT_EQ(chrome::hintOf(plain), QStringLiteral("A hint"));
    EXPECT_EQ(plain->statusTip(), QStringLiteral("A hint"));
    chrome::setHint(plain, QStringLiteral("Another"));
    EXPECT_EQ(plain->statusTip(), QStringLiteral("Another"));

    TSpeedBar tools(&window);
    // Starts with a non-empty option set, so that the later change to the empty set can be seen.
    tools.setOptions(TSpeedBar::sbFlatBtns);
    int chosen = 0;
    struct {
        QAction *explore = nullptr, *standard = nullptr;
    } styles;
    QMenu* styleMenu = chrome::addBarStyleMenu(
        window, &styles.explore, &styles.standard, [&chosen] { chosen = 1; },
        [&chosen] { chosen = 2; });
    EXPECT_EQ(styleMenu->objectName(), QStringLiteral("pumToolBar"));
    EXPECT_TRUE(styles.explore->isChecked());
    EXPECT_FALSE(styles.standard->isChecked());
    // Triggering only runs the callback, which sets chosen to 2; the marks move in chooseBarStyle
    // below.
    styles.standard->trigger();
    EXPECT_EQ(chosen, 2);
    EXPECT_FALSE(styles.standard->isChecked()) << "the handler decides the mark";
    chrome::chooseBarStyle(styles.standard, styles.explore, tools, {});
    EXPECT_TRUE(styles.standard->isChecked());
    EXPECT_FALSE(styles.explore->isChecked());
    EXPECT_EQ(tools.options(), TSpeedBar::Options());
    // Passes options that differ from the bar's empty set: had the call applied them, the next
    // check would find sbFlatBtns.
    chrome::chooseBarStyle(styles.standard, styles.explore, tools, TSpeedBar::sbFlatBtns);
    EXPECT_EQ(tools.options(), TSpeedBar::Options())
        << "choosing the checked style changes nothing";
}
