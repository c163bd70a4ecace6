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

// An opener that keeps what the editor hands back in lists, one element a call, so a test can
// check both the contents and how often each call came. Its flags make a chosen step of Save fail.
struct Results : EditorResults {
    std::vector<std::string> others;
    std::vector<ContactRecord> saved;
    std::vector<store::Extras> extras; // handed back beside each record saved
    std::vector<std::array<std::string, 10>> names;
    // failSave throws before anything is recorded, like a write that did not happen; failRebuild
    // throws after contactSaved has already recorded the contact.
    bool failSave = false, failRebuild = false;
    std::optional<int16_t> appendAt; // where a new contact goes
    int rebuilds = 0;

    std::vector<std::string> otherNotesFiles(int) override { return others; }
    void contactSaved(ContactRecord& r, const store::Extras& x) override {
        if (failSave)
            throw rtl::EInOutError(5);
        // The number goes into the caller's record before the copy is kept, so the editor and the
        // saved list both see it.
        if (appendAt)
            r.RecordNo = *appendAt;
        saved.push_back(r);
        extras.push_back(x);
    }
    void contactListChanged() override {
        // Counted ahead of the throw, so a rebuild that fails is still counted as asked for.
        ++rebuilds;
        if (failRebuild)
            throw rtl::EInOutError(100);
    }
    void categoryNamesBack(const std::array<std::string, 10>& n) override { names.push_back(n); }
};

// A double's bits (a record's dates are packed: copied out first).
uint64_t bitsOf(double v) {
    // Comparing bits instead of values lets a NaN equal itself and tells 0.0 from -0.0.
    return std::bit_cast<uint64_t>(v);
}

} // namespace

// Follows one new contact through a failed Save, a good one, a Save without notes and the close,
// checking after each what the editor holds and what the opener received.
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
    t[fields::kCaption] = store::RecordText::fromBytes("Smith, John");
    t[fields::kLastName] = store::RecordText::fromBytes("Smith");
    // Both dates need a readable text, because a new contact's dates are read from the controls
    // and not kept from the record.
    t[fields::kBirthday] = store::RecordText::fromBytes("3/15/2024");
    t[fields::kLastContactDate] = store::RecordText::fromBytes("3/15/2024");
    results.others = {"SmithJoh.txt"}; // another contact's notes have the first name
    results.failSave = true;
    // The throw comes from contactSaved, after the notes have been written, so the exception
    // reaches the caller while in_ is still the contact as opened.
    EXPECT_THROW(editor.save(t, false, {"Met at the fair."}), rtl::EInOutError);
    EXPECT_TRUE(editor.isNew()) << "a failed save changes nothing of the editor's";
    results.failSave = false;
    editor.save(t, false, {"Met at the fair."});
    ASSERT_EQ(results.saved.size(), 1u);
    const ContactRecord& r = results.saved[0];
    EXPECT_EQ(r.LastName.str(), "Smith");
    // The plus makes an int copy of the field: the macro takes its arguments by reference, which a
    // member of a packed record does not allow.
    EXPECT_EQ(+r.RecordNo, 7);
    EXPECT_NE(r.NotesFile.str(), "SmithJoh.txt");
    // Each notes line is stored with a carriage return and line feed after it, the last one
    // included.
    EXPECT_EQ(readBytes(dir.file(r.NotesFile.str())), "Met at the fair.\r\n");
    EXPECT_FALSE(editor.isNew());
    EXPECT_EQ(editor.title("x"), "Edit - x");

    // Without notes the name goes; the file stays where it is.
    editor.save(t, true, {});
    // saved[1] is the second good Save; the failed one left no element in the list.
    EXPECT_EQ(results.saved[1].NotesFile.str(), "");

    editor.setCategoryName(3, "Golf");
    editor.close();
    editor.close();
    ASSERT_EQ(results.names.size(), 1u) << "handed back once";
    // Category numbers start at 1, so category 3 is element 2 of the array.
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
    t[fields::kCaption] = store::RecordText::fromBytes("Lee, Al");
    t[fields::kBirthday] = t[fields::kLastContactDate] = store::RecordText::fromBytes("3/15/2024");
    // The opener puts the new contact at 12, while the editor was opened with 3. The two differ so
    // that the checks below can tell which number the editor kept.
    results.appendAt = 12;
    results.failRebuild = true;
    EXPECT_THROW(editor.save(t, false, {"notes"}), rtl::EInOutError);
    ASSERT_EQ(results.saved.size(), 1u);
    EXPECT_FALSE(editor.isNew());
    // The number was taken over from the saved record before the rebuild threw; had that been left
    // until after contactListChanged, it would still be 3.
    EXPECT_EQ(editor.input().recordNo, 12);
    EXPECT_EQ(editor.title("Lee, Al"), "Edit - Lee, Al");

    // With no place given by the opener, the 12 in the second record can come only from the
    // editor's own contact.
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
    // A zero, a negative day, a NaN with its own payload and a number far beyond any calendar:
    // values whose shown texts could not be read back as the same bits.
    const double stored[] = {0.0, -1721425.0, std::bit_cast<double>(0x7ff8000000000badull), 1e300};
    for (const double value : stored) {
        SCOPED_TRACE(value);
        Results results;
        EditorInput in;
        in.contact.Birthday = value;
        in.contact.LastContactDate = value;
        EditorController onFile(in, results);
        fields::FieldTexts t = onFile.texts();
        t[fields::kCaption] = store::RecordText::fromBytes("Kept");
        onFile.save(t, true, {});
        // Saving goes through because the texts are the ones the record itself gives, so the
        // stored values are kept without being read.
        ASSERT_EQ(results.saved.size(), 1u);
        EXPECT_EQ(bitsOf(results.saved[0].Birthday), bitsOf(value));
        EXPECT_EQ(bitsOf(results.saved[0].LastContactDate), bitsOf(value));

        // The first editor holds its own copy of the input, so this affects the second one alone.
        // The texts are the same, but for a new contact they are read as dates and the unreadable
        // ones throw.
        in.isNew = true;
        EditorController fresh(in, results);
        EXPECT_THROW(fresh.save(t, true, {}), rtl::EConvertError);
    }
}

// One table covers the exit rules: the expected texts list the fields that are set, in order, and
// an empty list means that no text changes, whatever the caret does.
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
    // In "Smith, John, Jr" the first comma splits the name; the second stays in the first name,
    // whose blanks are dropped, giving "John,Jr". A name without a comma goes whole to the
    // company, blanks and all, and an empty one empties the company.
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
        const T t = EditorController::tidy(c.field, store::RecordText::fromBytes(c.text));
        std::vector<std::pair<size_t, std::string>> texts;
        // Unpacked to plain bytes, so the result compares with the table's strings.
        for (const auto& [field, text] : t.texts)
            texts.emplace_back(field, text.bytes());
        EXPECT_EQ(texts, c.texts);
        EXPECT_EQ(t.caretToStart, c.caretToStart);
    }
}

// Runs both listings against four country places: the last and first of the list, one past its
// end, and none. The loops over checks and fields then cover the whole form, so a stray default in
// an unrelated control fails too.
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
                // Exactly one check is expected to be set, the first one of the chosen listing's
                // group; the other checks must stay clear.
                const bool listing =
                    n == fields::firstCheck(yellow ? fields::kYellowPages : fields::kWhitePages);
                EXPECT_EQ(t.checked[n], listing) << n;
            }
            for (size_t i = 0; i < fields::kFieldCount; ++i) {
                const editor::Control kind = editor::kControls[i].kind;
                // Derived from the kind of control, so both country boxes and both date fields are
                // covered without naming them.
                const std::string expected = kind == editor::Control::Country    ? name
                                             : kind == editor::Control::DateEdit ? "3/5/2026"
                                                                                 : "";
                EXPECT_EQ(t[i].bytes(), expected) << editor::kControls[i].control;
            }
        }
    }
}

// Holds the controller's two mask lookups to the same table: the name is used as a contact opens
// and the position as its box changes, so a difference between them would change the mask of an
// untouched country.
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
    // Stops the test when the lists differ in size, since rows and the country names are read with
    // one index below.
    ASSERT_EQ(std::size(rows), store::kCountryNames.size());
    for (size_t i = 0; i < std::size(rows); ++i) {
        SCOPED_TRACE(rows[i].country);
        EXPECT_STREQ(store::kCountryNames[i], rows[i].country);
        const std::string mask = EditorController::maskFor(static_cast<int>(i));
        EXPECT_EQ(EditorController::maskFor(std::string_view(rows[i].country)), mask);
        // The mask text is judged by what the engine makes of it, the blank form the user sees and
        // its length, not by its spelling.
        const maskedit::EditMask m(mask);
        EXPECT_EQ(m.entryTemplate(), rows[i].entryTemplate);
        EXPECT_EQ(m.length(), rows[i].length);
        EXPECT_LE(m.length(), 15u); // what a stored telephone text holds
    }
    // Places 0 and 10 are Canada and the United States, places 1 and 6 Denmark and Norway; each
    // pair has one mask.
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
    // The order matters to the comparison: the phones come in the order of the field table.
    EXPECT_EQ(EditorController::phonesOf(bus),
              (std::vector<size_t>{fields::kBusPhone, fields::kBusFax}));
}

TEST(EditorController, NotesAreReadFromTheContactsFile) {
    TempProgramDir dir;
    Results results;
    EditorInput in;
    // An empty file name gives empty notes without a file being opened.
    EXPECT_EQ(EditorController(in, results).notes(), ""); // no notes file
    // Mixes the three line endings, carriage return with line feed, carriage return alone and line
    // feed alone; all three read back as a single line feed.
    writeBytes(dir.file("SmithJoh.txt"), "line one\r\nline two\rthree\n");
    in.contact.NotesFile.set("SmithJoh.txt");
    EXPECT_EQ(EditorController(in, results).notes(), "line one\nline two\nthree\n");
    in.contact.NotesFile.set("Gone.txt");
    // A name that leads to no file is an error and not empty notes, so a later Save cannot
    // silently replace notes that could not be read.
    EXPECT_THROW(EditorController(in, results).notes(), rtl::EFOpenError);
}

// ---------------------------------------------------------------------------
// The "More" page

namespace {

using store::TypedValue;
using Phones = std::vector<TypedValue>;

// The e-mail list defaults to empty, for the tests that look at phones alone.
store::Extras withLists(Phones phones, Phones emails = {}) {
    store::Extras x;
    x.phones = std::move(phones);
    x.emails = std::move(emails);
    return x;
}

EditorInput withExtras(store::Extras x) {
    // isNew stays false, so the dates of the zero record are kept as stored and the tests can save
    // without typing any.
    EditorInput in;
    in.contact.Caption.set("Rossi, Giulia");
    in.extras = std::move(x);
    return in;
}

// Save with the controls as the contact opened, the page's texts as given.
void saveAsShown(EditorController& editor, const MoreTexts& more) {
    // The notes are switched off, so no notes file is written and the tests that use this need no
    // directory for one.
    editor.save(editor.texts(), true, {}, more);
}

} // namespace

// Each case gives the phones as opened, the texts the mobile's box passes through and the phones
// Save hands back, so it shows both which entry is edited and when an empty one is dropped.
TEST(EditorController, TheMobileIsTheFirstCellPhoneAndTypingEditsThatEntry) {
    struct Case {
        const char* what;
        Phones phones;
        std::vector<std::string> typed; // the mobile's text as it changes
        Phones saved;
    };
    // In the first case "347" appends a phone typed "cell", and "3471234567" then finds that entry
    // and edits it; appending on every change would leave two. The case cleared and typed again
    // needs the empty entry to survive until Save, or its "pref" type and its place before the
    // home phone would be lost.
    const Case cases[] = {
        {"a new mobile",
         {{"+39 06 1", {"home"}}},
         {"347", "3471234567"},
         {{"+39 06 1", {"home"}}, {"3471234567", {"cell"}}}},
        {"the entry keeps its place and types",
         {{"1", {"cell", "pref"}}, {"2", {"work"}}},
         {"(347) 123-4567"},
         {{"(347) 123-4567", {"cell", "pref"}}, {"2", {"work"}}}},
        {"an unfilled mask is no number",
         {{"1", {"cell"}}, {"2", {"home"}}},
         {"(   )    -    "},
         {{"2", {"home"}}}},
        {"cleared and typed again: the same entry",
         {{"1", {"cell", "pref"}}, {"2", {"home"}}},
         {"", "9"},
         {{"9", {"cell", "pref"}}, {"2", {"home"}}}},
        {"nothing typed adds nothing", {}, {"(   )    -    "}, {}},
        {"the first of two mobiles", {{"1", {"cell"}}, {"2", {"cell"}}}, {""}, {{"2", {"cell"}}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Results results;
        EditorController editor(withExtras(withLists(c.phones)), results);
        // The texts arrive one after the other on the same editor, as they would while the user
        // types.
        for (const std::string& text : c.typed)
            editor.setMobile(text);
        saveAsShown(editor, editor.moreTexts());
        // An assertion that stops, because the next line reads the first element.
        ASSERT_EQ(results.extras.size(), 1u);
        EXPECT_EQ(results.extras[0].phones, c.saved);
    }
}

// "Other" and an empty text name no country of the list, so the business country is asked next;
// when that names none either, there is no mask.
TEST(EditorController, TheMobileHasTheMaskOfTheHomeCountryElseOfTheBusinessOne) {
    EXPECT_EQ(EditorController::mobileMask("Italy", "Germany"), EditorController::maskFor("Italy"));
    EXPECT_EQ(EditorController::mobileMask("", "Germany"), EditorController::maskFor("Germany"));
    EXPECT_EQ(EditorController::mobileMask("Other", "Germany"),
              EditorController::maskFor("Germany"));
    EXPECT_EQ(EditorController::mobileMask("Other", ""), "");
}

// Takes one editor through adding, changing and removing entries, each step starting from the
// lists the one before it left. The phones start with a home phone ahead of the mobile, the order
// in which a row shown on the page and its place in the stored list can differ.
TEST(EditorController, TheListsAreEditedWithTheirTypesAndNeverTakeTheMobilesPlace) {
    Results results;
    EditorController editor(withExtras(withLists({{"H", {"home"}}, {"M", {"cell"}}},
                                                 {{"a@x.org", {"internet", "x-own"}}})),
                            results);
    // The mobile is left out, so a row counts the other phones: after the next change row 0 is
    // "H2", which stands at place 1 of the stored list.
    EXPECT_EQ(editor.entries(ExtraList::Phones), (Phones{{"H", {"home"}}}));

    // Typed cell, the home phone would come first of the cell phones: it goes after the mobile.
    ASSERT_TRUE(editor.changeEntry(ExtraList::Phones, 0, " H2 ", {"cell", "home"}));
    EXPECT_EQ(editor.mobile(), "M");
    EXPECT_EQ(editor.extras().phones, (Phones{{"M", {"cell"}}, {"H2", {"home", "cell"}}}));
    ASSERT_TRUE(editor.addEntry(ExtraList::Phones, "F", {"fax", "work"}));
    EXPECT_EQ(editor.entries(ExtraList::Phones),
              (Phones{{"H2", {"home", "cell"}}, {"F", {"work", "fax"}}}))
        << "types in the order offered";
    // Row 0 means "H2" and not the mobile at place 0; using the row directly as a place would
    // delete the mobile.
    editor.removeEntry(ExtraList::Phones, 0);
    EXPECT_EQ(editor.extras().phones, (Phones{{"M", {"cell"}}, {"F", {"work", "fax"}}}));

    // A type of no choice stays; a choice taken back goes.
    ASSERT_TRUE(editor.changeEntry(ExtraList::Emails, 0, "b@x.org", {"work"}));
    EXPECT_EQ(editor.extras().emails, (Phones{{"b@x.org", {"x-own", "work"}}}));
    EXPECT_FALSE(editor.addEntry(ExtraList::WebSites, "  ", {"work"}));
    EXPECT_FALSE(editor.changeEntry(ExtraList::Emails, 0, "", {}));
    // A row past the end of the list is refused in the same way as an empty value, with the list
    // unchanged.
    EXPECT_FALSE(editor.changeEntry(ExtraList::Emails, 5, "c@x.org", {}));
    ASSERT_TRUE(editor.addEntry(ExtraList::WebSites, "https://x.org", {}));
    EXPECT_EQ(editor.extras().webSites, (Phones{{"https://x.org", {}}}));
    EXPECT_EQ(editor.extras().emails.size(), 1u);

    EXPECT_EQ(EditorController::lineOf({"+44 20", {"work", "fax", "x-own"}}),
              "+44 20 (work, fax, x-own)");
    // Shows the names a user reads for the type words: "cell" reads as mobile and "pref" as
    // preferred. With no types the brackets are left out as well.
    EXPECT_EQ(EditorController::lineOf({"347", {"cell", "pref"}}), "347 (mobile, preferred)");
    EXPECT_EQ(EditorController::lineOf({"https://x.org", {}}), "https://x.org");

    saveAsShown(editor, editor.moreTexts());
    ASSERT_EQ(results.extras.size(), 1u);
    EXPECT_EQ(results.extras[0].phones, editor.extras().phones);
    EXPECT_EQ(results.extras[0].webSites, (Phones{{"https://x.org", {}}}));

    // Without a mobile, the first cell phone added is the mobile.
    EditorController none(withExtras(withLists({{"H", {"home"}}})), results);
    // With no phone typed "cell" before it, the new entry becomes the mobile itself, which is why
    // the list of other phones below still holds just the home phone.
    ASSERT_TRUE(none.addEntry(ExtraList::Phones, "C", {"cell"}));
    EXPECT_EQ(none.mobile(), "C");
    EXPECT_EQ(none.entries(ExtraList::Phones), (Phones{{"H", {"home"}}}));
}

// A whole text stays only while its field holds the cut it was kept for.
TEST(EditorController, SaveDropsTheWholeTextsOfTheFieldsTheUserChanged) {
    Results results;
    store::Extras x;
    x.title = "Architetta";
    x.photo = "png";
    x.photoMediaType = "image/png";
    // Keyed by field number. The last key lies beyond the record's fields, so no change to a field
    // can concern it, and it has to survive every Save.
    x.wholeTexts = {{fields::kHomeCity, "New York"},
                    {fields::kCompanyName, "Acme International"},
                    {fields::kFieldCount + 7, "not a field of the record"}};
    x.keptProperties = {"GENDER:F"};
    EditorInput in = withExtras(x);
    // The cuts that go with the whole texts: "New" of "New York" and "Acme Interna" of "Acme
    // International".
    in.contact.HomeCity.set("New");
    in.contact.CompanyName.set("Acme Interna");
    EditorController editor(in, results);
    fields::FieldTexts t = editor.texts();
    t[fields::kHomeCity] = store::RecordText::fromBytes("Boston");
    editor.save(t, true, {}, {"Architect", "Giuli", ""});
    t[fields::kHomeCity] =
        store::RecordText::fromBytes("New"); // back to the cut: the whole text went with the change
    editor.save(t, true, {}, {"Architect", "Giuli", ""});
    ASSERT_EQ(results.extras.size(), 2u);
    for (const store::Extras& saved : results.extras) {
        // Built from the extras as opened, so the photo, the kept properties and the company's
        // whole text are compared too. Both saves must give the same result: the second cannot
        // bring back "New York".
        store::Extras expected = x;
        expected.title = "Architect";
        expected.nickname = "Giuli";
        expected.wholeTexts.erase(fields::kHomeCity);
        EXPECT_EQ(saved, expected);
    }

    // Saved unchanged, every whole text stays.
    EditorController same(in, results);
    saveAsShown(same, same.moreTexts());
    EXPECT_EQ(results.extras.back().wholeTexts, x.wholeTexts);
}

// The page shows a short date where it can read the stored one. Save compares what is shown with
// what was stored: an untouched text keeps its stored form, and a changed one must be a date or
// empty.
TEST(EditorController, AnAnniversaryIsADateOrNothingAndOneThatIsNotIsRefusedOnSave) {
    struct Case {
        const char* stored;
        const char* shown; // as the page opens
        const char* typed; // null: left as shown
        std::optional<std::string> saved;
    };
    // "19960415" is shown as 4/15/1996 and saved as it came, while the same date typed into an
    // empty field is saved as "1996-04-15". The cases without a saved value are refused, such as
    // 2/30/2020, a day February does not have.
    const Case cases[] = {
        {"2010-06-12", "6/12/2010", nullptr, "2010-06-12"},
        {"19960415", "4/15/1996", nullptr, "19960415"}, // vCard's basic form, kept as it came
        {"--0612", "--0612", nullptr, "--0612"},        // no year: not ours to read, kept
        {"", "", "4/15/1996", "1996-04-15"},
        {"2010-06-12", "6/12/2010", "", ""},
        {"2010-06-12", "6/12/2010", "soon", std::nullopt},
        {"", "", "2/30/2020", std::nullopt},
        {"--0612", "--0612", "--0613", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.stored) + " / " + (c.typed ? c.typed : "as shown"));
        Results results;
        store::Extras x;
        x.anniversary = c.stored;
        EditorController editor(withExtras(x), results);
        MoreTexts more = editor.moreTexts();
        EXPECT_EQ(more.anniversary, c.shown);
        if (c.typed)
            more.anniversary = c.typed;
        // A refused anniversary must throw before the opener is called, so the list of saved
        // records stays empty.
        if (!c.saved) {
            EXPECT_THROW(saveAsShown(editor, more), rtl::EConvertError);
            EXPECT_TRUE(results.saved.empty()) << "nothing written";
            continue;
        }
        saveAsShown(editor, more);
        ASSERT_EQ(results.extras.size(), 1u);
        EXPECT_EQ(results.extras[0].anniversary, *c.saved);
    }
}

// Goes from reading the file, through the checks of setPhoto, to what Save hands back, on one
// editor, so that a refused picture can be seen to leave the extras as they were.
TEST(EditorController, ThePhotoComesFromAPictureFileOfAStatedSize) {
    TempProgramDir dir;
    Results results;
    EditorController editor(withExtras(store::Extras()), results);
    const std::string file = dir.file("face.png").string();
    // The carriage return, line feeds and 0x1A byte come back unchanged only from a binary read; a
    // text-mode read on Windows would alter them.
    writeBytes(file, std::string("\x89PNG\r\n\x1a\n", 8) + "rest");
    EXPECT_EQ(EditorController::readPhotoFile(file), std::string("\x89PNG\r\n\x1a\n", 8) + "rest");
    // A missing file and a directory fail at different points on some systems, since a directory
    // may open and then refuse to be read; both must end in the same exception, with the path in
    // its message.
    for (const std::string& unreadable : {dir.file("none.png").string(), dir.dir().string()}) {
        try {
            EditorController::readPhotoFile(unreadable);
            ADD_FAILURE() << "read " << unreadable;
        } catch (const rtl::EFOpenError& e) {
            EXPECT_NE(std::string(e.what()).find(unreadable), std::string::npos) << e.what();
        }
    }
    // The limit is 8 * 1,048,576 = 8,388,608 bytes, so this is the smallest size that is too
    // large. Reading one byte past the limit is enough for setPhoto to tell that a file exceeds
    // it.
    const std::string big(EditorController::kPhotoLimit + 1, 'x');
    writeBytes(file, big);
    EXPECT_EQ(EditorController::readPhotoFile(file).size(), big.size()) << "read no further";
    // Gives the message of the refusal, or an empty string when the photo was taken, so each
    // outcome below is one comparison.
    const auto refused = [&](std::string bytes, std::string type) {
        try {
            editor.setPhoto(std::move(bytes), std::move(type), file);
        } catch (const rtl::Exception& e) {
            return std::string(e.what());
        }
        return std::string();
    };
    EXPECT_EQ(refused(big, "image/png"), file + " is larger than 8 MB, too large for a photo");
    EXPECT_EQ(refused("text", ""), file + " is no picture Orvandy can show");
    // Checked after both refusals, before a good picture is set: neither has left its bytes
    // behind.
    EXPECT_TRUE(editor.extras().photo.empty());
    EXPECT_EQ(refused("jpeg bytes", "image/jpeg"), "");
    EXPECT_EQ(editor.extras().photo, "jpeg bytes");
    EXPECT_EQ(editor.extras().photoMediaType, "image/jpeg");
    saveAsShown(editor, editor.moreTexts());
    EXPECT_EQ(results.extras.back().photo, "jpeg bytes");
    editor.removePhoto();
    saveAsShown(editor, editor.moreTexts());
    // The media type goes with the bytes, so no type is saved for a picture that is gone.
    EXPECT_EQ(results.extras.back().photo, "");
    EXPECT_EQ(results.extras.back().photoMediaType, "");
}
