#pragma once
// The keyboard of a window's menu bar of drop-down buttons (TRxSpeedButton),
// as desktop menu bars have it. The buttons take no focus from Tab or a click,
// so Tab walks the window's own controls; these keys reach them instead:
//
// - F10, or Alt pressed and released alone, puts the focus on the first
//   button (and, pressed again, back where it was); Left and Right move along
//   the bar, Down, Enter or the space bar open the button's menu, Escape goes
//   back.
// - Alt with a button caption's first letter opens that menu; when two
//   captions share the letter ("Contacts", "Categories") pressing it again
//   opens the next one. The captions are drawn as they are, with no mark.
// - In an open menu, Left and Right open the neighbour's menu instead.
//
// Keys the window already gives a meaning to (its short cuts, its labels'
// mnemonics) keep it: Qt runs those before any key reaches this.

#include <QObject>
#include <QPointer>
#include <vector>

class QMenu;
class QWidget;
class TRxSpeedButton;

class MenuBarKeys : public QObject {
    Q_OBJECT
public:
    // The buttons left to right; the object belongs to window.
    MenuBarKeys(QWidget& window, std::vector<TRxSpeedButton*> buttons);
    ~MenuBarKeys() override;

    // What the keys do, for the bar's accessible description.
    static QString description();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool barKey(TRxSpeedButton* focused, int key);
    bool menuKey(QMenu* menu, int key, Qt::KeyboardModifiers modifiers);
    void toggleFocus();
    // The button of letter after `after` (cycling), or the first one.
    TRxSpeedButton* byLetter(QChar letter, const TRxSpeedButton* after) const;
    TRxSpeedButton* neighbour(const TRxSpeedButton* from, int step) const;
    int indexOf(const QObject* buttonOrMenu) const;
    // Opens b's menu once the key event that asked for it has returned.
    void openLater(TRxSpeedButton* b);

    QWidget& window_;
    std::vector<TRxSpeedButton*> buttons_;
    QPointer<QWidget> before_; // where the focus was before F10 or Alt
    bool altAlone_ = false;
};
