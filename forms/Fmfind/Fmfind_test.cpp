/*
 * Drives a real Find window with simulated keys and mouse over three sample contacts. The fixture
 * loads the index, shows the window and waits until it is exposed before setting the focus. Each
 * choice appends its record number to chosen, so a test can compare the whole sequence of choices
 * at once.
 */
#include "forms/Fmfind/Fmfind.h"

#include "tests/support/Records.h"

#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QTreeView>
#include <gtest/gtest.h>

namespace {

// The company is the same for all contacts, so only names, phone numbers and listings tell them
// apart.
ContactRecord contact(int recordNo, const char* last, const char* first, const char* phone,
                      bool white, bool yellow) {
    return testing_support::makeRecord(
        {.texts = {{fields::kLastName, last},
                   {fields::kFirstName, first},
                   {fields::kCaption, std::string(last) + ", " + first},
                   {fields::kCompanyName, "Acme"},
                   {fields::kHomePhone, phone}},
         .recordNo = recordNo,
         .white = white,
         .yellow = yellow});
}

find::FindIndex sample() {
    find::FindIndex index;
    // The numbers share digits on purpose: 55512 occurs in 6025551212 and 6025551299, but not in
    // 4801215559, where 555 is followed by 9. The accented letters are single Windows-1252 bytes.
    index.add(contact(0, "Smith", "John", "(602) 555-1212", true, false));
    index.add(contact(1, "Dupr\xE9", "\xC9mile", "(602) 555-1299", false, true));
    index.add(contact(2, "Jones", "Ann", "(480) 121-5559", true, true));
    index.finish();
    return index;
}

// The lines of the list as a screen reader reads them, cell by cell.
std::vector<std::string> lines(const TfrmFind& f) {
    std::vector<std::string> out;
    // Reading through the model covers every row, including those scrolled out of view.
    const QAbstractItemModel* m = f.lstMatches->model();
    for (int r = 0; r < m->rowCount(); ++r) {
        QStringList cells;
        for (int c = 0; c < m->columnCount(); ++c)
            cells << m->index(r, c).data().toString();
        out.push_back(cells.join(QStringLiteral(" | ")).toStdString());
    }
    return out;
}

class FindWindow : public ::testing::Test {
protected:
    void SetUp() override {
        frm = std::make_unique<TfrmFind>(
            nullptr, [this](const find::Match& m) { chosen.push_back(m.recordNo); });
        frm->reload(sample());
        frm->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(frm.get()));
        frm->edtFind->setFocus();
    }
    std::unique_ptr<TfrmFind> frm;
    std::vector<int> chosen;
};

TEST_F(FindWindow, NarrowsAsTheUserTypes) {
    EXPECT_TRUE(lines(*frm).empty());
    // The space typed does not have to match the dash in the number. Smith was added first but is
    // listed second, so the expected order is not that of adding. The expected names are UTF-8,
    // unlike the bytes in the records.
    QTest::keyClicks(frm->edtFind, "555 12");
    EXPECT_EQ(lines(*frm),
              (std::vector<std::string>{"Dupr\xC3\xA9, \xC3\x89mile | Acme | Yellow Pages",
                                        "Smith, John | Acme | White Pages"}));
    EXPECT_EQ(frm->lblStatus->text().toStdString(), "2 contacts found");
    // The text is now "555 121", which rules out the number ending in 1299.
    QTest::keyClicks(frm->edtFind, "1");
    EXPECT_EQ(lines(*frm), (std::vector<std::string>{"Smith, John | Acme | White Pages"}));
    // Accents typed or not.
    frm->edtFind->clear();
    QTest::keyClicks(frm->edtFind, "emile");
    EXPECT_EQ(frm->lstMatches->model()->rowCount(), 1);
    frm->edtFind->clear();
    QTest::keyClicks(frm->edtFind, "\xC3\x89MILE");
    EXPECT_EQ(frm->lstMatches->model()->rowCount(), 1);
}

TEST_F(FindWindow, EnterAndDoubleClickChooseEscapeCloses) {
    QTest::keyClicks(frm->edtFind, "555 12");
    QTest::keyClick(frm->edtFind, Qt::Key_Return); // the first match
    QTest::keyClick(frm->edtFind, Qt::Key_Down);   // the arrows move through the list
    QTest::keyClick(frm->edtFind, Qt::Key_Enter);
    frm->lstMatches->setFocus();
    QTest::keyClick(frm->lstMatches, Qt::Key_Up);
    QTest::keyClick(frm->lstMatches, Qt::Key_Return);
    const QRect second = frm->lstMatches->visualRect(frm->lstMatches->model()->index(1, 1));
    QTest::mouseClick(frm->lstMatches->viewport(), Qt::LeftButton, {}, second.center());
    QTest::mouseDClick(frm->lstMatches->viewport(), Qt::LeftButton, {}, second.center());
    // Row 0 is record 1 and row 1 is record 0. Return gives 1, Down and Enter give 0, Up and
    // Return in the list give 1, and the double-click on the second row gives 0. The single click
    // before it only selects and adds nothing.
    EXPECT_EQ(chosen, (std::vector<int>{1, 0, 1, 0}));
    EXPECT_TRUE(frm->isVisible());
    QTest::keyClick(frm->edtFind, Qt::Key_Escape);
    EXPECT_FALSE(frm->isVisible());
}

TEST_F(FindWindow, AFreshIndexKeepsTheTextAndNothingTypedChoosesNothing) {
    // With nothing typed the list is empty, so there is no current row to choose.
    QTest::keyClick(frm->edtFind, Qt::Key_Return);
    EXPECT_TRUE(chosen.empty());
    QTest::keyClicks(frm->edtFind, "jones");
    // The typed text is searched again in the empty index, so the old match must vanish without a
    // key being pressed.
    frm->reload(find::FindIndex{}); // Jones was deleted meanwhile
    EXPECT_EQ(frm->edtFind->text().toStdString(), "jones");
    EXPECT_EQ(frm->lblStatus->text().toStdString(), "No contact found");
    QTest::keyClick(frm->edtFind, Qt::Key_Return);
    EXPECT_TRUE(chosen.empty());
}

} // namespace
