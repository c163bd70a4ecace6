#include "forms/chrome/Chrome.h"

#include "forms/Pictures/Pictures.h"
#include "platform/access/MenuButtonAccess.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/widgets/Contrast.h"
#include "platform/widgets/MenuBarKeys.h"
#include "platform/widgets/RxSpeedButton.h"

#include <QFrame>
#include <QMenu>
#include <QWidget>

namespace chrome {

namespace {
constexpr int kMenuBarHeight = 29;
}

QFont arial(int pixels, bool bold) {
    QFont f(QStringLiteral("Arial"));
    f.setPixelSize(pixels);
    f.setBold(bold);
    return f;
}

void styleWindow(QWidget& window) {
    window.setFont(arial(13));
    // Black text where it reads; on a dark theme's window the theme's own.
    QPalette pal = window.palette();
    pal.setColor(QPalette::WindowText,
                 contrast::readableOn(pal.color(QPalette::Window),
                                      {Qt::black, pal.color(QPalette::WindowText)}));
    window.setPalette(pal);
}

void guarded(const std::function<void()>& work) {
    try {
        work();
    } catch (const std::exception& e) {
        dialogs::reportException(e);
    }
}

void setHint(QAction* item, const QString& hint) {
    item->setProperty("hint", hint);
    item->setStatusTip(hint);
}

QString hintOf(const QAction* item) {
    return item->property("hint").toString();
}

void undoAutoCheck(QAction* item) {
    if (item->isCheckable())
        item->setChecked(!item->isChecked());
}

QAction* addItem(QWidget& window, QMenu& menu, const MenuItem& row) {
    QAction* a = nullptr;
    if (!row.caption) {
        a = menu.addSeparator();
    } else {
        a = new QAction(QString::fromLatin1(row.caption), &window);
        setHint(a, QString::fromLatin1(row.hint));
        a->setCheckable(row.checkable);
        if (!row.shortcut.isEmpty()) {
            a->setShortcut(row.shortcut);
            a->setShortcutContext(Qt::WindowShortcut);
            window.addAction(a); // so the short cut works wherever the focus is in the window
        }
        if (row.handler)
            QObject::connect(a, &QAction::triggered, &window, [a, handler = row.handler] {
                undoAutoCheck(a);
                guarded(handler);
            });
        menu.addAction(a);
    }
    a->setObjectName(QString::fromLatin1(row.name));
    if (row.item)
        *row.item = a;
    return a;
}

QMenu* addMenu(QWidget& window, const char* name, std::initializer_list<MenuItem> rows) {
    auto* menu = new QMenu(&window);
    menu->setObjectName(QString::fromLatin1(name));
    for (const MenuItem& row : rows)
        addItem(window, *menu, row);
    return menu;
}

QFrame* addMenuBar(QWidget& window, int width, std::initializer_list<MenuButton> buttons) {
    // Screen readers then see each button's menu and its items while it is open.
    accessibility::installMenuButtonAccess();
    auto* bar = new QFrame(&window);
    bar->setObjectName(QStringLiteral("pnlMenu"));
    bar->setAccessibleName(QStringLiteral("Menu bar"));
    bar->setAccessibleDescription(MenuBarKeys::description());
    bar->setGeometry(0, 0, width, kMenuBarHeight);
    std::vector<TRxSpeedButton*> made;
    for (const MenuButton& b : buttons) {
        auto* button = new TRxSpeedButton(QString::fromLatin1(b.caption),
                                          QString::fromLatin1(b.hint), b.menu, bar);
        button->setObjectName(QString::fromLatin1(b.name));
        button->setAccessibleName(QString::fromLatin1(b.caption));
        button->setFont(arial(13));
        // The menu bar's buttons take no focus: Tab walks the window's
        // own controls, and F10, Alt and Alt with a letter reach the bar.
        button->setFocusPolicy(Qt::NoFocus);
        button->setGeometry(b.x, 4, button->sizeHint().width(), 21);
        *b.button = button;
        made.push_back(button);
    }
    new MenuBarKeys(window, std::move(made));
    return bar;
}

TSpeedBar* addToolBar(QWidget& window, const char* name) {
    auto* bar = new TSpeedBar(&window);
    bar->setObjectName(QString::fromLatin1(name));
    bar->setAccessibleName(QStringLiteral("Tool bar"));
    bar->setBtnSize(23, 22);
    bar->setBtnOffsets(3, 3);
    return bar;
}

void addToolItems(QWidget& window, TSpeedBar& bar, std::initializer_list<ToolItem> items,
                  Qt::FocusPolicy focus) {
    for (const ToolItem& it : items) {
        TSpeedItem* item = bar.addItem(
            it.section, QString::fromLatin1(it.name), QString::fromLatin1(it.caption),
            QString::fromLatin1(it.hint), pictures::picture(it.picture), QPoint(it.x, 3));
        item->setFocusPolicy(focus);
        if (it.handler)
            QObject::connect(item, &QToolButton::clicked, &window,
                             [handler = it.handler] { guarded(handler); });
        else
            item->setEnabled(false);
        *it.item = item;
    }
}

QMenu* addBarStyleMenu(QWidget& window, QAction** explore, QAction** standard,
                       std::function<void()> onExplore, std::function<void()> onStandard) {
    QMenu* menu = addMenu(window, "pumToolBar",
                          {{explore,
                            "mniExplore",
                            "I&Explorer Style",
                            "Display tool bar with flat buttons",
                            std::move(onExplore),
                            {},
                            true},
                           {standard,
                            "mniStandard",
                            "&Standard Style",
                            "Display tool bar with raised buttons",
                            std::move(onStandard),
                            {},
                            true}});
    (*explore)->setChecked(true);
    return menu;
}

void chooseBarStyle(QAction* chosen, QAction* other, TSpeedBar& bar, TSpeedBar::Options options) {
    if (chosen->isChecked())
        return;
    chosen->setChecked(true);
    other->setChecked(false);
    bar.setOptions(options);
}

} // namespace chrome
