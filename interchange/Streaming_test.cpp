// The readers as an import drives them: text read line by line through a
// block-sized buffer (line ends and UTF-16 split across blocks), and cards,
// rows and properties beyond their limits skipped with their lines while the
// rest of the file is read. Small limits stand for the real ones.

#include "interchange/Csv.h"
#include "interchange/Interchange.h"
#include "interchange/TestRecords_test.h"
#include "interchange/VCard.h"
#include "store/ContactFile.h"
#include "tests/support/TestFiles.h"

#include <QStringEncoder>
#include <gtest/gtest.h>

namespace {

using interchange::TextLines;
using testing_support::TempDir;
using testing_support::TempProgramDir;
using testing_support::writeBytes;

// The limit of 1 << 20 bytes is far above the lines the tests pass in, so none comes back emptied
// as too long.
std::vector<std::string> linesOf(const QByteArray& bytes, TextLines::Ends ends) {
    interchange::MemorySource source(bytes);
    TextLines lines(source, ends, 1 << 20);
    std::vector<std::string> out;
    interchange::TextLine line;
    while (lines.next(line))
        out.push_back(line.text);
    return out;
}

TEST(TextLines, LineEndsSplitAcrossBlocksEndOneLineEach) {
    const size_t block = TextLines::kBlockSize;
    // With CR CR LF and a pad of 65534, both CRs are the last bytes of the first 65536-byte block
    // and the LF is the first byte of the second. The smallest pad puts the whole end inside the
    // first block, the largest puts it wholly in the second.
    for (const char* end : {"\r\n", "\r\r\n", "\n", "\r"}) {
        // The end falls at every place around the first block's end.
        for (size_t pad = block - 4; pad <= block + 1; ++pad) {
            SCOPED_TRACE(testing::Message() << "pad " << pad << " end " << strlen(end));
            const std::string first(pad, 'a');
            const QByteArray bytes = QByteArray::fromStdString(first + end + "next" + end + "last");
            EXPECT_EQ(linesOf(bytes, TextLines::Ends::VCard),
                      (std::vector<std::string>{first, "next", "last"}));
            // CSV keeps each end with its line; CR CR LF is two ends there.
            const std::vector<std::string> csv = linesOf(bytes, TextLines::Ends::Csv);
            // The first CR is followed by another CR, so it ends its line alone; the second CR and
            // the LF then form a line of their own, which makes five lines instead of three.
            if (std::string(end) == "\r\r\n")
                EXPECT_EQ(csv, (std::vector<std::string>{first + "\r", "\r\n", "next\r", "\r\n",
                                                         "last"}));
            else
                EXPECT_EQ(csv, (std::vector<std::string>{first + end, std::string("next") + end,
                                                         "last"}));
        }
    }
}

TEST(TextLines, Utf16WithAndWithoutAMarkIsReadAsUtf8AcrossBlocks) {
    // Long enough for several blocks, with a letter outside ASCII at every line.
    QString text;
    std::vector<std::string> expected;
    // Each line takes about 42 bytes in UTF-16, so 9000 of them come to some 375,000 bytes,
    // between five and six blocks.
    for (int i = 0; i < 9000; ++i) {
        const QString line = QStringLiteral("Zeile %1 Müller €").arg(i);
        text += line + QStringLiteral("\r\n");
        expected.push_back(line.toStdString());
    }
    for (const bool mark : {true, false}) {
        for (const auto kind : {QStringConverter::Utf16LE, QStringConverter::Utf16BE}) {
            QStringEncoder encoder(kind);
            // The encoder writes no mark by default, so the bytes without one must be told by
            // their shape. Among the first 200 characters only the eleven euro signs have a high
            // byte that is not NUL: 189 of 200 pairs match, above the 180 needed.
            QByteArray bytes = encoder(text);
            if (mark)
                bytes.prepend(kind == QStringConverter::Utf16LE ? "\xFF\xFE" : "\xFE\xFF");
            interchange::MemorySource source(bytes);
            TextLines lines(source, TextLines::Ends::VCard, 1 << 20);
            std::vector<std::string> got;
            interchange::TextLine line;
            while (lines.next(line))
                got.push_back(line.text);
            EXPECT_TRUE(lines.unicode());
            EXPECT_EQ(got, expected);
        }
    }
}

TEST(TextLines, ALineBeyondTheLimitIsHandedOutEmptyWithItsQuotesCounted) {
    // The run of 300000 quotes covers more than four blocks, so the count has to go on long after
    // the text was dropped at 1000 bytes.
    const QByteArray bytes = QByteArray("short\n") + QByteArray(300000, '"') + "x\nafter\n";
    interchange::MemorySource source(bytes);
    TextLines lines(source, TextLines::Ends::Csv, 1000);
    interchange::TextLine line;
    ASSERT_TRUE(lines.next(line));
    EXPECT_FALSE(line.tooLong);
    ASSERT_TRUE(lines.next(line));
    EXPECT_TRUE(line.tooLong);
    EXPECT_TRUE(line.text.empty());
    EXPECT_EQ(line.quotes, 300000u);
    EXPECT_EQ(line.number, 2);
    // The long line must be consumed up to its end and counted as one line, or this one would
    // start in the middle of it or carry another number.
    ASSERT_TRUE(lines.next(line));
    EXPECT_EQ(line.text, "after\n");
    EXPECT_EQ(line.number, 3);
}

// Limits small enough to cross with a few lines of text.
interchange::ReadLimits smallLimits() {
    // The property limit is well below the card limit, so that a card can pass its own limit while
    // each of its properties keeps within 64 bytes.
    interchange::ReadLimits limits;
    limits.property = 64;
    limits.card = 200;
    limits.row = 80;
    limits.columns = 6;
    return limits;
}

std::string card(const std::string& lines) {
    return "BEGIN:VCARD\r\nVERSION:3.0\r\n" + lines + "END:VCARD\r\n";
}

struct OversizeCase {
    const char* what;
    std::string file;
    std::vector<std::pair<int, std::string>> skipped; // line, reason
};

TEST(ImportLimits, ACardRowOrPropertyBeyondItsLimitIsSkippedWithItsLineAndTheRestIsRead) {
    const std::string good = card("N:Good;Gina;;;\r\nTEL:555 1234\r\n");
    // The folded NOTE has lines of 45 and 41 bytes, and the quoted-printable one of 62, 41 and 40,
    // so no single line passes 64 and only the joined property does. The quoted CSV row passes 80
    // on its second line, yet its third must be skipped with it. The row of 12 fields is above the
    // limit of 6 columns too, but the reason still gives the full count.
    const std::vector<OversizeCase> cases = {
        {"a property line beyond the limit",
         card("FN:Long\r\nNOTE:" + std::string(100, 'x') + "\r\n") + good,
         {{1, "line 4 is longer than 64 bytes"}}},
        {"a property whose folded lines together pass the limit",
         card("FN:Folded\r\nNOTE:" + std::string(40, 'x') + "\r\n " + std::string(40, 'y') +
              "\r\n") +
             good,
         {{1, "line 4 is longer than 64 bytes"}}},
        {"quoted-printable soft breaks past the limit",
         card("FN:Soft\r\nNOTE;ENCODING=QUOTED-PRINTABLE:" + std::string(30, 'a') + "=\r\n" +
              std::string(40, 'b') + "=\r\n" + std::string(40, 'c') + "\r\n") +
             good,
         {{1, "line 4 is longer than 64 bytes"}}},
        {"a card whose properties together pass the limit",
         card("FN:Big\r\n" +
              [] {
                  std::string notes;
                  // Each NOTE is 55 bytes without its line end, within the property limit, and
                  // five of them make 275, beyond the card limit of 200.
                  for (int i = 0; i < 5; ++i)
                      notes += "NOTE:" + std::string(50, 'n') + "\r\n";
                  return notes;
              }()) +
             good,
         {{1, "the card is longer than 200 bytes"}}},
        {"a CSV row beyond the limit, its quoted field over several lines",
         "First Name,Last Name,Notes\r\nLong,Row,\"" + std::string(50, 'a') + "\r\n" +
             std::string(50, 'b') + "\r\n\"\"quoted\"\" on\"\r\nGood,Gina,fine\r\n",
         {{2, "the row is longer than 80 bytes"}}},
        {"a CSV row of one line beyond the limit",
         "First Name,Last Name,Notes\r\nLong,Row," + std::string(200, 'a') +
             "\r\nGood,Gina,fine\r\n",
         {{2, "the row is longer than 80 bytes"}}},
        {"a CSV row of more fields than the header",
         "First Name,Last Name\r\nMany,Fields,a,b,c,d,e,f,g,h,i,j\r\nGood,Gina\r\n",
         {{2, "the row has 12 fields where the header has 2"}}},
    };
    for (const OversizeCase& c : cases) {
        SCOPED_TRACE(c.what);
        TempProgramDir dir;
        TempDir in;
        // vCard and CSV cases share this name without an extension, so the format has to be told
        // from the content.
        writeBytes(in / "file", c.file);
        const auto s =
            interchange::importContacts(in / "file", dir.file(store::kDataFileName),
                                        itest::categoryNames(), nullptr, {}, smallLimits());
        // Every case ends with one good card or row. Counting it shows that reading resumed at the
        // right place after the skipped one.
        EXPECT_EQ(s.added, 1);
        std::vector<std::pair<int, std::string>> skipped;
        for (const interchange::SkippedCard& k : s.skipped)
            skipped.emplace_back(k.line, k.reason);
        EXPECT_EQ(skipped, c.skipped);
    }
}

TEST(ImportLimits, AHeaderRowBeyondItsLimitsRefusesTheFileAndAddsNothing) {
    // The first header has 7 columns where 6 are allowed but is only 30 bytes long; the second has
    // 2 columns but 111 bytes against 80. Each crosses just one of the two limits.
    for (const std::string& header :
         {std::string("First Name,Last Name,A,B,C,D,E"), "First Name," + std::string(100, 'L')}) {
        TempProgramDir dir;
        TempDir in;
        writeBytes(in / "file.csv", header + "\r\nGood,Gina\r\n");
        try {
            interchange::importContacts(in / "file.csv", dir.file(store::kDataFileName),
                                        itest::categoryNames(), nullptr, {}, smallLimits());
            ADD_FAILURE() << "imported under " << header;
        } catch (const rtl::Exception& e) {
            EXPECT_NE(std::string(e.what()).find("header row"), std::string::npos) << e.what();
        }
        // The refusal must come before the data file is created, so not even an empty one may be
        // left behind.
        EXPECT_FALSE(std::filesystem::exists(dir.file(store::kDataFileName)));
    }
}

TEST(ImportLimits, TheSummaryListsAThousandSkippedCardsAndCountsTheRest) {
    TempProgramDir dir;
    TempDir in;
    std::string bad;
    for (int i = 0; i < 1005; ++i)
        bad += "BEGIN:VCARD\r\nEND:VCARD\r\n";
    writeBytes(in / "bad.vcf", bad + card("N:Good;Gina;;;\r\n"));
    const auto s = interchange::importContacts(in / "bad.vcf", dir.file(store::kDataFileName),
                                               itest::categoryNames(), nullptr);
    EXPECT_EQ(s.added, 1);
    EXPECT_EQ(s.skipped.size(), 1000u);
    EXPECT_EQ(s.moreSkipped, 5);
    EXPECT_EQ(s.skipped.back().line, 1999);
    const std::vector<std::string> lines = interchange::importSummaryLines(s);
    // The total is the 1000 listed and the 5 only counted, written with a thousands separator.
    EXPECT_EQ(lines[3], "Skipped:\t\t\t1,005");
    EXPECT_EQ(lines.back(), "... and 5 more");
}

} // namespace
