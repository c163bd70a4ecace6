/*
 * Joins a line edit and a button to a pop-up calendar. The edit's text is the only value kept:
 * opening the calendar parses it into a date to select, and choosing a day formats that date back
 * into the edit. The pop-up is built on first use and hidden between uses, and the edit's change
 * signal is passed on as the widget's own.
 */
#include "platform/widgets/DateEdit.h"

#include "platform/ansi/AnsiQt.h"
#include "platform/clock/Clock.h"
#include "platform/intl/DateFormat.h"
#include "platform/rtl/DateTime.h"
#include "platform/widgets/MaskEdit.h"

#include <QCalendarWidget>
#include <QCoreApplication>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTextCharFormat>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

QDate toQDate(double value) {
    // Only the day part of the value is used, so a time of day in it does no harm.
    const rtl::Ymd d = rtl::decodeDate(value);
    return QDate(d.year, d.month, d.day);
}

// Closes the pop-up on Escape, as a drop-down does.
class CalendarPopup : public QFrame {
public:
    using QFrame::QFrame;

protected:
    void keyPressEvent(QKeyEvent* event) override {
        if (event->key() == Qt::Key_Escape) {
            close();
            return;
        }
        QFrame::keyPressEvent(event);
    }
};

} // namespace

TDateEdit::TDateEdit(QWidget* parent)
    : QWidget(parent), edit_(new QLineEdit(this)), button_(new QToolButton(this)) {
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(edit_);
    layout->addWidget(button_);
    edit_->setValidator(new AnsiValidator(edit_));
    button_->setText(QStringLiteral("..."));
    button_->setAccessibleName(QCoreApplication::translate("widgets", "Choose date"));
    button_->setToolTip(QCoreApplication::translate("widgets", "Choose date"));
    // The button is reached with the mouse; Tab goes from edit to edit.
    button_->setFocusPolicy(Qt::NoFocus);
    // Focus given to the whole widget lands in the edit.
    setFocusProxy(edit_);
    // Passed on for each change of the text: typed, set by the program or chosen in the calendar.
    connect(edit_, &QLineEdit::textChanged, this, &TDateEdit::textChanged);
    connect(button_, &QToolButton::clicked, this, &TDateEdit::showCalendar);
}

QString TDateEdit::text() const {
    return edit_->text();
}

void TDateEdit::setText(const QString& text) {
    edit_->setText(text);
}

QCalendarWidget* TDateEdit::calendar() const {
    // The pop-up outlives its closing, so a calendar counts as shown only while the pop-up is
    // visible.
    return popup_ && popup_->isVisible() ? calendar_ : nullptr;
}

void TDateEdit::showCalendar() {
    // Built once and owned by this widget; later calls only set the date, the place and the focus.
    if (!popup_) {
        popup_ = new CalendarPopup(this, Qt::Popup);
        popup_->setFrameShape(QFrame::Box);
        auto* layout = new QVBoxLayout(popup_);
        layout->setContentsMargins(1, 1, 1, 1);
        calendar_ = new QCalendarWidget(popup_);
        calendar_->setFirstDayOfWeek(Qt::Sunday);
        calendar_->setDateRange(QDate(1, 1, 1), QDate(9999, 12, 31));
        QTextCharFormat weekend;
        weekend.setForeground(Qt::red);
        calendar_->setWeekdayTextFormat(Qt::Saturday, weekend);
        calendar_->setWeekdayTextFormat(Qt::Sunday, weekend);
        layout->addWidget(calendar_);
        // A mouse click arrives as clicked and the Return key as activated; both choose the day.
        connect(calendar_, &QCalendarWidget::clicked, this, &TDateEdit::chooseDate);
        connect(calendar_, &QCalendarWidget::activated, this, &TDateEdit::chooseDate);
    }
    const std::optional<double> typed = intl::tryParseShortDate(ansi::fromQString(edit_->text()));
    // The date is set on each opening, so a day left selected in an earlier, abandoned one does
    // not come back.
    calendar_->setSelectedDate(toQDate(typed ? *typed : orvclock::now()));
    popup_->adjustSize();
    // The pop-up is a window of its own, so the point below the widget's lower left corner is
    // needed in screen coordinates.
    popup_->move(mapToGlobal(QPoint(0, height())));
    popup_->show();
    // Lets the arrow keys and Return work in the calendar at once.
    calendar_->setFocus(Qt::PopupFocusReason);
}

void TDateEdit::chooseDate(const QDate& date) {
    popup_->close();
    // The date is written in the short date format in force now, which may differ from the one the
    // old text was typed in.
    edit_->setText(ansi::toQString(
        intl::formatShortDate(rtl::encodeDate(date.year(), date.month(), date.day()))));
    edit_->setFocus(Qt::PopupFocusReason);
}
