// Backup, restore and the older-file import driven through the main window on
// a program directory of the test's own.

#include "forms/Fmmain/Fmmain.h"

#include "controls/Picklist/Picklist.h"
#include "platform/dialogs/ScriptedDialogs.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Files.h"
#include "platform/widgets/SpeedBar.h"
#include "tests/support/FileFaults.h"
#include "tests/support/MainWindowHarness.h"
#include "tests/support/Named.h"
#include "tests/support/Records.h"
#include "tests/support/TestFiles.h"

#include <QTest>
#include <cstring>
#include <gtest/gtest.h>

using dialogs::ScriptedDialogs;
using testing_support::categoryItemName;
using testing_support::named;
using testing_support::readBytes;
using testing_support::writeBytes;

namespace {

// One white pages record in the current layout. With inUse false the caption gets length 0 while
// the names stay in place: that is how the tests make a record which a backup purges.
std::string recordBytes(const char* last, int no, bool inUse = true) {
    ContactRecord r =
        testing_support::makeRecord({.texts = {{fields::kCaption, std::string(last) + ", Pat"},
                                               {fields::kLastName, last},
                                               {fields::kFirstName, "Pat"}},
                                     .recordNo = no,
                                     .white = true});
    if (!inUse)
        r.Caption.length = 0;
    return testing_support::bytesOf(r);
}

// Backup renumbers the records it keeps, so the expected bytes are the original ones with another
// RecordNo. The record is taken by value, which leaves the caller's string as it was.
std::string withRecordNo(std::string record, int16_t no) {
    std::memcpy(record.data() + offsetof(ContactRecord, RecordNo), &no, sizeof no);
    return record;
}

// An older record: last name at 40, first name at 14, no company.
std::string oldRecordBytes(const char* last, const char* first) {
    // Each text is a length byte followed by its letters: "Smith" puts 5 at 40 and the letters at
    // 41 to 45. The replacements are as long as what they replace, so the record stays at 681
    // bytes. An empty name leaves its length at 0.
    std::string r(681, '\0');
    r[40] = static_cast<char>(std::strlen(last));
    r.replace(41, std::strlen(last), last);
    r[14] = static_cast<char>(std::strlen(first));
    r.replace(15, std::strlen(first), first);
    r[10] = 1; // white pages
    return r;
}

// Heads the summaries of backup and restore; questions and warnings have a shorter rule without
// the leading blank.
const QString kLongRule = QStringLiteral("Orvandy\r ") + QString(57, QLatin1Char('-')) + '\r';

class FileCommandsTest : public testing_support::MainWindowHarness {
protected:
    std::filesystem::path backupFile() const { return dir.file("Orvandy3.bak"); }

    // The selected contact as raw bytes, so that a change in any field shows up in a comparison.
    std::string current() const {
        return testing_support::bytesOf(frm->controller().session().CurrentContact);
    }
};

TEST_F(FileCommandsTest, BackupKeepsTheSelectionAndRestorePurges) {
    // Brown and Dunn are out of use, so of five records three are to be kept: Adams, Clark and
    // Evans.
    const std::string five[] = {recordBytes("Adams", 0), recordBytes("Brown", 1, false),
                                recordBytes("Clark", 2), recordBytes("Dunn", 3, false),
                                recordBytes("Evans", 4)};
    std::string data;
    for (const std::string& r : five)
        data += r;
    writeBytes(dataFile(), data);
    startMain();
    clickLine(1);
    ASSERT_EQ(frm->controller().session().CurrentRecordNo, 2);
    const std::string selected = current();

    named<QAction>(*frm, QStringLiteral("mniBackup"))->trigger();
    ASSERT_EQ(boxes().size(), 1u);
    EXPECT_EQ(boxes()[0].title, QStringLiteral("Information"));
    EXPECT_EQ(boxes()[0].buttons, unsigned(dialogs::mbOK));
    EXPECT_EQ(boxes()[0].text, kLongRule + "Total Records Processed:\t5\r"
                                           "Total Records Purged: \t\t2\r"
                                           "Total Records Backed Up: \t3");
    // The kept records close up: Adams stays 0, Clark goes from 2 to 1 and Evans from 4 to 2. This
    // goes into the backup file only; the data file keeps its five records, so the selection
    // remains valid.
    const std::string purged = five[0] + withRecordNo(five[2], 1) + withRecordNo(five[4], 2);
    EXPECT_EQ(readBytes(backupFile()), purged);
    EXPECT_EQ(readBytes(dataFile()), data);
    EXPECT_EQ(current(), selected);
    EXPECT_EQ(named<TPickList>(*frm, QStringLiteral("lstContacts"))->itemIndex(), 1);
    EXPECT_TRUE(named<TSpeedItem>(*frm, QStringLiteral("btnDelete"))->isEnabled());

    dlg.clear();
    named<QAction>(*frm, QStringLiteral("mniRestore"))->trigger();
    ASSERT_EQ(boxes().size(), 1u);
    EXPECT_EQ(boxes()[0].title, QStringLiteral("Information"));
    EXPECT_EQ(boxes()[0].text, kLongRule + "Total Records Restored:\t\t3");
    EXPECT_EQ(readBytes(dataFile()), purged);
    // After the restore the current contact is the last record, Evans under the new number 2, yet
    // no line is highlighted and Delete is not offered.
    EXPECT_EQ(current(), withRecordNo(five[4], 2));
    EXPECT_EQ(named<TPickList>(*frm, QStringLiteral("lstContacts"))->count(), 3);
    EXPECT_EQ(named<TPickList>(*frm, QStringLiteral("lstContacts"))->itemIndex(), -1);
    EXPECT_FALSE(named<TSpeedItem>(*frm, QStringLiteral("btnDelete"))->isEnabled());
}

TEST_F(FileCommandsTest, RestoreWithoutBackupWarnsAndKeepsTheDataFile) {
    writeBytes(dataFile(), recordBytes("Adams", 0));
    startMain();
    named<QAction>(*frm, QStringLiteral("mniRestore"))->trigger();
    ASSERT_EQ(boxes().size(), 1u);
    EXPECT_EQ(boxes()[0].title, QStringLiteral("Warning"));
    EXPECT_EQ(boxes()[0].buttons, unsigned(dialogs::mbOK));
    EXPECT_EQ(boxes()[0].text,
              QStringLiteral("Orvandy\r-----------------\rThere is no backup file to restore!"));
    EXPECT_EQ(readBytes(dataFile()), recordBytes("Adams", 0));
}

TEST_F(FileCommandsTest, BackupOfAMissingDataFileFailsAndKeepsTheOldBackup) {
    startMain();
    // The file is removed after the start, so it is the backup itself that finds it missing.
    std::filesystem::remove(dataFile());
    writeBytes(backupFile(), recordBytes("Adams", 0));
    // Called directly, so that the exception reaches the test. Triggered from the menu, a failing
    // backup ends in an error box instead, as the last test shows.
    EXPECT_THROW(frm->mniBackupClick(), rtl::EInOutError);
    EXPECT_TRUE(boxes().empty());
    EXPECT_EQ(readBytes(backupFile()), recordBytes("Adams", 0));
}

TEST_F(FileCommandsTest, AnUpperCaseOlderFileIsConvertedAtStartWithoutAQuestion) {
    // The middle record has no last name and is left out, which is why two records of 890 bytes
    // are expected from three older ones. There are no contacts on file to replace, so no question
    // is asked.
    writeBytes(dir.file("ORVANDYS.DAT"), oldRecordBytes("Smith", "John") +
                                             oldRecordBytes("", "Nobody") +
                                             oldRecordBytes("Doe", "Jane"));
    writeBytes(dir.file("ORVANDYS.BAK"), "old backup");
    startMain();
    EXPECT_TRUE(dlg.shown().empty());
    EXPECT_EQ(std::filesystem::file_size(dataFile()), 2u * 890);
    EXPECT_FALSE(std::filesystem::exists(dir.file("ORVANDYS.DAT")));
    EXPECT_FALSE(std::filesystem::exists(dir.file("ORVANDYS.BAK")));
    EXPECT_EQ(named<TPickList>(*frm, QStringLiteral("lstContacts"))->count(), 2);
    // Doe was last in the older file but comes first in the list, which is in order of name.
    EXPECT_EQ(named<TPickList>(*frm, QStringLiteral("lstContacts"))->item(0), "Doe, Jane\t\t1");
}

TEST_F(FileCommandsTest, ContactsOnFileAreReplacedOnlyAfterYesAndAskedOncePerRun) {
    const std::string onFile = recordBytes("Adams", 0) + recordBytes("Brown", 1);
    writeBytes(dataFile(), onFile);
    writeBytes(dir.file("Orvandys.dat"), oldRecordBytes("Smith", "John"));
    // The question comes up while the window starts, so its answer has to be queued before
    // startMain().
    dlg.answer(dialogs::Result::No);
    startMain();
    ASSERT_EQ(boxes().size(), 1u);
    EXPECT_EQ(boxes()[0].title, QStringLiteral("Confirm"));
    EXPECT_EQ(boxes()[0].buttons, unsigned(dialogs::mbYes | dialogs::mbNo));
    EXPECT_EQ(boxes()[0].text, QStringLiteral("Orvandy\r-----------------\rAn older Orvandy data "
                                              "file was found. Converting it replaces the 2 "
                                              "contacts on file. Convert it now?"));
    EXPECT_EQ(readBytes(dataFile()), onFile);
    EXPECT_TRUE(std::filesystem::exists(dir.file("Orvandys.dat")));
    EXPECT_EQ(named<TPickList>(*frm, QStringLiteral("lstContacts"))->count(), 2);

    // The older file is still there after the No, but a second activation in the same run must not
    // ask again.
    frm->FormActivate();
    EXPECT_EQ(boxes().size(), 1u);
    EXPECT_EQ(readBytes(dataFile()), onFile);

    // A new run asks again; Yes converts.
    frm.reset();
    dlg.clear();
    dlg.answer(dialogs::Result::Yes);
    startMain();
    EXPECT_EQ(boxes().size(), 1u);
    // One record of 890 bytes: the converted Smith has taken the place of both Adams and Brown.
    EXPECT_EQ(std::filesystem::file_size(dataFile()), 890u);
    EXPECT_FALSE(std::filesystem::exists(dir.file("Orvandys.dat")));
    EXPECT_EQ(named<TPickList>(*frm, QStringLiteral("lstContacts"))->count(), 1);
}

// A program directory under a name with letters beyond ASCII: every message
// naming one of its files shows the path as the file system spells it.
TEST_F(FileCommandsTest, PathsInMessagesAreShownAsTheFileSystemSpellsThem) {
    const std::filesystem::path home = dir.dir() / "jos\xC3\xA9"; // "josé" in UTF-8
    std::filesystem::create_directory(home);
    rtl::setProgramDir(home);
    // Ends at the dot, so the same string serves for the messages about the data file and about
    // the backup file; each check adds its own ending.
    const QString shown = QString::fromUtf8((home / "Orvandy3").string()) + QStringLiteral(".");
    ASSERT_TRUE(shown.contains(QStringLiteral("jos\u00E9/Orvandy3")));

    // The warning at start about records past the last position.
    testing_support::writeRecordsAt(home / "Orvandy3.dat", 890, 32769,
                                    {{0, recordBytes("Adams", 0)}});
    startMain();
    ASSERT_EQ(boxes().size(), 1u);
    EXPECT_TRUE(boxes()[0].text.contains(shown + QStringLiteral("dat holds one record")))
        << boxes()[0].text.toStdString();

    // An error on a file, in the error report.
    dlg.clear();
    // A directory in the place of the backup file makes the backup fail with an error that names
    // the path.
    std::filesystem::create_directory(home / "Orvandy3.bak");
    named<QAction>(*frm, QStringLiteral("mniBackup"))->trigger();
    const auto errors = dlg.shownOf(ScriptedDialogs::Kind::Error);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_TRUE(errors[0].text.startsWith(shown + QStringLiteral("bak: Not a regular file")))
        << errors[0].text.toStdString();
}

} // namespace
