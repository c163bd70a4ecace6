/*
 * Drives a shown edit with real key, paste and program changes, each step building on the text the
 * one before it left.
 */
#include "platform/widgets/Capitals.h"

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QLineEdit>
#include <QtTest/QTest>
#include <gtest/gtest.h>

// Typing, pasting and the program's own texts, in a shown edit.
TEST(Capitals, LettersTurnToCapitalsAsTheyAreEnteredOnly) {
    QLineEdit edit;
    auto* capitals = new CapitalsValidator(&edit);
    edit.show();
    edit.setFocus();

    capitals->setTextAsIs(QStringLiteral("az")); // a stored text
    EXPECT_EQ(edit.text(), "az");
    edit.setCursorPosition(2);
    QTest::keyClicks(&edit, "x1");
    EXPECT_EQ(edit.text(), "azX1");
    edit.setCursorPosition(1);
    // The text becomes "azzX1" with the caret at 2. Three characters follow the caret, so the
    // common beginning may cover only the first one, and just index 1 is raised.
    QTest::keyClicks(&edit, "z");
    EXPECT_EQ(edit.text(), "aZzX1"); // the one typed, not its twin beside it
    edit.setCursorPosition(0);
    QKeyEvent accented(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier,
                       QString::fromUtf8("\xc3\xa9"));
    QApplication::sendEvent(&edit, &accented);
    EXPECT_EQ(edit.text(), QString::fromUtf8("\xc3\x89") + "aZzX1");

    edit.selectAll();
    QApplication::clipboard()->setText(QStringLiteral("ny 10001"));
    edit.paste();
    EXPECT_EQ(edit.text(), "NY 10001");
    QTest::keyClick(&edit, Qt::Key_Backspace);
    // Backspace enters nothing new: the common beginning reaches the caret, so no letter is
    // touched.
    EXPECT_EQ(edit.text(), "NY 1000");

    capitals->setTextAsIs(QStringLiteral("ab"));
    EXPECT_EQ(edit.text(), "ab");
}
