/*
 * Checks the phone list and the contact sheet by printing them to a recording printer and
 * comparing what was drawn, and where, with worked-out positions. Most tests call the job
 * functions directly, while others go through a scripted dialog to check copies, cancelling and
 * messages. The phone list takes its lines from a controller opened on a temporary data file, so
 * that file has to be written before the list is loaded. The contact sheet is built from an
 * in-memory input instead, but depends on a process-wide clock and format settings, which its
 * fixture sets up before each test.
 */
#include "forms/Fmprint/ContactSheet.h"
#include "forms/Fmprint/PhoneList.h"
#include "forms/Fmprint/PrintController.h"

#include "forms/Fmprint/Fixtures_test.h"
#include "platform/clock/Clock.h"
#include "platform/intl/Intl.h"
#include "platform/printer/RecordingPrinter.h"
#include "tests/support/TestFiles.h"

#include <gtest/gtest.h>

namespace {

using printer::RecordingPrinter;
using Kind = RecordingPrinter::Kind;
using printfix::Person;

// A page of the worked example: 990 units high, 10-point text 20 high.
RecordingPrinter examplePrinter(int width = 800, int height = 990) {
    RecordingPrinter p(width, height, "Office Laser");
    // The arguments are the point size, the text height and the width of a character. With a fixed
    // width, a text's extent is its length times that width, which is what the right-aligned
    // expectations below calculate with.
    p.setMetrics(10, 20, 10);
    p.setMetrics(14, 28, 14);
    return p;
}

// Stands in for the user at the print dialog: the answer and the number of copies are fixed
// beforehand, and the count of calls shows whether the dialog came up.
class ScriptedPrintDialog : public printer::TPrintDialog {
public:
    // Copies belongs to the base class, so it is set in the body and not in the initialiser list.
    // It holds its value before Execute runs, as if the user had already typed it.
    ScriptedPrintDialog(bool accept, int copies) : accept_(accept) { Copies = copies; }
    bool Execute() override {
        ++shown;
        return accept_;
    }
    int shown = 0;

private:
    bool accept_;
};

// Returns the first call whose whole text matches, or null. The result points into the vector
// passed in, so a caller that reads through it has to keep that vector alive in a variable; calls
// on a temporary may only test for null.
const RecordingPrinter::Call* find(const std::vector<RecordingPrinter::Call>& calls,
                                   const std::string& text) {
    for (const auto& c : calls)
        if (c.text == text)
            return &c;
    return nullptr;
}

// Collects the heights of the contact rows in drawing order. The column heading "Name" also stands
// at x 100, so the prefix "Name0" of the numbered contacts is what keeps it out.
std::vector<int> rowYs(const std::vector<RecordingPrinter::Call>& calls) {
    std::vector<int> ys;
    for (const auto& c : calls)
        if (c.x == 100 && c.text.rfind("Name0", 0) == 0)
            ys.push_back(c.y);
    return ys;
}

// Builds evenly spaced heights: from(156, 3, 26) gives 156, 182, 208. A count of 0 gives an empty
// list.
std::vector<int> from(int first, int count, int step) {
    std::vector<int> v;
    for (int i = 0; i < count; ++i)
        v.push_back(first + i * step);
    return v;
}

// Gives each test its own directory and data file, with a controller working on that file.
class PhoneListTest : public ::testing::Test {
protected:
    PhoneListTest() { file.assign(dir / "Orvandy3.dat"); }

    // The controller's list of n numbered contacts.
    const std::vector<std::string>& load(int n) {
        // The file has to be there with its n contacts before open runs, since the lines returned
        // come from the controller after that open.
        printfix::writeFile(dir / "Orvandy3.dat", printfix::numbered(n));
        std::array<std::string, 10> names;
        names.fill("User Defined");
        controller.open(names);
        return controller.lines();
    }

    // Members are built in this order and destroyed in reverse: the controller is constructed from
    // file, so file must stand before it, and the directory outlives both. The path is assigned
    // only in the constructor body, after all three exist.
    testing_support::TempDir dir;
    store::ContactFile file;
    printing::PrintController controller{file};
};

TEST_F(PhoneListTest, WorkedGeometry) {
    struct Case {
        int entries;
        std::vector<int> page1Rows;
        std::vector<int> page2Rows;
        int footerPage;
        int footerY;
    };
    // The footer stands two lines below the place after the last row. With 23 entries that is 156
    // + 23 * 26 + 52 = 806, still on page 1. With 24 it moves to page 2 without any row, at 156 +
    // 52 = 208, and the 25th row pushes it to 234.
    const Case cases[] = {
        {0, {}, {}, 1, 8 * 26},
        {23, from(156, 23, 26), {}, 1, 806},
        {24, from(156, 24, 26), {}, 2, 208},
        {25, from(156, 24, 26), {156}, 2, 234},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.entries);
        RecordingPrinter p = examplePrinter();
        printing::printPhoneListJob(p, {load(k.entries), file, "All Categories"});
        EXPECT_EQ(p.count(Kind::BeginDoc), 1);
        // Page 1 comes with BeginDoc, so there is one NewPage fewer than there are pages.
        EXPECT_EQ(p.count(Kind::NewPage), k.footerPage - 1);
        EXPECT_EQ(p.count(Kind::EndDoc), 1);
        EXPECT_EQ(rowYs(p.texts(0, 1)), k.page1Rows);
        // For jobs of one page this asks for a page that was not printed and expects no rows from
        // it.
        EXPECT_EQ(rowYs(p.texts(0, 2)), k.page2Rows);

        // The title, page label and column headings are repeated on each page, even on one that
        // holds nothing but the footer.
        for (int page = 1; page <= k.footerPage; ++page) {
            SCOPED_TRACE(page);
            const auto texts = p.texts(0, page);
            const auto* title = find(texts, "Contact Phone List - All Categories");
            ASSERT_TRUE(title);
            EXPECT_EQ(title->x, 50);
            EXPECT_EQ(title->y, 0);
            EXPECT_EQ(title->font.Size, 14);
            EXPECT_EQ(title->font.Name, "Arial");
            const std::string label = "Page - " + std::to_string(page);
            const auto* pageLabel = find(texts, label);
            ASSERT_TRUE(pageLabel);
            // The label ends 40 units short of the right edge. "Page - 1" has 8 characters of 14
            // units, so it begins at 800 - 40 - 112 = 648.
            EXPECT_EQ(pageLabel->x, 800 - 40 - 14 * static_cast<int>(label.size()));
            // The columns stand as wide as their padded headings in 10-point text.
            const std::pair<const char*, int> headings[] = {{"Name", 100},
                                                            {"Company", 440},
                                                            {"Home Phone", 780},
                                                            {"Business Phone", 940},
                                                            {"Extension", 1100}};
            for (const auto& [text, x] : headings) {
                const auto* h = find(texts, text);
                ASSERT_TRUE(h) << text;
                EXPECT_EQ(h->x, x);
                EXPECT_EQ(h->y, 104);
                EXPECT_EQ(h->font.Size, 10);
            }
        }
        const std::string footer = "Number of Contacts:    " + std::to_string(k.entries);
        const auto footerTexts = p.texts(0, k.footerPage); // f points into it
        const auto* f = find(footerTexts, footer);
        ASSERT_TRUE(f);
        EXPECT_EQ(f->y, k.footerY);
        // Right-aligned like the page label, but in 10-point text: for no entries the footer has
        // 24 characters and begins at 800 - 40 - 240 = 520.
        EXPECT_EQ(f->x, 800 - 40 - 10 * static_cast<int>(footer.size()));
    }
}

// Compares whole rows, so the order of the calls within a row counts too: the five columns are
// drawn from left to right.
TEST_F(PhoneListTest, RowsCarryTheFieldsInListOrder) {
    // The company name has 37 characters, 370 units from 440, and so reaches 810, past the next
    // column at 780. The row is expected to keep the name whole and the other columns in place.
    // The second contact has only a first name and tests the empty fields.
    printfix::writeFile(dir / "Orvandy3.dat",
                        {
                            {"Ann", "Ann", "Smith", "A very long company name that runs on",
                             "555-1111", "555-2222", "42"},
                            {"Zed", "Zed", "", "", "", "", ""},
                        });
    std::array<std::string, 10> names;
    names.fill("User Defined");
    controller.open(names);
    RecordingPrinter p = examplePrinter();
    printing::printPhoneListJob(p, {controller.lines(), file, "All Categories"});
    const auto texts = p.texts(0, 1);
    std::vector<std::tuple<int, int, std::string>> row1, row2;
    for (const auto& t : texts) {
        if (t.y == 156)
            row1.emplace_back(t.x, t.y, t.text);
        if (t.y == 182)
            row2.emplace_back(t.x, t.y, t.text);
    }
    using R = std::vector<std::tuple<int, int, std::string>>;
    EXPECT_EQ(row1, (R{{100, 156, "Smith, Ann"},
                       {440, 156, "A very long company name that runs on"},
                       {780, 156, "555-1111"},
                       {940, 156, "555-2222"},
                       {1100, 156, "42"}}));
    // Without a last name there is no comma before the first name, and empty fields are still
    // drawn, as empty texts in their columns.
    EXPECT_EQ(
        row2,
        (R{{100, 182, "Zed"}, {440, 182, ""}, {780, 182, ""}, {940, 182, ""}, {1100, 182, ""}}));
}

TEST_F(PhoneListTest, CountIsGroupedByThousands) {
    // The separator is shared state, set here so that the expected "1,234" does not depend on its
    // earlier value.
    intl::formats().thousandSeparator = ',';
    RecordingPrinter p = examplePrinter();
    printing::printPhoneListJob(p, {load(1234), file, "All Categories"});
    // 1234 / 24 gives 51 full pages with 1224 contacts. The other 10 stand on page 52, where the
    // footer still fits, so there are 51 page breaks.
    EXPECT_EQ(p.count(Kind::NewPage), 1234 / 24);
    EXPECT_TRUE(find(p.texts(0, 1234 / 24 + 1), "Number of Contacts:    1,234"));
}

TEST_F(PhoneListTest, CopiesCancelAndZeroCopies) {
    load(2);
    struct Case {
        bool accept;
        int copies;
        int jobs;
    };
    // Accepting three copies gives three jobs; cancelling gives none whatever the copies say, and
    // so does accepting with zero copies.
    for (const Case& k : {Case{true, 3, 3}, Case{false, 3, 0}, Case{true, 0, 0}}) {
        SCOPED_TRACE(k.copies);
        RecordingPrinter p = examplePrinter();
        ScriptedPrintDialog dialog(k.accept, k.copies);
        std::vector<std::string> messages;
        std::vector<int> jobsBeforeMessage;
        controller.chooseCategoryItem(0);
        // The callback notes how many jobs had ended when each message came. That shows the order
        // of printing and telling, which the messages alone would not.
        controller.print(dialog, p, [&](const std::string& m) {
            messages.push_back(m);
            jobsBeforeMessage.push_back(p.count(Kind::EndDoc));
        });
        EXPECT_EQ(dialog.shown, 1);
        EXPECT_EQ(p.count(Kind::BeginDoc), k.jobs);
        EXPECT_EQ(p.count(Kind::EndDoc), k.jobs);
        EXPECT_EQ(messages,
                  std::vector<std::string>(k.jobs, "All Categories phone list is now printing!"));
        // Each copy is a whole job of its own, its message after it, page 1 again.
        for (int j = 0; j < k.jobs; ++j) {
            // Message j comes when j + 1 jobs have ended: after its own copy and before the next
            // one ends.
            EXPECT_EQ(jobsBeforeMessage[j], j + 1);
            EXPECT_TRUE(find(p.texts(j, 1), "Page - 1"));
        }
    }
}

TEST_F(PhoneListTest, ChosenCategoryNamesTitleAndMessage) {
    printfix::writeFile(dir / "Orvandy3.dat",
                        {{"Ann", "Ann", "Smith", "", "", "", "", true, false, {2}}});
    std::array<std::string, 10> names;
    names.fill("User Defined");
    names[1] = "Friends";
    controller.open(names);
    // Item 0 is "All Categories", so the named categories start at item 1 and item 2 stands for
    // names[1], "Friends".
    controller.chooseCategoryItem(2);
    RecordingPrinter p = examplePrinter();
    ScriptedPrintDialog dialog(true, 1);
    std::string message;
    controller.print(dialog, p, [&](const std::string& m) { message = m; });
    EXPECT_TRUE(find(p.texts(0, 1), "Contact Phone List - Friends"));
    EXPECT_EQ(message, "Friends phone list is now printing!");
}

// Checks how far a job gets before each kind of failure. The blocks share one data file and run in
// this order on purpose: the later ones shorten it and then remove it, while the earlier ones need
// its 30 contacts.
TEST_F(PhoneListTest, FailuresAbortTheJob) {
    // A copy of the 30 lines, which stays the same while the file changes underneath it.
    const std::vector<std::string> lines = load(30);

    // 249: no line above the bottom reserve; 300: lines of 100, so the first
    // row (at 600) lies below the paper.
    for (const int height : {249, 300}) {
        SCOPED_TRACE("a page too short for a row: " + std::to_string(height));
        RecordingPrinter p = examplePrinter(800, height);
        try {
            printing::printPhoneListJob(p, {lines, file, "All Categories"});
            ADD_FAILURE() << "printed on a page with no room for a row";
        } catch (const printer::EPrinterError& e) {
            EXPECT_EQ(std::string(e.what()),
                      "The printable area of the printer \"Office Laser\" is too short for one "
                      "line of the phone list; nothing was printed");
        }
        // The job had already begun when the page proved too short, so it must be ended by an
        // Abort and not by EndDoc.
        EXPECT_EQ(p.count(Kind::Abort), 1);
        EXPECT_EQ(p.count(Kind::EndDoc), 0);
    }
    {
        SCOPED_TRACE("the shortest page that holds a row");
        RecordingPrinter p = examplePrinter(800, 370); // lines of 52: the first row at 312
        printing::printPhoneListJob(p, {lines, file, "All Categories"});
        EXPECT_EQ(rowYs(p.texts(0, 1)), std::vector<int>{312});
        EXPECT_EQ(p.count(Kind::EndDoc), 1);
    }
    {
        SCOPED_TRACE("a queue that refuses the job");
        RecordingPrinter p = examplePrinter();
        p.refuseJobs(true);
        try {
            printing::printPhoneListJob(p, {lines, file, "All Categories"});
            ADD_FAILURE() << "a refused job went unreported";
        } catch (const printer::EPrinterError& e) {
            EXPECT_STREQ(e.what(), "The printer \"Office Laser\" could not start the print job: "
                                   "the queue refused the job");
        }
        // A job that never started leaves no calls at all, so there must be no Abort for it
        // either.
        EXPECT_TRUE(p.calls().empty());
    }
    {
        SCOPED_TRACE("the data file shrinks while the form is open");
        // The list still names 30 contacts but the file now holds 20, so reading fails in the
        // course of the job. The error reaches the caller, and the job is aborted.
        printfix::writeFile(dir / "Orvandy3.dat", printfix::numbered(20));
        RecordingPrinter p = examplePrinter();
        EXPECT_THROW(printing::printPhoneListJob(p, {lines, file, "All Categories"}),
                     rtl::EInOutError);
        EXPECT_EQ(p.count(Kind::Abort), 1);
        EXPECT_EQ(p.count(Kind::EndDoc), 0);
    }
    {
        SCOPED_TRACE("the data file is gone");
        std::filesystem::remove(dir / "Orvandy3.dat");
        RecordingPrinter p = examplePrinter();
        EXPECT_THROW(printing::printPhoneListJob(p, {lines, file, "All Categories"}),
                     rtl::EInOutError);
        // Even with no file to read the job has begun before the failure shows, hence the one
        // Abort.
        EXPECT_EQ(p.count(Kind::Abort), 1);
    }
}

// ---------------------------------------------------------------------------

printing::ContactSheetInput sheetInput(int notes) {
    // A contact with few fields filled and the given number of notes. What is not set here keeps
    // its default, which the tests expect to print as "No" for the yellow pages and "Yes" for all
    // categories.
    printing::ContactSheetInput in;
    in.texts[fields::kCaption] = store::RecordText::fromBytes("Ann Smith");
    in.texts[fields::kFirstName] = store::RecordText::fromBytes("Ann");
    in.texts[fields::kLastName] = store::RecordText::fromBytes("Smith");
    in.texts[fields::kCompanyName] = store::RecordText::fromBytes("Acme");
    in.texts[fields::kBusPhone] = store::RecordText::fromBytes("555-2222");
    in.texts[fields::kBusPhoneExt] = store::RecordText::fromBytes("42");
    in.WhitePages = true;
    for (int i = 1; i <= notes; ++i)
        in.NotesLines.push_back("note " + std::to_string(i));
    return in;
}

// Fixes the date and the formats that the sheet's title depends on, and offers a printer wide
// enough for both columns.
class ContactSheetTest : public ::testing::Test {
protected:
    // Both settings are process-wide. The whole part of the number is the day and .75 is three
    // quarters of it, 18:00. The formats go back to their defaults so that a separator set by
    // another test, or any other date format, cannot change the expected texts.
    ContactSheetTest() {
        orvclock::setNowForTesting([] { return 739244.75; }); // 24 December 2024, 18:00
        intl::formats() = intl::FormatSettings{};
    }
    // Takes the fixed time away again with an empty function, so that it does not last into later
    // tests.
    ~ContactSheetTest() override { orvclock::setNowForTesting({}); }

    // Page 2000 wide: LX1 290, VX1 510, LX2 1010, VX2 1210; LH 20.
    RecordingPrinter p = examplePrinter(2000, 990);
};

TEST_F(ContactSheetTest, LinesStandWhereTheLayoutPutsThem) {
    struct Case {
        int notes;
        std::vector<std::tuple<int, int, std::string>> expected; // x, y, text
    };
    const Case cases[] = {
        {0,
         {{290, 40, "Personal Information:"},
          {290, 80, "First Name:"},
          {510, 80, "Ann"},
          {1010, 80, "Last Name:"},
          {1210, 80, "Smith"},
          {290, 180, "Relation:"},
          {1010, 180, "Birthday:"},
          {290, 220, "Business Information:"},
          {290, 260, "Company Name:"},
          {510, 260, "Acme"},
          {290, 340, "Phone:"},
          {510, 340, "555-2222"},
          {1010, 340, "Extension:"},
          {1210, 340, "42"},
          {290, 380, "Web-Site:"},
          {1010, 380, "Last Contact:"},
          {290, 420, "Notes:"},
          {290, 480, "Categories:"},
          {290, 520, "White Pages:"},
          {510, 520, "Yes"},
          {1010, 520, "Yellow Pages:"},
          {1210, 520, "No"},
          {290, 560, "All Categories:"},
          {510, 560, "Yes"}}},
        {1, {{290, 440, "note 1"}, {290, 500, "Categories:"}}},
        {3,
         {{290, 440, "note 1"},
          {290, 460, "note 2"},
          {290, 480, "note 3"},
          {290, 540, "Categories:"},
          {290, 620, "All Categories:"}}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.notes);
        // The printer is shared by the cases, so the earlier calls must go first; otherwise job 0
        // and the counts would still be those of the previous case.
        p.clear();
        printing::printContactSheetJob(p, sheetInput(k.notes));
        EXPECT_EQ(p.count(Kind::NewPage), 0);
        EXPECT_EQ(p.count(Kind::EndDoc), 1);
        const auto texts = p.texts(0, 1);
        for (const auto& [x, y, text] : k.expected) {
            // Captured by name: clang 14, which scripts/tidy.sh runs, captures no
            // structured binding.
            const bool there = std::any_of(texts.begin(), texts.end(),
                                           [x = x, y = y, &text = text](const auto& t) {
                                               return t.x == x && t.y == y && t.text == text;
                                           });
            EXPECT_TRUE(there) << text << " at " << x << ", " << y;
        }
        // The company line has no right-hand column; nothing lies below the categories.
        for (const auto& t : texts) {
            if (t.y == 260) {
                EXPECT_LT(t.x, 1010) << t.text;
            }
            EXPECT_LE(t.y, (33 + k.notes) * 20) << t.text;
        }
    }
}

// The mobile, the other phones and the e-mail addresses follow the designed
// lines, which stay exactly as they are; a contact without any prints none.
TEST_F(ContactSheetTest, ExtrasFollowTheDesignedLinesOnlyWhenThereAreAny) {
    // Prints one sheet on a cleared printer and returns the texts of its first page in drawing
    // order, so that two sheets can be compared as a whole.
    const auto textsOf = [this](const printing::ContactSheetInput& in) {
        p.clear();
        printing::printContactSheetJob(p, in);
        std::vector<std::tuple<int, int, std::string>> out;
        for (const auto& t : p.texts(0, 1))
            out.emplace_back(t.x, t.y, t.text);
        return out;
    };
    const auto designed = textsOf(sheetInput(0));

    // Web sites, a title and a phone entry without a number are extras that print nothing: the
    // sheet must equal the plain one, call for call.
    printing::ContactSheetInput nothingToPrint = sheetInput(0);
    nothingToPrint.Extras.webSites = {{"https://example.org", {"home"}}};
    nothingToPrint.Extras.title = "Director";
    nothingToPrint.Extras.phones = {{"", {"cell"}}};
    EXPECT_EQ(textsOf(nothingToPrint), designed);

    // The mobile stands second in the input but is expected first in the print; the other phones
    // keep their order. The kinds go into the label, with "pref" written out as "preferred" and
    // the unknown "x-radio" as it is.
    printing::ContactSheetInput in = sheetInput(0);
    in.Extras.phones = {{"030 1234", {}},
                        {"+44 7700 900123", {"cell"}},
                        {"0171 55", {"work", "fax"}},
                        {"+49 30 9", {"work", "voice", "pref", "x-radio"}}};
    // The second address starts with a two-byte UTF-8 letter, which is expected on the page as the
    // single byte E5.
    in.Extras.emails = {{"ann@example.org", {"internet", "home"}}, {"\xC3\xA5sa@example.se", {}}};
    const auto all = textsOf(in);
    ASSERT_GT(all.size(), designed.size());
    // The designed lines come first and unchanged, so whatever follows them in the vector is the
    // extras. A value stands at 510 or 10 units past its label, whichever is further right: the 18
    // characters of "Phone (work, fax):" end at 470 and leave it at 510, while 40 characters end
    // at 690 and move it to 700.
    EXPECT_TRUE(std::equal(designed.begin(), designed.end(), all.begin()));
    using R = std::vector<std::tuple<int, int, std::string>>;
    // Two lines below the last category line (33 x 20), one a line; a label
    // longer than the designed ones moves its value right of it.
    EXPECT_EQ(R(all.begin() + static_cast<std::ptrdiff_t>(designed.size()), all.end()),
              (R{{290, 700, "Mobile Phone:"},
                 {510, 700, "+44 7700 900123"},
                 {290, 720, "Phone:"},
                 {510, 720, "030 1234"},
                 {290, 740, "Phone (work, fax):"},
                 {510, 740, "0171 55"},
                 {290, 760, "Phone (work, voice, preferred, x-radio):"},
                 {290 + 40 * 10 + 10, 760, "+49 30 9"},
                 {290, 780, "E-mail (internet, home):"},
                 {290 + 24 * 10 + 10, 780, "ann@example.org"},
                 {290, 800, "E-mail:"},
                 {510, 800, "\xE5sa@example.se"}}));
}

// Lines of the extras that would not show whole go on over the next page.
TEST_F(ContactSheetTest, ExtrasPastThePageGoOnOverTheNext) {
    printing::ContactSheetInput in = sheetInput(14); // the last category line at 47 x 20
    in.Extras.phones = {{"+44 7400 123456", {"cell"}}};
    in.Extras.emails = {{"ann@example.org", {"home"}}};
    printing::printContactSheetJob(p, in);
    // Two lines below 940 the extras would start at 980 and end at 1000, past the page's 990, so
    // they move to a second page.
    ASSERT_EQ(p.count(Kind::NewPage), 1);
    const auto page1 = p.texts(0, 1);
    const auto page2 = p.texts(0, 2);
    EXPECT_EQ(find(page1, "All Categories:")->y, 42 * 20);
    EXPECT_FALSE(find(page1, "Mobile Phone:"));
    EXPECT_TRUE(find(page2, "Page - 2"));
    // On the new page the extras start on the first line under the title, without the gap they
    // have on page 1.
    EXPECT_EQ(find(page2, "Mobile Phone:")->y, 40);
    EXPECT_EQ(find(page2, "ann@example.org")->y, 60);
}

TEST_F(ContactSheetTest, TitleCategoriesAndCopies) {
    printing::ContactSheetInput in = sheetInput(0);
    in.Categories[1] = {"Work", true};
    in.Categories[4] = {"Golf", false};
    ScriptedPrintDialog dialog(true, 2);
    printing::printContactSheet(dialog, p, in);
    EXPECT_EQ(p.count(Kind::BeginDoc), 2);
    EXPECT_EQ(p.count(Kind::EndDoc), 2);
    for (int job = 0; job < 2; ++job) {
        const auto texts = p.texts(job, 1);
        const auto* title = find(texts, "Contact Information for Ann Smith as of 12/24/2024");
        ASSERT_TRUE(title);
        EXPECT_EQ(title->x, 10);
        EXPECT_EQ(title->font.Size, 14);
        const auto* page = find(texts, "Page - 1");
        ASSERT_TRUE(page);
        EXPECT_EQ(page->x, 2000 - 40 - 8 * 14);

        // Category k stands on line 29 + (k - 1) / 2, odd ones left; unnamed ones
        // leave their places empty.
        std::vector<std::tuple<int, int, std::string>> categoryTexts;
        for (const auto& t : texts)
            if (t.y >= 29 * 20)
                categoryTexts.emplace_back(t.x, t.y, t.text);
        using R = std::vector<std::tuple<int, int, std::string>>;
        EXPECT_EQ(
            categoryTexts,
            (R{{1010, 580, "Work"}, {1210, 580, "Yes"}, {290, 620, "Golf"}, {510, 620, "No"}}));
    }

    ScriptedPrintDialog cancelled(false, 1), none(true, 0);
    // Clears the two jobs printed above, so that an empty list of calls shows that neither the
    // cancelled dialog nor zero copies started a job.
    p.clear();
    printing::printContactSheet(cancelled, p, in);
    printing::printContactSheet(none, p, in);
    EXPECT_TRUE(p.calls().empty());
}

TEST_F(ContactSheetTest, LongNotesGoOnOverANewPage) {
    printing::printContactSheetJob(p, sheetInput(60));
    ASSERT_EQ(p.count(Kind::NewPage), 1);
    const auto page1 = p.texts(0, 1);
    const auto page2 = p.texts(0, 2);
    // Page 1 holds the notes that show whole: from 440 down to 960.
    EXPECT_EQ(find(page1, "note 1")->y, 440);
    // Note 27 stands at 440 + 26 * 20 = 960 and ends at 980. Note 28 would end at 1000, below the
    // page's 990.
    EXPECT_EQ(find(page1, "note 27")->y, 960);
    EXPECT_FALSE(find(page1, "note 28"));
    EXPECT_FALSE(find(page1, "Categories:"));
    // Page 2: its title line, the rest of the notes, then the categories.
    EXPECT_TRUE(find(page2, "Contact Information for Ann Smith as of 12/24/2024"));
    EXPECT_TRUE(find(page2, "Page - 2"));
    EXPECT_EQ(find(page2, "note 28")->y, 40);
    EXPECT_EQ(find(page2, "note 60")->y, 40 + 32 * 20);
    // The spacing after the notes is the same as on a single page: "Categories:" comes three lines
    // below the last note, and "All Categories:" four lines below that.
    EXPECT_EQ(find(page2, "Categories:")->y, 40 + 35 * 20);
    EXPECT_EQ(find(page2, "All Categories:")->y, 40 + 39 * 20);
    for (int i = 1; i <= 60; ++i) {
        const std::string note = "note " + std::to_string(i);
        // The two negations turn the pointers into truth values, and their being unequal means
        // that the note is on one page and not on the other. A note lost or repeated at the break
        // would fail here.
        EXPECT_NE(!find(page1, note), !find(page2, note)) << note; // exactly once
    }
}

// Checks both sides of the limits: sizes just too small must abort with a message naming the
// printer and the reason, and the smallest size that is enough must print.
TEST_F(ContactSheetTest, APageTooSmallForTheSheetPrintsNothing) {
    const struct {
        int width;
        int height;
        const char* why;
    } cases[] = {
        {2000, 19, "too short for one line"},
        {2000, 50, "too short for one line"},     // lines of 25: the first at 50 to 70
        {839, 990, "too narrow for the columns"}, // the labels would begin at -1
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
        RecordingPrinter small(c.width, c.height, "Label Writer");
        small.setMetrics(10, 20, 10);
        try {
            printing::printContactSheetJob(small, sheetInput(0));
            ADD_FAILURE() << "printed on a page with no room for the sheet";
        } catch (const printer::EPrinterError& e) {
            EXPECT_EQ(std::string(e.what()), std::string("The printable area of the printer "
                                                         "\"Label Writer\" is ") +
                                                 c.why +
                                                 " of the contact sheet; nothing was printed");
        }
        EXPECT_EQ(small.count(Kind::Abort), 1);
        EXPECT_EQ(small.count(Kind::EndDoc), 0);
    }
    // Three lines of 20 fit into 70, and 70 / 3 gives lines of 23. The first line after the title
    // is at 2 * 23 = 46 and its text ends at 66, still on the page. One unit less in width would
    // put the labels at -1.
    RecordingPrinter narrowest(840, 70, "Label Writer"); // LX1 0; lines of 23, the first at 46
    narrowest.setMetrics(10, 20, 10);
    printing::printContactSheetJob(narrowest, sheetInput(0));
    EXPECT_EQ(narrowest.count(Kind::EndDoc), 1);
}

} // namespace
