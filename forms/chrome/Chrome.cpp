/*
 * Builds a window's menus, menu bar and tool bars from tables of rows. A row becomes an action or
 * a button whose address is written back through the row's pointer, which is how the window
 * reaches it later. Texts are shown translated, while the English of menu rows and tool items is
 * kept in properties for keptEnglish(). Handlers run through guarded(), so an exception ends in a
 * dialog instead of in Qt's event loop.
 */
#include "forms/chrome/Chrome.h"

#include "forms/Pictures/Pictures.h"
#include "platform/access/MenuButtonAccess.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/widgets/Contrast.h"
#include "platform/widgets/MenuBarKeys.h"
#include "platform/widgets/RxSpeedButton.h"

#include <QCoreApplication>
#include <QFrame>
#include <QMenu>
#include <QWidget>
#include <algorithm>

namespace chrome {

namespace {
constexpr int kMenuBarHeight = 29;

// A window's tables name their texts with QT_TR_NOOP in the window's own
// functions, so they are translated in the context of the window's class.
const char* contextOf(const QWidget& window) {
    // The lookup is virtual, so during a base class's constructor it yields the base's name, and
    // texts listed under the derived class would stay untranslated.
    return window.metaObject()->className();
}

QString translated(const char* context, const char* text) {
    return QCoreApplication::translate(context, text);
}

QAction* addRow(QWidget& window, QMenu& menu, const MenuItem& row, const char* context) {
    QAction* a = nullptr;
    // A row without a caption is a separator. It still gets its object name and is still written
    // back below, but its hint, short cut and handler are ignored.
    if (!row.caption) {
        a = menu.addSeparator();
    } else {
        a = new QAction(translated(context, row.caption), &window);
        setHint(a, translated(context, row.hint));
        keepEnglish(*a, "caption", QString::fromUtf8(row.caption));
        keepEnglish(*a, "hint", QString::fromUtf8(row.hint));
        a->setCheckable(row.checkable);
        if (!row.shortcut.isEmpty()) {
            a->setShortcut(row.shortcut);
            a->setShortcutContext(Qt::WindowShortcut);
            window.addAction(a); // so the short cut works wherever the focus is in the window
        }
        if (row.handler)
            QObject::connect(a, &QAction::triggered, &window, [a, handler = row.handler] {
                // Qt has already flipped a checkable action when triggered arrives. Undoing that
                // first means the handler sees the state from before the click and decides itself
                // whether it changes.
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

// The context is a parameter because addBarStyleMenu's texts belong to "chrome" and not to the
// window's class.
QMenu* addMenuIn(QWidget& window, const char* name, std::initializer_list<MenuItem> rows,
                 const char* context) {
    auto* menu = new QMenu(&window);
    menu->setObjectName(QString::fromLatin1(name));
    for (const MenuItem& row : rows)
        addRow(window, *menu, row, context);
    return menu;
}

} // namespace

// The size is in pixels, not points, so text keeps its proportion to the fixed pixel positions
// used for the bars.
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

// Qt does not support exceptions leaving a slot, so they have to be caught here. Only types
// derived from std::exception are reported.
void guarded(const std::function<void()>& work) {
    try {
        work();
    } catch (const std::exception& e) {
        dialogs::reportException(e);
    }
}

// The hint is stored twice: the property is what hintOf() reads back, and the status tip is what
// Qt sends out when the pointer is over the item.
void setHint(QAction* item, const QString& hint) {
    item->setProperty("hint", hint);
    item->setStatusTip(hint);
}

QString hintOf(const QAction* item) {
    return item->property("hint").toString();
}

void keepEnglish(QObject& control, const char* what, const QString& english) {
    control.setProperty(QByteArray("english.").append(what), english);
}

// An invalid variant means that nothing was kept, and `shown` is returned. A text kept as an empty
// string is valid and comes back empty.
QString keptEnglish(const QObject& control, const char* what, const QString& shown) {
    const QVariant kept = control.property(QByteArray("english.").append(what));
    return kept.isValid() ? kept.toString() : shown;
}

// translate() returns its source text when it finds nothing, so a different result marks a hit,
// and the first such context wins. A translation equal to the English counts as no hit, and the
// search goes on.
QString translatedIn(std::initializer_list<const char*> contexts, const QString& english) {
    const QByteArray source = english.toUtf8();
    for (const char* context : contexts) {
        const QString t = QCoreApplication::translate(context, source.constData());
        if (t != english)
            return t;
    }
    return english;
}

// setChecked() emits toggled but not triggered, so this does not start the handler again.
void undoAutoCheck(QAction* item) {
    if (item->isCheckable())
        item->setChecked(!item->isChecked());
}

QAction* addItem(QWidget& window, QMenu& menu, const MenuItem& row) {
    return addRow(window, menu, row, contextOf(window));
}

QMenu* addMenu(QWidget& window, const char* name, std::initializer_list<MenuItem> rows) {
    return addMenuIn(window, name, rows, contextOf(window));
}

QFrame* addMenuBar(QWidget& window, int width, std::initializer_list<MenuButton> buttons) {
    // Screen readers then see each button's menu and its items while it is open.
    accessibility::installMenuButtonAccess();
    auto* bar = new QFrame(&window);
    bar->setObjectName(QStringLiteral("pnlMenu"));
    bar->setAccessibleName(translated("chrome", QT_TRANSLATE_NOOP("chrome", "Menu bar")));
    bar->setAccessibleDescription(MenuBarKeys::description());
    bar->setGeometry(0, 0, width, kMenuBarHeight);
    // Also serves as the record of the buttons placed so far, so the table has to run from left to
    // right for the overlap test below to work.
    std::vector<TRxSpeedButton*> made;
    for (const MenuButton& b : buttons) {
        const QString caption = translated(contextOf(window), b.caption);
        auto* button =
            new TRxSpeedButton(caption, translated(contextOf(window), b.hint), b.menu, bar);
        button->setObjectName(QString::fromLatin1(b.name));
        button->setAccessibleName(caption);
        button->setFont(arial(13));
        // The menu bar's buttons take no focus: Tab walks the window's
        // own controls, and F10, Alt and Alt with a letter reach the bar.
        button->setFocusPolicy(Qt::NoFocus);
        // At its designed place, unless a longer caption of another language
        // before it reaches that far: then just after it.
        const int x = made.empty() ? b.x : std::max(b.x, made.back()->geometry().right() + 3);
        // QRect::right() is the last pixel inside, so adding 3 leaves two pixels free. After a
        // button at 5 with a width of 50, right() is 54: a button designed for 50 moves to 57,
        // while one designed for 60 stays there.
        button->setGeometry(x, 4, button->sizeHint().width(), 21);
        *b.button = button;
        made.push_back(button);
    }
    new MenuBarKeys(window, std::move(made));
    return bar;
}

TSpeedBar* addToolBar(QWidget& window, const char* name) {
    auto* bar = new TSpeedBar(&window);
    bar->setObjectName(QString::fromLatin1(name));
    bar->setAccessibleName(translated("chrome", QT_TRANSLATE_NOOP("chrome", "Tool bar")));
    bar->setBtnSize(23, 22);
    bar->setBtnOffsets(3, 3);
    return bar;
}

// A row without a handler gives a disabled button. The row's item pointer is written without a
// test, so it has to be set, whereas a menu row may leave its own null.
void addToolItems(QWidget& window, TSpeedBar& bar, std::initializer_list<ToolItem> items,
                  Qt::FocusPolicy focus) {
    for (const ToolItem& it : items) {
        TSpeedItem* item = bar.addItem(
            it.section, QString::fromLatin1(it.name), translated(contextOf(window), it.caption),
            translated(contextOf(window), it.hint), pictures::picture(it.picture), QPoint(it.x, 3));
        keepEnglish(*item, "caption", QString::fromUtf8(it.caption));
        keepEnglish(*item, "hint", QString::fromUtf8(it.hint));
        item->setFocusPolicy(focus);
        if (it.handler)
            QObject::connect(item, &QToolButton::clicked, &window,
                             [handler = it.handler] { guarded(handler); });
        else
            item->setEnabled(false);
        *it.item = item;
    }
}

// Both pointers have to be set, since the new actions are reached through them. Ticking the first
// style emits no triggered, so onExplore does not run and the bar's options stay as they were.
QMenu* addBarStyleMenu(QWidget& window, QAction** explore, QAction** standard,
                       std::function<void()> onExplore, std::function<void()> onStandard) {
    QMenu* menu = addMenuIn(window, "pumToolBar",
                            {{explore,
                              "mniExplore",
                              QT_TRANSLATE_NOOP("chrome", "I&Explorer Style"),
                              QT_TRANSLATE_NOOP("chrome", "Display tool bar with flat buttons"),
                              std::move(onExplore),
                              {},
                              true},
                             {standard,
                              "mniStandard",
                              QT_TRANSLATE_NOOP("chrome", "&Standard Style"),
                              QT_TRANSLATE_NOOP("chrome", "Display tool bar with raised buttons"),
                              std::move(onStandard),
                              {},
                              true}},
                            "chrome");
    (*explore)->setChecked(true);
    return menu;
}

// Relies on undoAutoCheck() having run before the handler. Choosing the other style arrives here
// with `chosen` unticked, so the ticks and the options change; choosing the current one arrives
// with it still ticked, and nothing happens.
void chooseBarStyle(QAction* chosen, QAction* other, TSpeedBar& bar, TSpeedBar::Options options) {
    if (chosen->isChecked())
        return;
    chosen->setChecked(true);
    other->setChecked(false);
    bar.setOptions(options);
}

} // namespace chrome
