#include "platform/mask/MaskEngine.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

using maskedit::EditMask;
using maskedit::MaskEngine;

namespace {

const char* const kNorthAmerica = "!\\(999\\) 000-0000;1;_";
const char* const kDenmark = "00 09 99 99;1;_";
const char* const kFrance = "!00\\-00\\-00\\-00;1;_";
const char* const kGermany = "!\\(999 99\\) 99999;1;_";
const char* const kItaly = "!\\(9999\\) 00000000;1;_";
const char* const kNetherlands = "!\\00099\\-0000999;1;_";
const char* const kSpain = "!\\(999\\)0000000;1;_";
const char* const kSweden = "000000\\-0000;1;_";
const char* const kUnitedKingdom = "!\\00009 0000099;1;_";

const std::array<const char*, 9> kMasks = {kNorthAmerica, kDenmark, kFrance, kGermany,      kItaly,
                                           kNetherlands,  kSpain,   kSweden, kUnitedKingdom};

MaskEngine laid(const char* mask, std::string_view stored) {
    MaskEngine e(mask);
    e.setStoredText(stored);
    return e;
}

std::string digitsOf(std::string_view s) {
    std::string out;
    for (const char c : s)
        if (c != ' ')
            out += c;
    return out;
}

std::string entryChars(const MaskEngine& e) {
    std::string out;
    for (size_t p = 0; p < e.mask().length(); ++p)
        if (e.mask().isEntry(p))
            out += e.text()[p];
    return out;
}

} // namespace

TEST(EditMask, ReadsTheNotation) {
    const EditMask m(kNetherlands);
    EXPECT_TRUE(m.leadingBlanks());
    EXPECT_TRUE(m.saveLiterals());
    EXPECT_EQ(m.blankChar(), '_');
    EXPECT_EQ(m.entryTemplate(), "0____-_______");
    EXPECT_EQ(m.emptyText(), "0    -       ");
    EXPECT_FALSE(m.isEntry(0)); // the escaped 0 is a literal
    EXPECT_EQ(m.positions()[1].kind, maskedit::SlotKind::RequiredDigit);
    EXPECT_EQ(m.positions()[3].kind, maskedit::SlotKind::OptionalDigit);

    const EditMask bare("09-0");
    EXPECT_FALSE(bare.leadingBlanks());
    EXPECT_TRUE(bare.saveLiterals());
    EXPECT_EQ(bare.entryTemplate(), "__-_");

    const EditMask noLiterals("\\(000\\);0;*");
    EXPECT_FALSE(noLiterals.saveLiterals());
    EXPECT_EQ(noLiterals.entryTemplate(), "(***)");
    EXPECT_TRUE(EditMask("").empty());
}

TEST(MaskEngine, LaysStoredTextsIntoEveryMask) {
    struct Case {
        const char* mask;
        const char* stored;
        const char* shown; // while editing
        const char* text;  // shown otherwise, and stored
    };
    const Case cases[] = {
        {kNorthAmerica, "", "(___) ___-____", "(   )    -    "},
        {kNorthAmerica, "(   )    -    ", "(___) ___-____", "(   )    -    "},
        {kNorthAmerica, "(602) 555-1212", "(602) 555-1212", "(602) 555-1212"},
        {kNorthAmerica, "(   ) 555-1212", "(___) 555-1212", "(   ) 555-1212"},
        {kDenmark, "12 34 56 78", "12 34 56 78", "12 34 56 78"},
        {kDenmark, "12 3  5  7 ", "12 3_ 5_ 7_", "12 3  5  7 "},
        {kDenmark, "", "__ __ __ __", "           "},
        {kFrance, "01-23-45-67", "01-23-45-67", "01-23-45-67"},
        {kFrance, "", "__-__-__-__", "  -  -  -  "},
        {kGermany, "(030 12) 34567", "(030 12) 34567", "(030 12) 34567"},
        {kGermany, "", "(___ __) _____", "(      )      "},
        {kItaly, "(0612) 34567890", "(0612) 34567890", "(0612) 34567890"},
        {kItaly, "", "(____) ________", "(    )         "},
        {kNetherlands, "0  20-1234567", "0__20-1234567", "0  20-1234567"},
        {kNetherlands, "", "0____-_______", "0    -       "},
        {kSpain, "(091)2345678", "(091)2345678", "(091)2345678"},
        {kSpain, "", "(___)_______", "(   )       "},
        {kSweden, "081234-5678", "081234-5678", "081234-5678"},
        {kSweden, "", "______-____", "      -    "},
        {kUnitedKingdom, "01632 9600123", "01632 9600123", "01632 9600123"},
        {kUnitedKingdom, "", "0____ _______", "0            "},
        // Texts in another shape whose digits fill every place: shown, and so
        // stored, in the mask's own form.
        {kNorthAmerica, "6025551212", "(602) 555-1212", "(602) 555-1212"},
        {kNorthAmerica, "(602)555-1212", "(602) 555-1212", "(602) 555-1212"},
        {kNorthAmerica, "(602) 555-1212 ", "(602) 555-1212", "(602) 555-1212"},
        {kGermany, "030 12 34567", "(030 12) 34567", "(030 12) 34567"},
        // In the mask's own form, place for place: each group's digits come
        // together, as when the user leaves the input.
        {kNorthAmerica, "(6 2) 555-1212", "(_62) 555-1212", "( 62) 555-1212"},
        {kNetherlands, "020  -1234567", "0__20-1234567", "0  20-1234567"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.mask) + " <- \"" + c.stored + "\"");
        const MaskEngine e = laid(c.mask, c.stored);
        EXPECT_FALSE(e.holdsStoredText());
        EXPECT_EQ(e.editText(), c.shown);
        EXPECT_EQ(e.text(), c.text);
        EXPECT_EQ(e.storedText(), c.text);
    }
}

// What cannot be laid in without losing a character is shown and stored as it
// stands, whatever mask comes and goes, until the user changes it.
TEST(MaskEngine, TextsThatDoNotFitStayAsStoredUntilEdited) {
    const std::string noise("\x01\xff\x80(9\r\n-\x00zz) 1-", 15);
    const struct {
        const char* mask;
        std::string stored;
    } cases[] = {
        {kNorthAmerica, "602-555-1212"},
        {kNorthAmerica, "(602) 555-12123"},
        {kNorthAmerica, "(ABC) DEF-GHIJ"},
        {kNorthAmerica, "555-CALL"},
        {kFrance, "01-23-45-67-89"},
        {kNorthAmerica, noise},
        {kGermany, std::string(15, '\0')},
        {kSweden, "-)-)-(-(-0-0-0-"},
        // In another shape, with places left unfilled: which group a digit
        // belongs to would be a guess ("555-1212" is no area code 555).
        {kNorthAmerica, "5551212"},
        {kNorthAmerica, "555-1212"},
        {kNorthAmerica, "(55) 555-1212"},
        {kGermany, "030 123456"},
        {kSweden, "1234-5678"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.mask) + " <- \"" + c.stored + "\"");
        MaskEngine e = laid(c.mask, c.stored);
        EXPECT_TRUE(e.holdsStoredText());
        EXPECT_EQ(e.text(), c.stored);
        EXPECT_EQ(e.editText(), c.stored);
        EXPECT_EQ(e.storedText(), c.stored);
        EXPECT_FALSE(e.firstUnfilledRequired());
        e.settle();
        e.setMask(kItaly);
        e.setMask(kNorthAmerica);
        EXPECT_EQ(e.storedText(), c.stored);

        // The first change lays the digits into the mask.
        EXPECT_TRUE(e.type(0, 0, '5').changed);
        EXPECT_FALSE(e.holdsStoredText());
        ASSERT_EQ(e.text().size(), e.mask().length());
        for (size_t p = 0; p < e.mask().length(); ++p) {
            const char ch = e.text()[p];
            if (e.mask().isEntry(p))
                EXPECT_TRUE(ch == ' ' || (ch >= '0' && ch <= '9'));
            else
                EXPECT_EQ(ch, e.mask().positions()[p].literal);
        }
    }

    MaskEngine e = laid(kNorthAmerica, "602-555-1212");
    EXPECT_FALSE(e.type(12, 12, '3').changed); // no place left: still as stored
    EXPECT_TRUE(e.holdsStoredText());
    EXPECT_EQ(e.caretAt(20), 12u); // the caret moves over the text as it stands
    EXPECT_EQ(e.previousEntry(4), 3u);
    // A place in the stored text is the place its next digit takes in the mask.
    const MaskEngine::Edit typed = e.type(4, 4, '7');
    EXPECT_TRUE(typed.changed);
    EXPECT_EQ(e.text(), "(602) 755-1212");
    EXPECT_EQ(typed.caret, 7u);

    MaskEngine plain = laid(kNorthAmerica, "555-CALL");
    plain.setMask("");
    EXPECT_EQ(plain.text(), "555-CALL");
    EXPECT_FALSE(plain.holdsStoredText());
}

// "!" holds for typed text as for laid-in text: each group's digits come to
// rest at its end, and the stored text reads back as itself. The same digits
// written elsewhere lay in only when they fill every place.
TEST(MaskEngine, TypedTextComesToRestAsLaidInText) {
    struct Case {
        const char* mask;
        const char* keys;  // ">" is the Right key
        const char* shown; // while typing
        const char* stored;
        const char* elsewhere;      // the same digits as another program writes them
        const char* elsewhereShown; // and how they are shown and stored here
    };
    const Case cases[] = {
        {kNorthAmerica, "12>5551212", "(12_) 555-1212", "( 12) 555-1212", "(12) 555-1212",
         "(12) 555-1212"},
        {kGermany, "12", "(12_ __) _____", "( 12   )      ", "12", "12"},
        {kUnitedKingdom, "207>12345", "0207_ 12345__", "0 207   12345", "0207 12345", "0207 12345"},
        {kNetherlands, "20>>1234567", "020__-1234567", "0  20-1234567", "020-1234567",
         "020-1234567"},
        {kDenmark, "12>3>", "12 _3 __ __", "12 3       ", "12 3", "12 3"},
        {kNorthAmerica, "6025551212", "(602) 555-1212", "(602) 555-1212", "6025551212",
         "(602) 555-1212"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.mask) + " typed " + c.keys);
        MaskEngine e(c.mask);
        size_t caret = e.caretAt(0);
        for (const char* k = c.keys; *k; ++k)
            caret = *k == '>' ? e.nextEntry(caret) : e.type(caret, caret, *k).caret;
        EXPECT_EQ(e.editText(), c.shown);
        EXPECT_EQ(e.storedText(), c.stored); // saved while still in the input
        EXPECT_FALSE(e.firstUnfilledRequired());
        e.settle();
        EXPECT_EQ(e.text(), c.stored);
        EXPECT_EQ(laid(c.mask, c.stored).text(), c.stored); // and reads back as itself
        EXPECT_EQ(laid(c.mask, c.elsewhere).storedText(), c.elsewhereShown);
    }
}

TEST(MaskEngine, TextWithoutLiteralsWhenTheMaskSaysSo) {
    MaskEngine e("\\(000\\) 00;0;_");
    e.setStoredText("12345");
    EXPECT_EQ(e.text(), "(123) 45");
    EXPECT_EQ(e.storedText(), "12345");
    e.setStoredText("9");
    EXPECT_EQ(e.text(), "(9  )   ");
    EXPECT_EQ(e.storedText(), "9    ");
}

TEST(MaskEngine, TypingStepsOverLiteralsAndTakesDigitsOnly) {
    MaskEngine e(kNorthAmerica);
    size_t caret = e.caretAt(0);
    EXPECT_EQ(caret, 1u);
    for (const char c : std::string("6025551212")) {
        const MaskEngine::Edit edit = e.type(caret, caret, c);
        EXPECT_TRUE(edit.changed);
        caret = edit.caret;
    }
    EXPECT_EQ(e.text(), "(602) 555-1212");
    EXPECT_EQ(caret, 14u);
    EXPECT_FALSE(e.type(caret, caret, '3').changed); // no place left

    MaskEngine local(kNorthAmerica);
    caret = local.caretAt(7); // a click into the local part
    EXPECT_EQ(caret, 7u);
    caret = local.caretAt(6);
    for (const char c : std::string("5551212"))
        caret = local.type(caret, caret, c).caret;
    EXPECT_EQ(local.text(), "(   ) 555-1212");
    EXPECT_FALSE(local.firstUnfilledRequired());

    const MaskEngine::Edit letter = local.type(1, 1, 'a');
    EXPECT_FALSE(letter.changed);
    EXPECT_EQ(local.text(), "(   ) 555-1212");
    EXPECT_FALSE(local.type(1, 1, ' ').changed);

    // Typing over a selection clears it first; a literal under the caret is
    // stepped over.
    MaskEngine over = laid(kNorthAmerica, "(602) 555-1212");
    const MaskEngine::Edit typed = over.type(4, 10, '7');
    EXPECT_EQ(over.text(), "(602) 7  -1212");
    EXPECT_EQ(typed.caret, 7u);
    EXPECT_FALSE(over.type(0, 14, 'x').changed);
    EXPECT_EQ(over.text(), "(602) 7  -1212");
}

TEST(MaskEngine, DeleteAndBackspaceKeepLiterals) {
    MaskEngine e = laid(kNorthAmerica, "(602) 555-1212");
    MaskEngine::Edit edit = e.backspace(6, 6); // caret after ") "
    EXPECT_EQ(e.text(), "(60 ) 555-1212");
    EXPECT_EQ(edit.caret, 3u);
    edit = e.deleteForward(4, 4); // on ")": clears the next entry position
    EXPECT_EQ(e.text(), "(60 )  55-1212");
    EXPECT_EQ(edit.caret, 6u);
    edit = e.deleteForward(8, 12); // a selection across the hyphen
    EXPECT_EQ(e.text(), "(60 )  5 -  12");
    EXPECT_EQ(edit.caret, 8u);
    edit = e.backspace(1, 1); // nothing before the first place
    EXPECT_FALSE(edit.changed);
    EXPECT_EQ(edit.caret, 1u);
    edit = e.backspace(0, 14);
    EXPECT_EQ(e.text(), "(   )    -    ");
    EXPECT_TRUE(edit.changed);
    EXPECT_EQ(edit.caret, 1u);
    EXPECT_FALSE(e.deleteForward(14, 14).changed);
}

TEST(MaskEngine, PasteFillsWritablePositionsOnly) {
    MaskEngine e(kNorthAmerica);
    MaskEngine::Edit edit = e.paste(0, 0, "(602) 555-1212");
    EXPECT_EQ(e.text(), "(602) 555-1212");
    EXPECT_EQ(edit.caret, 14u);

    MaskEngine local(kNorthAmerica);
    edit = local.paste(6, 6, "555-1212");
    EXPECT_EQ(local.text(), "(   ) 555-1212");

    MaskEngine over = laid(kNorthAmerica, "(602) 555-1212");
    edit = over.paste(1, 4, "9");
    EXPECT_EQ(over.text(), "(9  ) 555-1212");
    EXPECT_EQ(edit.caret, 2u);

    MaskEngine overflow(kFrance);
    overflow.paste(0, 0, "0123456789999");
    EXPECT_EQ(overflow.text(), "01-23-45-67");

    MaskEngine letters(kSweden);
    EXPECT_FALSE(letters.paste(0, 0, "abc").changed);
    EXPECT_EQ(letters.text(), "      -    ");
}

TEST(MaskEngine, ChangingTheMaskKeepsTheHeldCharactersInOrder) {
    // Every change between the masks, with a full and a partly filled number.
    for (const char* held : {"(602) 555-1212", "(   ) 555-1212"}) {
        for (const char* from : kMasks) {
            for (const char* to : kMasks) {
                SCOPED_TRACE(std::string(held) + ": " + from + " -> " + to);
                MaskEngine e(kNorthAmerica);
                e.setStoredText(held);
                e.setMask(from);
                const std::string before = entryChars(e);
                e.setMask(to);
                const std::string after = entryChars(e);
                EXPECT_EQ(after.size(), EditMask(to).entryCount());
                // The digits that find a place keep their order (each group's
                // come to rest together).
                const size_t kept = std::min(before.size(), after.size());
                EXPECT_EQ(digitsOf(after), digitsOf(before.substr(0, kept)));
                for (size_t p = 0; p < e.mask().length(); ++p) {
                    if (!e.mask().isEntry(p)) {
                        EXPECT_EQ(e.text()[p], e.mask().positions()[p].literal);
                    }
                }
            }
        }
    }

    MaskEngine e = laid(kDenmark, "12 3  56 78");
    e.setMask(kDenmark); // Denmark to Norway: the same mask
    EXPECT_EQ(e.text(), "12 3  56 78");

    MaskEngine us = laid(kNorthAmerica, "(602) 555-1212");
    us.setMask(kFrance);
    EXPECT_EQ(us.editText(), "60-25-55-12");

    MaskEngine spain = laid(kNorthAmerica, "(   ) 555-1212");
    spain.setMask(kSpain);
    EXPECT_EQ(spain.text(), "(   )5551212");
}

TEST(MaskEngine, AnEmptyMaskLeavesAPlainTextOfTheCharacters) {
    MaskEngine e = laid(kNorthAmerica, "(   ) 555-1212");
    e.setMask("");
    EXPECT_FALSE(e.isMasked());
    EXPECT_EQ(e.text(), "5551212");
    EXPECT_EQ(e.storedText(), "5551212");
    e.setMask(kNorthAmerica);
    EXPECT_EQ(e.text(), "(555) 121-2   ");

    MaskEngine blank(kNorthAmerica);
    blank.setMask("");
    EXPECT_EQ(blank.text(), "");

    MaskEngine plain;
    plain.setPlainText("+49 (30) x1");
    plain.setMask(kGermany);
    EXPECT_EQ(plain.text(), "(493 01)      ");
    plain.setStoredText("anything");
    EXPECT_TRUE(plain.holdsStoredText());
    EXPECT_EQ(plain.text(), "anything");
    MaskEngine free;
    free.setStoredText("(abc) noise 123456789");
    EXPECT_EQ(free.text(), "(abc) noise 123456789");
    EXPECT_FALSE(free.type(0, 0, '1').changed); // a plain text is the widget's to edit
}

TEST(MaskEngine, FindsTheFirstRequiredPlaceUnfilled) {
    EXPECT_EQ(laid(kNorthAmerica, "(602)    -    ").firstUnfilledRequired(), 6u);
    EXPECT_EQ(laid(kNorthAmerica, "(602) 555-121 ").firstUnfilledRequired(), 13u);
    EXPECT_FALSE(laid(kNorthAmerica, "(   ) 555-1212").firstUnfilledRequired());
    EXPECT_FALSE(laid(kGermany, "").firstUnfilledRequired());
    EXPECT_EQ(laid(kNetherlands, "0    -       ").firstUnfilledRequired(), 1u);
    EXPECT_FALSE(laid(kNetherlands, "012  -3456   ").firstUnfilledRequired());
    EXPECT_FALSE(MaskEngine().firstUnfilledRequired());
}
