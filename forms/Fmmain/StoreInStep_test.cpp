// The contact store beside the data file, kept in step by the main window's
// commands: each contact keeps its own extras through Save, move, delete,
// Undo Delete, backup and restore, an outside change of the data file and a
// failure at any step of a write.

#include "forms/Fmmain/MainController.h"

#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Sys.h"
#include "store/ContactFile.h"
#include "tests/support/Records.h"
#include "tests/support/TestFiles.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>

using testing_support::readBytes;
using testing_support::TempProgramDir;

namespace {

struct QuietView : MainView {
    std::vector<std::string> told;
    void listBuilt(bool) override {}
    bool confirmDelete() override { return true; }
    bool confirmImport(const std::string&) override { return true; }
    void inform(const std::vector<std::string>&) override {}
    void warn(const std::string& message) override { told.push_back(message); }
};

ContactRecord person(int no, const std::string& last, const std::string& first) {
    return testing_support::makeRecord({.texts = {{fields::kCaption, last + ", " + first},
                                                  {fields::kLastName, last},
                                                  {fields::kFirstName, first}},
                                        .recordNo = no,
                                        .white = true});
}

store::Extras extrasNamed(const std::string& who) {
    store::Extras e;
    e.phones = {{"+1 602 555 01" + std::to_string(who.size()), {"cell"}}};
    e.emails = {{who + "@example.org", {"home"}}};
    e.title = "Title of " + who;
    e.keptProperties = {"X-WHO:" + who};
    return e;
}

class StoreInStepTest : public ::testing::Test {
protected:
    void write(const std::vector<ContactRecord>& records) {
        testing_support::writeBytes(dataFile(), testing_support::fileOf(records));
    }
    std::filesystem::path dataFile() const { return dir.file(store::kDataFileName); }
    ContactRecord onDisk(int p) const {
        ContactRecord r;
        std::memcpy(&r, readBytes(dataFile()).data() + p * sizeof r, sizeof r);
        return r;
    }
    int records() const {
        return static_cast<int>(readBytes(dataFile()).size() / sizeof(ContactRecord));
    }
    // A run of the program over the directory, as a start makes it.
    void start() {
        main.reset();
        main = std::make_unique<MainController>(view);
        main->activate(dir.dir());
    }
    // The extras the contact at p has, as the window would show them.
    store::Extras extrasAt(int p) { return main->extrasOf(p, onDisk(p)); }
    // Saves the contact at p with extras, as the editor's Save does.
    void saveWith(int p, const store::Extras& extras) {
        main->select(p);
        main->prepareEdit();
        ContactRecord r = main->currentContact();
        main->saveContact(r, extras);
    }

    TempProgramDir dir;
    QuietView view;
    std::unique_ptr<MainController> main;
};

} // namespace

TEST_F(StoreInStepTest, ExtrasStayWithTheirContactThroughSaveMoveDeleteUndoAndARestart) {
    write({person(0, "Adams", "Amy"), person(1, "Brown", "Bo"), person(2, "Cole", "Cy")});
    start();
    ASSERT_NE(main->contactStore(), nullptr) << "Orvandy3.db opens beside the data file";
    saveWith(1, extrasNamed("bo"));
    main->prepareNew();
    ContactRecord added = person(0, "Dunn", "Di");
    main->saveContact(added, extrasNamed("di"));
    ASSERT_EQ(+added.RecordNo, 3);

    main->select(1);
    EXPECT_EQ(main->currentExtras(), extrasNamed("bo"));
    main->moveCurrent();
    main->select(1);
    main->deleteCurrent();
    EXPECT_EQ(extrasAt(1), extrasNamed("bo")) << "a deleted contact keeps its extras";
    main->undoDelete();
    EXPECT_EQ(extrasAt(1), extrasNamed("bo"));
    EXPECT_EQ(+onDisk(1).YellowPages, 1) << "moved, deleted and brought back";

    start();
    EXPECT_TRUE(view.told.empty()) << view.told.front();
    for (int p : {0, 2})
        EXPECT_EQ(extrasAt(p), store::Extras()) << p;
    EXPECT_EQ(extrasAt(1), extrasNamed("bo"));
    EXPECT_EQ(extrasAt(3), extrasNamed("di"));
    main->select(3);
    EXPECT_EQ(main->currentExtras(), extrasNamed("di"));
}

// The backup purges the deleted contacts and numbers the rest anew; restore
// brings back the records and, from the backup's companion, their extras.
TEST_F(StoreInStepTest, RestoreBringsBackTheExtrasOfTheBackupRenumbered) {
    write({person(0, "Adams", "Amy"), person(1, "Brown", "Bo"), person(2, "Cole", "Cy")});
    start();
    saveWith(2, extrasNamed("cy"));
    main->select(0);
    main->deleteCurrent();
    main->backup();
    EXPECT_TRUE(std::filesystem::is_regular_file(dir.file(store::kStoreBackupFileName)));

    // Cy deleted after the backup, Bo given extras: the restore brings back
    // what the backup held.
    main->select(2);
    main->deleteCurrent();
    saveWith(1, extrasNamed("bo"));
    main->restore();
    ASSERT_EQ(records(), 2);
    EXPECT_EQ(onDisk(1).Caption.str(), "Cole, Cy");
    EXPECT_EQ(extrasAt(1), extrasNamed("cy"));
    EXPECT_EQ(extrasAt(0), store::Extras()) << "Bo had none in the backup";
    start();
    EXPECT_EQ(extrasAt(1), extrasNamed("cy"));
    // Bo's later extras are not lost: they are kept aside, attached to nobody.
    ASSERT_EQ(main->contactStore()->keptAside().size(), 1);
    EXPECT_EQ(main->contactStore()->keptAside()[0].extras, extrasNamed("bo"));
}

// Changed by another program between two runs: records swapped and renumbered,
// names edited in place, a record replaced by another contact.
TEST_F(StoreInStepTest, AnOutsideChangeKeepsWhatCanBeToldAndSetsAsideTheRest) {
    write({person(0, "Adams", "Amy"), person(1, "Brown", "Bo"), person(2, "Cole", "Cy"),
           person(3, "Dunn", "Di")});
    start();
    for (int p = 0; p < 4; ++p)
        saveWith(p, extrasNamed(std::string(1, static_cast<char>('a' + p))));
    main.reset();

    ContactRecord amy = onDisk(0), cy = onDisk(2), bo = onDisk(1);
    amy.RecordNo = 2;
    cy.RecordNo = 0;
    bo.LastName.set("Browne");
    bo.Caption.set("Browne, Bo");
    write({cy, bo, amy, person(3, "Evans", "Ed")});

    start();
    EXPECT_EQ(extrasAt(0), extrasNamed("c")) << "swapped records never share their extras";
    EXPECT_EQ(extrasAt(2), extrasNamed("a"));
    EXPECT_EQ(extrasAt(1), extrasNamed("b")) << "names edited in place";
    EXPECT_EQ(extrasAt(3), store::Extras()) << "another contact never gets Di's extras";
    ASSERT_EQ(view.told.size(), 1);
    EXPECT_NE(view.told[0].find("kept aside"), std::string::npos) << view.told[0];
    start();
    EXPECT_EQ(view.told.size(), 1) << "said once";
}

// A data file write that fails at any step: every contact with its own extras
// of before (the record stayed as it was) or of after (it was written), in
// this run and the next; never another contact's.
TEST_F(StoreInStepTest, AFailedWriteLeavesEveryContactWithItsExtrasOfBefore) {
    struct Command {
        const char* name;
        std::function<void(MainController&)> prepare, run;
        std::string changedWho = {}; // the contact whose extras the command changes
        store::Extras changedTo = {};
    };
    const std::vector<Command> commands = {
        {"save", [](MainController& m) { m.select(1); },
         [](MainController& m) {
             ContactRecord r = m.currentContact();
             r.HomeCity.set("Mesa");
             m.saveContact(r, extrasNamed("new"));
         },
         "Brown", extrasNamed("new")},
        {"save new", [](MainController& m) { m.prepareNew(); },
         [](MainController& m) {
             ContactRecord r = person(0, "Evans", "Ed");
             m.saveContact(r, extrasNamed("ed"));
         },
         "Evans", extrasNamed("ed")},
        {"delete", [](MainController& m) { m.select(1); },
         [](MainController& m) { m.deleteCurrent(); }},
        {"undo delete",
         [](MainController& m) {
             m.select(1);
             m.deleteCurrent();
         },
         [](MainController& m) { m.undoDelete(); }},
        {"restore", [](MainController& m) { m.backup(); }, [](MainController& m) { m.restore(); }},
    };
    for (const Command& c : commands) {
        for (int failAt = 1;; ++failAt) {
            SCOPED_TRACE(std::string(c.name) + ", failing call " + std::to_string(failAt));
            std::filesystem::remove(dir.file(store::kStoreFileName));
            std::filesystem::remove(dir.file(store::kStoreBackupFileName));
            write({person(0, "Adams", "Amy"), person(1, "Brown", "Bo"), person(2, "Cole", "Cy")});
            start();
            saveWith(1, extrasNamed("bo"));
            saveWith(2, extrasNamed("cy"));
            c.prepare(*main);
            const std::string before = readBytes(dataFile());
            bool fired = false;
            {
                rtl::sys::FaultInjection fault(failAt, EIO);
                try {
                    c.run(*main);
                } catch (const rtl::Exception&) {
                }
                fired = fault.fired();
            }
            if (!fired)
                break;
            // Whether the record reached the file: then the command happened.
            const bool happened = readBytes(dataFile()) != before;
            for (int round = 0; round < 2; ++round) {
                for (int p = 0; p < records(); ++p) {
                    const ContactRecord r = onDisk(p);
                    const std::string who = r.LastName.str();
                    const store::Extras expected = happened && who == c.changedWho ? c.changedTo
                                                   : who == "Brown" ? extrasNamed("bo")
                                                   : who == "Cole"  ? extrasNamed("cy")
                                                                    : store::Extras();
                    EXPECT_EQ(extrasAt(p), expected) << "position " << p << " round " << round;
                }
                start();
            }
        }
    }
}

// The older release's file converted over the contacts on file replaces
// every record: their extras are kept aside, attached to none of the
// converted contacts, even one of the same name.
TEST_F(StoreInStepTest, TheOlderFilesConversionSetsTheReplacedContactsExtrasAside) {
    write({person(0, "Adams", "Amy")});
    start();
    saveWith(0, extrasNamed("amy"));
    main.reset();
    OldContactRecord old;
    std::memset(&old, 0, sizeof old);
    old.LastName.set("Adams");
    old.FirstName.set("Amy");
    old.WhitePages = 1;
    testing_support::writeBytes(dir.file(store::kOldDataFileName),
                                std::string(reinterpret_cast<const char*>(&old), sizeof old));
    start();
    ASSERT_FALSE(std::filesystem::exists(dir.file(store::kOldDataFileName))) << "converted";
    EXPECT_EQ(onDisk(0).LastName.str(), "Adams");
    EXPECT_EQ(extrasAt(0), store::Extras());
    ASSERT_EQ(main->contactStore()->keptAside().size(), 1);
    EXPECT_EQ(main->contactStore()->keptAside()[0].extras, extrasNamed("amy"));
}

TEST_F(StoreInStepTest, AStoreThatCannotBeUsedIsToldAndTheContactsStillWork) {
    write({person(0, "Adams", "Amy")});
    std::filesystem::create_directory(dir.file(store::kStoreFileName));
    start();
    EXPECT_EQ(main->contactStore(), nullptr);
    ASSERT_EQ(view.told.size(), 1);
    EXPECT_NE(view.told[0].find(dir.file(store::kStoreFileName).string()), std::string::npos)
        << view.told[0];
    EXPECT_EQ(main->lines().size(), 1);
    saveWith(0, extrasNamed("amy"));
    EXPECT_EQ(onDisk(0).Caption.str(), "Adams, Amy");
    EXPECT_TRUE(std::filesystem::is_directory(dir.file(store::kStoreFileName)));
}
