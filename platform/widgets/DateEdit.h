#pragma once
// TDateEdit: a one-line date edit with a button that opens a pop-up calendar.
// The calendar's weeks start on Sunday, Saturday and Sunday are marked as
// weekend days, and choosing a day puts it into the edit as a short date. The
// text can also be typed; it takes only characters with a Windows-1252 code.

#include <QWidget>

class QCalendarWidget;
class QFrame;
class QLineEdit;
class QToolButton;

class TDateEdit : public QWidget {
    Q_OBJECT
public:
    explicit TDateEdit(QWidget* parent = nullptr);

    QString text() const;
    void setText(const QString& text);
    // The focusable edit (tab order, key events).
    QLineEdit* lineEdit() const { return edit_; }
    QToolButton* button() const { return button_; }

    // Opens the calendar on the date of the text, or on today when the text is
    // not a date; calendar() is the shown calendar, null while it is closed.
    void showCalendar();
    QCalendarWidget* calendar() const;

signals:
    void textChanged(const QString& text);

private:
    void chooseDate(const QDate& date);

    QLineEdit* edit_;
    QToolButton* button_;
    QFrame* popup_ = nullptr;
    QCalendarWidget* calendar_ = nullptr;
};
