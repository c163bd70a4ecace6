// The editor's Save and close, driven without a window.

#include "forms/Fminput/EditorController.h"

#include "platform/rtl/Exceptions.h"
#include "tests/support/TestFiles.h"

#include <gtest/gtest.h>

using testing_support::readBytes;

namespace {

struct Results : EditorResults {
    std::vector<std::string> others;
    std::vector<ContactRecord> saved;
    std::vector<std::array<std::string, 10>> names;
    bool failSave = false;

    std::vector<std::string> otherNotesFiles(int) override { return others; }
    void contactSaved(ContactRecord r) override {
        if (failSave)
            throw rtl::EInOutError(5);
        saved.push_back(r);
    }
    void categoryNamesBack(const std::array<std::string, 10>& n) override { names.push_back(n); }
};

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
    EXPECT_EQ(r.RecordNo, 7);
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
