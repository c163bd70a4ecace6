/*
 * Drives masked and plain edits with key, mouse, clipboard and focus events in an active window,
 * and checks the text shown, the text handed back and the caret. The focus starts on an ordinary
 * QLineEdit, so a test enters an input with tabInto or clickAt and leaves it with pressTab, which
 * is the moment a refusal can come. What text() should return depends on the focus, as the
 * template shows only during editing, while maskText() gives the text at rest at any moment. Error
 * reports are counted through the fixture's scripted dialogs.
 */
#include "platform/widgets/MaskEdit.h"

#include "platform/ansi/AnsiQt.h"
#include "platform/dialogs/ScriptedDialogs.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QMenu>
#include <QVBoxLayout>
#include <QWidget>
#include <QtTest/QTest>
#include <gtest/gtest.h>

namespace {

// Caret positions the tests rely on: 0 is "(", 1 to 3 the optional area code, 4 and 5 literals, 6
// to 8 required digits, 9 the dash, 10 to 13 required digits, 14 the end.
const QString kNorthAmerica = QStringLiteral("!\\(999\\) 000-0000;1;_");
// No "!" here. Positions 0, 1 and 3 are required and the other digits optional, so position 4 can
// stay blank between filled places.
const QString kDenmark = QStringLiteral("00 09 99 99;1;_");
// Eight required digits against the ten places of kNorthAmerica, so a full number from there loses
// its last two.
const QString kFrance = QStringLiteral("!00\\-00\\-00\\-00;1;_");

using Kind = dialogs::ScriptedDialogs::Kind;

// Types text of any script, one key event per character, as a keyboard
// layout would deliver it (QTest's key helpers know only ASCII).
void typeUnicode(QWidget* w, const QString& text) {
    for (const QChar ch : text) {
        // With Key_unknown the character travels in the event's text alone, so the edit has to
        // judge that text and not a key code.
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(ch));
        QApplication::sendEvent(w, &press);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(ch));
        QApplication::sendEvent(w, &release);
    }
}

// Two masked inputs and a plain edit in a shown, active window.
struct MaskEditTest : ::testing::Test {
    void SetUp() override {
        auto* layout = new QVBoxLayout(&window);
        phone = new TMaskEdit(&window);
        fax = new TMaskEdit(&window);
        other = new QLineEdit(&window);
        layout->addWidget(phone);
        layout->addWidget(fax);
        layout->addWidget(other);
        phone->setEditMask(kNorthAmerica);
        fax->setEditMask(kNorthAmerica);
        window.show();
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        // Keeps the focus off the masked inputs, so that their first focus-in, which fixes the
        // text Escape returns to, happens inside the test.
        other->setFocus();
    }

    // Enters a widget the way the user does, with Tab order.
    void tabInto(QWidget* w) {
        // The Tab reason makes QLineEdit select its whole text, so the next typed character
        // replaces everything unless the test sets the caret first. A failed ASSERT here leaves
        // only this helper; the calling test goes on.
        w->setFocus(Qt::TabFocusReason);
        ASSERT_TRUE(w->hasFocus());
    }
    void pressTab(QWidget* from) {
        QTest::keyClick(from, Qt::Key_Tab);
        // Lets anything queued by the focus change run before the caller looks at the focus or the
        // reports.
        QCoreApplication::processEvents();
    }
    // A mouse click at the caret position pos.
    void clickAt(TMaskEdit* edit, int pos) {
        // Pixel widths depend on the font, so the point is searched for: the first x at half
        // height that maps to pos. The mapping is that of the text shown before the click, not of
        // the template that may replace it.
        for (int x = 0; x < edit->width(); ++x) {
            if (edit->cursorPositionAt(QPoint(x, edit->height() / 2)) == pos) {
                QTest::mouseClick(edit, Qt::LeftButton, {}, QPoint(x, edit->height() / 2));
                return;
            }
        }
        FAIL() << "no point for position " << pos;
    }

    // Declared before the window, hence destroyed after it: the dialog script outlives the edits,
    // which the window owns as its children.
    dialogs::ScriptedDialogs scripted;
    QWidget window;
    TMaskEdit* phone = nullptr;
    TMaskEdit* fax = nullptr;
    QLineEdit* other = nullptr;
};

} // namespace

TEST_F(MaskEditTest, ShowsTheEntryTemplateWhileEditing) {
    EXPECT_EQ(phone->text(), "(   )    -    ");
    EXPECT_EQ(phone->maskText(), "(   )    -    ");
    tabInto(phone);
    EXPECT_EQ(phone->text(), "(___) ___-____");
    // The underscores are display only; an unfilled place is handed back as a blank even while the
    // template shows.
    EXPECT_EQ(phone->maskText(), "(   )    -    ");
    other->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(phone->text(), "(   )    -    ");
    EXPECT_TRUE(phone->isMasked());
    EXPECT_EQ(phone->editMask(), kNorthAmerica);
}

TEST_F(MaskEditTest, TypedDigitsFillThePlacesInOrder) {
    tabInto(phone);
    QTest::keyClicks(phone, "6025551212");
    EXPECT_EQ(phone->text(), "(602) 555-1212");
    EXPECT_EQ(phone->maskText(), "(602) 555-1212");
    pressTab(phone);
    EXPECT_TRUE(scripted.shown().empty());
}

TEST_F(MaskEditTest, ALocalNumberTypedAfterAClickLeavesTheAreaCodeBlank) {
    clickAt(phone, 5); // on the blank literal: the caret goes to the next place
    ASSERT_TRUE(phone->hasFocus());
    EXPECT_EQ(phone->cursorPosition(), 6);
    // The "x" is refused without moving the caret, so the next 5 lands on position 8. The typed
    // dash matches the literal at 9 and takes up no digit place.
    QTest::keyClicks(phone, "55x5-1212");
    EXPECT_EQ(phone->maskText(), "(   ) 555-1212");
    // Only the optional area code is blank, so leaving is allowed even though the text was
    // changed.
    pressTab(phone);
    EXPECT_TRUE(scripted.shown().empty());
    EXPECT_FALSE(phone->hasFocus());
}

TEST_F(MaskEditTest, CaretKeysStayOnEntryPositions) {
    phone->setMaskText("(602) 555-1212");
    clickAt(phone, 7);
    EXPECT_EQ(phone->cursorPosition(), 7);
    QTest::keyClick(phone, Qt::Key_Left);
    EXPECT_EQ(phone->cursorPosition(), 6);
    // From 6 the caret jumps over the literals at 5 and 4 to the last area code place.
    QTest::keyClick(phone, Qt::Key_Left);
    EXPECT_EQ(phone->cursorPosition(), 3);
    QTest::keyClick(phone, Qt::Key_Right);
    EXPECT_EQ(phone->cursorPosition(), 6);
    QTest::keyClick(phone, Qt::Key_Home);
    EXPECT_EQ(phone->cursorPosition(), 1);
    QTest::keyClick(phone, Qt::Key_Left);
    EXPECT_EQ(phone->cursorPosition(), 1);
    QTest::keyClick(phone, Qt::Key_End);
    EXPECT_EQ(phone->cursorPosition(), 14);

    // Backspace and Delete clear places and leave the literals.
    phone->setCursorPosition(6);
    // At 6 the place before the caret is 3, beyond two literals, so the 2 goes and both literals
    // stay.
    QTest::keyClick(phone, Qt::Key_Backspace);
    EXPECT_EQ(phone->text(), "(60_) 555-1212");
    EXPECT_EQ(phone->maskText(), "( 60) 555-1212"); // as it comes to rest
    EXPECT_EQ(phone->cursorPosition(), 3);
    // Set by code, the caret can stand on the dash at 9. Delete then clears the next place, 10,
    // and the digits after it do not move up: 1212 becomes a blank and 212.
    phone->setCursorPosition(9);
    QTest::keyClick(phone, Qt::Key_Delete);
    EXPECT_EQ(phone->maskText(), "( 60) 555- 212");
    phone->setSelection(0, 14);
    QTest::keyClick(phone, Qt::Key_Delete);
    EXPECT_EQ(phone->text(), "(___) ___-____");
    QTest::keyClick(phone, Qt::Key_Z, Qt::ControlModifier); // no undo behind the mask
    EXPECT_EQ(phone->text(), "(___) ___-____");
}

TEST_F(MaskEditTest, PasteFillsOnlyWritablePlaces) {
    QApplication::clipboard()->setText(QStringLiteral("555-1212"));
    clickAt(phone, 6);
    QTest::keyClick(phone, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(phone->maskText(), "(   ) 555-1212");

    QApplication::clipboard()->setText(QStringLiteral("(480) 9"));
    // Selects positions 1 to 8. Those places are cleared first, then 480 and 9 are laid in; 1212
    // lies beyond the selection and stays. The caret ends behind the 9, at 7.
    phone->setSelection(1, 8);
    QTest::keyClick(phone, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(phone->maskText(), "(480) 9  -1212");
    EXPECT_EQ(phone->cursorPosition(), 7);
}

TEST_F(MaskEditTest, TheContextMenuEditsThroughTheMask) {
    QApplication::clipboard()->setText(QStringLiteral("tel. 555-1212"));
    clickAt(phone, 6);
    QContextMenuEvent open(QContextMenuEvent::Mouse, QPoint(2, 2),
                           phone->mapToGlobal(QPoint(2, 2)));
    QApplication::sendEvent(phone, &open);
    QMenu* menu = nullptr;
    // The event returns while the menu is still open, so the menu is found as the one visible
    // QMenu among the top-level widgets.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* m = qobject_cast<QMenu*>(w); m && m->isVisible())
            menu = m;
    ASSERT_NE(menu, nullptr);
    QStringList items;
    for (QAction* a : menu->actions())
        items << a->text();
    EXPECT_EQ(items, QStringList({"Cu&t", "&Copy", "&Paste", "Delete", "", "Select All"}));
    // Index 2 is "&Paste" in the list checked above; the empty text in that list is the separator.
    // The letters, the dot and the blank of "tel. " are skipped on pasting.
    menu->actions()[2]->trigger();
    menu->close();
    EXPECT_EQ(phone->maskText(), "(   ) 555-1212");
}

TEST_F(MaskEditTest, LeavingAChangedInputWithARequiredPlaceUnfilledIsRefused) {
    phone->setMaskText("(480) 555-0000");
    tabInto(phone);
    QTest::keyClicks(phone, "602"); // Tab selected it all: the old digits go
    EXPECT_EQ(phone->text(), "(602) ___-____");
    pressTab(phone);
    ASSERT_EQ(scripted.shownOf(Kind::Error).size(), 1u);
    EXPECT_EQ(scripted.shownOf(Kind::Error)[0].text,
              "Invalid input value.  Use escape key to abandon changes.");
    EXPECT_TRUE(phone->hasFocus());
    // Position 6 is the first required place left unfilled; the filled area code before it is
    // optional anyway.
    EXPECT_EQ(phone->cursorPosition(), 6);

    // Escape gives back the text from before the changes, and leaving is free.
    QTest::keyClick(phone, Qt::Key_Escape);
    EXPECT_EQ(phone->maskText(), "(480) 555-0000");
    pressTab(phone);
    EXPECT_FALSE(phone->hasFocus());
    // Still one report: after Escape the input counts as unchanged, so leaving it raised no second
    // one.
    EXPECT_EQ(scripted.shownOf(Kind::Error).size(), 1u);
}

TEST_F(MaskEditTest, EscapeAfterARefusalGoesBackToTheTextOnFirstEntry) {
    phone->setMaskText("(480) 555-0000");
    tabInto(phone);
    QTest::keyClick(phone, Qt::Key_Delete);
    pressTab(phone);
    ASSERT_TRUE(phone->hasFocus());
    // The refusal left the caret on position 6, so the 7 fills one required place and six remain.
    // Coming back after a refusal must not count as a new entry, or Escape would return to the
    // emptied text.
    QTest::keyClicks(phone, "7");
    pressTab(phone); // refused again: still required places empty
    ASSERT_TRUE(phone->hasFocus());
    EXPECT_EQ(scripted.shownOf(Kind::Error).size(), 2u);
    QTest::keyClick(phone, Qt::Key_Escape);
    EXPECT_EQ(phone->maskText(), "(480) 555-0000");
}

TEST_F(MaskEditTest, AnUnchangedInputLeavesFreely) {
    // All seven required places are blank, but only a change made by the user is held against
    // them, so a stored incomplete number does not trap the focus.
    phone->setMaskText("(602)    -    ");
    tabInto(phone);
    pressTab(phone);
    EXPECT_FALSE(phone->hasFocus());
    EXPECT_TRUE(scripted.shown().empty());
    EXPECT_EQ(phone->maskText(), "(602)    -    ");
}

// What the user sees is what is saved.
TEST_F(MaskEditTest, AStoredTextThatFitsIsShownAndSavedInTheMask) {
    const struct {
        const char* stored;
        const char* shown;
    } cases[] = {
        {"6025551212", "(602) 555-1212"},
        {"(6 2) 555-1212", "( 62) 555-1212"},
        {"", "(   )    -    "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        phone->setMaskText(QString::fromLatin1(c.stored));
        EXPECT_FALSE(phone->showsStoredText());
        EXPECT_EQ(phone->text(), c.shown);
        EXPECT_EQ(phone->maskText(), c.shown);
        // Entering and leaving without typing must not alter the text, whichever way it was
        // stored.
        tabInto(phone);
        pressTab(phone);
        EXPECT_EQ(phone->text(), c.shown);
        EXPECT_EQ(phone->maskText(), c.shown);
    }
    EXPECT_TRUE(scripted.shown().empty());
}

TEST_F(MaskEditTest, AStoredTextThatDoesNotFitIsShownAndSavedAsItIs) {
    // The length is given because the text holds a zero byte, at which a plain C string would end.
    const QString noise = ansi::toQString(std::string("\x01\xff\x80(9\r\n-\x00zz) 1-", 15));
    const QString texts[] = {QStringLiteral("602-555-1212"), QStringLiteral("(602) 555-12123"),
                             QStringLiteral("(ABC) DEF-GHIJ"), QStringLiteral("555-1212"), noise};
    for (const QString& stored : texts) {
        SCOPED_TRACE(stored.toStdString());
        phone->setMaskText(stored);
        EXPECT_TRUE(phone->showsStoredText());
        EXPECT_EQ(phone->text(), stored);
        tabInto(phone);
        EXPECT_EQ(phone->text(), stored); // no template over it either
        pressTab(phone);
        EXPECT_EQ(phone->text(), stored);
        EXPECT_EQ(phone->maskText(), stored);
    }
    EXPECT_TRUE(scripted.shown().empty());

    // Editing it lays its digits into the mask.
    phone->setMaskText(QStringLiteral("602-555-1212"));
    tabInto(phone);
    // Drops the selection Tab made; otherwise the 4 would replace the whole number instead of its
    // first digit.
    phone->setCursorPosition(0);
    QTest::keyClicks(phone, "4");
    EXPECT_FALSE(phone->showsStoredText());
    // The digits 6025551212 are laid in first, then the 4 overwrites the 6 at position 1.
    EXPECT_EQ(phone->text(), "(402) 555-1212");
    EXPECT_EQ(phone->cursorPosition(), 2);
    pressTab(phone);
    EXPECT_EQ(phone->maskText(), "(402) 555-1212");

    // Escape brings the stored text back as it was.
    phone->setMaskText(QStringLiteral("602-555-1212"));
    tabInto(phone);
    // Position 12 is the end of the stored text but not of the masked one, which has 14. The caret
    // has to follow its digit into the mask for Backspace to take the last 2.
    phone->setCursorPosition(12);
    QTest::keyClick(phone, Qt::Key_Backspace);
    EXPECT_EQ(phone->maskText(), "(602) 555-121 ");
    QTest::keyClick(phone, Qt::Key_Escape);
    EXPECT_EQ(phone->text(), "602-555-1212");
    EXPECT_TRUE(phone->showsStoredText());
}

// Unfilled optional places come to rest as leading blanks under "!", for
// typed text as for laid-in text.
TEST_F(MaskEditTest, TypedDigitsComeToRestAsTheMaskSays) {
    tabInto(phone);
    QTest::keyClicks(phone, "12");
    // Skips the third area code place, moving from 3 to 6, so the digits that follow start at the
    // first required place.
    QTest::keyClick(phone, Qt::Key_Right);
    QTest::keyClicks(phone, "5551212");
    EXPECT_EQ(phone->text(), "(12_) 555-1212");
    EXPECT_EQ(phone->maskText(), "( 12) 555-1212"); // Save without leaving the input
    pressTab(phone);
    EXPECT_FALSE(phone->hasFocus());
    EXPECT_EQ(phone->text(), "( 12) 555-1212");
    EXPECT_EQ(phone->maskText(), "( 12) 555-1212");
    EXPECT_TRUE(scripted.shown().empty());
}

TEST_F(MaskEditTest, ChangingTheMaskKeepsTheDigits) {
    fax->setMaskText("(602) 555-1212");
    fax->setEditMask(kFrance);
    EXPECT_EQ(fax->maskText(), "60-25-55-12");
    tabInto(fax);
    EXPECT_EQ(fax->text(), "60-25-55-12");

    phone->setEditMask(kDenmark);
    phone->setMaskText("12 3  56 78");
    // Setting the same mask again must leave the blank at position 4 alone; laying the digits in
    // anew could close the gap.
    phone->setEditMask(kDenmark);
    EXPECT_EQ(phone->maskText(), "12 3  56 78");

    phone->setEditMask(QString()); // a country not in the list
    EXPECT_FALSE(phone->isMasked());
    // Dropping the mask removes its literals but keeps the blank of the unfilled place between 3
    // and 5.
    EXPECT_EQ(phone->maskText(), "123 5678");
    phone->setEditMask(kNorthAmerica);
    // The blank is not a digit and takes no place here: 1235678 fills 123, 567 and one place of
    // the last group.
    EXPECT_EQ(phone->maskText(), "(123) 567-8   ");
}

TEST_F(MaskEditTest, APlainEditTakesAnyWindowsCharacterOnly) {
    phone->setEditMask(QString());
    phone->setMaskText(QStringLiteral("+45 12 34"));
    tabInto(phone);
    phone->setCursorPosition(phone->text().size());
    // The accented letter has a Windows-1252 code and is kept. The Chinese character has none and
    // is dropped alone, without the characters typed around it.
    typeUnicode(phone, QString::fromUtf8(" caf\xc3\xa9 \xe4\xb8\xad!"));
    EXPECT_EQ(phone->maskText(), QString::fromUtf8("+45 12 34 caf\xc3\xa9 !"));
    QTest::keyClick(phone, Qt::Key_Escape); // only a masked input restores
    EXPECT_EQ(phone->maskText(), QString::fromUtf8("+45 12 34 caf\xc3\xa9 !"));
    pressTab(phone);
    EXPECT_TRUE(scripted.shown().empty());

    fax->setMaskText(QStringLiteral("(602)    -    "));
    tabInto(fax);
    fax->setCursorPosition(6);
    // The literal is split because a "5" directly after \x93 would be read as part of the hex
    // escape. Neither of the first two characters may move the caret, so the 5 still lands on
    // position 6.
    typeUnicode(fax, QString::fromUtf8("\xd9\xa3\xe2\x80\x93"
                                       "5")); // an Arabic digit, a dash
    EXPECT_EQ(fax->maskText(), "(602) 5  -    ");
}
