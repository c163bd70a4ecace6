/*
 * Checks that records survive the trip to texts and back byte for byte, and that the field table
 * agrees with the written description of the record format. The FieldsTest cases start from
 * sampleRecord, whose noise bytes reveal any write outside a field's own text, and compare whole
 * record images through bytesOf. The last test reads the format page and the headers as plain
 * text, extracts offsets and sizes with regular expressions, and compares them with kFields.
 */
#include "store/Fields.h"

#include "platform/intl/Intl.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Exceptions.h"
#include "store/RecordBytes_test.h"
#include "tests/support/TestFiles.h"

#include <bit>
#include <cstring>
#include <gtest/gtest.h>
#include <map>
#include <regex>

using fields::kFields;

namespace {

std::string bytesOf(const ContactRecord& r) {
    return std::string(reinterpret_cast<const char*>(&r), sizeof r);
}

// A record of noise with every field given a value the editor can show: texts
// shorter than their field (the noise after them must survive), flags 0 or 1,
// dates on whole days.
ContactRecord sampleRecord() {
    ContactRecord r;
    // The noise goes in first; setText later leaves the bytes past each text alone, so they can be
    // checked for survival.
    std::memcpy(&r, recbytes::noisyRecord(7, "x", 3).bytes().data(), sizeof r);
    for (size_t i = 0; i < kFields.size(); ++i) {
        const fields::Field& f = kFields[i];
        switch (f.storage) {
        case fields::Storage::Text:
            // One byte short of the capacity, filled with a letter that depends on the field's
            // index: kFirstName is 2, so it gets 24 times 'C'. A text that lands in the wrong
            // field is then noticed.
            fields::setText(r, f,
                            store::RecordText::fromBytes(
                                std::string(f.capacity() - 1, static_cast<char>('A' + i))));
            break;
        case fields::Storage::Date:
            // The year follows from the index as well: kBirthday is 13, which gives 2/3/1963.
            fields::setDate(r, f, rtl::encodeDate(1950 + static_cast<int>(i), 2, 3));
            break;
        case fields::Storage::Flags:
            // Alternates the boxes, the first set and the second clear, so a shift by one shows.
            for (int k = 0; k < f.checks(); ++k)
                fields::setFlag(r, f, k, k % 2 == 0);
            break;
        case fields::Storage::Number:
            break;
        }
    }
    return r;
}

// The format settings are shared by the whole program. They are saved before the constructor's
// body puts the defaults in place, which the date texts expected below depend on, and are put back
// after each test.
class FieldsTest : public ::testing::Test {
protected:
    FieldsTest() : saved_(intl::formats()) { intl::formats() = intl::FormatSettings{}; }
    ~FieldsTest() override { intl::formats() = saved_; }

private:
    intl::FormatSettings saved_;
};

} // namespace

// The identity holds only because the sample has whole days and flags of 0 or 1: a flag byte of 5
// would come back as 1.
TEST_F(FieldsTest, RecordToTextsToRecordIsTheIdentity) {
    const ContactRecord r = sampleRecord();
    const fields::FieldTexts t = fields::textsFromRecord(r);
    EXPECT_EQ(t[fields::kBirthday].bytes(), "2/3/1963");
    EXPECT_EQ(t[fields::kFirstName].bytes(),
              std::string(24, static_cast<char>('A' + fields::kFirstName)));
    EXPECT_TRUE(t.checked[fields::firstCheck(fields::kCategories)]);
    EXPECT_FALSE(t.checked[fields::firstCheck(fields::kCategories) + 1]);
    EXPECT_EQ(bytesOf(fields::recordFromTexts(r, t)), bytesOf(r));

    // Over another record, every field shown comes from the texts; the record
    // number and the notes file name stay those of the base.
    ContactRecord other = zeroRecord();
    other.RecordNo = 99;
    other.NotesFile.set("other.txt");
    const ContactRecord onOther = fields::recordFromTexts(other, t);
    // The unary plus makes a plain value of the member, so that no reference is bound to a field
    // inside the packed record.
    EXPECT_EQ(+onOther.RecordNo, 99);
    EXPECT_EQ(onOther.NotesFile.str(), "other.txt");
    for (const fields::Field& f : kFields) {
        if (f.storage == fields::Storage::Text && f.userText()) {
            EXPECT_EQ(fields::textOf(onOther, f), fields::textOf(r, f)) << f.name;
        }
    }
    EXPECT_EQ(std::memcmp(onOther.Categories, r.Categories, sizeof r.Categories), 0);
    EXPECT_EQ(+onOther.Birthday, +r.Birthday);
}

TEST_F(FieldsTest, EachTextIsCutAtItsFieldsWidthAndNothingElseMoves) {
    const ContactRecord base = sampleRecord();
    for (size_t i = 0; i < kFields.size(); ++i) {
        const fields::Field& f = kFields[i];
        // Dates and flags have no width to cut at, and recordFromTexts does not store the notes
        // file's name.
        if (f.storage != fields::Storage::Text || !f.userText())
            continue;
        fields::FieldTexts t = fields::textsFromRecord(base);
        std::string longer;
        // Five letters too many: a capacity of 25 gets 30 letters and must keep the first 25, a to
        // y.
        for (size_t n = 0; n < f.capacity() + 5; ++n)
            longer += static_cast<char>('a' + n % 26);
        t[i] = store::RecordText::fromBytes(longer);
        const ContactRecord cut = fields::recordFromTexts(base, t);
        EXPECT_EQ(fields::textOf(cut, f).bytes(), longer.substr(0, f.capacity())) << f.name;
        // Builds the image expected: the base with only this field's length byte and text
        // replaced. Comparing all bytes shows a write that spills into the next field.
        std::string expected = bytesOf(base);
        expected[f.at.offset] = static_cast<char>(f.capacity());
        expected.replace(f.at.offset + 1, f.capacity(), longer.substr(0, f.capacity()));
        EXPECT_EQ(bytesOf(cut), expected) << f.name;
    }
}

TEST_F(FieldsTest, ADateTextThatIsNoDateFails) {
    fields::FieldTexts t = fields::textsFromRecord(sampleRecord());
    // The birthday text remains valid, so the exception can only come from this one.
    t[fields::kLastContactDate] = store::RecordText::fromBytes("soon");
    EXPECT_THROW(fields::recordFromTexts(zeroRecord(), t), rtl::EConvertError);
}

// Stored values that are no date show as 0/0/0000. Left as shown they keep
// their eight bytes (a NaN its payload too); changed, the text is read as any
// other; read regardless (a new contact's dates), the shown text fails.
TEST_F(FieldsTest, AnUnchangedDateThatIsNoDateKeepsItsBytes) {
    // Zero, a negative number, a NaN with a payload of its own and a number far past any calendar
    // day.
    const double stored[] = {0.0, -1721425.0, std::bit_cast<double>(0x7ff8dead00000001ull), 1e300};
    for (const double value : stored) {
        SCOPED_TRACE(value);
        for (const size_t field : {fields::kBirthday, fields::kLastContactDate}) {
            ContactRecord base = sampleRecord();
            fields::setDate(base, kFields[field], value);
            fields::FieldTexts t = fields::textsFromRecord(base);
            ASSERT_EQ(t[field].bytes(), "0/0/0000");
            const auto keep = fields::Dates::KeepUnchanged;
            // Compared as bytes, since a NaN is not equal to itself as a number.
            EXPECT_EQ(bytesOf(fields::recordFromTexts(base, t, keep)), bytesOf(base));
            EXPECT_THROW(fields::recordFromTexts(base, t), rtl::EConvertError);

            t[field] = store::RecordText::fromBytes("7/4/1970");
            EXPECT_EQ(fields::dateOf(fields::recordFromTexts(base, t, keep), kFields[field]),
                      rtl::encodeDate(1970, 7, 4));
            // It looks like the text shown but is not the same string, so it counts as changed, is
            // read and fails.
            t[field] = store::RecordText::fromBytes("0/0/00");
            EXPECT_THROW(fields::recordFromTexts(base, t, keep), rtl::EConvertError);
        }
    }
}

// The layout page lists every field at the offset the code asserts, and its
// rows tile each record.
namespace {

struct Row {
    size_t offset, size;
};

// name -> row of the table under the heading that contains `heading`.
std::map<std::string, Row> docTable(const std::string& doc, const std::string& heading) {
    std::map<std::string, Row> rows;
    // The section runs from the heading to the next second-level heading, or to the end of the
    // page. A heading that is not found is reported and gives an empty table.
    const size_t at = doc.find(heading);
    EXPECT_NE(at, std::string::npos) << heading;
    if (at == std::string::npos)
        return rows;
    const size_t end = doc.find("\n## ", at + 1);
    const std::string section = doc.substr(at, end == std::string::npos ? end : end - at);
    // Matches rows that begin with two numbers and a name: offset, size, field. The table's title
    // and separator lines have no digits there and drop out.
    const std::regex row(R"(\| (\d+) \| (\d+) \| (\w+) \|)");
    for (auto it = std::sregex_iterator(section.begin(), section.end(), row);
         it != std::sregex_iterator(); ++it)
        rows[(*it)[3]] = Row{std::stoul((*it)[1]), std::stoul((*it)[2])};
    return rows;
}

// name -> offset of every `offsetof(Struct, name) == n` the header asserts.
std::map<std::string, size_t> assertedOffsets(const std::string& header, const std::string& type) {
    const std::string source = testing_support::readBytes(testing_support::sourceFile(header));
    std::map<std::string, size_t> offsets;
    // The type must follow the opening parenthesis directly, so a search for ContactRecord does
    // not pick up OldContactRecord. The number must be followed at once by a closing parenthesis,
    // so an assertion written in another form is not found.
    const std::regex assertion("offsetof\\(" + type + R"(, (\w+)\) == (\d+)\))");
    for (auto it = std::sregex_iterator(source.begin(), source.end(), assertion);
         it != std::sregex_iterator(); ++it)
        offsets[(*it)[1]] = std::stoul((*it)[2]);
    return offsets;
}

void expectTiles(const std::map<std::string, Row>& rows, size_t recordSize) {
    // Sorted by offset, each row must start where the one before it ended.
    std::map<size_t, Row> byOffset;
    for (const auto& [name, row] : rows)
        byOffset[row.offset] = row;
    size_t next = 0;
    for (const auto& [offset, row] : byOffset) {
        EXPECT_EQ(offset, next) << "gap or overlap before " << offset;
        // Goes on from the row's actual end, so one gap is reported once and not again for every
        // later row.
        next = offset + row.size;
    }
    EXPECT_EQ(next, recordSize);
}

} // namespace

TEST(RecordFormatDocument, AgreesWithTheOffsetsTheCodeAsserts) {
    const std::string doc =
        testing_support::readBytes(testing_support::sourceFile("doc/record-format.md"));

    const auto current = docTable(doc, "\"Orvandy3.dat\": records of 890 bytes");
    const auto asserted = assertedOffsets("store/ContactRecord.h", "ContactRecord");
    // Without this count, a pattern that found nothing would leave the loop below empty and the
    // test would pass.
    EXPECT_EQ(asserted.size(), kFields.size());
    for (const auto& [name, offset] : asserted) {
        ASSERT_TRUE(current.count(name)) << name << " is not in the document";
        EXPECT_EQ(current.at(name).offset, offset) << name;
    }
    // Together with the lookups by name, this rules out rows in the document for fields the record
    // does not have.
    EXPECT_EQ(current.size(), kFields.size());
    for (const fields::Field& f : kFields) {
        ASSERT_TRUE(current.count(std::string(f.name))) << f.name;
        EXPECT_EQ(current.at(std::string(f.name)).offset, f.at.offset) << f.name;
        EXPECT_EQ(current.at(std::string(f.name)).size, f.at.size) << f.name;
    }
    expectTiles(current, kContactRecordSize);

    const auto older = docTable(doc, "\"Orvandys.dat\": records of 681 bytes");
    for (const auto& [name, offset] : assertedOffsets("store/Import.h", "OldContactRecord")) {
        ASSERT_TRUE(older.count(name)) << name << " is not in the document";
        EXPECT_EQ(older.at(name).offset, offset) << name;
    }
    for (const fields::Field& f : kFields) {
        // Fields that came after the older record, such as BusFax, have no place in it to compare.
        if (!f.old.exists())
            continue;
        ASSERT_TRUE(older.count(std::string(f.name))) << f.name;
        EXPECT_EQ(older.at(std::string(f.name)).offset, f.old.offset) << f.name;
        EXPECT_EQ(older.at(std::string(f.name)).size, f.old.size) << f.name;
    }
    // The older rows must fill their record too, so a field left out of the page shows as a gap.
    expectTiles(older, kOldContactRecordSize);
}
