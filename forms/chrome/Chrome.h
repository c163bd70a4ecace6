#pragma once
// What every window of the program shares around its own controls: the menu
// bar of drop-down buttons, menu items with their hints and short cuts, the
// tool bar's items and its two styles, the fonts, and the one guard every
// event handler runs its work through.

#include "platform/widgets/SpeedBar.h"

#include <QAction>
#include <QFont>
#include <QKeySequence>
#include <QString>
#include <functional>
#include <initializer_list>

class QFrame;
class QMenu;
class QWidget;
class TRxSpeedButton;

namespace chrome {

// The windows' font: Arial at a pixel size.
QFont arial(int pixels, bool bold = false);
// A window's own font (Arial, 13 pixels) and black text (the theme's own
// where black would not read on its windows).
void styleWindow(QWidget& window);

// Runs a command started by the user. A failure is shown in the default error
// report and ends only that command: no exception goes back into Qt's event
// dispatch. The application's own catch stays as the last resort.
void guarded(const std::function<void()>& work);

// The item's whole hint: shown in the status panel while it is highlighted
// and given to the desktop as the item's status tip.
void setHint(QAction* item, const QString& hint);
QString hintOf(const QAction* item);

// A text of a control that the settings file keeps (a hint, a caption) stays
// in English there under every language, so that a file written under one is
// read under another: the control shows the translation and keeps the English
// beside it, under what ("hint", "caption"). Every item made from a table
// below keeps its caption and hint so.
void keepEnglish(QObject& control, const char* what, const QString& english);
// The English kept under what, or shown when none was kept.
QString keptEnglish(const QObject& control, const char* what, const QString& shown);
// english translated in the first of contexts that has it; english itself
// when none has (a text the user wrote into the settings file).
QString translatedIn(std::initializer_list<const char*> contexts, const QString& english);

// Qt toggles a checkable item before its handler runs; this puts the mark
// back, so the handler alone decides it.
void undoAutoCheck(QAction* item);

// The captions and hints of the rows, buttons and items below are English,
// named with QT_TR_NOOP in a function of the window's class, and shown
// translated in that class's context.

// One row of a menu: an item, or with no caption a separator.
struct MenuItem {
    QAction** item; // where the window keeps it; may be null
    const char* name;
    const char* caption;
    const char* hint;
    std::function<void()> handler; // none: the item is shown and not offered
    QKeySequence shortcut = {};
    bool checkable = false;
};
inline MenuItem separator(const char* name, QAction** item = nullptr) {
    return {item, name, nullptr, nullptr, {}};
}

// A drop-down menu of window, named name, of the rows in their order. An
// item's short cut works wherever the focus is in the window; its handler
// runs through guarded.
QMenu* addMenu(QWidget& window, const char* name, std::initializer_list<MenuItem> rows);
QAction* addItem(QWidget& window, QMenu& menu, const MenuItem& row);

// A handler of a window as a command for the rows above.
template <class Window> std::function<void()> command(Window* w, void (Window::*handler)()) {
    return [w, handler] { (w->*handler)(); };
}

struct MenuButton {
    TRxSpeedButton** button;
    const char* name;
    const char* caption;
    const char* hint;
    QMenu* menu;
    int x;
};

// The window's menu bar "pnlMenu": a panel of width across the top holding the
// drop-down buttons, read out by their captions and reached by the keys of
// MenuBarKeys.
QFrame* addMenuBar(QWidget& window, int width, std::initializer_list<MenuButton> buttons);

// The window's tool bar of that name, read out as "Tool bar", with the button
// size (23 by 22) and the offsets (3, 3) of every bar in the program. Its
// place, font and options are the window's.
TSpeedBar* addToolBar(QWidget& window, const char* name);

struct ToolItem {
    TSpeedItem** item;
    const char* name;
    const char* caption;
    const char* hint;
    const char* picture;
    int x;
    int section;
    std::function<void()> handler; // none: the item is shown and not offered
};

// Adds the items to the bar at their places, each running its handler through
// guarded; an item without a handler is disabled.
void addToolItems(QWidget& window, TSpeedBar& bar, std::initializer_list<ToolItem> items,
                  Qt::FocusPolicy focus);

// The Tool Bar menu "pumToolBar" of the two style items, "I&Explorer Style"
// (checked at first) and "&Standard Style".
QMenu* addBarStyleMenu(QWidget& window, QAction** explore, QAction** standard,
                       std::function<void()> onExplore, std::function<void()> onStandard);

// Choosing the style already checked changes nothing; otherwise it is
// checked, the other unchecked, and the bar gets the style's options.
void chooseBarStyle(QAction* chosen, QAction* other, TSpeedBar& bar, TSpeedBar::Options options);

} // namespace chrome
