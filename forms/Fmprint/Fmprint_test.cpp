// The print form on real widgets: the choices, the list it shows, printing
// to a PDF file through the print dialog, and the preview.

#include "forms/Fmprint/Fmprint.h"

#include "controls/Picklist/Picklist.h"
#include "forms/Fmprint/Fixtures_test.h"
#include "forms/Fmprint/PdfText_test.h"
#include "platform/dialogs/ScriptedDialogs.h"
#include "platform/widgets/SpeedBar.h"
#include "tests/support/Named.h"
#include "tests/support/TestFiles.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QPrintPreviewWidget>
#include <QRadioButton>
#include <QTest>
#include <gtest/gtest.h>

namespace {

namespace fs = std::filesystem;
using Kind = dialogs::ScriptedDialogs::Kind;
using printfix::pdfText;
using testing_support::named;

std::vector<std::string> items(const TPickList& list) {
    std::vector<std::string> out;
    for (int i = 0; i < list.count(); ++i)
        out.push_back(list.item(i));
    return out;
}

// Gives each test a data file of three contacts chosen to tell the filters apart. Ann (record 0)
// is in both listings and Bob (record 1) in the yellow pages alone, both in category 10; Cy
// (record 2) is in the white pages with no category and no phone.
class PrintFormTest : public ::testing::Test {
protected:
    PrintFormTest() {
        printfix::writeFile(
            dir.file("Orvandy3.dat"),
            {
                {"Ann", "Ann", "Smith", "Zeta Ltd", "555-0101", "", "", true, true, {10}},
                {"Bob", "Bob", "Brown", "Acme", "", "555-0201", "3", false, true, {10}},
                {"Cy", "Cy", "Cole", "Baker", "", "", "", true, false, {}},
            });
        file.assign(dir.file("Orvandy3.dat"));
        names.fill("User Defined");
        // Category k stands at k - 1, so this names category 10.
        names[9] = "Golf";
    }

    // Declared first and so destroyed last: the directory outlasts the file object that refers to
    // it.
    testing_support::TempProgramDir dir;
    dialogs::ScriptedDialogs scripted;
    store::ContactFile file;
    std::array<std::string, 10> names;
};

TEST_F(PrintFormTest, LaidOutAsInTheWindowsRelease) {
    TfrmPrint f(nullptr, file, names);
    f.show();
    auto* grpContacts = named<QGroupBox>(f, QStringLiteral("grpContacts"));
    auto* cbxCategories = named<QComboBox>(f, QStringLiteral("cbxCategories"));
    auto* lstContacts = named<TPickList>(f, QStringLiteral("lstContacts"));
    EXPECT_EQ(f.windowTitle(), "Print Contact Information");
    EXPECT_EQ(f.size(), QSize(348, 259));
    EXPECT_EQ(f.pos(), QPoint(424, 280));
    EXPECT_EQ(grpContacts->title(), "Contacts");
    EXPECT_TRUE(grpContacts->font().bold());
    EXPECT_TRUE(named<QRadioButton>(f, QStringLiteral("radAllCategories"))->isChecked());
    EXPECT_TRUE(named<QRadioButton>(f, QStringLiteral("radPhoneList"))->isChecked());
    EXPECT_EQ(named<TSpeedItem>(f, QStringLiteral("btnExit"))->hint(), "Close print screen");
    EXPECT_EQ(named<TSpeedItem>(f, QStringLiteral("btnPrint"))->hint(), "Print contact info...");
    EXPECT_EQ(named<TSpeedItem>(f, QStringLiteral("btnPreview"))->accessibleName(),
              "Print Preview");
    // All Categories, the separator and Golf: the nine categories still called "User Defined" get
    // no item.
    ASSERT_EQ(cbxCategories->count(), 3);
    EXPECT_EQ(cbxCategories->itemText(1), "----------------------");
    EXPECT_EQ(cbxCategories->itemText(2), "Golf" + QString(57, ' ') + "10");
    // The last column is the record number, which ties a line to its contact whatever the order:
    // Bob, written second, leads the list with 1. Cy is listed without any phone.
    EXPECT_EQ(items(*lstContacts),
              (std::vector<std::string>{"Brown, Bob\tAcme\t1", "Cole, Cy\tBaker\t2",
                                        "Smith, Ann\tZeta Ltd\t0"}));
    // These replace the "55" given when the list was created.
    EXPECT_EQ(lstContacts->tabStops(), "18;98");
}

TEST_F(PrintFormTest, ChoicesReloadTheListAndTheSeparatorSnapsBack) {
    TfrmPrint f(nullptr, file, names);
    f.show();
    auto* cbxCategories = named<QComboBox>(f, QStringLiteral("cbxCategories"));
    auto* lstContacts = named<TPickList>(f, QStringLiteral("lstContacts"));
    cbxCategories->setFocus();
    // A key press on the closed box counts as a user's choice, so the handler runs and puts the
    // index back.
    QTest::keyClick(cbxCategories, Qt::Key_Down); // the separator
    EXPECT_EQ(cbxCategories->currentIndex(), 0);
    EXPECT_EQ(lstContacts->count(), 3);
    // Set from code, so no handler runs and the controller still lists all categories. The box now
    // stands on the separator, and the next Down reaches Golf at 2.
    cbxCategories->setCurrentIndex(1);
    QTest::keyClick(cbxCategories, Qt::Key_Down); // Golf
    EXPECT_EQ(f.controller().categoryFilter(), 10);
    EXPECT_EQ(lstContacts->count(), 2);
    QTest::mouseClick(named<QRadioButton>(f, QStringLiteral("radYellowPages")), Qt::LeftButton);
    // Yellow pages lead with the company and are ordered by it. Both filters apply: Ann and Bob
    // are in Golf and in the yellow pages, Cy in neither.
    EXPECT_EQ(items(*lstContacts),
              (std::vector<std::string>{"Acme\tBrown, Bob\t1", "Zeta Ltd\tSmith, Ann\t0"}));
    EXPECT_EQ(cbxCategories->currentIndex(), 2); // the category stays

    // The drop-down is no wider than the box, so the padded numbers stay hidden.
    cbxCategories->showPopup();
    EXPECT_EQ(cbxCategories->view()->window()->width(), cbxCategories->width());
    cbxCategories->hidePopup();
}

TEST_F(PrintFormTest, PrintsEachCopyToPdfWithItsMessage) {
    TfrmPrint f(nullptr, file, names);
    f.show();
    auto* btnPrint = named<TSpeedItem>(f, QStringLiteral("btnPrint"));
    QTest::mouseClick(named<QRadioButton>(f, QStringLiteral("radYellowPages")), Qt::LeftButton);
    const fs::path pdf = dir.file("list.pdf");
    // PDF output to a named file lets the real printing path run without a printer, and the text
    // can be read back.
    f.printer().setOutputFormat(QPrinter::PdfFormat);
    f.printer().setOutputFileName(QString::fromStdString(pdf.string()));
    scripted.answerPrint(true, 3);
    btnPrint->click();
    const auto messages = scripted.shownOf(Kind::Message);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr); // the arrow is back
    ASSERT_EQ(messages.size(), 3u);
    for (const auto& m : messages) {
        EXPECT_EQ(m.title, "Information");
        // The message names the category, which is still All Categories, although the Yellow Pages
        // listing was chosen above.
        EXPECT_EQ(m.text, "Orvandy\r-----------------\rAll Categories phone list is now printing!");
    }
    const std::string text = pdfText(pdf);
    EXPECT_NE(text.find("Contact Phone List - All Categories"), std::string::npos) << text;
    EXPECT_LT(text.find("Acme"), text.find("Zeta Ltd"));

    // Forgets the three messages above, so that the check below sees just what the cancelled
    // dialog caused.
    scripted.clear();
    scripted.answerPrint(false);
    btnPrint->click();
    EXPECT_TRUE(scripted.shownOf(Kind::Message).empty());
}

TEST_F(PrintFormTest, PreviewShowsTheReport) {
    TfrmPrint f(nullptr, file, names);
    f.show();
    // Stays -1 if the preview never opens or has no preview widget: the ASSERT leaves the lambda
    // alone, and the check after the click then fails the test.
    int pages = -1;
    scripted.onModal([&](QDialog& dlg) {
        auto* view = dlg.findChild<QPrintPreviewWidget*>();
        ASSERT_TRUE(view);
        view->updatePreview();
        pages = view->pageCount();
        // Closes the preview, so that the click on btnPreview can return.
        dlg.reject();
    });
    named<TSpeedItem>(f, QStringLiteral("btnPreview"))->click();
    EXPECT_EQ(pages, 1);
}

TEST_F(PrintFormTest, DataFileGoneWhilePrintingIsReported) {
    TfrmPrint f(nullptr, file, names);
    f.show();
    // Removed after the form has loaded its list, so the failure comes from printing and not from
    // opening.
    fs::remove(dir.file("Orvandy3.dat"));
    f.printer().setOutputFormat(QPrinter::PdfFormat);
    f.printer().setOutputFileName(QString::fromStdString(dir.file("x.pdf").string()));
    scripted.answerPrint(true, 1);
    named<TSpeedItem>(f, QStringLiteral("btnPrint"))->click();
    const auto errors = scripted.shownOf(Kind::Error);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_TRUE(scripted.shownOf(Kind::Message).empty());
    // The failure must come before any output: one error box, no "now printing" message and no PDF
    // left behind.
    EXPECT_FALSE(fs::exists(dir.file("x.pdf")));
}

TEST_F(PrintFormTest, PlacementIsKeptInPrintForm) {
    const fs::path ini = dir.windowsDir() / "Orvandy.ini";
    // The four numbers are left, top, right and bottom: 100 + 348 = 448 and 120 + 259 = 379, the
    // form's fixed size.
    testing_support::writeBytes(ini, "[Print Form]\r\nNormPos=100,120,448,379\r\n");
    {
        TfrmPrint f(nullptr, file, names);
        f.show();
        // The saved place wins over the designed 424, 280.
        EXPECT_EQ(f.pos(), QPoint(100, 120));
        f.move(200, 210);
        // The exit button closes the form through done(), which writes the moved position to the
        // ini file.
        named<TSpeedItem>(f, QStringLiteral("btnExit"))->click();
        EXPECT_FALSE(f.isVisible());
    }
    const std::string text = testing_support::readBytes(ini);
    EXPECT_NE(text.find("[Print Form]"), std::string::npos) << text;
    EXPECT_NE(text.find("NormPos=200,210,"), std::string::npos) << text;
}

} // namespace
