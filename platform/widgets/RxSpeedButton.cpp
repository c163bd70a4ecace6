/*
 * Opens a drop-down menu from a left press or from the keyboard, emitting mouseDown before the
 * menu in both cases. Presses do not reach QToolButton, so the mouse raises no clicked signal
 * here.
 */
#include "platform/widgets/RxSpeedButton.h"

#include <QKeyEvent>
#include <QMouseEvent>

TRxSpeedButton::TRxSpeedButton(const QString& caption, const QString& hint, QMenu* dropDownMenu,
                               QWidget* parent)
    : QToolButton(parent), menu_(dropDownMenu), hint_(hint) {
    setText(caption);
    setAccessibleName(caption);
    setAccessibleDescription(hint);
    setAutoRaise(true);
    setFocusPolicy(Qt::TabFocus);
    setToolButtonStyle(Qt::ToolButtonTextOnly);
}

void TRxSpeedButton::mousePressEvent(QMouseEvent* event) {
    emit mouseDown(event->button());
    if (event->button() == Qt::LeftButton && menu_) {
        // exec() returns only when the menu closes, so the button is drawn pressed for as long as
        // its menu is open.
        setDown(true);
        dropDown();
        setDown(false);
        event->accept();
        return;
    }
    event->accept();
}

void TRxSpeedButton::keyPressEvent(QKeyEvent* event) {
    const int k = event->key();
    if (k == Qt::Key_Space || k == Qt::Key_Return || k == Qt::Key_Enter || k == Qt::Key_Down) {
        open();
        return;
    }
    QToolButton::keyPressEvent(event);
}

void TRxSpeedButton::open() {
    emit mouseDown(Qt::LeftButton);
    dropDown();
}

void TRxSpeedButton::dropDown() {
    if (!menu_)
        return;
    menu_->exec(mapToGlobal(QPoint(0, height())));
}
