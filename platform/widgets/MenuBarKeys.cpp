/*
 * Gives a row of drop-down buttons the keyboard behaviour of a menu bar. An application-wide event
 * filter sorts each key press by where it arrives: an open menu of the bar, a button of the bar,
 * or another control of the same window. Returning true from it swallows the key, false lets it go
 * on to its receiver. Between events it remembers whether Alt has been pressed with nothing else,
 * and which control had the focus before the bar took it.
 */
#include "platform/widgets/MenuBarKeys.h"

#include "platform/widgets/RxSpeedButton.h"

#include <QApplication>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QTimer>

MenuBarKeys::MenuBarKeys(QWidget& window, std::vector<TRxSpeedButton*> buttons)
    : QObject(&window), window_(window), buttons_(std::move(buttons)) {
    // Keys go to the focused control, and to an open menu while it is open;
    // both are seen here before they are.
    qApp->installEventFilter(this);
}

MenuBarKeys::~MenuBarKeys() {
    qApp->removeEventFilter(this);
}

QString MenuBarKeys::description() {
    return QCoreApplication::translate(
        "widgets", "F10 or Alt: to the menu bar and back; Alt and a menu's first letter: "
                   "open that menu; Left and Right: the next menu");
}

// A button and its menu share one index, so callers can treat either as the same place on the bar.
// Pass no null: it would match a button whose dropDownMenu() is null.
int MenuBarKeys::indexOf(const QObject* buttonOrMenu) const {
    for (size_t i = 0; i < buttons_.size(); ++i)
        if (buttons_[i] == buttonOrMenu || buttons_[i]->dropDownMenu() == buttonOrMenu)
            return static_cast<int>(i);
    return -1;
}

namespace {

bool offered(const TRxSpeedButton* b) {
    return b->isVisible() && b->isEnabled();
}

// Key codes A to Z come first; for other layouts the letter is taken from the event's text. A null
// QChar means the key is no letter.
QChar letterOf(const QKeyEvent& e) {
    if (e.key() >= Qt::Key_A && e.key() <= Qt::Key_Z)
        return QChar(u'A' + (e.key() - Qt::Key_A));
    const QString text = e.text();
    return text.size() == 1 && text[0].isLetter() ? text[0].toUpper() : QChar();
}

} // namespace

TRxSpeedButton* MenuBarKeys::byLetter(QChar letter, const TRxSpeedButton* after) const {
    std::vector<TRxSpeedButton*> matching;
    for (TRxSpeedButton* b : buttons_) {
        const QString caption = b->text().remove(QLatin1Char('&')).trimmed();
        if (offered(b) && !caption.isEmpty() && caption[0].toUpper() == letter)
            matching.push_back(b);
    }
    if (matching.empty())
        return nullptr;
    // Repeating the letter steps through the buttons that share it: with three matches and the
    // third current, (2 + 1) % 3 gives the first again.
    for (size_t i = 0; i < matching.size(); ++i)
        if (matching[i] == after)
            return matching[(i + 1) % matching.size()];
    return matching.front();
}

TRxSpeedButton* MenuBarKeys::neighbour(const TRxSpeedButton* from, int step) const {
    const int n = static_cast<int>(buttons_.size());
    int i = indexOf(from);
    for (int tried = 0; tried < n; ++tried) {
        // In C++ -1 % n is negative, so n is added before the second %. With four buttons, Left
        // from index 0 gives 3. The last try is the starting button itself, returned if it alone
        // is offered.
        i = ((i + step) % n + n) % n;
        if (offered(buttons_[static_cast<size_t>(i)]))
            return buttons_[static_cast<size_t>(i)];
    }
    return nullptr;
}

void MenuBarKeys::openLater(TRxSpeedButton* b) {
    // Runs from the event loop, once the current key event and the closing of the old menu are
    // done. With b as context, the call is dropped if the button is destroyed first.
    QTimer::singleShot(0, b, [b] { b->open(); });
}

void MenuBarKeys::toggleFocus() {
    QWidget* focus = QApplication::focusWidget();
    if (focus && indexOf(focus) >= 0) {
        if (before_)
            before_->setFocus(Qt::ShortcutFocusReason);
        else
            focus->clearFocus();
        return;
    }
    for (TRxSpeedButton* b : buttons_)
        if (offered(b)) {
            // Stored before the focus moves, as this is where the next toggle returns to. It is
            // null if nothing had the focus, and then the toggle just clears it.
            before_ = focus;
            b->setFocus(Qt::ShortcutFocusReason);
            return;
        }
}

bool MenuBarKeys::barKey(TRxSpeedButton* focused, int key) {
    switch (key) {
    case Qt::Key_Left:
    case Qt::Key_Right:
        if (TRxSpeedButton* next = neighbour(focused, key == Qt::Key_Left ? -1 : 1))
            next->setFocus(Qt::ShortcutFocusReason);
        return true;
    case Qt::Key_Escape:
        toggleFocus();
        return true;
    default:
        return false; // Down, Enter and the space bar: the button opens its menu
    }
}

bool MenuBarKeys::menuKey(QMenu* menu, int key, Qt::KeyboardModifiers modifiers) {
    // The index is valid because eventFilter passes only menus that indexOf has found.
    TRxSpeedButton* own = buttons_[static_cast<size_t>(indexOf(menu))];
    TRxSpeedButton* next = nullptr;
    if (modifiers == Qt::NoModifier && (key == Qt::Key_Left || key == Qt::Key_Right)) {
        if (QAction* a = menu->activeAction(); a && a->menu())
            return false; // a submenu's own arrows
        next = neighbour(own, key == Qt::Key_Left ? -1 : 1);
    } else if (modifiers == Qt::NoModifier && key == Qt::Key_F10) {
        menu->close();
        return true;
    }
    if (!next)
        return false;
    menu->close();
    // The focus follows only if it was on the bar; otherwise it stays in the control the user was
    // working in.
    if (QApplication::focusWidget() == own)
        next->setFocus(Qt::ShortcutFocusReason);
    openLater(next);
    return true;
}

bool MenuBarKeys::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if (type == QEvent::MouseButtonPress || type == QEvent::WindowDeactivate) {
        altAlone_ = false; // Alt held for a click, or for the window manager's Alt+Tab
        return false;
    }
    if (type != QEvent::KeyPress && type != QEvent::KeyRelease)
        return false;
    auto* widget = qobject_cast<QWidget*>(watched);
    if (!widget)
        return false;
    auto* key = static_cast<QKeyEvent*>(event);
    // Arrows from the keypad carry this flag and would fail the comparisons with NoModifier below.
    const Qt::KeyboardModifiers modifiers = key->modifiers() & ~Qt::KeypadModifier;
    const int i = indexOf(widget);
    auto* menu = i >= 0 ? qobject_cast<QMenu*>(widget) : nullptr;
    // An open menu is a window of its own, so it is let through by its index; keys in other
    // windows are left alone.
    if (!menu && widget->window() != &window_)
        return false;

    if (type == QEvent::KeyRelease) {
        if (key->key() == Qt::Key_Alt && altAlone_ && !menu && !key->isAutoRepeat()) {
            altAlone_ = false;
            toggleFocus();
            return true;
        }
        return false;
    }
    if (key->key() == Qt::Key_Alt) {
        // Alt pressed while Ctrl or Shift is down does not count as Alt alone.
        altAlone_ = (modifiers & ~Qt::AltModifier) == Qt::NoModifier;
        return false;
    }
    // Another key pressed during Alt, as in Alt+F, cancels the toggle on release.
    altAlone_ = false;

    if (modifiers == Qt::AltModifier) {
        const QChar letter = letterOf(*key);
        TRxSpeedButton* from = menu ? buttons_[static_cast<size_t>(i)]
                                    : (i >= 0 ? buttons_[static_cast<size_t>(i)] : nullptr);
        TRxSpeedButton* b = letter.isNull() ? nullptr : byLetter(letter, from);
        if (!b)
            return false;
        if (menu)
            menu->close();
        if (from && QApplication::focusWidget() == from)
            b->setFocus(Qt::ShortcutFocusReason);
        openLater(b);
        return true;
    }
    if (menu)
        return menuKey(menu, key->key(), modifiers);
    if (key->key() == Qt::Key_F10 && modifiers == Qt::NoModifier) {
        toggleFocus();
        return true;
    }
    if (i >= 0 && modifiers == Qt::NoModifier)
        return barKey(buttons_[static_cast<size_t>(i)], key->key());
    return false;
}
