// vCard as real programs write it: one small card per dialect feature, each
// with the record it must yield.

#include "interchange/VCard.h"

#include "interchange/TestRecords_test.h"
#include "platform/rtl/DateTime.h"

#include <QStringEncoder>

namespace {

using interchange::readVCards;
using itest::Fields;

// The tests drive the reader and writer with small cards held in memory. A table of dialect cases
// goes from raw bytes through readVCards, contactFromCard and recordFromContact, and the finished
// record is compared, so a row can fail at any of these stages. Two further tests look at the
// reader alone: the line each card is reported on, and the skipping of bad cards while good ones
// around them survive. The last writes a card in both output versions, inspects the physical lines
// and reads the result back.
struct DialectCase {
    const char* feature;
    // Held as bytes and not as a QString, since the rows differ in encoding and the reader has to
    // work that out from the raw input.
    QByteArray bytes;
    Fields fields;
    // Compared for every row, so a row that leaves it out demands that the conversion yields no
    // notes at all.
    std::vector<std::string> notes = {};
};

// The encoder writes no byte order mark unless asked to, so the mark is put in front by hand. That
// lets the same text be made with and without one.
QByteArray utf16(const QString& text, bool littleEndian, bool mark) {
    QStringEncoder e(littleEndian ? QStringConverter::Utf16LE : QStringConverter::Utf16BE);
    QByteArray out =
        mark ? (littleEndian ? QByteArray("\xFF\xFE") : QByteArray("\xFE\xFF")) : QByteArray();
    return out + QByteArray(e(text));
}

// Shared by the five Unicode rows, which differ in encoding and mark only, so they must all give
// the same record. No line names a CHARSET: the encoding has to be found from the bytes.
const char* const kMuller = "BEGIN:VCARD\r\nVERSION:3.0\r\nN:Müller;Jürgen;;;\r\nFN:Jürgen "
                            "Müller\r\nEND:VCARD\r\n";
// The caption is built as "Last, First" from N, although the card's FN says "Jürgen Müller".
const Fields kMullerFields = {{fields::kCaption, "Müller, Jürgen"},
                              {fields::kLastName, "Müller"},
                              {fields::kFirstName, "Jürgen"}};

// Literals with 8-bit bytes need care, because a \x escape takes in every hex digit that follows.
// "Stra\xDF" is therefore closed before its "e", and the d of Łódź is written \x64 between two
// other escapes. Joining or respelling these pieces changes the bytes under test. The reader wants
// BEGIN, a known VERSION and END in each card; without them it skips the card and the row fails on
// its card count.
std::vector<DialectCase> dialectCases() {
    // Some rows rest on the order of steps. In the quoted-printable row "J=" and "=C3=BCrgen" are
    // joined to "J=C3=BCrgen" before decoding, which gives Jürgen; the decoded =0D=0A then shows
    // up as ", " in the one-line address. In the folded row only the first blank or tab of a
    // continuation goes: "Interna" and "tional Busi" and "ness Machines" make the company name,
    // keeping the blank before "Busi". The phone 602.555.1212 takes the US mask beside a US home
    // address, while 555 1234 without a country stays as given.
    return {
        {"UTF-8 without a byte order mark", kMuller, kMullerFields},
        {"UTF-8 with a byte order mark", QByteArray("\xEF\xBB\xBF") + kMuller, kMullerFields},
        {"UTF-16 little-endian with a mark", utf16(QString::fromUtf8(kMuller), true, true),
         kMullerFields},
        {"UTF-16 big-endian with a mark", utf16(QString::fromUtf8(kMuller), false, true),
         kMullerFields},
        {"UTF-16 without a mark", utf16(QString::fromUtf8(kMuller), true, false), kMullerFields},
        {"CHARSET=WINDOWS-1252 on 8-bit text",
         "BEGIN:VCARD\r\nVERSION:2.1\r\nN;CHARSET=WINDOWS-1252:M\xFCller;J\xFCrgen\r\n"
         "ORG;CHARSET=WINDOWS-1252:Caf\xE9 \x80 Co\r\nEND:VCARD\r\n",
         {{fields::kCaption, "Müller, Jürgen"},
          {fields::kLastName, "Müller"},
          {fields::kFirstName, "Jürgen"},
          {fields::kCompanyName, "Café € Co"}}},
        {"CHARSET=ISO-8859-1",
         "BEGIN:VCARD\r\nVERSION:2.1\r\nN;CHARSET=ISO-8859-1:Stra\xDF"
         "e;Ren\xE9\r\nEND:VCARD\r\n",
         {{fields::kCaption, "Straße, René"},
          {fields::kLastName, "Straße"},
          {fields::kFirstName, "René"}}},
        {"CHARSET=ISO-8859-2: letters outside Windows-1252 become their base letters",
         "BEGIN:VCARD\r\nVERSION:2.1\r\nN;CHARSET=ISO-8859-2:Dvo\xF8\xE1k;Anton\xEDn\r\n"
         "ADR;HOME;CHARSET=ISO-8859-2:;;;\xA3\xF3\x64\xBC;;;\r\nEND:VCARD\r\n",
         {{fields::kCaption, "Dvorák, Antonín"},
          {fields::kLastName, "Dvorák"},
          {fields::kFirstName, "Antonín"},
          {fields::kHomeCity, "Lódz"}}},
        {"CHARSET=ISO-8859-15",
         "BEGIN:VCARD\r\nVERSION:2.1\r\nN;CHARSET=ISO-8859-15:\xA6im\xF3n;Eva\r\n"
         "ORG;CHARSET=ISO-8859-15:\xA4uro\r\nEND:VCARD\r\n",
         {{fields::kCaption, "Šimón, Eva"},
          {fields::kLastName, "Šimón"},
          {fields::kFirstName, "Eva"},
          {fields::kCompanyName, "€uro"}}},
        {"QUOTED-PRINTABLE with soft line breaks",
         "BEGIN:VCARD\r\nVERSION:2.1\r\n"
         "N;CHARSET=UTF-8;ENCODING=QUOTED-PRINTABLE:M=C3=BCller;J=\r\n=C3=BCrgen\r\n"
         "ADR;HOME;QUOTED-PRINTABLE;CHARSET=UTF-8:;;Hauptstra=C3=9Fe 5=0D=0A=\r\nHinterhaus;"
         "M=C3=BCnchen;;;\r\nEND:VCARD\r\n",
         {{fields::kCaption, "Müller, Jürgen"},
          {fields::kLastName, "Müller"},
          {fields::kFirstName, "Jürgen"},
          {fields::kHomeAddress, "Hauptstraße 5, Hinterhaus"},
          {fields::kHomeCity, "München"}}},
        {"folded lines, one fold inside a word",
         "BEGIN:VCARD\r\nVERSION:3.0\r\nFN:Lee, Al\r\nN:Lee;Al;;;\r\nORG:Interna\r\n tional "
         "Busi\r\n\tness Machines\r\nEND:VCARD\r\n",
         {{fields::kCaption, "Lee, Al"},
          {fields::kLastName, "Lee"},
          {fields::kFirstName, "Al"},
          {fields::kCompanyName, "International Business Machines"}}},
        {"3.0 backslash escapes",
         "BEGIN:VCARD\r\nVERSION:3.0\r\nN:O'Brien;Seán;;;\r\n"
         "ADR;TYPE=HOME:;;1 Main St\\, Rear\\; Left;Dublin;;;Ireland\r\n"
         "NOTE:first\\nsecond\\\\third\r\nEND:VCARD\r\n",
         {{fields::kCaption, "O'Brien, Seán"},
          {fields::kLastName, "O'Brien"},
          {fields::kFirstName, "Seán"},
          {fields::kHomeAddress, "1 Main St, Rear; Left"},
          {fields::kHomeCity, "Dublin"},
          {fields::kHomeCountry, "Ireland"}},
         {"first", "second\\third"}},
        {"lower-case names",
         "begin:vcard\r\nversion:3.0\r\nn:Lee;Al;;;\r\nemail;type=internet,work:al@example."
         "com\r\nend:vcard\r\n",
         {{fields::kCaption, "Lee, Al"},
          {fields::kLastName, "Lee"},
          {fields::kFirstName, "Al"},
          {fields::kBusEmail, "al@example.com"}}},
        {"item1. groups",
         "BEGIN:VCARD\r\nVERSION:3.0\r\nN:Lee;Al;;;\r\nitem1.EMAIL;type=INTERNET:al@example."
         "com\r\nitem1.X-ABLabel:_$!<Other>!$_\r\nitem2.ADR;type=HOME:;;5 Elm;Mesa;AZ;85201;"
         "USA\r\nEND:VCARD\r\n",
         {{fields::kCaption, "Lee, Al"},
          {fields::kLastName, "Lee"},
          {fields::kFirstName, "Al"},
          {fields::kHomeEmail, "al@example.com"},
          {fields::kHomeAddress, "5 Elm"},
          {fields::kHomeCity, "Mesa"},
          {fields::kHomeState, "AZ"},
          {fields::kHomeZip, "85201"},
          {fields::kHomeCountry, "United States"}}},
        {"2.1 bare type parameters, a phone into its country's mask",
         "BEGIN:VCARD\r\nVERSION:2.1\r\nN:Lee;Al\r\nADR;HOME:;;;;;;US\r\n"
         "TEL;HOME;VOICE:602.555.1212\r\nTEL;WORK;FAX:+1 602-555-1313\r\nEND:VCARD\r\n",
         {{fields::kCaption, "Lee, Al"},
          {fields::kLastName, "Lee"},
          {fields::kFirstName, "Al"},
          {fields::kHomeCountry, "United States"},
          {fields::kHomePhone, "(602) 555-1212"},
          {fields::kBusFax, "+1 602-555-1313"}}},
        {"4.0 tel: URI with an extension",
         "BEGIN:VCARD\r\nVERSION:4.0\r\nFN:Acme\r\nORG:Acme\r\n"
         "ADR;TYPE=work:;;;;;;United States\r\n"
         "TEL;VALUE=uri;TYPE=\"work,voice\":tel:+16025551212;ext=42\r\nEND:VCARD\r\n",
         {{fields::kCaption, "Acme"},
          {fields::kCompanyName, "Acme"},
          {fields::kBusCountry, "United States"},
          {fields::kBusPhone, "(602) 555-1212"},
          {fields::kBusPhoneExt, "42"}}},
        {"4.0 display name only, \"First Last\"",
         "BEGIN:VCARD\r\nVERSION:4.0\r\nFN:Ann  Marie Lee\r\nTEL:555 1234\r\nEND:VCARD\r\n",
         {{fields::kCaption, "Lee, Ann Marie"},
          {fields::kLastName, "Lee"},
          {fields::kFirstName, "Ann Marie"},
          {fields::kHomePhone, "555 1234"}}},
        {"display name only, \"Last, First\"",
         "BEGIN:VCARD\r\nVERSION:4.0\r\nFN:Lee\\, Al\r\nEND:VCARD\r\n",
         {{fields::kCaption, "Lee, Al"}, {fields::kLastName, "Lee"}, {fields::kFirstName, "Al"}}},
        {"display name only, one word",
         "BEGIN:VCARD\r\nVERSION:4.0\r\nFN:Cher\r\nEND:VCARD\r\n",
         {{fields::kCaption, "Cher"}, {fields::kLastName, "Cher"}}},
        {"CR CR LF line ends",
         "BEGIN:VCARD\r\r\nVERSION:3.0\r\r\nN:Lee;Al;;;\r\r\nTEL;TYPE=HOME:555 1234\r\r\nEND:"
         "VCARD\r\r\n",
         {{fields::kCaption, "Lee, Al"},
          {fields::kLastName, "Lee"},
          {fields::kFirstName, "Al"},
          {fields::kHomePhone, "555 1234"}}},
    };
}

TEST(VCardRead, EachDialectFeatureYieldsItsFields) {
    for (const DialectCase& c : dialectCases()) {
        SCOPED_TRACE(c.feature);
        const interchange::VCardFile file = readVCards(c.bytes);
        // An ASSERT, as cards[0] is read below. It leaves the test at the first row that fails it,
        // so later rows are then not run.
        ASSERT_EQ(file.cards.size(), 1u);
        // A stray line outside the card would be reported here even though the card itself was
        // read.
        EXPECT_TRUE(file.skipped.empty());
        const auto result = interchange::recordFromContact(
            interchange::contactFromCard(file.cards[0]), itest::categoryNames());
        // The result is dereferenced next, so an empty one has to end the test here.
        ASSERT_TRUE(result);
        itest::expectFields(result->record, c.fields);
        // In the escapes row NOTE holds "first\nsecond\\third": the escaped line break parts it
        // into two notes, and the doubled backslash becomes a single one.
        EXPECT_EQ(result->notes, c.notes);
    }
}

TEST(VCardRead, ManyCardsInOneFileEachWithTheLineItBeginsOn) {
    // The lines end in a bare LF, and an empty line stands between the first two cards.
    const QByteArray bytes = "BEGIN:VCARD\nVERSION:3.0\nFN:A\nEND:VCARD\n\n"
                             "BEGIN:VCARD\nVERSION:3.0\nFN:B\nEND:VCARD\n"
                             "BEGIN:VCARD\nVERSION:3.0\nFN:C\nEND:VCARD\n";
    const interchange::VCardFile file = readVCards(bytes);
    ASSERT_EQ(file.cards.size(), 3u);
    EXPECT_EQ(file.cards[0].line, 1);
    EXPECT_EQ(file.cards[1].line, 6);
    EXPECT_EQ(file.cards[2].line, 10);
    EXPECT_EQ(file.cards[2].find("FN")->value(), "C");
}

// Six cards, the first and last good, the four between each with a different fault. The reader
// must start afresh at every BEGIN line, or one fault would take the following cards with it.
TEST(VCardRead, BadCardsAreSkippedWithTheirLinesAndTheRestRead) {
    const QByteArray bytes = "BEGIN:VCARD\r\nVERSION:3.0\r\nFN:Good One\r\nEND:VCARD\r\n"
                             "BEGIN:VCARD\r\nVERSION:3.0\r\nFN:No End\r\n" // line 5
                             "BEGIN:VCARD\r\nVERSION:3.0\r\nthis is no property\r\nEND:VCARD\r\n"
                             "BEGIN:VCARD\r\nVERSION:9.9\r\nFN:X\r\nEND:VCARD\r\n" // line 12
                             "BEGIN:VCARD\r\nVERSION:2.1\r\nN;CHARSET=KLINGON:x\r\nEND:VCARD\r\n"
                             "BEGIN:VCARD\r\nVERSION:3.0\r\nFN:Good Two\r\nEND:VCARD\r\n";
    const interchange::VCardFile file = readVCards(bytes);
    ASSERT_EQ(file.cards.size(), 2u);
    EXPECT_EQ(file.cards[1].find("FN")->value(), "Good Two");
    // Skips come in file order, because each is reported when its card ends or is cut short by the
    // next BEGIN.
    ASSERT_EQ(file.skipped.size(), 4u);
    EXPECT_EQ(file.skipped[0].line, 5);
    EXPECT_EQ(file.skipped[0].reason, "the card has no END:VCARD line");
    EXPECT_EQ(file.skipped[1].line, 8);
    EXPECT_EQ(file.skipped[1].reason, "line 10 is not a vCard property");
    EXPECT_EQ(file.skipped[2].line, 12);
    EXPECT_EQ(file.skipped[3].line, 16);
    EXPECT_EQ(file.skipped[3].reason, "line 18: character set KLINGON is not known");
}

TEST(VCardWrite, FoldsAt75OctetsWithoutSplittingACharacterAndEscapes) {
    // "NOTE:" and the 70 letters fill exactly 75 octets, so the first fold falls right before the
    // first two-byte é. The tail holds each character the writer escapes with a backslash.
    const std::string text = std::string(70, 'a') + "\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9"
                                                    "; one, two\nthree\\";
    interchange::OutCard card;
    card.properties.push_back({"NOTE", nullptr, {text}});
    // A separate member that push_back does not touch, so it is set to match the one property
    // added.
    card.size = 1;
    for (auto version : {interchange::VCardVersion::V30, interchange::VCardVersion::V40}) {
        // A new string for each version, since writeVCard appends to what it is given.
        std::string written;
        interchange::writeVCard(card, version, written);
        const QByteArray out = QByteArray::fromStdString(written);
        // Splitting at LF leaves the CR on each piece and an empty piece after the final line end,
        // which the check below lets through.
        for (const QByteArray& line : out.split('\n')) {
            EXPECT_LE(line.size(), 76) << line.toStdString(); // 75 and the CR
            EXPECT_TRUE(line.isEmpty() || line.endsWith('\r'));
            // Each physical line is checked by itself: a fold inside é would leave one byte of it
            // on either side, and neither piece would be valid.
            EXPECT_TRUE(interchange::isValidUtf8(line)) << "a fold split a character";
        }
        const interchange::VCardFile back = readVCards(out);
        ASSERT_EQ(back.cards.size(), 1u);
        // Reading back must join the fold and undo the escapes to give the same bytes.
        EXPECT_EQ(back.cards[0].find("NOTE")->value().toStdString(), text);
        // The round trip cannot show this: NOTE is not split at a separator, so a bare semicolon
        // or comma would read back the same. The escaped run can be searched whole because it lies
        // on the second physical line, past the fold.
        EXPECT_NE(out.indexOf("\\; one\\, two\\nthree\\\\"), -1);
    }
}

} // namespace
