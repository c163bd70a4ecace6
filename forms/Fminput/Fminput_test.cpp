#include "forms/Fminput/Fminput.h"

#include "forms/Fminput/EditorEdits.h"
#include "platform/ansi/AnsiQt.h"
#include "platform/clock/Clock.h"
#include "platform/dialogs/ScriptedDialogs.h"
#include "platform/intl/DateFormat.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Files.h"
#include "platform/widgets/DateEdit.h"
#include "platform/widgets/MaskEdit.h"
#include "platform/widgets/SpeedBar.h"
#include "store/RecordBytes_test.h"
#include "tests/support/FileFaults.h"
#include "tests/support/TestFiles.h"

#include <QAbstractTextDocumentLayout>
#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTextBlock>
#include <QTextLayout>
#include <bit>
#include <cstring>
#include <gtest/gtest.h>

using dialogs::ScriptedDialogs;
using testing_support::readBytes;
using testing_support::TempProgramDir;
using testing_support::writeBytes;
namespace cur = recbytes::cur;

namespace {

struct FakeHost : EditorHost {
    store::Session s;
    std::array<QString, 10> categories;
    int builds = 0;
    QWidget window;

    FakeHost() { categories.fill(QStringLiteral("User Defined")); }
    store::Session& session() override { return s; }
    QString categoryName(int k) const override { return categories[static_cast<size_t>(k - 1)]; }
    void setCategoryName(int k, const QString& name) override {
        categories[static_cast<size_t>(k - 1)] = name;
    }
    void BuildContactList() override { ++builds; }
    QWidget* hostWindow() override { return &window; }
};

// An independent reading of the record layout: bytes at their offsets.
std::string textAt(const std::string& file, int record, recbytes::Field f) {
    const size_t at = static_cast<size_t>(record) * cur::kSize + f.offset;
    return file.substr(at + 1, static_cast<unsigned char>(file[at]));
}
double dateAt(const std::string& file, int record, recbytes::Field f) {
    uint64_t bits = 0;
    for (int i = 7; i >= 0; --i)
        bits =
            (bits << 8) |
            static_cast<unsigned char>(
                file[static_cast<size_t>(record) * cur::kSize + f.offset + static_cast<size_t>(i)]);
    return std::bit_cast<double>(bits);
}
uint8_t byteAt(const std::string& file, int record, size_t offset) {
    return static_cast<uint8_t>(file[static_cast<size_t>(record) * cur::kSize + offset]);
}

const double kToday = rtl::encodeDate(2024, 3, 15);

class EditorTest : public ::testing::Test {
protected:
    EditorTest() {
        host.s.DataFilePath = dir.file("Orvandy3.dat");
        host.s.ContactFile.assign(host.s.DataFilePath);
        orvclock::setNowForTesting([] { return kToday + 0.75; });
    }
    ~EditorTest() override { orvclock::setNowForTesting({}); }

    std::string data() const { return readBytes(dir.file("Orvandy3.dat")); }

    // What the main window's New does before it shows the editor.
    std::unique_ptr<TfrmInput> openNew(bool whitePages = true) {
        host.s.NewContact = true;
        host.s.EditorStartPage = whitePages ? 0 : 1;
        auto f = std::make_unique<TfrmInput>(host);
        f->selectPage(whitePages ? QStringLiteral("&Personal") : QStringLiteral("&Business"));
        for (QWidget* w : f->components()) {
            if (auto* c = qobject_cast<QCheckBox*>(w))
                c->setChecked(false);
            else if (auto* e = qobject_cast<QLineEdit*>(w); e && !qobject_cast<TMaskEdit*>(w))
                e->clear();
            else if (auto* b = qobject_cast<QComboBox*>(w))
                b->setCurrentIndex(10);
        }
        (whitePages ? f->chkWhitePages : f->chkYellowPages)->setChecked(true);
        f->mmoNotes->clear();
        const QString today = ansi::toQString(intl::formatShortDate(kToday));
        f->edtBirthday->setText(today);
        f->edtLastContactDate->setText(today);
        return f;
    }

    // What the main window's Edit does: the contact at p read into the session.
    std::unique_ptr<TfrmInput> openEdit(int p, const char* page = "&Personal") {
        host.s.ContactFile.readContact(p, host.s.CurrentContact);
        host.s.CurrentRecordNo = static_cast<int16_t>(p);
        host.s.NewContact = false;
        host.s.EditorStartPage = QString::fromLatin1(page) == QLatin1String("&Notes") ? 2 : 0;
        auto f = std::make_unique<TfrmInput>(host);
        f->selectPage(QString::fromLatin1(page));
        return f;
    }

    void show(TfrmInput& f) {
        f.show();
        f.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
    }

    void type(QWidget* w, const QString& text) {
        w->setFocus(Qt::OtherFocusReason);
        QTest::keyClicks(QApplication::focusWidget(), text);
    }

    QWidget* focus() const { return QApplication::focusWidget(); }

    std::vector<QString> errors() const {
        std::vector<QString> texts;
        for (const auto& s : dlg.shownOf(ScriptedDialogs::Kind::Error))
            texts.push_back(s.text);
        return texts;
    }

    TempProgramDir dir;
    ScriptedDialogs dlg;
    FakeHost host;
};

recbytes::Image contact(uint32_t seed, const char* caption, int16_t no) {
    recbytes::Image r = recbytes::noisyRecord(seed, caption, no);
    r.text(cur::HomeCountry, "United States").text(cur::BusCountry, "United States");
    r.text(cur::HomePhone, "(555) 123-4567").text(cur::BusPhone, "(   )    -    ");
    r.text(cur::BusFax, "(   )    -    ").text(cur::NotesFile, "");
    r.float64(cur::Birthday, rtl::encodeDate(1970, 7, 4));
    r.float64(cur::LastContactDate, rtl::encodeDate(2023, 1, 2));
    return r;
}

} // namespace

TEST_F(EditorTest, WindowMenusToolBarAndPages) {
    auto f = openNew();
    EXPECT_FALSE(f->windowFlags() & Qt::WindowSystemMenuHint);
    EXPECT_FALSE(f->windowFlags() & Qt::WindowCloseButtonHint);
    EXPECT_EQ(f->font().family(), QStringLiteral("Arial"));
    EXPECT_EQ(f->font().pixelSize(), 13);
    EXPECT_TRUE(f->lblFirstName->font().bold());
    EXPECT_EQ(f->parentWidget(), &host.window);

    ASSERT_EQ(f->nbkInput->count(), 4);
    const char* const tabs[] = {"&Personal", "&Business", "&Notes", "&Categories"};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(f->nbkInput->tabText(i), QString::fromLatin1(tabs[i]));
    ASSERT_EQ(f->cbxHomeCountry->count(), 11);
    EXPECT_EQ(f->cbxBusCountry->itemText(9), QStringLiteral("United Kingdom"));

    EXPECT_EQ(f->barInput->options(), TSpeedBar::Options(TSpeedBar::sbFlatBtns));
    ASSERT_EQ(f->barInput->items().size(), 4u);
    EXPECT_EQ(f->btnExit->caption(), QStringLiteral("Exit/Save Changes"));
    EXPECT_EQ(f->btnDateTime->hint(), QStringLiteral("Date - time stamp contact notes"));
    EXPECT_EQ(f->lblCaption->text(), QStringLiteral("Contact:"));
    EXPECT_EQ(f->mniDateTime->text(), QStringLiteral("&Date && Time"));
    EXPECT_TRUE(f->mniExplore->isChecked());
    EXPECT_FALSE(f->mniStandard->isChecked());
    EXPECT_FALSE(f->btnPrint->isEnabled());
    EXPECT_FALSE(f->mniPrint->isEnabled());
    EXPECT_EQ(f->chkCategories[0]->toolTip(), QStringLiteral("Right click to change category..."));
    for (QWidget* w : f->components())
        EXPECT_FALSE(QAccessible::queryAccessibleInterface(w)->text(QAccessible::Name).isEmpty())
            << w->objectName().toStdString();
}

TEST_F(EditorTest, KeyboardLimitsAndCapitals) {
    auto f = openNew();
    show(*f);
    struct Row {
        TEdit* edit;
        int limit;
        bool capitals;
    };
    const Row rows[] = {
        {f->edtFirstName, 25, false},   {f->edtLastName, 30, false},
        {f->edtHomeAddress, 30, false}, {f->edtApt, 5, false},
        {f->edtHomeCity, 25, false},    {f->edtHomeState, 3, true},
        {f->edtHomeZip, 10, true},      {f->edtHomeEmail, 40, false},
        {f->edtRelation, 60, false},    {f->edtCompanyName, 60, false},
        {f->edtBusAddress, 30, false},  {f->edtBusSuite, 5, false},
        {f->edtBusCity, 25, false},     {f->edtBusState, 3, true},
        {f->edtBusZip, 10, true},       {f->edtBusPhoneExt, 5, false},
        {f->edtBusEmail, 40, false},    {f->edtBusWebSite, 60, false},
    };
    for (const Row& r : rows) {
        f->selectPage(r.edit->parentWidget() == f->edtFirstName->parentWidget()
                          ? QStringLiteral("&Personal")
                          : QStringLiteral("&Business"));
        r.edit->clear();
        type(r.edit, QString(70, QLatin1Char('q')));
        const QString expected(r.limit, r.capitals ? QLatin1Char('Q') : QLatin1Char('q'));
        EXPECT_EQ(r.edit->text(), expected) << r.edit->objectName().toStdString();
    }
    f->selectPage(QStringLiteral("&Personal"));
    f->edtHomeZip->clear();
    type(f->edtHomeZip, QStringLiteral("k1a "));
    for (const QString ch : {QStringLiteral("\u00e9"), QStringLiteral("\u4e2d")}) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, ch);
        QApplication::sendEvent(f->edtHomeZip, &press);
    }
    EXPECT_EQ(f->edtHomeZip->text(), QStringLiteral("K1A \u00c9")); // no Windows-1252 code: refused
    type(f->edtCaption, QString(70, QLatin1Char('c')));
    EXPECT_EQ(f->edtCaption->text().size(), 70);
}

TEST_F(EditorTest, TabAndEnterFollowThePageThenCaptionThenTabs) {
    auto f = openNew();
    show(*f);
    const std::vector<QWidget*> personal = {
        f->edtFirstName, f->edtLastName,        f->edtHomeAddress, f->edtApt,
        f->edtHomeCity,  f->edtHomeState,       f->edtHomeZip,     f->cbxHomeCountry,
        f->edtHomePhone, f->edtHomeEmail,       f->edtRelation,    f->edtBirthday->lineEdit(),
        f->edtCaption,   f->nbkInput->tabBar(), f->edtFirstName};
    const auto same = [](QWidget* focused, QWidget* expected) {
        for (QWidget* w = focused; w; w = w->parentWidget())
            if (w == expected)
                return true;
        return false;
    };
    for (Qt::Key key : {Qt::Key_Tab, Qt::Key_Return}) {
        f->edtFirstName->setFocus(Qt::OtherFocusReason);
        for (size_t i = 1; i < personal.size(); ++i) {
            // Enter does nothing on the row of tabs.
            QTest::keyClick(focus(), focus() == f->nbkInput->tabBar() ? Qt::Key_Tab : key);
            EXPECT_TRUE(same(focus(), personal[i])) << "step " << i << " key " << key;
        }
    }
    EXPECT_EQ(f->edtFirstName->text(), QString()); // Enter typed nothing

    f->mniBusinessClick();
    EXPECT_EQ(focus(), f->edtCompanyName);
    const std::vector<QWidget*> business = {
        f->edtBusAddress, f->edtBusSuite,   f->edtBusCity,    f->edtBusState,
        f->edtBusZip,     f->cbxBusCountry, f->edtBusPhone,   f->edtBusPhoneExt,
        f->edtBusFax,     f->edtBusEmail,   f->edtBusWebSite, f->edtLastContactDate->lineEdit(),
        f->edtCaption};
    for (QWidget* w : business) {
        QTest::keyClick(focus(), Qt::Key_Return);
        EXPECT_TRUE(same(focus(), w)) << w->objectName().toStdString();
    }
    QTest::keyClick(focus(), Qt::Key_Backtab);
    EXPECT_EQ(focus(), f->edtLastContactDate->lineEdit());

    f->mniCategoriesClick();
    f->chkCategories[4]->setFocus(Qt::OtherFocusReason);
    QTest::keyClick(focus(), Qt::Key_Return);
    EXPECT_EQ(focus(), f->chkCategories[5]);
    f->chkYellowPages->setFocus(Qt::OtherFocusReason);
    QTest::keyClick(focus(), Qt::Key_Tab);
    EXPECT_EQ(focus(), f->edtCaption);

    f->mniNotesClick();
    EXPECT_EQ(focus(), f->mmoNotes);
    QTest::keyClicks(f->mmoNotes, QStringLiteral("a"));
    QTest::keyClick(f->mmoNotes, Qt::Key_Tab);
    QTest::keyClick(f->mmoNotes, Qt::Key_Return);
    QTest::keyClicks(f->mmoNotes, QStringLiteral("b"));
    EXPECT_EQ(f->mmoNotes->toPlainText(), QStringLiteral("a\t\nb"));
    EXPECT_EQ(focus(), f->mmoNotes);
}

TEST_F(EditorTest, ContactNameAndCapitalRulesAsFieldsAreLeft) {
    auto f = openNew();
    show(*f);
    type(f->edtCaption, QStringLiteral("van der Berg, Anna Maria"));
    QTest::keyClick(focus(), Qt::Key_Tab);
    EXPECT_EQ(f->edtLastName->text(), QStringLiteral("vanderBerg"));
    EXPECT_EQ(f->edtFirstName->text(), QStringLiteral("AnnaMaria"));
    EXPECT_EQ(f->edtCaption->text(), QStringLiteral("van der Berg, Anna Maria"));
    EXPECT_EQ(f->edtCompanyName->text(), QString());

    // Set by the rule, not left: no capital yet.
    f->edtCaption->setText(QStringLiteral("smith, john"));
    f->edtCaption->setFocus(Qt::OtherFocusReason);
    f->edtFirstName->setFocus(Qt::MouseFocusReason);
    EXPECT_EQ(f->edtFirstName->text(), QStringLiteral("john"));
    QTest::keyClick(focus(), Qt::Key_Tab);
    EXPECT_EQ(f->edtFirstName->text(), QStringLiteral("John"));
    EXPECT_EQ(f->edtLastName->text(), QStringLiteral("smith"));

    type(f->edtHomeCity, QStringLiteral("new york"));
    QTest::keyClick(focus(), Qt::Key_Tab);
    EXPECT_EQ(f->edtHomeCity->text(), QStringLiteral("New york"));
    EXPECT_EQ(f->edtHomeCity->cursorPosition(), 0);
    type(f->edtHomeAddress, QStringLiteral("12 main st"));
    QTest::keyClick(focus(), Qt::Key_Tab);
    EXPECT_EQ(f->edtHomeAddress->text(), QStringLiteral("12 main st"));
    EXPECT_EQ(f->edtHomeAddress->cursorPosition(), 0);

    // A long name from the contact-name rule is cut by the exit rule: 1 + 24.
    f->edtCaption->setText(QStringLiteral("x, ") + QString(40, QLatin1Char('f')));
    f->edtCaption->setFocus(Qt::OtherFocusReason);
    f->edtFirstName->setFocus(Qt::MouseFocusReason);
    EXPECT_EQ(f->edtFirstName->text().size(), 40);
    f->edtLastName->setFocus(Qt::MouseFocusReason);
    EXPECT_EQ(f->edtFirstName->text(), QStringLiteral("F") + QString(24, QLatin1Char('f')));

    // Opening the File menu is no exit.
    f->edtHomeCity->setText(QStringLiteral("boston"));
    f->edtHomeCity->setFocus(Qt::OtherFocusReason);
    QFocusEvent popup(QEvent::FocusOut, Qt::PopupFocusReason);
    QApplication::sendEvent(f->edtHomeCity, &popup);
    EXPECT_EQ(f->edtHomeCity->text(), QStringLiteral("boston"));
}

TEST_F(EditorTest, TitleAndPageRule) {
    auto f = openNew();
    show(*f);
    EXPECT_EQ(f->windowTitle(), QStringLiteral("New - "));
    type(f->edtCaption, QStringLiteral("Lee"));
    EXPECT_EQ(f->windowTitle(), QStringLiteral("New - Lee"));
    EXPECT_EQ(focus(), f->edtCaption);
    EXPECT_TRUE(f->mniPersonal->isChecked());
    EXPECT_FALSE(f->btnDateTime->isEnabled());

    f->nbkInput->tabBar()->setFocus(Qt::OtherFocusReason);
    QTest::keyClick(f->nbkInput->tabBar(), Qt::Key_Right);
    QTest::keyClick(f->nbkInput->tabBar(), Qt::Key_Right);
    EXPECT_EQ(f->nbkInput->currentIndex(), 2);
    EXPECT_TRUE(f->mniNotes->isChecked());
    EXPECT_FALSE(f->mniPersonal->isChecked());
    EXPECT_TRUE(f->btnDateTime->isEnabled());
    EXPECT_TRUE(f->mniDateTime->isEnabled());
    f->mniCategories->trigger();
    EXPECT_EQ(f->nbkInput->currentIndex(), 3);
    EXPECT_TRUE(f->mniCategories->isChecked());
    EXPECT_FALSE(f->mniDateTime->isEnabled());
    f->nbkInputChange(7);
    EXPECT_TRUE(f->mniCategories->isChecked());
}

TEST_F(EditorTest, NewContactIsAppendedWithItsNotesAndCategories) {
    writeBytes(dir.file("Orvandy3.dat"),
               contact(1, "First", 0).bytes() + contact(2, "", 1).bytes());
    const std::string before = data();
    auto f = openNew();
    dlg.onModal([&](QDialog&) {
        type(f->edtCaption, QStringLiteral("Smith, John"));
        type(f->edtHomeAddress, QStringLiteral("12 Main St"));
        f->edtHomePhone->setFocus(Qt::OtherFocusReason);
        QTest::keyClicks(focus(), QStringLiteral("6025551234"));
        f->edtBirthday->setText(QStringLiteral("7/4/1970"));
        f->mniNotesClick();
        QTest::keyClicks(f->mmoNotes, QStringLiteral("Met at the fair."));
        f->chkCategories[1]->setChecked(true);
        f->chkCategories[9]->setChecked(true);
        f->btnExit->click();
    });
    EXPECT_EQ(dialogs::dialogs().showModal(*f), QDialog::Accepted);
    EXPECT_TRUE(errors().empty());

    const std::string after = data();
    ASSERT_EQ(after.size(), 3 * cur::kSize);
    EXPECT_EQ(after.substr(0, before.size()), before);
    EXPECT_EQ(textAt(after, 2, cur::Caption), "Smith, John");
    EXPECT_EQ(recbytes::int16At(after, 2 * cur::kSize + cur::RecordNo.offset), 2);
    EXPECT_EQ(textAt(after, 2, cur::LastName), "Smith");
    EXPECT_EQ(textAt(after, 2, cur::FirstName), "John");
    EXPECT_EQ(textAt(after, 2, cur::HomeAddress), "12 Main St");
    EXPECT_EQ(textAt(after, 2, cur::HomePhone), "(602) 555-1234");
    EXPECT_EQ(textAt(after, 2, cur::BusPhone), "(   )    -    ");
    EXPECT_EQ(textAt(after, 2, cur::HomeCountry), "United States");
    EXPECT_EQ(textAt(after, 2, cur::CompanyName), "");
    EXPECT_EQ(dateAt(after, 2, cur::Birthday), rtl::encodeDate(1970, 7, 4));
    EXPECT_EQ(dateAt(after, 2, cur::LastContactDate), kToday);
    for (int k = 1; k <= 10; ++k)
        EXPECT_EQ(byteAt(after, 2, 60 + static_cast<size_t>(k)), (k == 2 || k == 10) ? 1 : 0) << k;
    EXPECT_EQ(byteAt(after, 2, cur::WhitePages.offset), 1);
    EXPECT_EQ(byteAt(after, 2, cur::YellowPages.offset), 0);
    EXPECT_EQ(textAt(after, 2, cur::NotesFile), "SmithJoh.txt");
    EXPECT_EQ(readBytes(dir.file("SmithJoh.txt")), "Met at the fair.\r\n");

    EXPECT_EQ(std::memcmp(&host.s.CurrentContact, after.data() + 2 * cur::kSize, cur::kSize), 0);
    EXPECT_FALSE(host.s.NewContact);
    EXPECT_EQ(host.builds, 1);
    EXPECT_FALSE(f->isVisible());
}

TEST_F(EditorTest, SaveCutsEveryFieldToItsWidthInPlace) {
    std::string file;
    for (int i = 0; i < 5; ++i)
        file += contact(10 + static_cast<uint32_t>(i), "Rec", static_cast<int16_t>(i)).bytes();
    writeBytes(dir.file("Orvandy3.dat"), file);
    auto f = openEdit(3);
    show(*f);
    const QString caption = QStringLiteral("Longname, ") + QString(60, QLatin1Char('n'));
    f->edtCaption->setFieldText(caption);
    struct Cut {
        TEdit* edit;
        recbytes::Field field;
    };
    const Cut cuts[] = {
        {f->edtHomeAddress, cur::HomeAddress}, {f->edtApt, cur::Apt},
        {f->edtHomeCity, cur::HomeCity},       {f->edtHomeState, cur::HomeState},
        {f->edtHomeZip, cur::HomeZip},         {f->edtHomeEmail, cur::HomeEmail},
        {f->edtRelation, cur::Relation},       {f->edtCompanyName, cur::CompanyName},
        {f->edtBusAddress, cur::BusAddress},   {f->edtBusSuite, cur::BusSuite},
        {f->edtBusCity, cur::BusCity},         {f->edtBusState, cur::BusState},
        {f->edtBusZip, cur::BusZip},           {f->edtBusPhoneExt, cur::BusPhoneExt},
        {f->edtBusEmail, cur::BusEmail},       {f->edtBusWebSite, cur::BusWebSite},
    };
    for (const Cut& c : cuts)
        c.edit->setFieldText(QString(70, QLatin1Char('W')));
    f->cbxHomeCountry->setEditText(QString(70, QLatin1Char('h')));
    f->cbxBusCountry->setEditText(QString(70, QLatin1Char('b')));
    f->btnExit->click();
    ASSERT_TRUE(errors().empty()) << errors().front().toStdString();

    const std::string after = data();
    ASSERT_EQ(after.size(), file.size());
    EXPECT_EQ(after.substr(0, 3 * cur::kSize), file.substr(0, 3 * cur::kSize));
    EXPECT_EQ(after.substr(4 * cur::kSize), file.substr(4 * cur::kSize));
    EXPECT_EQ(textAt(after, 3, cur::Caption), ansi::fromQString(caption.left(60)));
    EXPECT_EQ(textAt(after, 3, cur::LastName), "Longname");
    EXPECT_EQ(textAt(after, 3, cur::FirstName), std::string(25, 'n'));
    for (const Cut& c : cuts)
        EXPECT_EQ(textAt(after, 3, c.field), std::string(c.field.capacity, 'W'))
            << c.edit->objectName().toStdString();
    EXPECT_EQ(textAt(after, 3, cur::HomeCountry), std::string(60, 'h'));
    EXPECT_EQ(textAt(after, 3, cur::BusCountry), std::string(60, 'b'));
    // A country matching no list item drops the mask; the digits stay.
    EXPECT_EQ(textAt(after, 3, cur::HomePhone), "5551234567");
    EXPECT_EQ(recbytes::int16At(after, 3 * cur::kSize + cur::RecordNo.offset), 3);
    EXPECT_EQ(dateAt(after, 3, cur::Birthday), rtl::encodeDate(1970, 7, 4));
    // Bytes past each text's length stay as they were read.
    const size_t tail = 3 * cur::kSize + cur::LastName.offset + 1 + 8;
    EXPECT_EQ(after.substr(tail, 22), file.substr(tail, 22));
}

TEST_F(EditorTest, DatesAreReadInTheShortDateFormat) {
    writeBytes(dir.file("Orvandy3.dat"), contact(1, "Rec", 0).bytes());
    struct Case {
        const char* text;
        double expected;
    };
    const Case cases[] = {
        {"5/3", rtl::encodeDate(2024, 5, 3)},
        {" 12 / 31 / 1999 ", rtl::encodeDate(1999, 12, 31)},
        {"3/15/45", rtl::encodeDate(1945, 3, 15)},
        {"3/15/43", rtl::encodeDate(2043, 3, 15)},
    };
    for (const Case& c : cases) {
        auto f = openEdit(0);
        show(*f);
        f->edtBirthday->setText(QString::fromLatin1(c.text));
        f->btnExit->click();
        EXPECT_EQ(dateAt(data(), 0, cur::Birthday), c.expected) << c.text;
    }
    EXPECT_TRUE(errors().empty());
}

TEST_F(EditorTest, FailuresLeaveTheEditorOpenAndNothingWritten) {
    recbytes::Image zeroDate = contact(1, "Zero, Day", 0);
    zeroDate.float64(cur::LastContactDate, 0.0);
    writeBytes(dir.file("Orvandy3.dat"), zeroDate.bytes() + contact(2, "Other", 1).bytes());
    const std::string before = data();

    {
        auto f = openNew();
        show(*f);
        const ContactRecord held = host.s.CurrentContact;
        f->btnExit->click();
        const auto boxes = dlg.shownOf(ScriptedDialogs::Kind::Message);
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0].title, QStringLiteral("Error"));
        EXPECT_EQ(
            boxes[0].text,
            QStringLiteral("Orvandy\r-----------------\rContact must be entered before saving!"));
        EXPECT_TRUE(f->isVisible());
        EXPECT_EQ(std::memcmp(&held, &host.s.CurrentContact, sizeof held), 0);
    }
    {
        auto f = openEdit(0);
        show(*f);
        EXPECT_EQ(f->edtLastContactDate->text(), QStringLiteral("0/0/0000"));
        f->mmoNotes->setPlainText(QStringLiteral("notes"));
        f->btnExit->click();
        ASSERT_EQ(errors().size(), 1u);
        EXPECT_EQ(errors().back(), QStringLiteral("'0/0/0000' is not a valid date."));
        EXPECT_TRUE(f->isVisible());
        EXPECT_FALSE(std::filesystem::exists(dir.file("ZeroDay.txt")));
        f->edtBirthday->setText(QString());
        f->edtLastContactDate->setText(QStringLiteral("1/2/2003"));
        f->btnExit->click();
        EXPECT_EQ(errors().back(), QStringLiteral("'' is not a valid date."));
    }
    {
        auto f = openNew();
        show(*f);
        f->edtCaption->setText(QStringLiteral("a/b"));
        f->mmoNotes->setPlainText(QStringLiteral("notes"));
        f->btnExit->click();
        EXPECT_EQ(errors().back(), QStringLiteral("Cannot create file ") +
                                       QString::fromStdString(dir.dir().string()) +
                                       QStringLiteral("/a/b.txt."));
        EXPECT_TRUE(f->isVisible());
        EXPECT_TRUE(host.s.NewContact);
    }
    EXPECT_EQ(data(), before);
    EXPECT_EQ(host.builds, 0);

    {
        auto f = openNew();
        show(*f);
        const ContactRecord held = host.s.CurrentContact;
        f->edtCaption->setText(QStringLiteral("Lee, Al"));
        {
            testing_support::ReadOnly locked(dir.file("Orvandy3.dat"));
            if (!locked.effective())
                GTEST_SKIP() << "this file system cannot make a file read-only for this user";
            f->btnExit->click();
            EXPECT_EQ(errors().back(), QString::fromStdString(dir.file("Orvandy3.dat").string()) +
                                           QStringLiteral(": File access denied."));
            EXPECT_TRUE(f->isVisible());
            EXPECT_TRUE(host.s.NewContact);
            EXPECT_EQ(std::memcmp(&held, &host.s.CurrentContact, sizeof held), 0);
        }
        EXPECT_EQ(data(), before);
        ::chmod(dir.file("Orvandy3.dat").c_str(), 0644);
        // Corrected, the same Save appends the contact once.
        f->btnExit->click();
        EXPECT_EQ(data().size(), 3 * cur::kSize);
        EXPECT_EQ(textAt(data(), 2, cur::Caption), "Lee, Al");
        EXPECT_FALSE(f->isVisible());
    }
    EXPECT_EQ(host.builds, 1);
}

TEST_F(EditorTest, CancelKeepsTheRenamedCategoryAndDropsTheChanges) {
    writeBytes(dir.file("Orvandy3.dat"), contact(1, "Keep, Me", 0).bytes());
    const std::string before = data();
    const ContactRecord held = [&] {
        ContactRecord r;
        std::memcpy(&r, before.data(), sizeof r);
        return r;
    }();
    auto f = openEdit(0);
    dlg.answerInput(QStringLiteral("Family"));
    dlg.answerInput(std::nullopt);
    dlg.onModal([&](QDialog&) {
        f->mniCategoriesClick();
        const bool checked = f->chkCategories[2]->isChecked();
        QTest::mouseClick(f->chkCategories[2], Qt::RightButton);
        EXPECT_EQ(f->chkCategories[2]->text(), QStringLiteral("Family"));
        EXPECT_EQ(f->chkCategories[2]->isChecked(), checked);
        QTest::mouseClick(f->chkCategories[4], Qt::RightButton); // input box cancelled
        EXPECT_EQ(f->chkCategories[4]->text(), QStringLiteral("User Defined"));
        type(f->edtCaption, QStringLiteral("Changed"));
        f->mniCancel->trigger();
    });
    dialogs::dialogs().showModal(*f);
    const auto inputs = dlg.shownOf(ScriptedDialogs::Kind::Input);
    ASSERT_EQ(inputs.size(), 2u);
    EXPECT_EQ(inputs[0].title, QStringLiteral("Orvandy"));
    EXPECT_EQ(inputs[0].text, QStringLiteral("Enter a new category!"));
    EXPECT_EQ(host.categories[2], QStringLiteral("Family"));
    EXPECT_EQ(host.categories[4], QStringLiteral("User Defined"));
    EXPECT_EQ(data(), before);
    EXPECT_EQ(host.builds, 0);
    EXPECT_EQ(std::memcmp(&held, &host.s.CurrentContact, sizeof held), 0);
    EXPECT_FALSE(f->isVisible());

    // Escape is a Cancel too; the names go back all the same.
    host.categories[2] = QStringLiteral("Other");
    auto g = openEdit(0);
    show(*g);
    g->chkCategories[2]->setText(QStringLiteral("Renamed"));
    QTest::keyClick(focus(), Qt::Key_Escape);
    EXPECT_FALSE(g->isVisible());
    EXPECT_EQ(host.categories[2], QStringLiteral("Renamed"));
    EXPECT_EQ(data(), before);
}

TEST_F(EditorTest, NotesLoadedAndClearedWithoutDeletingTheFile) {
    writeBytes(dir.file("Orvandy3.dat"),
               contact(1, "Smith, John", 0).text(cur::NotesFile, "SmithJoh.txt").bytes());
    writeBytes(dir.file("SmithJoh.txt"), "line one\r\nline two\r\n");
    auto f = openEdit(0, "&Notes");
    show(*f);
    EXPECT_EQ(f->nbkInput->currentIndex(), 2);
    EXPECT_TRUE(f->btnDateTime->isEnabled());
    EXPECT_EQ(f->mmoNotes->toPlainText(), QStringLiteral("line one\nline two\n"));
    f->mmoNotes->selectAll();
    QTest::keyClick(f->mmoNotes, Qt::Key_Delete);
    f->btnExit->click();
    EXPECT_EQ(textAt(data(), 0, cur::NotesFile), "");
    EXPECT_EQ(readBytes(dir.file("SmithJoh.txt")), "line one\r\nline two\r\n");

    // A notes file that is gone, or a stored name that is not a plain file name.
    for (const char* stored : {"Gone.txt", "../Orvandy3.dat"}) {
        writeBytes(dir.file("Orvandy3.dat"),
                   contact(1, "Smith, John", 0).text(cur::NotesFile, stored).bytes());
        dlg.clear();
        auto g = openEdit(0);
        ASSERT_EQ(errors().size(), 1u) << stored;
        EXPECT_EQ(errors()[0],
                  QStringLiteral("Cannot open file ") + QString::fromStdString(dir.dir().string()) +
                      QStringLiteral("/") + QString::fromLatin1(stored) + QLatin1Char('.'));
        EXPECT_TRUE(g->mmoNotes->toPlainText().isEmpty());
    }
}

TEST_F(EditorTest, ANotesNameOfAnotherContactIsNotTaken) {
    writeBytes(dir.file("Orvandy3.dat"),
               contact(1, "Smith, John", 0).text(cur::NotesFile, "SmithJoh.txt").bytes());
    writeBytes(dir.file("SmithJoh.txt"), "John's\r\n");
    auto f = openNew();
    show(*f);
    f->edtCaption->setText(QStringLiteral("Smith, Johanna"));
    f->mmoNotes->setPlainText(QStringLiteral("Johanna's"));
    f->btnExit->click();
    EXPECT_EQ(textAt(data(), 1, cur::NotesFile), "SmithJo1.txt");
    EXPECT_EQ(readBytes(dir.file("SmithJoh.txt")), "John's\r\n");
    EXPECT_EQ(readBytes(dir.file("SmithJo1.txt")), "Johanna's\r\n");

    // Saved again, it keeps its own file; John keeps the derived name.
    auto g = openEdit(1);
    show(*g);
    EXPECT_EQ(g->mmoNotes->toPlainText(), QStringLiteral("Johanna's\n"));
    g->btnExit->click();
    EXPECT_EQ(textAt(data(), 1, cur::NotesFile), "SmithJo1.txt");
    auto h = openEdit(0);
    show(*h);
    h->btnExit->click();
    EXPECT_EQ(textAt(data(), 0, cur::NotesFile), "SmithJoh.txt");
    EXPECT_EQ(readBytes(dir.file("SmithJoh.txt")), "John's\r\n");
}

TEST_F(EditorTest, NotesAreWrittenAsTheMemoWrapsThem) {
    writeBytes(dir.file("Orvandy3.dat"),
               contact(1, "Wrap, Me", 0).text(cur::NotesFile, "WrapMe.txt").bytes());
    std::string paragraph;
    for (int i = 0; i < 40; ++i)
        paragraph += "word" + std::to_string(i) + " ";
    paragraph.pop_back();
    writeBytes(dir.file("WrapMe.txt"), paragraph + "\r\nshort\r\n\r\n");

    // Saved from the personal page, the notes page never shown...
    auto f = openEdit(0);
    show(*f);
    f->btnExit->click();
    const std::string unseen = readBytes(dir.file("WrapMe.txt"));
    // ...and from the notes page itself give the same lines.
    auto g = openEdit(0, "&Notes");
    show(*g);
    const std::vector<std::string> lines = g->notesLines();
    // The lines are those the memo shows.
    QApplication::processEvents();
    int shown = 0;
    for (QTextBlock b = g->mmoNotes->document()->begin(); b.isValid(); b = b.next()) {
        g->mmoNotes->document()->documentLayout()->blockBoundingRect(b);
        shown += b.layout()->lineCount();
    }
    EXPECT_EQ(static_cast<size_t>(shown), lines.size() + 1); // the empty last one unwritten
    g->btnExit->click();
    EXPECT_EQ(readBytes(dir.file("WrapMe.txt")), unseen);

    ASSERT_GT(lines.size(), 4u);
    std::string joined;
    for (size_t i = 0; i + 2 < lines.size(); ++i) {
        EXPECT_LE(lines[i].size(), 255u);
        joined += lines[i];
    }
    EXPECT_EQ(joined, paragraph);
    EXPECT_EQ(lines[lines.size() - 2], "short");
    EXPECT_EQ(lines.back(), "");
    std::string expected;
    for (const std::string& l : lines)
        expected += l + "\r\n";
    EXPECT_EQ(unseen, expected);
}

TEST_F(EditorTest, TimeStampAtTheCaretOrOverTheSelection) {
    auto f = openNew();
    show(*f);
    f->mniNotesClick();
    f->mmoNotes->setPlainText(QStringLiteral("before after"));
    QTextCursor c = f->mmoNotes->textCursor();
    c.setPosition(7);
    f->mmoNotes->setTextCursor(c);
    f->btnDateTime->click();
    EXPECT_EQ(f->mmoNotes->toPlainText(), QStringLiteral("before 3/15/2024 6:00:00 PMafter"));
    EXPECT_EQ(focus(), f->mmoNotes);

    orvclock::setNowForTesting([] { return kToday; });
    f->mmoNotes->setPlainText(QStringLiteral("one word"));
    c = f->mmoNotes->textCursor();
    c.setPosition(4);
    c.setPosition(8, QTextCursor::KeepAnchor);
    f->mmoNotes->setTextCursor(c);
    f->mniDateTime->trigger();
    EXPECT_EQ(f->mmoNotes->toPlainText(), QStringLiteral("one 3/15/2024"));
}

TEST_F(EditorTest, ToolBarStyleIsKeptForTheNextOpening) {
    {
        auto f = openNew();
        show(*f);
        f->mniExplore->trigger(); // already chosen: nothing changes
        EXPECT_TRUE(f->mniExplore->isChecked());
        f->mniStandard->trigger();
        EXPECT_TRUE(f->mniStandard->isChecked());
        EXPECT_FALSE(f->mniExplore->isChecked());
        EXPECT_EQ(f->barInput->options(), TSpeedBar::Options());
        f->btnCancel->click();
    }
    const std::string ini = readBytes(dir.windowsDir() / "Orvandy.ini");
    EXPECT_NE(ini.find("[Input Form]"), std::string::npos);
    EXPECT_NE(ini.find("barInput_Options=[]"), std::string::npos);
    EXPECT_NE(ini.find("mniStandard_Checked=True"), std::string::npos);
    EXPECT_NE(ini.find("mniExplore_Checked=False"), std::string::npos);
    auto g = openNew();
    show(*g);
    EXPECT_EQ(g->barInput->options(), TSpeedBar::Options());
    EXPECT_TRUE(g->mniStandard->isChecked());
}

TEST_F(EditorTest, PhonesAreLaidIntoTheMaskOfTheirCountry) {
    writeBytes(dir.file("Orvandy3.dat"), contact(1, "Rossi, Mario", 0)
                                             .text(cur::HomeCountry, "Italy")
                                             .text(cur::HomePhone, "(0612) 34567890")
                                             .text(cur::BusCountry, "france")
                                             .text(cur::BusPhone, "01-23-45-67-89")
                                             .bytes());
    auto f = openEdit(0);
    EXPECT_EQ(f->edtHomePhone->editMask(), QStringLiteral("!\\(9999\\) 00000000;1;_"));
    EXPECT_EQ(f->edtHomePhone->maskText(), QStringLiteral("(0612) 34567890"));
    EXPECT_FALSE(f->edtBusPhone->isMasked()); // lower case matches no country
    EXPECT_EQ(f->edtBusPhone->maskText(), QStringLiteral("01-23-45-67-89"));

    auto g = openNew(false);
    show(*g);
    EXPECT_EQ(g->nbkInput->currentIndex(), 1);
    EXPECT_TRUE(g->mniBusiness->isChecked());
    EXPECT_EQ(g->edtBusFax->editMask(), QStringLiteral("!\\(999\\) 000-0000;1;_"));
    g->cbxBusCountry->setCurrentIndex(1);
    EXPECT_EQ(g->edtBusFax->editMask(), QStringLiteral("00 09 99 99;1;_"));
    EXPECT_EQ(g->edtBusPhone->editMask(), QStringLiteral("00 09 99 99;1;_"));
    EXPECT_EQ(g->edtHomePhone->editMask(), QStringLiteral("!\\(999\\) 000-0000;1;_"));
}
