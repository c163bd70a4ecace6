// The main window's commands, driven without a window.

#include "forms/Fmmain/MainController.h"

#include "platform/rtl/Exceptions.h"
#include "store/ContactFile.h"
#include "tests/support/Records.h"
#include "tests/support/StoredExtras.h"
#include "tests/support/TestFiles.h"

#include <gtest/gtest.h>

using testing_support::readBytes;
using testing_support::TempProgramDir;

namespace {

struct ScriptedView : MainView {
    std::vector<bool> builds; // complete or not, per build
    bool answer = true;
    std::vector<std::string> asked, told;

    void listBuilt(bool complete) override { builds.push_back(complete); }
    bool confirmDelete() override {
        asked.push_back("delete");
        return answer;
    }
    bool confirmImport(const std::string& question) override {
        asked.push_back(question);
        return answer;
    }
    void inform(const std::vector<std::string>& lines) override {
        told.push_back(lines.empty() ? std::string() : lines.back());
    }
    void warn(const std::string& message) override { told.push_back(message); }
};

ContactRecord person(int no, const char* last, const char* first, bool white, bool yellow,
                     int category = 0) {
    std::vector<int> categories;
    if (category)
        categories.push_back(category);
    return testing_support::makeRecord(
        {.texts = {{fields::kCaption, std::string(last) + ", " + first},
                   {fields::kLastName, last},
                   {fields::kFirstName, first},
                   {fields::kCompanyName, std::string(last) + " Ltd"},
                   {fields::kHomePhone, "(602) 555-0101"},
                   {fields::kBusPhoneExt, "12"}},
         .recordNo = no,
         .white = white,
         .yellow = yellow,
         .categories = categories});
}

class MainControllerTest : public ::testing::Test {
protected:
    void write(const std::vector<ContactRecord>& records) {
        testing_support::writeBytes(dir.file("Orvandy3.dat"), testing_support::fileOf(records));
    }
    std::vector<std::string> lineTexts() const {
        std::vector<std::string> texts;
        for (const ContactLine& l : main.lines())
            texts.push_back(l.text);
        return texts;
    }
    ContactRecord onDisk(int p) const {
        ContactRecord r;
        std::memcpy(&r, readBytes(dir.file("Orvandy3.dat")).data() + p * sizeof r, sizeof r);
        return r;
    }

    TempProgramDir dir;
    ScriptedView view;
    MainController main{view};
};

} // namespace

TEST_F(MainControllerTest, ListingAndCategoryNarrowTheLinesAndASelectionOffersItsCommands) {
    write({person(0, "Brown", "Ann", true, false, 3), person(1, "Adams", "Bo", true, true),
           person(2, "Cole", "Cy", false, true, 3)});
    main.activate(dir.dir());
    ASSERT_EQ(view.builds, std::vector<bool>{true});
    // In the list's order, each with its record number.
    EXPECT_EQ(lineTexts(),
              (std::vector<std::string>{"Adams, Bo\tAdams Ltd\t1", "Brown, Ann\tBrown Ltd\t0"}));
    EXPECT_EQ(main.lines()[0].recordNo, 1);
    EXPECT_EQ(main.nameColumnWidth(), 18); // "Brown" + "Ann" + 10
    EXPECT_FALSE(main.offered().edit);
    EXPECT_EQ(main.categoryTitle(), "Orvandy - All Categories");

    main.select(main.lines()[0].recordNo);
    EXPECT_EQ(main.session().CurrentRecordNo, 1);
    EXPECT_EQ(main.phonePanel().home, "(602) 555-0101");
    EXPECT_EQ(main.phonePanel().extension, "12");
    EXPECT_TRUE(main.offered().edit && main.offered().remove && main.offered().change);
    EXPECT_FALSE(main.offered().notes) << "no notes file";
    EXPECT_TRUE(main.offered().homePhone && main.offered().businessPhone);

    main.setCategoryName(3, "Golf");
    main.chooseCategory(3);
    EXPECT_EQ(main.categoryTitle(), "Orvandy - Golf");
    main.switchListing();
    EXPECT_EQ(main.listing(), Listing::YellowPages);
    EXPECT_EQ(lineTexts(), std::vector<std::string>{"Cole Ltd\tCole, Cy\t2"});
    EXPECT_FALSE(main.offered().edit) << "a build leaves no contact highlighted";
    EXPECT_EQ(main.phonePanel().home, "");
}

// The list's order is the whole line's in the list collation: case ignored,
// and between lines otherwise the same the record number, as text (12 before 9).
TEST_F(MainControllerTest, LinesComeInTheListsOrderAndSelectByTheirRecordNumber) {
    std::vector<ContactRecord> records;
    for (int p = 0; p <= 12; ++p) {
        ContactRecord r = person(p, "Unused", "", true, false);
        r.Caption.length = 0;
        records.push_back(r);
    }
    records[9] = person(9, "Smith", "Al", true, false);
    records[12] = person(12, "smith", "al", true, false);
    records[12].HomePhone.set("(480) 555-0112");
    records[4] = person(4, "Zane", "Bo", true, false);
    records[7] = person(7, "Adams", "Cy", true, false);
    write(records);
    main.activate(dir.dir());
    EXPECT_EQ(lineTexts(),
              (std::vector<std::string>{"Adams, Cy\tAdams Ltd\t7", "smith, al\tsmith Ltd\t12",
                                        "Smith, Al\tSmith Ltd\t9", "Zane, Bo\tZane Ltd\t4"}));
    main.select(main.lines()[1].recordNo);
    EXPECT_EQ(main.session().CurrentRecordNo, 12);
    EXPECT_EQ(main.phonePanel().home, "(480) 555-0112");
}

TEST_F(MainControllerTest, ACategoryTextThatIsNoNumberFailsWhereItIsUsedAndIsKept) {
    main.settings().CategoryChosen = StoredNumber("abc");
    main.activate(dir.dir()); // no contact: nothing converts it yet
    EXPECT_EQ(view.builds, std::vector<bool>{true});
    EXPECT_THROW(
        try { (void)main.categoryTitle(); } catch (const rtl::EConvertError& e) {
            EXPECT_STREQ(e.what(), "'abc' is not a valid integer value");
            throw;
        },
        rtl::EConvertError);

    write({person(0, "Brown", "Ann", true, false), person(1, "Adams", "Bo", true, false)});
    EXPECT_THROW(main.buildList(), rtl::EConvertError);
    EXPECT_EQ(view.builds.back(), false) << "the view still shows what was read";
    EXPECT_EQ(main.settings().CategoryChosen.text(), "abc");
    EXPECT_EQ(main.newContactCountry(), 10);
    main.settings().Country = StoredNumber("x");
    EXPECT_EQ(main.newContactCountry(), -1);
}

TEST_F(MainControllerTest, DeleteMoveAndSaveWriteTheFileAndRebuild) {
    write({person(0, "Brown", "Ann", true, false), person(1, "Adams", "Bo", true, false)});
    main.activate(dir.dir());
    main.select(0);

    view.answer = false;
    main.deleteCurrent();
    EXPECT_EQ(view.builds.size(), 1u) << "declined: nothing written, no build";
    EXPECT_TRUE(onDisk(0).inUse());
    view.answer = true;
    main.deleteCurrent();
    EXPECT_FALSE(onDisk(0).inUse());
    EXPECT_EQ(onDisk(0).LastName.str(), "Brown") << "only the caption goes";
    EXPECT_EQ(main.lines().size(), 1u);

    main.select(1);
    main.moveCurrent();
    EXPECT_EQ(onDisk(1).WhitePages, 0);
    EXPECT_EQ(onDisk(1).YellowPages, 1);
    EXPECT_TRUE(main.lines().empty());

    main.prepareNew();
    EXPECT_TRUE(main.session().NewContact);
    ContactRecord cole = person(0, "Cole", "Cy", true, false);
    main.contactSaved(cole, {});
    main.contactListChanged();
    EXPECT_FALSE(main.session().NewContact);
    EXPECT_EQ(main.session().CurrentRecordNo, 2);
    EXPECT_EQ(onDisk(2).LastName.str(), "Cole");
    EXPECT_EQ(+main.session().CurrentContact.RecordNo, 2);
    EXPECT_EQ(lineTexts(), std::vector<std::string>{"Cole, Cy\tCole Ltd\t2"});
}

TEST_F(MainControllerTest, BackupAndRestoreReportAndAMissingBackupWarns) {
    write({person(0, "Brown", "Ann", true, false)});
    main.activate(dir.dir());
    main.restore();
    EXPECT_EQ(view.told, std::vector<std::string>{"There is no backup file to restore!"});
    main.backup();
    EXPECT_TRUE(std::filesystem::exists(dir.file("Orvandy3.bak")));
    main.restore();
    EXPECT_EQ(view.told.size(), 3u);
    EXPECT_EQ(view.builds.size(), 2u);
}

// A file of 32,770 records from another tool: the two past position 32,767 are
// told of once, at the first activation, never listed, and a new contact is
// refused rather than appended past them.
TEST_F(MainControllerTest, RecordsPastTheLastPositionAreToldOnceAndNeverListedOrWritten) {
    const auto image = [](int no, const char* last) {
        const ContactRecord r = person(no, last, "Al", true, false);
        return std::string(reinterpret_cast<const char*>(&r), sizeof r);
    };
    const std::filesystem::path data = dir.file("Orvandy3.dat");
    testing_support::writeRecordsAt(data, sizeof(ContactRecord), 32770,
                                    {{0, image(0, "First")},
                                     {32767, image(32767, "Last")},
                                     {32768, image(-32768, "Far")},
                                     {32769, image(-32767, "Farther")}});
    const std::string before = readBytes(data);

    main.activate(dir.dir());
    ASSERT_EQ(view.told.size(), 1u);
    EXPECT_EQ(view.told[0], store::unaddressableRecordsText(data, 2));
    EXPECT_EQ(lineTexts(),
              (std::vector<std::string>{"First, Al\tFirst Ltd\t0", "Last, Al\tLast Ltd\t32767"}));
    main.activate(dir.dir());
    EXPECT_EQ(view.told.size(), 1u) << "told once a run";

    main.prepareNew();
    ContactRecord added = person(0, "New", "Nat", true, false);
    EXPECT_THROW(main.contactSaved(added, {}), store::EFileFull);
    EXPECT_TRUE(main.session().NewContact);
    main.select(main.lines()[1].recordNo);
    main.deleteCurrent();
    const std::string after = readBytes(data);
    ASSERT_EQ(after.size(), before.size());
    EXPECT_EQ(after.compare(0, 32767 * sizeof added, before, 0, 32767 * sizeof added), 0);
    EXPECT_EQ(after.compare(32768 * sizeof added, std::string::npos, before, 32768 * sizeof added),
              0);
    EXPECT_FALSE(onDisk(32767).inUse());
}

TEST_F(MainControllerTest, DialCommandsFollowTheSeventhCharacterOfEachPhone) {
    struct Case {
        const char* home;
        const char* business;
        bool homeOffered, businessOffered;
    };
    const Case cases[] = {
        {"(602) 555-1212", "(   )    -    ", true, false}, // the mask left unfilled
        {"", "(212) 555-0100", true, true},                // empty counts as not blank
        {"(602)    -    ", "12345", false, true},          // only the area code; a short text
    };
    std::vector<ContactRecord> records;
    for (size_t i = 0; i < std::size(cases); ++i) {
        ContactRecord r =
            person(static_cast<int>(i), "Ames", std::to_string(i).c_str(), true, false);
        r.HomePhone.set(cases[i].home);
        r.BusPhone.set(cases[i].business);
        records.push_back(r);
    }
    write(records);
    main.activate(dir.dir());
    for (const ContactLine& line : main.lines()) {
        main.select(line.recordNo);
        const Case& c = cases[static_cast<size_t>(line.recordNo)];
        EXPECT_EQ(main.offered().homePhone, c.homeOffered) << c.home;
        EXPECT_EQ(main.offered().businessPhone, c.businessOffered) << c.business;
    }
    main.buildList();
    EXPECT_FALSE(main.offered().homePhone || main.offered().businessPhone);
}

TEST_F(MainControllerTest, ThePreferencesWriteTheDialSettings) {
    OptionsResults& preferences = main;
    preferences.comPortChosen("COM3");
    preferences.countryChosen("11");
    EXPECT_EQ(main.settings().Country.text(), "11");
    EXPECT_EQ(main.newContactCountry(), 11);
    // Close/Save copies all but the port, which was copied as it was chosen.
    preferences.preferencesSaved({"COM1", "212", "8w", true, "0", "ATDP", true});
    const dial::DialSettings& s = main.settings().dial;
    EXPECT_EQ(s.ComPort, "COM3");
    EXPECT_EQ(s.OutsideLine, "8w");
    EXPECT_TRUE(s.OutLine);
    EXPECT_EQ(s.LongDistance, "0");
    EXPECT_EQ(s.LocalCode, "212");
    EXPECT_EQ(s.ModemPrefix, "ATDP");
    EXPECT_TRUE(s.PhoneApp);
    // The listing shown is a flag of its own.
    EXPECT_EQ(main.listing(), Listing::WhitePages);
}

TEST_F(MainControllerTest, UndoDeleteBringsContactsBackOneByOneByteForByte) {
    write({person(0, "Brown", "Ann", true, false), person(1, "Adams", "Bo", true, false, 3),
           person(2, "Cole", "Cy", true, false)});
    const std::string original = readBytes(dir.file("Orvandy3.dat"));
    main.activate(dir.dir());
    EXPECT_FALSE(main.canUndoDelete());
    for (int i = 0; i < 3; ++i) {
        main.select(main.lines()[0].recordNo);
        main.deleteCurrent();
    }
    EXPECT_TRUE(main.lines().empty());
    ASSERT_TRUE(main.canUndoDelete());

    // Meanwhile the user went to category 5 of the yellow pages.
    main.chooseCategory(5);
    main.switchListing();
    std::vector<int> back;
    while (main.canUndoDelete()) {
        const MainController::Restored r = main.undoDelete();
        back.push_back(r.recordNo);
        EXPECT_TRUE(r.placement.switchListing);
        EXPECT_FALSE(r.placement.yellowPages);
        EXPECT_TRUE(r.placement.allCategories);
        EXPECT_EQ(main.session().CurrentRecordNo, r.recordNo);
        EXPECT_TRUE(main.session().CurrentContact.inUse());
    }
    EXPECT_EQ(back.size(), 3u);
    EXPECT_EQ(readBytes(dir.file("Orvandy3.dat")), original);
}

TEST_F(MainControllerTest, NothingToUndoAfterABackupARestoreOrAnImport) {
    write({person(0, "Brown", "Ann", true, false), person(1, "Adams", "Bo", true, false)});
    main.activate(dir.dir());
    const auto deleteFirst = [&] {
        main.select(main.lines()[0].recordNo);
        main.deleteCurrent();
        ASSERT_TRUE(main.canUndoDelete());
    };
    deleteFirst();
    main.backup();
    EXPECT_FALSE(main.canUndoDelete()) << "after a backup";

    deleteFirst();
    main.restore();
    EXPECT_FALSE(main.canUndoDelete()) << "after a restore";

    deleteFirst();
    // An older release's file (one record of 681 bytes) converted at activation.
    std::string old(681, '\0');
    old[40] = 4; // LastName "Gray"
    std::memcpy(&old[41], "Gray", 4);
    old[10] = 1; // white pages
    testing_support::writeBytes(dir.file("Orvandys.dat"), old);
    main.activate(dir.dir());
    EXPECT_FALSE(main.canUndoDelete()) << "after an import";
    EXPECT_FALSE(std::filesystem::exists(dir.file("Orvandys.dat")));
}

TEST_F(MainControllerTest, FindSearchesTheFileAndSaysWhereAContactIsShown) {
    write({person(0, "Brown", "Ann", true, false, 3), person(1, "Adams", "Bo", false, true)});
    main.activate(dir.dir());
    const find::FindIndex index = main.findIndex();
    ASSERT_EQ(index.find("adams").size(), 1u);
    const find::Match adams = index.entry(index.find("adams")[0]);
    EXPECT_EQ(adams.recordNo, 1);
    EXPECT_TRUE(main.placementFor(adams).switchListing);
    main.chooseCategory(4);
    const find::Match brown = index.entry(index.find("555 0101 brown")[0]);
    const find::Placement p = main.placementFor(brown);
    EXPECT_FALSE(p.switchListing);
    EXPECT_TRUE(p.allCategories);
}

namespace {
ContactRecord withNotes(ContactRecord r, const char* notesFile) {
    r.NotesFile.set(notesFile);
    return r;
}
} // namespace

// Save takes the other contacts' notes names from what the last list build
// gathered, as the controller's own writes have changed them since: a name
// taken by a contact saved or brought back counts at once, a deleted
// contact's name is free, and the contact's own name is never its rival.
TEST_F(MainControllerTest, NotesNamesFollowEveryWriteSinceTheLastBuild) {
    write({withNotes(person(0, "Brown", "Ann", true, false), "BrownAnn.txt"),
           withNotes(person(1, "Adams", "Bo", true, false), "AdamsBo.txt"),
           person(2, "Cole", "Cy", true, false)});
    main.activate(dir.dir());
    using Names = std::vector<std::string>;
    EXPECT_EQ(main.otherNotesFiles(-1), (Names{"BrownAnn.txt", "AdamsBo.txt"}));
    EXPECT_EQ(main.otherNotesFiles(1), Names{"BrownAnn.txt"});

    // Saved without a rebuild since: new, and on file.
    main.prepareNew();
    ContactRecord added = withNotes(person(0, "Smith", "Jo", true, false), "SmithJo.txt");
    main.contactSaved(added, {});
    main.select(2); // Cole, Cy
    main.prepareEdit();
    ContactRecord cole = withNotes(main.session().CurrentContact, "ColeCy.txt");
    main.contactSaved(cole, {});
    EXPECT_EQ(main.otherNotesFiles(-1),
              (Names{"BrownAnn.txt", "AdamsBo.txt", "ColeCy.txt", "SmithJo.txt"}));
    EXPECT_EQ(main.otherNotesFiles(3), (Names{"BrownAnn.txt", "AdamsBo.txt", "ColeCy.txt"}));
    main.contactListChanged();

    // Deleted: the name is free; brought back: taken again.
    main.select(0); // Brown, Ann
    main.deleteCurrent();
    EXPECT_EQ(main.otherNotesFiles(-1), (Names{"AdamsBo.txt", "ColeCy.txt", "SmithJo.txt"}));
    main.undoDelete();
    EXPECT_EQ(main.otherNotesFiles(-1),
              (Names{"BrownAnn.txt", "AdamsBo.txt", "ColeCy.txt", "SmithJo.txt"}));

    // A notes name dropped on Save, and a restore of the backup made before it.
    main.backup();
    main.select(1); // Adams, Bo
    main.prepareEdit();
    ContactRecord adams = withNotes(main.session().CurrentContact, "");
    main.contactSaved(adams, {});
    EXPECT_EQ(main.otherNotesFiles(-1), (Names{"BrownAnn.txt", "ColeCy.txt", "SmithJo.txt"}));
    main.restore();
    EXPECT_EQ(main.otherNotesFiles(-1),
              (Names{"BrownAnn.txt", "AdamsBo.txt", "ColeCy.txt", "SmithJo.txt"}));
}

// A list build that fails part way leaves the names unknown, so Save reads
// them from the file itself: a contact written before the failed rebuild, or
// by anything else since, still holds its name.
TEST_F(MainControllerTest, NotesNamesAreReadFromTheFileAfterABuildFailed) {
    write({withNotes(person(0, "Brown", "Ann", true, false), "BrownAnn.txt")});
    main.activate(dir.dir());
    main.settings().CategoryChosen = StoredNumber("abc");
    main.prepareNew();
    ContactRecord added = withNotes(person(0, "Smith", "Jo", true, false), "SmithJo.txt");
    main.contactSaved(added, {});
    EXPECT_THROW(main.contactListChanged(), rtl::EConvertError);
    ASSERT_FALSE(view.builds.back());

    // Written behind the controller's back: only a walk of the file sees it.
    store::ContactFile other;
    other.assign(dir.file("Orvandy3.dat"));
    ContactRecord cole = withNotes(person(0, "Cole", "Cy", true, false), "ColeCy.txt");
    other.appendContact(cole);
    EXPECT_EQ(main.otherNotesFiles(-1),
              (std::vector<std::string>{"BrownAnn.txt", "SmithJo.txt", "ColeCy.txt"}));
    EXPECT_EQ(main.otherNotesFiles(1), (std::vector<std::string>{"BrownAnn.txt", "ColeCy.txt"}));
}

namespace {
ContactRecord phoned(ContactRecord r, const char* phone) {
    r.HomePhone.set(phone);
    return r;
}
// Who the duplicate check names for a new contact, and what matched (-1: none).
std::pair<int, std::string> duplicateNamed(MainController& main, ContactRecord candidate) {
    const auto d = main.duplicateOf(candidate);
    return d ? std::pair{d->recordNo, d->matched} : std::pair{-1, std::string()};
}
} // namespace

// The duplicate check compares with what the last list build gathered, as the
// controller's own writes have changed it since: a contact saved, edited,
// deleted, brought back or moved counts as it now stands on file.
TEST_F(MainControllerTest, DuplicateKeysFollowEveryWriteSinceTheLastBuild) {
    write({phoned(person(0, "Brown", "Ann", true, false), "(602) 555-0100"),
           phoned(person(1, "Adams", "Bo", true, false), "(602) 555-0111"),
           phoned(person(2, "Cole", "Cy", true, false), "(602) 555-0122")});
    main.activate(dir.dir());
    using Named = std::pair<int, std::string>;
    EXPECT_EQ(duplicateNamed(main, phoned(person(0, "Zed", "Al", true, false), "602.555.0111")),
              (Named{1, "(602) 555-0111"}));

    // Saved without a rebuild since: new (by its e-mail), and on file with a
    // changed phone (the old one matches no more).
    main.prepareNew();
    ContactRecord added = phoned(person(0, "Smith", "Jo", true, false), "");
    added.BusEmail.set("jo@smith.example");
    main.contactSaved(added, {});
    main.select(2); // Cole, Cy
    main.prepareEdit();
    ContactRecord cole = phoned(main.session().CurrentContact, "(480) 555-0133");
    main.contactSaved(cole, {});
    ContactRecord byMail = person(0, "Jones", "Jo", true, false);
    byMail.HomeEmail.set("JO@Smith.example");
    EXPECT_EQ(duplicateNamed(main, byMail), (Named{3, "jo@smith.example"}));
    EXPECT_EQ(duplicateNamed(main, phoned(person(0, "X", "Y", true, false), "6025550122")),
              (Named{-1, ""}));
    EXPECT_EQ(duplicateNamed(main, phoned(person(0, "X", "Y", true, false), "4805550133")),
              (Named{2, "(480) 555-0133"}));
    main.contactListChanged();

    // Deleted: no longer a duplicate; brought back: one again; moved: still one.
    const ContactRecord brown = phoned(person(0, "BROWN", "ANN", true, false), "");
    main.select(0); // Brown, Ann
    main.deleteCurrent();
    EXPECT_EQ(duplicateNamed(main, brown), (Named{-1, ""}));
    main.undoDelete();
    EXPECT_EQ(duplicateNamed(main, brown), (Named{0, ""}));
    main.select(0);
    main.moveCurrent();
    EXPECT_EQ(duplicateNamed(main, brown), (Named{0, ""}));
}

// A list build that fails part way leaves the keys unknown, so the check walks
// the file itself, and sees a contact written by anything else since.
TEST_F(MainControllerTest, DuplicateCheckWalksTheFileAfterABuildFailed) {
    write({phoned(person(0, "Brown", "Ann", true, false), "(602) 555-0100")});
    main.activate(dir.dir());
    main.settings().CategoryChosen = StoredNumber("abc");
    main.prepareNew();
    ContactRecord added = phoned(person(0, "Smith", "Jo", true, false), "(602) 555-0144");
    main.contactSaved(added, {});
    EXPECT_THROW(main.contactListChanged(), rtl::EConvertError);
    ASSERT_FALSE(view.builds.back());

    store::ContactFile other;
    other.assign(dir.file("Orvandy3.dat"));
    ContactRecord cole = phoned(person(0, "Cole", "Cy", true, false), "(602) 555-0155");
    other.appendContact(cole);
    using Named = std::pair<int, std::string>;
    EXPECT_EQ(duplicateNamed(main, phoned(person(0, "X", "Y", true, false), "602 555 0155")),
              (Named{2, "(602) 555-0155"}));
    EXPECT_EQ(duplicateNamed(main, phoned(person(0, "X", "Y", true, false), "602 555 0144")),
              (Named{1, "(602) 555-0144"}));
}

// With the contact store in the program folder: the highlighted contact's
// extras are read as it is selected, reach the editor (whose sheet prints
// them), offer "Dial Mobile Phone" only with a mobile, and Find searches them.
TEST_F(MainControllerTest, TheStoresExtrasReachSelectionEditorDialAndFind) {
    const ContactRecord brown = person(0, "Brown", "Ann", true, false);
    const ContactRecord adams = person(1, "Adams", "Bo", true, false);
    write({brown, adams});
    store::Extras annsExtras;
    annsExtras.phones = {{"+44 7400 123456", {"cell"}}, {"(602) 555-0199", {"home", "fax"}}};
    annsExtras.emails = {{"ann.private@example.org", {"home"}}};
    testing_support::storeExtras(dir.file("Orvandy3.db"), {{brown, annsExtras}});
    main.activate(dir.dir());
    EXPECT_TRUE(view.told.empty());
    ASSERT_NE(main.contactStore(), nullptr);

    main.select(1);
    EXPECT_EQ(main.currentExtras(), store::Extras());
    EXPECT_FALSE(main.offered().mobilePhone);
    main.select(0);
    EXPECT_EQ(main.currentExtras(), annsExtras);
    EXPECT_TRUE(main.offered().mobilePhone);
    main.prepareEdit();
    EXPECT_EQ(main.editorInput("12/24/2026").extras, annsExtras);
    main.buildList();
    EXPECT_FALSE(main.offered().mobilePhone) << "a build leaves no contact highlighted";

    const find::FindIndex index = main.findIndex();
    for (const char* typed : {"7400 123", "555 0199", "ann.private"}) {
        const std::vector<uint32_t> hits = index.find(typed);
        ASSERT_EQ(hits.size(), 1u) << typed;
        EXPECT_EQ(index.entry(hits[0]).recordNo, 0) << typed;
    }
}

// A mobile that holds no digit (an unfilled mask, an empty text) is none to dial.
TEST_F(MainControllerTest, AMobileWithoutADigitIsNotOffered) {
    const ContactRecord brown = person(0, "Brown", "Ann", true, false);
    write({brown});
    for (const char* mobile : {"", "(   )    -    "}) {
        store::Extras extras;
        extras.phones = {{mobile, {"cell"}}, {"(602) 555-0199", {"work"}}};
        testing_support::storeExtras(dir.file("Orvandy3.db"), {{brown, extras}});
        MainController fresh{view};
        fresh.activate(dir.dir());
        fresh.select(0);
        EXPECT_FALSE(fresh.offered().mobilePhone) << '"' << mobile << '"';
    }
}
