// The main window never writes where it must not: not past the last position
// a data file can address, and not a second time for one new contact.

#include "forms/Fmmain/Fmmain.h"

#include "controls/Picklist/Picklist.h"
#include "forms/Fminput/EditorEdits.h"
#include "forms/Fminput/Fminput.h"
#include "platform/dialogs/ScriptedDialogs.h"
#include "platform/rtl/Sys.h"
#include "platform/widgets/SpeedBar.h"
#include "store/ContactFile.h"
#include "tests/support/FileFaults.h"
#include "tests/support/MainWindowHarness.h"
#include "tests/support/Named.h"
#include "tests/support/Records.h"
#include "tests/support/TestFiles.h"

#include <QTest>
#include <cerrno>
#include <gtest/gtest.h>

using dialogs::ScriptedDialogs;
using testing_support::bytesOf;
using testing_support::named;
using testing_support::readBytes;

namespace {

// The caption is built as "Last, First", so person(0, "Adams", "Amy") is listed as "Adams, Amy".
// The number given has to fit the place where the test puts the record in the file.
ContactRecord person(int no, const char* last, const char* first) {
    return testing_support::makeRecord(
        {.texts = {{fields::kCaption, std::string(last) + ", " + first},
                   {fields::kLastName, last},
                   {fields::kFirstName, first}},
         .recordNo = no,
         .white = true});
}

class WriteSafetyTest : public testing_support::MainWindowHarness {
protected:
    // Joins title and text as "title: text", so that one comparison covers both. The list grows
    // over the whole test, so the expected sizes below are running totals and not counts since the
    // last step.
    QStringList shown(ScriptedDialogs::Kind kind) const {
        QStringList out;
        for (const auto& s : dlg.shownOf(kind))
            out << s.title + QStringLiteral(": ") + s.text;
        return out;
    }
    // The editor saves through its btnExit. A save that fails leaves the editor open, so the tests
    // look at isVisible() afterwards.
    static void save(TfrmInput& editor) {
        named<TSpeedItem>(editor, QStringLiteral("btnExit"))->click();
    }
};

} // namespace

// The file has room for 32,770 records, at positions 0 to 32,769, and four of them are filled: the
// first, the last addressable one and the two past it. Record numbers past 32,767 wrap as signed
// 16-bit values: 32,769 - 65,536 = -32,767.
TEST_F(WriteSafetyTest, RecordsPastTheLastPositionAreToldAtStartAndNeverListedOrWritten) {
    testing_support::writeRecordsAt(dataFile(), sizeof(ContactRecord), 32770,
                                    {{0, bytesOf(person(0, "Adams", "Amy"))},
                                     {32767, bytesOf(person(32767, "Last", "Lee"))},
                                     {32768, bytesOf(person(-32768, "Far", "Fay"))},
                                     {32769, bytesOf(person(-32767, "Farther", "Flo"))}});
    // A backup is put in place so that the refusal to restore, further down, is not owed to a
    // missing one.
    testing_support::writeBytes(dir.file("Orvandy3.bak"), bytesOf(person(0, "Backed", "Up")));
    // The bytes as they were before the window started; each later check of the file is made
    // against this copy.
    const std::string before = readBytes(dataFile());

    startMain();
    const QString path = QString::fromStdString(dataFile().string());
    ASSERT_EQ(shown(ScriptedDialogs::Kind::Message).size(), 1);
    EXPECT_EQ(shown(ScriptedDialogs::Kind::Message)[0],
              QStringLiteral("Warning: Orvandy\r-----------------\rThe data file ") + path +
                  QStringLiteral(" holds 2 records past position 32,767, the last one this "
                                 "program can address. They are not listed, and they are "
                                 "kept as they are: restoring a backup over this file is "
                                 "refused so that they are not lost. Move contacts out of the "
                                 "file with the program that wrote it."));
    EXPECT_EQ(lines(), (std::vector<std::string>{"Adams, Amy\t\t0", "Last, Lee\t\t32767"}));
    // Activating the window a second time must not repeat the warning, so the count stays at one.
    frm->FormActivate();
    EXPECT_EQ(shown(ScriptedDialogs::Kind::Message).size(), 1) << "told once a run";
    EXPECT_TRUE(shown(ScriptedDialogs::Kind::Error).isEmpty());

    // A new contact has no room: the editor says why and stays open.
    bool stayedOpen = false;
    // The editor runs modally inside btnNewClick(), so what is done in it has to be registered
    // before that call.
    dlg.onModal([&](QDialog& form) {
        auto& editor = static_cast<TfrmInput&>(form);
        named<TEdit>(editor, QStringLiteral("edtCaption"))->setText(QStringLiteral("New, Nat"));
        save(editor);
        stayedOpen = editor.isVisible();
        // The refused save left the editor open. Cancel ends it, so that btnNewClick() can return.
        editor.btnCancelClick();
    });
    frm->btnNewClick();
    EXPECT_TRUE(stayedOpen);
    ASSERT_EQ(shown(ScriptedDialogs::Kind::Error).size(), 1);
    // Positions 0 to 32,767 make 32,768 records; the two beyond them are counted apart.
    EXPECT_TRUE(shown(ScriptedDialogs::Kind::Error)[0].contains(
        QStringLiteral("already holds 32,768 records and 2 more past the last position")))
        << shown(ScriptedDialogs::Kind::Error)[0].toStdString();

    // Restoring over them is refused; the last addressable contact is edited in place.
    named<QAction>(*frm, QStringLiteral("mniRestore"))->trigger();
    ASSERT_EQ(shown(ScriptedDialogs::Kind::Error).size(), 2);
    EXPECT_TRUE(shown(ScriptedDialogs::Kind::Error)[1].contains(
        QStringLiteral("The backup is not restored")));
    // Compared inside EXPECT_TRUE, because EXPECT_EQ would print both whole files when they
    // differ.
    EXPECT_TRUE(readBytes(dataFile()) == before) << "the data file is as it was";

    // Lines count from 0, so this is "Last, Lee", the contact at position 32,767.
    clickLine(1);
    dlg.onModal([&](QDialog& form) {
        auto& editor = static_cast<TfrmInput&>(form);
        named<TEdit>(editor, QStringLiteral("edtHomeCity"))->setText(QStringLiteral("Mesa"));
        save(editor);
    });
    frm->btnEditClick();
    const std::string after = readBytes(dataFile());
    const size_t rs = sizeof(ContactRecord);
    ASSERT_EQ(after.size(), before.size());
    // The records before the edited one, 0 to 32,766, and those from 32,768 on are compared byte
    // for byte. With the equal size above, this leaves position 32,767 as the only place that may
    // have changed.
    EXPECT_EQ(after.compare(0, 32767 * rs, before, 0, 32767 * rs), 0);
    EXPECT_EQ(after.compare(32768 * rs, std::string::npos, before, 32768 * rs), 0);
    ContactRecord last;
    std::memcpy(&last, after.data() + 32767 * rs, rs);
    EXPECT_EQ(last.HomeCity.str(), "Mesa");
    // The plus yields a plain value; EXPECT_EQ takes its arguments by reference and would
    // otherwise bind to the field inside the record.
    EXPECT_EQ(+last.RecordNo, 32767);
    EXPECT_EQ(shown(ScriptedDialogs::Kind::Error).size(), 2);
}

// The record of a new contact is written, then the list rebuild fails: the
// editor stays open on a contact that is new no more, and the next Save writes
// it in place, neither appending it again nor over the contact highlighted
// before New.
TEST_F(WriteSafetyTest, ASaveWhoseRebuildFailedWritesInPlaceTheNextTime) {
    testing_support::writeBytes(dataFile(), bytesOf(person(0, "Adams", "Amy")) +
                                                bytesOf(person(1, "Brown", "Bo")));
    startMain();
    // Highlights "Brown, Bo" before New. Should the second Save go to the highlighted contact, the
    // comparison of the first two records at the end would show it.
    clickLine(1);
    const std::string before = readBytes(dataFile());

    QString titleAfterFailure;
    bool stayedOpen = false, closed = false;
    dlg.onModal([&](QDialog& form) {
        auto& editor = static_cast<TfrmInput&>(form);
        named<TEdit>(editor, QStringLiteral("edtCaption"))->setText(QStringLiteral("Cole, Cy"));
        {
            // Without notes or a duplicate, Save of a new contact opens the
            // data file twice: the append, the rebuild (the duplicate check
            // compares what the last build gathered and reads no record).
            rtl::sys::FaultInjection fault(rtl::sys::Op::Open, 2, EIO);
            // The first open, for the append, succeeds and the second, for the rebuild, fails with
            // EIO. The new record is therefore already on file when Save reports its error.
            save(editor);
            // Makes sure that the failure did happen. If Save came to open the file only once, the
            // test would otherwise go on without what it is about.
            EXPECT_TRUE(fault.fired());
        }
        stayedOpen = editor.isVisible();
        titleAfterFailure = editor.windowTitle();
        named<TEdit>(editor, QStringLiteral("edtHomeCity"))->setText(QStringLiteral("Mesa"));
        // The fault object went out of scope with the block above, so this save meets no failure.
        save(editor);
        closed = !editor.isVisible();
    });
    frm->btnNewClick();
    EXPECT_TRUE(stayedOpen);
    // The title tells that the editor now holds a contact on file, although its first Save ended
    // in an error.
    EXPECT_EQ(titleAfterFailure, QStringLiteral("Edit - Cole, Cy"));
    EXPECT_TRUE(closed);
    ASSERT_EQ(shown(ScriptedDialogs::Kind::Error).size(), 1);
    EXPECT_TRUE(shown(ScriptedDialogs::Kind::Error)[0].contains(
        QString::fromStdString(dataFile().string())));

    const std::string after = readBytes(dataFile());
    const size_t rs = sizeof(ContactRecord);
    // Two records at the start and one appended make three; a second append by the second Save
    // would make four.
    ASSERT_EQ(after.size(), 3 * rs) << "appended once";
    EXPECT_TRUE(after.substr(0, 2 * rs) == before) << "the contacts on file are untouched";
    ContactRecord cole;
    std::memcpy(&cole, after.data() + 2 * rs, rs);
    EXPECT_EQ(cole.Caption.str(), "Cole, Cy");
    // The city was typed only after the failed save, so finding it in the third record shows that
    // the second Save wrote over that record.
    EXPECT_EQ(cole.HomeCity.str(), "Mesa");
    EXPECT_EQ(+cole.RecordNo, 2);
    EXPECT_EQ(lines(),
              (std::vector<std::string>{"Adams, Amy\t\t0", "Brown, Bo\t\t1", "Cole, Cy\t\t2"}));
}
