// The main window driven offscreen on a program directory of the test's own.

#include "forms/Fmmain/Fmmain.h"

#include "controls/Picklist/Picklist.h"
#include "platform/dialogs/ScriptedDialogs.h"
#include "platform/widgets/RxSpeedButton.h"
#include "platform/widgets/SpeedBar.h"
#include "tests/support/TestFiles.h"

#include <QTest>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

using dialogs::ScriptedDialogs;
using testing_support::readBytes;
using testing_support::writeBytes;

namespace {

struct Contact {
    const char* last = "";
    const char* first = "";
    const char* company = "";
    bool white = true;
    bool yellow = false;
    int category = 0;
    const char* homePhone = "";
    const char* notesFile = "";
};

ContactRecord makeRecord(int no, const Contact& c) {
    ContactRecord r = zeroRecord();
    std::string caption = c.company[0] ? c.company : std::string(c.last) + ", " + c.first;
    r.Caption.set(caption);
    r.LastName.set(c.last);
    r.FirstName.set(c.first);
    r.CompanyName.set(c.company);
    r.WhitePages = c.white;
    r.YellowPages = c.yellow;
    if (c.category)
        r.Categories[c.category - 1] = 1;
    r.HomePhone.set(c.homePhone);
    r.BusPhone.set("(212) 555-0100");
    r.BusPhoneExt.set("42");
    r.NotesFile.set(c.notesFile);
    r.RecordNo = static_cast<int16_t>(no);
    return r;
}

std::string recordBytes(const ContactRecord& r) {
    return std::string(reinterpret_cast<const char*>(&r), sizeof r);
}

class MainWindowTest : public ::testing::Test {
protected:
    testing_support::TempProgramDir dir;
    ScriptedDialogs dlg;
    std::unique_ptr<TfrmMain> frm;

    std::filesystem::path dataFile() const { return dir.file("Orvandy3.dat"); }

    void writeContacts(const std::vector<Contact>& contacts) {
        std::string bytes;
        for (size_t i = 0; i < contacts.size(); ++i)
            bytes += recordBytes(makeRecord(static_cast<int>(i), contacts[i]));
        writeBytes(dataFile(), bytes);
    }

    void startMain() {
        frm = std::make_unique<TfrmMain>();
        frm->start();
    }

    std::vector<std::string> lines() const {
        std::vector<std::string> out;
        for (int i = 0; i < frm->lstContacts->count(); ++i)
            out.push_back(frm->lstContacts->item(i));
        return out;
    }

    QStringList errors() const {
        QStringList out;
        for (const auto& s : dlg.shownOf(ScriptedDialogs::Kind::Error))
            out << s.text;
        return out;
    }

    // Highlights a line the way a user does: click on it.
    void clickLine(int index) {
        TPickList* list = frm->lstContacts;
        const QRect r = list->visualRect(list->model()->index(index, 0));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, r.center());
    }

    bool selectionCommandsEnabled() const {
        return frm->btnEdit->isEnabled() || frm->mniEdit->isEnabled() ||
               frm->btnDelete->isEnabled() || frm->mniDelete->isEnabled() ||
               frm->btnChange->isEnabled() || frm->mniChange->isEnabled() ||
               frm->btnNotes->isEnabled() || frm->mniNotes->isEnabled();
    }
};

} // namespace

TEST_F(MainWindowTest, FirstStartCreatesAnEmptyDataFileAndShowsAllCategories) {
    startMain();
    EXPECT_TRUE(errors().isEmpty()) << errors().join('\n').toStdString();
    ASSERT_TRUE(std::filesystem::exists(dataFile()));
    EXPECT_EQ(std::filesystem::file_size(dataFile()), 0u);
    EXPECT_EQ(frm->windowTitle(), QStringLiteral("Orvandy - All Categories"));
    EXPECT_TRUE(frm->mniAllCategories->isChecked());
    EXPECT_EQ(frm->lstContacts->count(), 0);
    EXPECT_EQ(frm->lstContacts->tabStops(), QStringLiteral("0;80"));
    EXPECT_EQ(frm->lblContactNumber->text(), QString());
    EXPECT_FALSE(selectionCommandsEnabled());
    EXPECT_TRUE(frm->btnNew->isEnabled());
    EXPECT_TRUE(frm->showHint());
    EXPECT_EQ(frm->size(), QSize(512, 403));
    EXPECT_EQ(frm->settings.ComPort, QStringLiteral("COM2"));
}

TEST_F(MainWindowTest, MenusAndToolBarAsLaidOut) {
    startMain();
    QStringList contacts;
    for (QAction* a : frm->pumContacts->actions())
        if (a->isVisible())
            contacts << (a->isSeparator() ? QStringLiteral("-") : a->text());
    EXPECT_EQ(contacts, (QStringList{"&New...", "&Edit...", "&Delete", "&Notes...", "&Print...",
                                     "-", "Yellow Pages", "Move To Yellow"}));
    EXPECT_EQ(frm->mniNew->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_N));
    EXPECT_EQ(frm->mniHelpContents->shortcut(), QKeySequence(Qt::Key_F1));
    const int xs[] = {2, 25, 48, 78, 102, 125, 148, 178, 206, 229, 257, 280, 308, 336, 359, 382, 405, 433};
    ASSERT_EQ(frm->barMain->items().size(), std::size(xs));
    for (size_t i = 0; i < std::size(xs); ++i) {
        TSpeedItem* item = frm->barMain->items()[i];
        EXPECT_EQ(item->pos(), QPoint(xs[i], 3)) << item->name().toStdString();
        EXPECT_FALSE(item->accessibleName().isEmpty()) << item->name().toStdString();
    }
    EXPECT_EQ(frm->btnCategories->x(), 125);
    EXPECT_EQ(frm->btnHelpMenu->text(), QStringLiteral("Help"));
}

TEST_F(MainWindowTest, ListsTheShownListingInCollationOrder) {
    std::vector<Contact> contacts(13, Contact{"Zed", "", "", false, false});
    contacts[0] = {"smith", "john", "Acme Tools", true, true, 3};
    contacts[1] = {"\xC9lan", "Marie", "", true, false};          // accented E
    contacts[2] = {"Doe", "", "Zeta", true, true};
    contacts[3] = {"Elk", "Bo", "", true, false, 3};
    contacts[4] = {"Gone", "", "", true, true};
    contacts[9] = {"Smith", "John", "Acme Tools", true, false};
    contacts[12] = {"Smith", "John", "Acme Tools", true, false};
    writeContacts(contacts);
    ContactRecord gone = makeRecord(4, contacts[4]);
    gone.Caption.length = 0; // a deleted contact keeps its flags but is never listed
    std::string bytes = readBytes(dataFile());
    bytes.replace(4 * 890, 890, recordBytes(gone));
    writeBytes(dataFile(), bytes);

    startMain();
    EXPECT_EQ(lines(), (std::vector<std::string>{"Doe\tZeta\t2", "Elk, Bo\t\t3",
                                                 "\xC9lan, Marie\t\t1", "smith, john\tAcme Tools\t0",
                                                 "Smith, John\tAcme Tools\t12",
                                                 "Smith, John\tAcme Tools\t9"}));
    EXPECT_EQ(frm->lstContacts->tabStops(), QStringLiteral("19;99")); // "smith" + "john" + 10
    EXPECT_EQ(frm->lblContactNumber->text(), QStringLiteral("6"));

    frm->btnPagesClick();
    EXPECT_EQ(lines(), (std::vector<std::string>{"Acme Tools\tsmith, john\t0", "Zeta\tDoe\t2"}));
    EXPECT_EQ(frm->lstContacts->tabStops(), QStringLiteral("20;100"));

    frm->mniCatClick(3);
    EXPECT_EQ(lines(), (std::vector<std::string>{"Acme Tools\tsmith, john\t0"}));
    frm->btnPagesClick();
    EXPECT_EQ(lines(), (std::vector<std::string>{"Elk, Bo\t\t3", "smith, john\tAcme Tools\t0"}));
    EXPECT_EQ(frm->windowTitle(), QStringLiteral("Orvandy - User Defined"));
}

TEST_F(MainWindowTest, DamagedFilesListWhatTheyCanAndReport) {
    writeContacts({{"A"}, {"B"}, {"C"}, {"D"}});
    std::string bytes = readBytes(dataFile()) + std::string(100, 'x');
    // A length byte above the capacity is read as the capacity.
    bytes[101] = static_cast<char>(200);
    writeBytes(dataFile(), bytes);
    startMain();
    EXPECT_EQ(errors(), QStringList{"Read beyond end of file."});
    ASSERT_EQ(frm->lstContacts->count(), 4);
    EXPECT_EQ(frm->lstContacts->item(0).size(), 30u + 2 + 1);
    // The tab stops and the count keep what they had before the build.
    EXPECT_EQ(frm->lstContacts->tabStops(), QStringLiteral("55"));
    EXPECT_EQ(readBytes(dataFile()), bytes);
}

TEST_F(MainWindowTest, ReadOnlyDataFileIsReportedAndKept) {
    if (::geteuid() == 0)
        GTEST_SKIP() << "root opens read-only files for writing";
    writeContacts({{"A"}});
    ::chmod(dataFile().c_str(), 0444);
    startMain();
    EXPECT_EQ(errors(), QStringList{"File access denied."});
    EXPECT_EQ(std::filesystem::file_size(dataFile()), 890u);
}

TEST_F(MainWindowTest, CategoryTextThatIsNoNumberIsReported) {
    startMain();
    dlg.clear();
    frm->settings.CategoryChosen = QStringLiteral("abc");
    frm->BuildContactList();
    EXPECT_TRUE(errors().isEmpty()); // an empty file visits no record
    writeContacts({{"A"}});
    EXPECT_THROW(frm->BuildContactList(), rtl::EConvertError);
    EXPECT_THROW(frm->ShowCategoryTitle(), rtl::EConvertError);
}
