#pragma once
// A flat button that drops down its menu when pressed with the left mouse
// button: the menu bar of the program's windows. Any button pressed on it
// raises mouseDown first, so the menu can be prepared before it opens.

#include <QMenu>
#include <QToolButton>

class TRxSpeedButton : public QToolButton {
    Q_OBJECT
public:
    TRxSpeedButton(const QString& caption, const QString& hint, QMenu* dropDownMenu,
                   QWidget* parent);
    QMenu* dropDownMenu() const { return menu_; }
    const QString& hint() const { return hint_; }
    // Drops the menu down as a left-button press does: mouseDown first.
    void open();

signals:
    void mouseDown(Qt::MouseButton button);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void dropDown();
    QMenu* menu_;
    QString hint_;
};
