// The File menu's Import Contacts and Export Contacts, driven through the main
// window on a program directory of the test's own.

#include "forms/Fmmain/Fmmain.h"

#include "controls/Picklist/Picklist.h"
#include "platform/dialogs/ScriptedDialogs.h"
#include "store/ContactStore.h"
#include "tests/support/FileFaults.h"
#include "tests/support/MainWindowHarness.h"
#include "tests/support/Named.h"
#include "tests/support/Records.h"
#include "tests/support/TestFiles.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <atomic>
#include <chrono>
#include <cstring>
#include <gtest/gtest.h>
#include <thread>
#include <unistd.h>

using dialogs::ScriptedDialogs;
using testing_support::named;
using testing_support::readBytes;
using testing_support::writeBytes;

namespace {

// Builds the bytes of one stored record for a person whose first name is Pat. The yellow flag is
// the opposite of white, so a record belongs to exactly one of the two. The callers number records
// from 0 in file order, so concatenated results give a data file whose record numbers match their
// positions.
std::string recordBytes(const char* last, int no, bool white) {
    return testing_support::bytesOf(
        testing_support::makeRecord({.texts = {{fields::kCaption, std::string(last) + ", Pat"},
                                               {fields::kLastName, last},
                                               {fields::kFirstName, "Pat"}},
                                     .recordNo = no,
                                     .white = white,
                                     .yellow = !white}));
}

// Opening of the import and export summary boxes: a heading line, then a space and 57 dashes.
// Lines end in a bare \r, and the tests compare the box text whole, so a change in spacing or dash
// count fails them.
const QString kLongRule = QStringLiteral("Orvandy\r ") + QString(57, QLatin1Char('-')) + '\r';

class InterchangeCommandsTest : public testing_support::MainWindowHarness {
protected:
    // Holds the files being imported or exported, apart from the program's own data file, which
    // the tests reach through dataFile().
    testing_support::TempDir files;
};

TEST_F(InterchangeCommandsTest, FileMenuOffersBothAfterBackupAndRestoreWithHintsAndNames) {
    startMain();
    QStringList names;
    for (QAction* a : named<QMenu>(*frm, QStringLiteral("pumFile"))->actions())
        names << a->objectName();
    // The complete sequence is compared, bars included, so adding, removing or moving any entry of
    // the File menu fails here.
    EXPECT_EQ(names,
              (QStringList{"mniBackup", "mniRestore", "mniImportContacts", "mniExportContacts",
                           "mniSyncNow", "mniBar9", "mniCustomize", "mniBar10", "mniExit"}));
    auto* import = named<QAction>(*frm, QStringLiteral("mniImportContacts"));
    EXPECT_EQ(import->text(), QStringLiteral("&Import Contacts..."));
    EXPECT_EQ(import->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_I));
    // Emitting the signal stands in for the pointer resting on the entry. The hint it puts in the
    // status caption begins with a space.
    emit named<QMenu>(*frm, QStringLiteral("pumFile"))->hovered(import);
    EXPECT_EQ(named<QLabel>(*frm, QStringLiteral("pnlStatusCaption"))->text(),
              QStringLiteral(" Import contacts from a vCard or CSV file..."));
    emit named<QMenu>(*frm, QStringLiteral("pumFile"))
        ->hovered(named<QAction>(*frm, QStringLiteral("mniExportContacts")));
    EXPECT_EQ(named<QLabel>(*frm, QStringLiteral("pnlStatusCaption"))->text(),
              QStringLiteral(" Export contacts to a vCard or CSV file..."));
}

TEST_F(InterchangeCommandsTest, ImportAddsTheContactsRebuildsTheListAndSumsUp) {
    writeBytes(dataFile(), recordBytes("Adams", 0, true));
    writeBytes(files / "phone.vcf",
               "BEGIN:VCARD\r\nVERSION:2.1\r\n"
               "N;CHARSET=UTF-8;ENCODING=QUOTED-PRINTABLE:M=C3=BCller;J=C3=BCrgen\r\n"
               "TEL;CELL:555 1234\r\nEND:VCARD\r\n"
               "BEGIN:VCARD\r\nVERSION:2.1\r\nN:Broken;Bo\r\n");
    startMain();
    ASSERT_EQ(list()->count(), 1);
    // The answer has to be queued before the trigger, because the command runs its file dialog,
    // the import and the summary box before trigger() returns.
    dlg.answerFile(QString::fromStdString((files / "phone.vcf").string()));
    named<QAction>(*frm, QStringLiteral("mniImportContacts"))->trigger();

    const auto file = dlg.shownOf(ScriptedDialogs::Kind::File);
    ASSERT_EQ(file.size(), 1u);
    EXPECT_EQ(file[0].title, QStringLiteral("Import Contacts"));
    EXPECT_TRUE(
        file[0].text.startsWith(QStringLiteral("vCard files (*.vcf *.vcard)\nCSV files (*.csv)")));
    ASSERT_EQ(boxes().size(), 1u);
    EXPECT_EQ(boxes()[0].title, QStringLiteral("Information"));
    // One card added and one skipped account for both BEGIN lines. The line reported is where the
    // unfinished card begins, not where the file runs out.
    EXPECT_EQ(boxes()[0].text.toStdString(), (kLongRule + "Contacts added:\t\t\t1\r"
                                                          "Already present, not added:\t0\r"
                                                          "Changed to fit:\t\t\t0\r"
                                                          "Skipped:\t\t\t1\r"
                                                          "\r"
                                                          "Skipped:\r"
                                                          "Line 6: the card has no END:VCARD line")
                                                 .toStdString());
    const std::string bytes = readBytes(dataFile());
    // A record takes 890 bytes, so the existing contact and the new one make 1780. The broken card
    // has left no partial record behind.
    ASSERT_EQ(bytes.size(), 2 * 890u);
    ASSERT_EQ(list()->count(), 2);
    // rfind with position 0 tests for a prefix. The list holds single-byte text, so the two UTF-8
    // bytes C3 BC have become the one byte FC.
    EXPECT_EQ(list()->item(1).rfind("M\xFCller, J\xFCrgen", 0), 0u) << list()->item(1);
    // The mobile is no landline: it is the contact's mobile in the store.
    ContactRecord added;
    // The new record was appended, so it starts at byte 890, right after Adams.
    std::memcpy(&added, bytes.data() + 890, 890);
    EXPECT_TRUE(added.HomePhone.empty());
    store::ContactStore* cs = frm->controller().contactStore();
    ASSERT_NE(cs, nullptr);
    // The store is asked with both the record's number, 1, and its contents. The asserts that
    // follow stop the test before an empty result or a null mobile is dereferenced.
    const auto stored = cs->read(1, added);
    ASSERT_TRUE(stored);
    ASSERT_NE(store::mobileOf(stored->extras), nullptr);
    EXPECT_EQ(store::mobileOf(stored->extras)->value, "555 1234");
}

TEST_F(InterchangeCommandsTest, CancelledFileDialogImportsNothing) {
    writeBytes(dataFile(), recordBytes("Adams", 0, true));
    startMain();
    // An empty answer means the dialog was cancelled. The command then returns before it creates
    // its progress dialog, so not even a summary box appears.
    dlg.answerFile(std::nullopt);
    named<QAction>(*frm, QStringLiteral("mniImportContacts"))->trigger();
    EXPECT_TRUE(boxes().empty());
    EXPECT_EQ(readBytes(dataFile()), recordBytes("Adams", 0, true));
}

TEST_F(InterchangeCommandsTest, ExportOfTheListShownInTheFormatChosen) {
    writeBytes(dataFile(), recordBytes("Adams", 0, true) + recordBytes("Baker", 1, false) +
                               recordBytes("Clark", 2, true));
    startMain();
    ASSERT_EQ(list()->count(), 2); // the white pages
    // The handler runs while the export choices are open, so it must be in place before the
    // trigger. It checks the defaults first, then changes them and presses OK.
    dlg.onModal([](QDialog& form) {
        EXPECT_EQ(form.windowTitle(), QStringLiteral("Export Contacts"));
        // Each widget that can take the focus needs an accessible name, including any added to the
        // form later.
        for (QWidget* w : form.findChildren<QWidget*>())
            if (w->focusPolicy() != Qt::NoFocus) {
                EXPECT_FALSE(w->accessibleName().isEmpty()) << w->objectName().toStdString();
            }
        auto* shown = named<QRadioButton>(form, QStringLiteral("radListShown"));
        EXPECT_EQ(shown->accessibleName(), QStringLiteral("Only the contacts in the list shown"));
        EXPECT_TRUE(named<QRadioButton>(form, QStringLiteral("radAllContacts"))->isChecked());
        QTest::mouseClick(shown, Qt::LeftButton);
        auto* format = named<QComboBox>(form, QStringLiteral("cbxFormat"));
        EXPECT_EQ(format->currentText(), QStringLiteral("vCard 3.0"));
        // findText gives -1 for an unknown text, which would clear the selection, so this wording
        // must match the entry in the combo box exactly.
        format->setCurrentIndex(format->findText(QStringLiteral("CSV, Outlook layout")));
        QTest::mouseClick(named<QPushButton>(form, QStringLiteral("btnOK")), Qt::LeftButton);
    });
    const auto out = files / "out.csv";
    dlg.answerFile(QString::fromStdString(out.string()));
    named<QAction>(*frm, QStringLiteral("mniExportContacts"))->trigger();

    const auto file = dlg.shownOf(ScriptedDialogs::Kind::File);
    ASSERT_EQ(file.size(), 1u);
    EXPECT_EQ(file[0].title, QStringLiteral("Export Contacts"));
    // Choosing a CSV layout moves the CSV filter ahead of the vCard one; for a vCard format the
    // order is reversed.
    EXPECT_TRUE(file[0].text.startsWith(QStringLiteral("CSV files (*.csv)")));
    ASSERT_EQ(boxes().size(), 1u);
    EXPECT_EQ(boxes()[0].text,
              kLongRule + "Contacts exported:\t2\rTo: " + QString::fromStdString(out.string()));
    const std::string csv = readBytes(out);
    // The file opens with the UTF-8 byte order mark, EF BB BF, directly before the quoted column
    // titles.
    EXPECT_EQ(csv.rfind("\xEF\xBB\xBF\"Last Name\",\"First Name\"", 0), 0u) << csv.substr(0, 80);
    EXPECT_NE(csv.find("\"Adams\""), std::string::npos);
    EXPECT_NE(csv.find("\"Clark\""), std::string::npos);
    // Baker is the yellow record, missing from the list shown, so two of the three contacts are
    // exported.
    EXPECT_EQ(csv.find("Baker"), std::string::npos);
}

TEST_F(InterchangeCommandsTest, ExportCancelledInItsDialogWritesNothing) {
    writeBytes(dataFile(), recordBytes("Adams", 0, true));
    startMain();
    named<QAction>(*frm, QStringLiteral("mniExportContacts"))->trigger(); // no handler: rejected
    EXPECT_TRUE(dlg.shownOf(ScriptedDialogs::Kind::File).empty());
    EXPECT_TRUE(boxes().empty());
}

TEST_F(InterchangeCommandsTest, ImportOnAFullDiskReportsAndAddsNothing) {
    writeBytes(dataFile(), recordBytes("Adams", 0, true));
    writeBytes(files / "one.vcf", "BEGIN:VCARD\r\nVERSION:3.0\r\nN:New;Nina;;;\r\nEND:VCARD\r\n");
    startMain();
    dlg.answerFile(QString::fromStdString((files / "one.vcf").string()));
    {
        // The fault lasts for this block only, so the data file is read back below under normal
        // conditions.
        testing_support::DiskFullAfter full(100);
        named<QAction>(*frm, QStringLiteral("mniImportContacts"))->trigger();
    }
    // The failure arises on the worker thread. Progress's background runner catches it there and
    // rethrows it on the window's thread; the import command handles only Cancelled, so it travels
    // on and ends up as this error box.
    const auto errors = dlg.shownOf(ScriptedDialogs::Kind::Error);
    ASSERT_EQ(errors.size(), 1u);
    // Only the end is compared, since the text before the file name may vary with the test's
    // directory.
    EXPECT_TRUE(errors[0].text.endsWith(QStringLiteral("Orvandy3.dat: Disk full.")))
        << errors[0].text.toStdString();
    EXPECT_EQ(readBytes(dataFile()), recordBytes("Adams", 0, true));
    EXPECT_EQ(list()->count(), 1);
}

TEST_F(InterchangeCommandsTest, TheWindowKeepsAnsweringWhileAnImportWrites) {
    writeBytes(dataFile(), recordBytes("Adams", 0, true));
    writeBytes(files / "one.vcf", "BEGIN:VCARD\r\nVERSION:3.0\r\nN:New;Nina;;;\r\nEND:VCARD\r\n");
    startMain();
    dlg.answerFile(QString::fromStdString((files / "one.vcf").string()));
    // Every write of the import waits until the window has handled a timer
    // event that fires only while the import runs: a window blocked by its
    // import never does, and the writes then fail.
    std::atomic<bool> answered = false;
    QTimer tick;
    // Timer events are delivered on the window's thread, here by the event loop that the
    // background runner spins while the worker writes. The flag is atomic because the worker reads
    // it.
    QObject::connect(&tick, &QTimer::timeout, [&] { answered = true; });
    tick.start(1);
    // The hook runs on the thread doing the write. Once the flag is set it stays set, so later
    // writes go straight through.
    rtl::RecordFile::setWriteHookForTesting([&](int fd, const void* data, size_t size) {
        // The limit of 20 seconds turns a blocked window into a failed test instead of one that
        // hangs.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!answered && std::chrono::steady_clock::now() < deadline)
            std::this_thread::yield();
        if (!answered) {
            // Imitates a failed write(2), with -1 and errno set, so the import reports it through
            // its usual error path.
            errno = EIO;
            return ssize_t{-1};
        }
        return ::write(fd, data, size);
    });
    named<QAction>(*frm, QStringLiteral("mniImportContacts"))->trigger();
    // The hook refers to a local variable of this test, so it must be removed before the test
    // returns.
    rtl::RecordFile::setWriteHookForTesting(nullptr);
    EXPECT_TRUE(dlg.shownOf(ScriptedDialogs::Kind::Error).empty())
        << dlg.shownOf(ScriptedDialogs::Kind::Error)[0].text.toStdString();
    EXPECT_EQ(list()->count(), 2);
}

} // namespace
