// The editor's Save and close, driven without a window.

#include "forms/Fminput/EditorController.h"

#include "platform/rtl/Exceptions.h"
#include "tests/support/TestFiles.h"

#include <bit>
#include <gtest/gtest.h>
#include <optional>

using testing_support::readBytes;

namespace {

struct Results : EditorResults {
    std::vector<std::string> others;
    std::vector<ContactRecord> saved;
    std::vector<std::array<std::string, 10>> names;
    bool failSave = false, failRebuild = false;
    std::optional<int16_t> appendAt; // where a new contact goes
    int rebuilds = 0;

    std::vector<std::string> otherNotesFiles(int) override { return others; }
    void contactSaved(ContactRecord& r) override {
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
