/*
 * Tests the date edit through its button, the keyboard and its text, in a shown and active window.
 * The fixture fixes the clock and keeps the shared date formats, so that "today" and the short
 * dates have known values and a test may change the formats freely.
 */
#include "platform/widgets/DateEdit.h"

#include "platform/clock/Clock.h"
#include "platform/intl/Intl.h"
#include "platform/rtl/DateTime.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QKeyEvent>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTextCharFormat>
#include <QToolButton>
#include <QtTest/QTest>
#include <gtest/gtest.h>

namespace {

struct DateEditTest : ::testing::Test {
    void SetUp() override {
        saved = intl::formats();
        // Noon on 14 March 2025: the half day shows that a time of day does not disturb the date
        // selected.
        orvclock::setNowForTesting([] { return rtl::encodeDate(2025, 3, 14) + 0.5; });
        edit.show();
        edit.activateWindow();
        // Keys and focus need an active window, so a test does not go on without one.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&edit));
    }
    void TearDown() override {
        intl::formats() = saved;
        orvclock::setNowForTesting({});
    }
    intl::FormatSettings saved;
    TDateEdit edit;
};

} // namespace

TEST_F(DateEditTest, TheCalendarStartsWeeksOnSundayAndMarksWeekends) {
    EXPECT_EQ(edit.button()->accessibleName(), "Choose date");
    EXPECT_EQ(edit.focusProxy(), edit.lineEdit());
    EXPECT_EQ(edit.calendar(), nullptr);
    QTest::mouseClick(edit.button(), Qt::LeftButton);
    QCalendarWidget* calendar = edit.calendar();
    ASSERT_NE(calendar, nullptr);
    EXPECT_EQ(calendar->firstDayOfWeek(), Qt::Sunday);
    const QColor weekend = calendar->weekdayTextFormat(Qt::Saturday).foreground().color();
    // The two weekend days are compared with each other and with Monday, so the test does not
    // depend on the colour itself.
    EXPECT_EQ(calendar->weekdayTextFormat(Qt::Sunday).foreground().color(), weekend);
    EXPECT_NE(calendar->weekdayTextFormat(Qt::Monday).foreground().color(), weekend);
    EXPECT_EQ(calendar->selectedDate(), QDate(2025, 3, 14)); // an empty text opens on today
}

TEST_F(DateEditTest, ChoosingADayPutsItsShortDateIntoTheEdit) {
    QSignalSpy changed(&edit, &TDateEdit::textChanged);
    edit.setText(QStringLiteral("7/4/1976"));
    edit.showCalendar();
    ASSERT_NE(edit.calendar(), nullptr);
    EXPECT_EQ(edit.calendar()->selectedDate(), QDate(1976, 7, 4));
    // The key goes to the widget inside the calendar that holds its focus, as real typing would.
    QTest::keyClick(edit.calendar()->focusWidget(), Qt::Key_Right); // the next day
    QTest::keyClick(edit.calendar()->focusWidget(), Qt::Key_Return);
    EXPECT_EQ(edit.calendar(), nullptr);
    EXPECT_EQ(edit.text(), "7/5/1976");
    // One change from setText and one from the choice; moving through the calendar changes no
    // text.
    EXPECT_EQ(changed.count(), 2);

    intl::formats().shortDateFormat = "dd/MM/yy";
    intl::formats().dateSeparator = '.';
    // A text that does not parse opens the calendar on today, so Return alone chooses the fixed
    // date.
    edit.setText(QStringLiteral("not a date"));
    edit.showCalendar();
    QTest::keyClick(edit.calendar()->focusWidget(), Qt::Key_Return);
    // Each "/" of the format comes out as the separator set above, and the year has four digits
    // although the format says "yy".
    EXPECT_EQ(edit.text(), "14.03.2025");
}

TEST_F(DateEditTest, EscapeClosesTheCalendarAndKeepsTheText) {
    edit.setText(QStringLiteral("1/2/2003"));
    edit.showCalendar();
    ASSERT_NE(edit.calendar(), nullptr);
    // The same kind of key press as a choice, but the pop-up closes without passing through
    // chooseDate.
    QTest::keyClick(edit.calendar()->focusWidget(), Qt::Key_Escape);
    EXPECT_EQ(edit.calendar(), nullptr);
    EXPECT_EQ(edit.text(), "1/2/2003");
}

TEST_F(DateEditTest, TypedTextTakesWindowsCharactersOnly) {
    edit.lineEdit()->setFocus();
    QTest::keyClicks(edit.lineEdit(), "5/3");
    // Each character is sent as a key press of its own, so refusing the first, which has no
    // Windows-1252 code, does not take the second with it.
    for (const QChar ch : QString::fromUtf8("\xe4\xb8\xad\xc3\xa9")) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(ch));
        QApplication::sendEvent(edit.lineEdit(), &press);
    }
    EXPECT_EQ(edit.text(), QString::fromUtf8("5/3\xc3\xa9"));
}
