// The editor's rules, Save and close, driven without a window.

#include "forms/Fminput/EditorController.h"

#include "platform/mask/MaskEngine.h"
#include "platform/rtl/Exceptions.h"
#include "store/Countries.h"
#include "tests/support/TestFiles.h"

#include <bit>
#include <gtest/gtest.h>
#include <optional>

using testing_support::readBytes;
using testing_support::TempProgramDir;
using testing_support::writeBytes;

namespace {

struct Results : EditorResults {
    std::vector<std::string> others;
    std::vector<ContactRecord> saved;
    std::vector<std::array<std::string, 10>> names;
    bool failSave = false, failRebuild = false;
    std::optional<int16_t> appendAt; // where a new contact goes
    int rebuilds = 0;

    std::vector<std::string> otherNotesFiles(int) override { return others; }
    void contactSaved(ContactRecord& r, const store::Extras&) override {
        if (failSave)
            throw rtl::EInOutError(5);
        if (appendAt)
            r.RecordNo = *appendAt;
        saved.push_back(r);
    }
    void contactListChanged() override {
        ++rebuilds;
        if (failRebuild)
            throw rtl::EInOutError(100);
    }
    void categoryNamesBack(const std::array<std::string, 10>& n) override { names.push_back(n); }
};

// A double's bits (a record's dates are packed: copied out first).
uint64_t bitsOf(double v) {
    return std::bit_cast<uint64_t>(v);
}

} // namespace

TEST(EditorController, SaveHandsBackTheRecordWithItsNotesAndCloseTheNames) {
    testing_support::TempProgramDir dir;
    Results results;
    EditorInput in;
    in.isNew = true;
    in.contact.RecordNo = 7;
    in.categoryNames.fill("User Defined");
    EditorController editor(in, results);
    EXPECT_EQ(editor.title("Smith, John"), "New - Smith, John");

    fields::FieldTexts t = editor.texts();
    t[fields::kCaption] = "Smith, John";
    t[fields::kLastName] = "Smith";
    t[fields::kBirthday] = "3/15/2024";
    t[fields::kLastContactDate] = "3/15/2024";
    results.others = {"SmithJoh.txt"}; // another contact's notes have the first name
    results.failSave = true;
    EXPECT_THROW(editor.save(t, false, {"Met at the fair."}), rtl::EInOutError);
    EXPECT_TRUE(editor.isNew()) << "a failed save changes nothing of the editor's";
    results.failSave = false;
    editor.save(t, false, {"Met at the fair."});
    ASSERT_EQ(results.saved.size(), 1u);
    const ContactRecord& r = results.saved[0];
    EXPECT_EQ(r.LastName.str(), "Smith");
    EXPECT_EQ(+r.RecordNo, 7);
    EXPECT_NE(r.NotesFile.str(), "SmithJoh.txt");
    EXPECT_EQ(readBytes(dir.file(r.NotesFile.str())), "Met at the fair.\r\n");
    EXPECT_FALSE(editor.isNew());
    EXPECT_EQ(editor.title("x"), "Edit - x");

    // Without notes the name goes; the file stays where it is.
    editor.save(t, true, {});
    EXPECT_EQ(results.saved[1].NotesFile.str(), "");

    editor.setCategoryName(3, "Golf");
    editor.close();
    editor.close();
    ASSERT_EQ(results.names.size(), 1u) << "handed back once";
    EXPECT_EQ(results.names[0][2], "Golf");
    EXPECT_EQ(results.names[0][0], "User Defined");
}

// The list rebuild after the write fails: the contact is written, so it is new
// no more, and the next Save goes to the same place with the same notes file.
TEST(EditorController, AfterTheWriteTheContactIsNoLongerNewEvenWhenTheRebuildFails) {
    testing_support::TempProgramDir dir;
    Results results;
    EditorInput in;
    in.isNew = true;
    in.contact.RecordNo = 3; // the contact highlighted before New
    in.recordNo = 3;
    EditorController editor(in, results);
    fields::FieldTexts t = editor.texts();
    t[fields::kCaption] = "Lee, Al";
    t[fields::kBirthday] = t[fields::kLastContactDate] = "3/15/2024";
    results.appendAt = 12;
    results.failRebuild = true;
    EXPECT_THROW(editor.save(t, false, {"notes"}), rtl::EInOutError);
    ASSERT_EQ(results.saved.size(), 1u);
    EXPECT_FALSE(editor.isNew());
    EXPECT_EQ(editor.input().recordNo, 12);
    EXPECT_EQ(editor.title("Lee, Al"), "Edit - Lee, Al");

    results.appendAt.reset();
    results.failRebuild = false;
    editor.save(t, false, {"notes"});
    ASSERT_EQ(results.saved.size(), 2u);
    EXPECT_EQ(+results.saved[1].RecordNo, 12);
    EXPECT_EQ(results.saved[1].NotesFile.str(), results.saved[0].NotesFile.str())
        << "its own notes file, not a second one";
    EXPECT_EQ(results.rebuilds, 2);
}

// A contact on file keeps the dates it showed, stored values that are no
// dates included; a new contact's dates (shown as today) are always read.
TEST(EditorController, UnchangedStoredDatesSaveAsTheyWereOnlyForAContactOnFile) {
    const double stored[] = {0.0, -1721425.0, std::bit_cast<double>(0x7ff8000000000badull), 1e300};
    for (const double value : stored) {
        SCOPED_TRACE(value);
        Results results;
        EditorInput in;
        in.contact.Birthday = value;
        in.contact.LastContactDate = value;
        EditorController onFile(in, results);
        fields::FieldTexts t = onFile.texts();
        t[fields::kCaption] = "Kept";
        onFile.save(t, true, {});
        ASSERT_EQ(results.saved.size(), 1u);
        EXPECT_EQ(bitsOf(results.saved[0].Birthday), bitsOf(value));
        EXPECT_EQ(bitsOf(results.saved[0].LastContactDate), bitsOf(value));

        in.isNew = true;
        EditorController fresh(in, results);
        EXPECT_THROW(fresh.save(t, true, {}), rtl::EConvertError);
    }
}

TEST(EditorController, LeavingAFieldTidiesItAsItsRuleSays) {
    using T = EditorController::Tidied;
    struct Case {
        size_t field;
        std::string text;
        std::vector<std::pair<size_t, std::string>> texts;
        bool caretToStart;
    };
    const size_t homeCity = fields::kHomeCity, homeAddress = fields::kHomeAddress,
                 apt = fields::kApt;
    const Case cases[] = {
        // The contact name: the names without their blanks, else the company.
        {fields::kCaption,
         "van der Berg, Anna Maria",
         {{fields::kLastName, "vanderBerg"}, {fields::kFirstName, "AnnaMaria"}},
         false},
        {fields::kCaption,
         "Smith, John, Jr",
         {{fields::kLastName, "Smith"}, {fields::kFirstName, "John,Jr"}},
         false},
        {fields::kCaption, "Acme Tools", {{fields::kCompanyName, "Acme Tools"}}, false},
        {fields::kCaption, "", {{fields::kCompanyName, ""}}, false},
        // A capital first, and no more than the field keeps after it.
        {fields::kFirstName, "john", {{fields::kFirstName, "John"}}, true},
        {fields::kFirstName,
         "x" + std::string(40, 'f'),
         {{fields::kFirstName, "X" + std::string(24, 'f')}},
         true},
        {homeCity, "new york", {{homeCity, "New york"}}, true},
        {homeCity, "Boston", {}, true}, // already tidy: left as it is
        {fields::kFirstName, "", {}, true},
        // Only the caret moves, or nothing happens at all.
        {homeAddress, "12 main st", {}, true},
        {apt, "4b", {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const T t = EditorController::tidy(c.field, c.text);
        EXPECT_EQ(t.texts, c.texts);
        EXPECT_EQ(t.caretToStart, c.caretToStart);
    }
}

TEST(EditorController, ANewContactStartsOnItsListingThePreferredCountryAndToday) {
    Results results;
    for (const bool yellow : {false, true}) {
        for (const auto& [country, name] : {std::pair{10, "United States"},
                                            {0, "Canada"},
                                            {11, ""}, // "Other", past the boxes' list
                                            {-1, ""}}) {
            SCOPED_TRACE(country);
            EditorInput in;
            in.isNew = true;
            in.yellowPages = yellow;
            in.country = country;
            in.today = "3/5/2026";
            const fields::FieldTexts t = EditorController(in, results).newContactTexts();
            for (size_t n = 0; n < fields::kCheckCount; ++n) {
                const bool listing =
                    n == fields::firstCheck(yellow ? fields::kYellowPages : fields::kWhitePages);
                EXPECT_EQ(t.checked[n], listing) << n;
            }
            for (size_t i = 0; i < fields::kFieldCount; ++i) {
                const editor::Control kind = editor::kControls[i].kind;
                const std::string expected = kind == editor::Control::Country    ? name
                                             : kind == editor::Control::DateEdit ? "3/5/2026"
                                                                                 : "";
                EXPECT_EQ(t[i], expected) << editor::kControls[i].control;
            }
        }
    }
}

TEST(EditorController, EachCountryHasItsPhoneMaskByNameOrByPlace) {
    struct Row {
        const char* country;
        const char* entryTemplate;
        size_t length;
    };
    const Row rows[] = {
        {"Canada", "(___) ___-____", 14},        {"Denmark", "__ __ __ __", 11},
        {"France", "__-__-__-__", 11},           {"Germany", "(___ __) _____", 14},
        {"Italy", "(____) ________", 15},        {"Netherlands", "0____-_______", 13},
        {"Norway", "__ __ __ __", 11},           {"Spain", "(___)_______", 12},
        {"Sweden", "______-____", 11},           {"United Kingdom", "0____ _______", 13},
        {"United States", "(___) ___-____", 14},
    };
    ASSERT_EQ(std::size(rows), store::kCountryNames.size());
    for (size_t i = 0; i < std::size(rows); ++i) {
        SCOPED_TRACE(rows[i].country);
        EXPECT_STREQ(store::kCountryNames[i], rows[i].country);
        const std::string mask = EditorController::maskFor(static_cast<int>(i));
        EXPECT_EQ(EditorController::maskFor(std::string_view(rows[i].country)), mask);
        const maskedit::EditMask m(mask);
        EXPECT_EQ(m.entryTemplate(), rows[i].entryTemplate);
        EXPECT_EQ(m.length(), rows[i].length);
        EXPECT_LE(m.length(), 15u); // what a stored telephone text holds
    }
    EXPECT_EQ(EditorController::maskFor(0), EditorController::maskFor(10));
    EXPECT_EQ(EditorController::maskFor(1), EditorController::maskFor(6));
    // No place chosen, or a name not written exactly as in the list: no mask.
    for (const int position : {-1, 11})
        EXPECT_EQ(EditorController::maskFor(position), "") << position;
    for (const char* name : {"united states", "France ", " France", "Other", ""})
        EXPECT_EQ(EditorController::maskFor(std::string_view(name)), "") << name;

    // The phones of a page follow the country box of that page.
    const size_t home = fields::kHomeCountry, bus = fields::kBusCountry;
    EXPECT_EQ(EditorController::phonesOf(home), std::vector<size_t>{fields::kHomePhone});
    EXPECT_EQ(EditorController::phonesOf(bus),
              (std::vector<size_t>{fields::kBusPhone, fields::kBusFax}));
}

TEST(EditorController, NotesAreReadFromTheContactsFile) {
    TempProgramDir dir;
    Results results;
    EditorInput in;
    EXPECT_EQ(EditorController(in, results).notes(), ""); // no notes file
    writeBytes(dir.file("SmithJoh.txt"), "line one\r\nline two\rthree\n");
    in.contact.NotesFile.set("SmithJoh.txt");
    EXPECT_EQ(EditorController(in, results).notes(), "line one\nline two\nthree\n");
    in.contact.NotesFile.set("Gone.txt");
    EXPECT_THROW(EditorController(in, results).notes(), rtl::EFOpenError);
}
