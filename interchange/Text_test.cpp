// Text as peers write it: the 8-bit character sets read without ICU, and the
// folding of text into Windows-1252.

#include "interchange/Text.h"

#include "platform/ansi/IsoLatin.h"

#include <QStringDecoder>
#include <gtest/gtest.h>

namespace {

// Both tests check text conversion from tables of cases. The first decodes each byte from 0 to 255
// with our table and with Qt's decoder and compares the two code points, for two character sets.
// The second folds UTF-8 rows into Windows-1252 and reads the stored bytes back as Unicode to
// compare them.
TEST(Text, LatinTablesAgreeWithQtsOwnDecoders) {
    struct Table {
        const char* name;
        char32_t (*ours)(unsigned char);
    };
    for (const Table& t : {Table{"ISO-8859-2", ansi::latin2ToUnicode},
                           Table{"ISO-8859-15", ansi::latin9ToUnicode}}) {
        SCOPED_TRACE(t.name);
        QStringDecoder qt(t.name);
        // GTEST_SKIP returns from the whole test, so the sets after this one are not compared
        // either.
        if (!qt.isValid())
            GTEST_SKIP() << "this Qt is built without ICU and has no decoder for " << t.name;
        for (int b = 0; b < 256; ++b) {
            const QString theirs = qt(QByteArray(1, static_cast<char>(b)));
            // Must stay an ASSERT: the next check indexes theirs[0].
            ASSERT_EQ(theirs.size(), 1);
            EXPECT_EQ(static_cast<char32_t>(theirs[0].unicode()),
                      t.ours(static_cast<unsigned char>(b)))
                << "byte " << b;
        }
    }
}

TEST(Text, FoldingKeepsWhatWindows1252HoldsAndBaseLettersOfTheRest) {
    struct Row {
        const char* given;
        const char* stored; // UTF-8 of the Windows-1252 result
        bool changed;
    };
    // In row two ř, Ł, ź and Ő fall to base letters, while á and ó stay because Windows-1252 holds
    // them.
    const Row rows[] = {
        {"Müller € Œuvre", "Müller € Œuvre", false},
        {"Dvořák Łódź Őrs", "Dvorák Lódz Ors", true},
        {"日本 ☃", "?? ?", true},
        {"tab\there", "tab here", true},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.given);
        const interchange::AnsiText a = interchange::toAnsi(QString::fromUtf8(r.given));
        EXPECT_EQ(interchange::fromAnsi(a.bytes).toStdString(), r.stored);
        EXPECT_EQ(a.changed, r.changed);
    }
}

} // namespace
