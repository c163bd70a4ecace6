/*
 * Shows a button with a two-item menu, opens it with Space and compares what its accessible
 * interface reports before, during and after. An open menu runs its own event loop, so the look in
 * the middle is taken by a callback, and its findings are checked once the key click has returned.
 */
#include "platform/access/MenuButtonAccess.h"

#include "platform/widgets/RxSpeedButton.h"
#include "tests/support/WhilePopupOpen.h"

#include <QAccessible>
#include <QMenu>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

struct Seen {
    QAccessible::Role role = QAccessible::NoRole;
    QString name;
    QStringList items;
};

// What the button's accessible tree holds at this moment.
Seen seen(QWidget* button) {
    Seen s;
    QAccessibleInterface* a = QAccessible::queryAccessibleInterface(button);
    // With no child the defaults stay, and NoRole then fails the caller's check for a pop-up menu.
    if (a->childCount() == 0)
        return s;
    QAccessibleInterface* menu = a->child(0);
    s.role = menu->role();
    s.name = menu->text(QAccessible::Name);
    for (int i = 0; i < menu->childCount(); ++i)
        s.items << menu->child(i)->text(QAccessible::Name);
    return s;
}

TEST(MenuButtonAccess, TheOpenMenuAndItsItemsAreTheButtonsChild) {
    accessibility::installMenuButtonAccess();
    accessibility::installMenuButtonAccess(); // a second call changes nothing
    QWidget window;
    // Declared after its parent window and so destroyed first, which takes it off the window's
    // children before the window deletes those.
    QMenu menu(QStringLiteral("Contacts"), &window);
    menu.addAction(QStringLiteral("&New..."));
    menu.addAction(QStringLiteral("&Edit..."));
    auto* button =
        new TRxSpeedButton(QStringLiteral("&Contacts"), QStringLiteral("Contacts"), &menu, &window);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));

    // Qt keeps this interface for as long as the button lives, so the same pointer serves for all
    // three looks.
    QAccessibleInterface* a = QAccessible::queryAccessibleInterface(button);
    EXPECT_EQ(a->role(), QAccessible::ButtonMenu);
    EXPECT_EQ(a->text(QAccessible::Name), QStringLiteral("&Contacts"));
    EXPECT_TRUE(a->state().hasPopup);
    EXPECT_TRUE(a->state().collapsed);
    EXPECT_EQ(a->childCount(), 0);

    // Dropped down as the user drops it, and looked at while it is open.
    Seen whileOpen;
    bool expanded = false;
    // Must stand before the key click, which does not return while the menu is open.
    testing_support::WhilePopupOpen open([&](QMenu&) {
        whileOpen = seen(button);
        expanded = a->state().expanded;
    });
    QTest::keyClick(button, Qt::Key_Space);
    // Without a look at the open menu, the checks below would only see default values.
    ASSERT_TRUE(open.ran());
    EXPECT_TRUE(expanded);
    EXPECT_EQ(whileOpen.role, QAccessible::PopupMenu);
    EXPECT_EQ(whileOpen.items, (QStringList{QStringLiteral("New..."), QStringLiteral("Edit...")}));
    EXPECT_EQ(a->childCount(), 0); // closed again
    ASSERT_NE(a->actionInterface(), nullptr);
    EXPECT_EQ(a->actionInterface()->actionNames().first(),
              QAccessibleActionInterface::showMenuAction());
}

} // namespace
