// The preferences dialog driven offscreen: its layout, its handlers and what
// it keeps in "Preferences".

#include "forms/Fmoption/Fmoption.h"

#include "forms/Fmoption/Preferences.h"
#include "platform/dialogs/ScriptedDialogs.h"
#include "platform/widgets/SpeedBar.h"
#include "platform/widgets/WindowFrame.h"
#include "tests/support/Named.h"
#include "tests/support/TestFiles.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>
#include <gtest/gtest.h>

using dialogs::ScriptedDialogs;
using testing_support::named;
using testing_support::readBytes;
using testing_support::writeBytes;

namespace {

// The main window's side: what the dialog hands over, as it hands it.
struct Results : OptionsResults {
    // Each call is kept in order, so the tests can check how often something was handed over as
    // well as what.
    std::vector<std::string> ports, countries;
    std::vector<dial::DialSettings> saved;
    void comPortChosen(const std::string& port) override { ports.push_back(port); }
    void countryChosen(const std::string& position) override { countries.push_back(position); }
    void preferencesSaved(const dial::DialSettings& s) override { saved.push_back(s); }
};

// Looks the button up by its caption within the named group. A missing caption is reported as a
// failure of its own before null is returned, which tells it apart from a wrong state.
QRadioButton* item(const QWidget& form, const char* group, const QString& caption) {
    for (QRadioButton* b :
         named<QGroupBox>(form, QString::fromLatin1(group))->findChildren<QRadioButton*>())
        if (b->text() == caption)
            return b;
    ADD_FAILURE() << "no item " << caption.toStdString();
    return nullptr;
}

void click(QAbstractButton* b) {
    // Clicks close to the left edge, where the indicator is. The controls can be wider than their
    // captions, and a click on the empty part to the right would not count.
    QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(6, b->height() / 2));
}

// Each test gets its own program directory, scripted dialogs and recorder, so nothing stored by
// one test is found by another.
class PreferencesTest : public ::testing::Test {
protected:
    testing_support::TempProgramDir dir;
    ScriptedDialogs dlg;
    QWidget owner;
    Results results;

    // The settings file that the dialog reads when it is shown and writes on Close/Save.
    std::filesystem::path ini() const { return dir.windowsDir() / "Orvandy.ini"; }
    QLineEdit* edit(const TfrmOptions& f, const char* name) {
        return named<QLineEdit>(f, QString::fromLatin1(name));
    }
    QCheckBox* check(const TfrmOptions& f, const char* name) {
        return named<QCheckBox>(f, QString::fromLatin1(name));
    }
    // Opens the dialog as the main window does and lets handler use it.
    void open(std::function<void(TfrmOptions&)> handler) {
        // Registered before the dialog opens, as showPreferences() returns only when it is closed.
        // A handler therefore has to end with closeSave(), or the modal run has no way to end.
        dlg.onModal([handler](QDialog& d) { handler(static_cast<TfrmOptions&>(d)); });
        showPreferences(&owner, results);
    }
    static void closeSave(TfrmOptions& f) {
        // Goes through the button itself, so the tool bar's wiring to btnExitClick() is tested
        // along with the saving.
        QTest::mouseClick(named<TSpeedItem>(f, QStringLiteral("btnExit")), Qt::LeftButton);
    }
};

// No settings file is written first, so the values seen here are the ones the dialog starts with.
TEST_F(PreferencesTest, LaidOutAsInTheWindowsRelease) {
    open([this](TfrmOptions& f) {
        EXPECT_EQ(f.windowTitle(), QStringLiteral("Preferences"));
        EXPECT_EQ(f.size(), QSize(358, 202));
        // A fixed size shows as equal minimum and maximum sizes.
        EXPECT_EQ(f.minimumSize(), f.maximumSize()); // not sizeable
        // The three hints are tested together: a single one of them set would fail this.
        EXPECT_FALSE(f.windowFlags() & (Qt::WindowCloseButtonHint | Qt::WindowSystemMenuHint |
                                        Qt::WindowMinMaxButtonsHint));
        // What the window manager is told: moving, nothing else.
        EXPECT_EQ(windowframe::motifHints(f.windowFlags()).functions, windowframe::kFuncMove);
        EXPECT_EQ(f.font().family(), QStringLiteral("Arial"));
        EXPECT_EQ(f.font().pixelSize(), 13);

        TSpeedBar* bar = named<TSpeedBar>(f, QStringLiteral("barOptions"));
        EXPECT_EQ(bar->height(), 29);
        EXPECT_EQ(bar->font().pixelSize(), 11);
        EXPECT_EQ(bar->sectionCount(), 1);
        EXPECT_EQ(bar->sectionCaption(0), QStringLiteral("Preferences"));
        TSpeedItem* exit = named<TSpeedItem>(f, QStringLiteral("btnExit"));
        EXPECT_EQ(exit->caption(), QStringLiteral("Close/Save Preferences"));
        EXPECT_EQ(exit->hint(), QStringLiteral("Save and close preferences"));
        EXPECT_EQ(exit->width(), 23);

        QTabWidget* pages = named<QTabWidget>(f, QStringLiteral("nbkOptions"));
        ASSERT_EQ(pages->count(), 4);
        EXPECT_EQ(pages->tabText(0), QStringLiteral("Modem"));
        EXPECT_EQ(pages->tabText(1), QStringLiteral("Country"));
        EXPECT_EQ(pages->tabText(2), QStringLiteral("Phone App"));
        EXPECT_EQ(pages->tabText(3), QStringLiteral("Sync"));
        EXPECT_EQ(pages->currentIndex(), 0);

        EXPECT_EQ(named<QGroupBox>(f, QStringLiteral("rgpComPort"))->title(),
                  QStringLiteral("Comm Port"));
        QStringList ports;
        // The buttons are found in the order in which they were created, and "*" marks a checked
        // one, so one comparison covers captions, order and the default choice.
        for (auto* b :
             named<QGroupBox>(f, QStringLiteral("rgpComPort"))->findChildren<QRadioButton*>())
            ports << b->text() + (b->isChecked() ? QStringLiteral("*") : QString());
        EXPECT_EQ(ports, QStringList({"COM 1", "COM 2*", "COM 3", "COM 4"}));
        QStringList countries;
        for (auto* b :
             named<QGroupBox>(f, QStringLiteral("rgpCountry"))->findChildren<QRadioButton*>())
            countries << b->text() + (b->isChecked() ? QStringLiteral("*") : QString());
        EXPECT_EQ(countries, QStringList({"Canada", "Denmark", "France", "Germany", "Italy",
                                          "Netherlands", "Norway", "Spain", "Sweden",
                                          "United Kingdom", "United States*", "Other"}));
        // Three columns filled from top to bottom.
        EXPECT_EQ(item(f, "rgpCountry", "Canada")->x(), item(f, "rgpCountry", "Denmark")->x());
        // Twelve items in three columns make four rows, so Italy, the fifth, opens the second
        // column and Sweden, the ninth, the third.
        EXPECT_LT(item(f, "rgpCountry", "Canada")->x(), item(f, "rgpCountry", "Italy")->x());
        EXPECT_LT(item(f, "rgpCountry", "Italy")->x(), item(f, "rgpCountry", "Sweden")->x());

        struct Row {
            const char* check;
            const char* caption;
            bool checked;
            const char* edit;
            const char* text;
        };
        // Each row pairs a check box with the edit beside it. Only the outside line starts
        // unchecked, and its edit still holds "9,".
        for (const Row r :
             {Row{"chkDialOutsideLine", "Dial Outside Line", false, "edtDialOutsideLine", "9,"},
              Row{"chkLongDistance", "Long Distance Prefix", true, "edtLongDistance", "1"},
              Row{"chkAreaCode", "Local Area Code", true, "edtAreaCode", "602"},
              Row{"chkModemDial", "Modem Dial Prefix", true, "edtModemDial", "ATL3DT"}}) {
            EXPECT_EQ(check(f, r.check)->text(), QString::fromLatin1(r.caption));
            EXPECT_EQ(check(f, r.check)->isChecked(), r.checked) << r.check;
            EXPECT_EQ(edit(f, r.edit)->text(), QString::fromLatin1(r.text));
            // 32767 is the length QLineEdit has when none is set.
            EXPECT_EQ(edit(f, r.edit)->maxLength(), 32767) << "no edit limits its length";
            // Each edit to the right of its check box, in one column.
            EXPECT_GT(edit(f, r.edit)->x(), check(f, r.check)->geometry().right());
            EXPECT_EQ(check(f, r.check)->x(), check(f, "chkDialOutsideLine")->x());
        }
        // The edit follows its check box, which is off at the start.
        EXPECT_FALSE(edit(f, "edtDialOutsideLine")->isEnabled());
        EXPECT_FALSE(check(f, "chkPhoneApp")->isChecked());
        // The caption is broken over two lines to fit the page, so the break is turned into a
        // space before comparing. The accessible name has none.
        EXPECT_EQ(check(f, "chkPhoneApp")->text().replace(QLatin1Char('\n'), QLatin1Char(' ')),
                  QStringLiteral("Dial through the desktop's phone app instead of the modem"));
        EXPECT_EQ(check(f, "chkPhoneApp")->accessibleName(),
                  QStringLiteral("Dial through the desktop's phone app instead of the modem"));
        // Every check box and radio item shows its whole caption, on each
        // page as it is shown (a page is laid out when it is shown first).
        for (int i = 0; i < pages->count(); ++i) {
            // The page has to be current before its buttons are measured.
            pages->setCurrentIndex(i);
            for (auto* b : pages->widget(i)->findChildren<QAbstractButton*>()) {
                if (qobject_cast<QCheckBox*>(b) || qobject_cast<QRadioButton*>(b)) {
                    // The controls have fixed places, so a caption longer than planned would be
                    // cut off without any other sign; the size hint is the width that it needs.
                    EXPECT_LE(b->sizeHint().width(), b->width()) << b->text().toStdString();
                }
            }
        }
        pages->setCurrentIndex(0);
        closeSave(f);
    });
}

TEST_F(PreferencesTest, PortAndCountryGoAtOnceTheRestOnCloseSave) {
    open([this](TfrmOptions& f) {
        // The item at index 2 reaches the owner as "COM3" right after the click, before
        // Close/Save.
        click(item(f, "rgpComPort", QStringLiteral("COM 3")));
        EXPECT_EQ(results.ports, std::vector<std::string>{"COM3"});
        // Brings the country page to the front so that its items can be clicked. It also stays the
        // current page, which is why "Country" is stored as the active page below.
        named<QTabWidget>(f, QStringLiteral("nbkOptions"))->setCurrentIndex(1);
        click(item(f, "rgpCountry", QStringLiteral("Other")));
        click(item(f, "rgpCountry", QStringLiteral("Canada")));
        // A country is handed over as its position written as text: "Other" is the last of twelve,
        // so "11", and "Canada" the first, so "0". Both clicks are reported, not just the last.
        EXPECT_EQ(results.countries, (std::vector<std::string>{"11", "0"}));

        // The prefix boxes cannot be cleared; the outside line's box enables its edit.
        for (const char* name : {"chkLongDistance", "chkAreaCode", "chkModemDial"}) {
            // The click unchecks the box and its handler checks it again through showValues(), so
            // the box is on when the click returns.
            click(check(f, name));
            EXPECT_TRUE(check(f, name)->isChecked()) << name;
        }
        click(check(f, "chkDialOutsideLine"));
        EXPECT_TRUE(edit(f, "edtDialOutsideLine")->isEnabled());
        // The cursor is at the end after the dialog has set the text, so the 8 is added and "9,"
        // becomes "9,8".
        QTest::keyClicks(edit(f, "edtDialOutsideLine"), "8");
        // Switching the box off again disables the edit but keeps its text, so the prefix is
        // stored although it is not in use.
        click(check(f, "chkDialOutsideLine"));
        EXPECT_FALSE(edit(f, "edtDialOutsideLine")->isEnabled());
        EXPECT_EQ(edit(f, "edtDialOutsideLine")->text(), QStringLiteral("9,8"));

        // With everything selected the typed keys replace the old code. The space at the end is
        // typed on purpose: it must come through to the settings and the file untrimmed.
        edit(f, "edtAreaCode")->selectAll();
        QTest::keyClicks(edit(f, "edtAreaCode"), "212 ");
        edit(f, "edtModemDial")->selectAll();
        // The keys arrive one at a time, so each letter passes through the capitals handler and
        // the cursor must be kept for the next one to land in the right place.
        QTest::keyClicks(edit(f, "edtModemDial"), "atdp");
        EXPECT_EQ(edit(f, "edtModemDial")->text(), QStringLiteral("ATDP"));
        // An emptied prefix is a valid value; it is handed over and stored as an empty text.
        edit(f, "edtLongDistance")->clear();
        click(check(f, "chkPhoneApp"));
        // The port and the countries have gone out by now, but the rest of the settings waits for
        // Close/Save.
        EXPECT_TRUE(results.saved.empty());

        // Escape and the window's close are no way out.
        QTest::keyClick(&f, Qt::Key_Escape);
        EXPECT_FALSE(f.close());
        EXPECT_TRUE(f.isVisible());
        closeSave(f);
        EXPECT_FALSE(f.isVisible());
    });
    // One Close/Save hands the settings over exactly once. The check stops the test here if it did
    // not, since the next line reads the first entry.
    ASSERT_EQ(results.saved.size(), 1u);
    const dial::DialSettings& s = results.saved[0];
    EXPECT_EQ(s.OutsideLine, "9,8");
    EXPECT_FALSE(s.OutLine);
    EXPECT_EQ(s.LongDistance, "");
    EXPECT_EQ(s.LocalCode, "212 ");
    EXPECT_EQ(s.ModemPrefix, "ATDP");
    EXPECT_TRUE(s.PhoneApp);

    const std::string section = readBytes(ini());
    EXPECT_NE(section.find("[Preferences]\r\n"), std::string::npos);
    // Looked for as one piece, so the ten entries must follow each other in just this order. The
    // port's index is 2 for COM 3, and the country's is 0 for Canada.
    const auto at = section.find("rgpComPort_ItemIndex=2\r\n"
                                 "edtAreaCode_Text=212 \r\n"
                                 "edtDialOutsideLine_Text=9,8\r\n"
                                 "edtLongDistance_Text=\r\n"
                                 "edtModemDial_Text=ATDP\r\n"
                                 "chkDialOutsideLine_Checked=False\r\n"
                                 "edtDialOutsideLine_Enabled=False\r\n"
                                 "rgpCountry_ItemIndex=0\r\n"
                                 "nbkOptions_ActivePage=Country\r\n"
                                 "chkPhoneApp_Checked=True\r\n");
    EXPECT_NE(at, std::string::npos) << section;
}

TEST_F(PreferencesTest, TheNextOpeningShowsWhatWasStoredAndCopiesPortAndCountry) {
    // Only some of the entries are written, and the outside line's switch is spelled "true" in
    // small letters, which must be read just like "True".
    writeBytes(ini(), "[Preferences]\r\n"
                      "rgpComPort_ItemIndex=3\r\n"
                      "edtAreaCode_Text=480\r\n"
                      "chkDialOutsideLine_Checked=true\r\n"
                      "edtDialOutsideLine_Enabled=True\r\n"
                      "rgpCountry_ItemIndex=3\r\n"
                      "nbkOptions_ActivePage=Phone App\r\n"
                      "chkPhoneApp_Checked=True\r\n");
    open([this](TfrmOptions& f) {
        // The handler runs with the dialog shown, so the stored values have been restored by then.
        // Index 3 has gone to the owner as "COM4" without a click.
        EXPECT_EQ(results.ports, std::vector<std::string>{"COM4"});
        EXPECT_EQ(results.countries, std::vector<std::string>{"3"});
        EXPECT_TRUE(item(f, "rgpComPort", QStringLiteral("COM 4"))->isChecked());
        EXPECT_TRUE(item(f, "rgpCountry", QStringLiteral("Germany"))->isChecked());
        EXPECT_EQ(edit(f, "edtAreaCode")->text(), QStringLiteral("480"));
        EXPECT_TRUE(check(f, "chkDialOutsideLine")->isChecked());
        // Enabled from its own stored entry, which agrees here with the checked box.
        EXPECT_TRUE(edit(f, "edtDialOutsideLine")->isEnabled());
        // The page is stored by its name; "Phone App" is the third, so its index is 2.
        EXPECT_EQ(named<QTabWidget>(f, QStringLiteral("nbkOptions"))->currentIndex(), 2);
        EXPECT_TRUE(check(f, "chkPhoneApp")->isChecked());
        closeSave(f);
    });
    ASSERT_EQ(results.saved.size(), 1u);
    EXPECT_EQ(results.saved[0].LocalCode, "480");
    EXPECT_TRUE(results.saved[0].OutLine);

    // The stored design values run no handler.
    results = {};
    // Index 1 is COM 2 and index 10 the United States, the items already chosen when no file is
    // there. Restoring them changes nothing, so nothing is handed over.
    writeBytes(ini(), "[Preferences]\r\nrgpComPort_ItemIndex=1\r\nrgpCountry_ItemIndex=10\r\n");
    open([](TfrmOptions& f) { closeSave(f); });
    EXPECT_TRUE(results.ports.empty() && results.countries.empty());
}

} // namespace
