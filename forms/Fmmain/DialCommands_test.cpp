// The main window's dial commands and preferences, as a new user meets them:
// a pseudo-terminal stands in for the modem on COM2, and a test desktop's
// tel: handler writes down what it receives.

#include "forms/Fmmain/Fmmain.h"

#include "controls/Picklist/Picklist.h"
#include "platform/dialogs/ScriptedDialogs.h"
#include "platform/widgets/SpeedBar.h"
#include "tests/support/FakeModem.h"
#include "tests/support/FileFaults.h"
#include "tests/support/MainWindowHarness.h"
#include "tests/support/Named.h"
#include "tests/support/OffscreenDesktop.h"
#include "tests/support/Records.h"
#include "tests/support/StoredExtras.h"
#include "tests/support/TelHandlerStub.h"
#include "tests/support/TestFiles.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QRadioButton>
#include <QTest>
#include <gtest/gtest.h>

using dialogs::Result;
using dialogs::ScriptedDialogs;
using testing_support::named;

namespace {

// The texts start() writes into one contact record. An empty string means a field without text, as
// for a contact with no business phone.
struct Person {
    const char* name;
    const char* homePhone;
    const char* homeCountry;
    const char* busPhone;
    const char* busCountry;
    const char* ext;
};

class DialCommandsTest : public testing_support::MainWindowHarness {
protected:
    testing_support::PortMap ports;
    // Built from ports, so it must be declared after it: members are constructed in this order and
    // destroyed in reverse.
    testing_support::FakeModem modem{ports, "COM2"};

    // The window goes before the modem whose port it may hold open.
    void TearDown() override { frm.reset(); }

    // Writes the people to the data file as white pages records numbered from 0 in the order
    // given, then opens the window on that file. The file has to be complete before startMain(),
    // so a test calls this once, with everybody it needs.
    void start(const std::vector<Person>& people) {
        std::string bytes;
        for (size_t i = 0; i < people.size(); ++i)
            bytes += testing_support::bytesOf(testing_support::makeRecord(
                {.texts = {{fields::kCaption, people[i].name},
                           {fields::kLastName, people[i].name},
                           {fields::kHomePhone, people[i].homePhone},
                           {fields::kHomeCountry, people[i].homeCountry},
                           {fields::kBusPhone, people[i].busPhone},
                           {fields::kBusCountry, people[i].busCountry},
                           {fields::kBusPhoneExt, people[i].ext}},
                 .recordNo = static_cast<int>(i),
                 .white = true}));
        testing_support::writeBytes(dataFile(), bytes);
        startMain();
    }
    // Preferences: dial through the desktop's phone app from now on.
    void choosePhoneApp() {
        // The script is registered before the click below because Preferences is modal: the click
        // does not return until the dialog has closed.
        dlg.onModal([](QDialog& f) {
            // The click is aimed near the left edge, at the box itself. Without a position QTest
            // clicks the centre of the widget, which can lie beyond the caption and miss.
            QTest::mouseClick(named<QCheckBox>(f, QStringLiteral("chkPhoneApp")), Qt::LeftButton,
                              {}, QPoint(6, 8));
            QTest::mouseClick(named<TSpeedItem>(f, QStringLiteral("btnExit")), Qt::LeftButton);
        });
        clickItem("btnPreferences");
    }
    void clickItem(const char* name) {
        QTest::mouseClick(named<TSpeedItem>(*frm, QString::fromLatin1(name)), Qt::LeftButton);
    }
    QAction* action(const char* name) { return named<QAction>(*frm, QString::fromLatin1(name)); }
    // Joins title and text of each box shown, as in "Confirm: Dial 5551212 on port COM2 now?", so
    // that one comparison covers the wording, the titles and the order of the boxes.
    QStringList texts() const {
        QStringList out;
        for (const auto& s : dlg.shown())
            out << s.title + QStringLiteral(": ") + s.text;
        return out;
    }
};

// The box that closes a dial through the modem. It comes after the question and after a reminder
// of an extension, if there is one.
const QString kPickUp =
    QStringLiteral("Information: Orvandy\r-----------------\rPick up your telephone.");

TEST_F(DialCommandsTest, DialHomeInTheUnitedStatesThenDigitsOnlyInGermany) {
    // Adams's number is dialled without its area code, "(602) 555-1212" as 5551212. Bauer's German
    // number keeps its digits and loses only the punctuation and blanks: "(0211 12) 34567" becomes
    // 02111234567.
    start({{"Adams", "(602) 555-1212", "United States", "", "", ""},
           {"Bauer", "", "", "(0211 12) 34567", "Germany", ""}});
    // No line is highlighted yet, so neither phone button may be offered.
    for (const char* name : {"btnHomePhone", "btnBusPhone"})
        EXPECT_FALSE(named<TSpeedItem>(*frm, QString::fromLatin1(name))->isEnabled());
    clickLine(0);
    ASSERT_TRUE(named<TSpeedItem>(*frm, QStringLiteral("btnHomePhone"))->isEnabled());
    dlg.answer(Result::Yes);
    clickItem("btnHomePhone");
    EXPECT_EQ(modem.read(), "ATL3DT5551212;h\r+++ATH");
    EXPECT_EQ(texts(),
              QStringList({QStringLiteral("Confirm: Dial 5551212 on port COM2 now?"), kPickUp}));

    // Drops the boxes recorded so far, so that the counts and indexes below start again from the
    // next dial.
    dlg.clear();
    clickLine(1);
    dlg.answer(Result::Yes);
    action("mniBusinessPhone")->trigger();
    EXPECT_EQ(modem.read(), "ATL3DT02111234567;h\r+++ATH");
    // Two boxes, the question and the request to pick up the telephone, though just one answer was
    // scripted: the second box only informs.
    ASSERT_EQ(dlg.shown().size(), 2u);
    EXPECT_EQ(dlg.shown()[0].text, QStringLiteral("Dial 02111234567 on port COM2 now?"));

    // No: nothing is written, and the port is free again.
    dlg.clear();
    dlg.answer(Result::No);
    action("mniBusinessPhone")->trigger();
    EXPECT_EQ(dlg.shown().size(), 1u);
    EXPECT_EQ(modem.read(), "");
    // Dialling once more after the refusal shows that the port was not left open: the same command
    // must reach the modem again.
    dlg.answer(Result::Yes);
    clickItem("btnBusPhone");
    EXPECT_EQ(modem.read(), "ATL3DT02111234567;h\r+++ATH");
}

// "Dial Mobile Phone" follows the designed items, with its own hint and
// short cut; offered for a highlighted contact whose extras hold a mobile,
// dialled by the modem as the home phone is, and by the phone app.
TEST_F(DialCommandsTest, DialMobilePhoneFollowsTheDesignedItemsAndDialsTheMobile) {
    // The records are built here instead of by start() because the extras are stored against them:
    // the same two objects go into the data file and into storeExtras().
    const ContactRecord adams =
        testing_support::makeRecord({.texts = {{fields::kCaption, "Adams"},
                                               {fields::kLastName, "Adams"},
                                               {fields::kHomePhone, "(602) 555-1212"},
                                               {fields::kHomeCountry, "United States"},
                                               {fields::kBusPhoneExt, "45"}},
                                     .recordNo = 0,
                                     .white = true});
    const ContactRecord bauer = testing_support::makeRecord(
        {.texts = {{fields::kCaption, "Bauer"}, {fields::kLastName, "Bauer"}},
         .recordNo = 1,
         .white = true});
    testing_support::writeBytes(dataFile(),
                                testing_support::bytesOf(adams) + testing_support::bytesOf(bauer));
    // The labels decide what counts as a mobile. Adams has a phone labelled "cell"; Bauer's is
    // labelled "work" and "fax", so he has extras with a number in them and still nothing to dial
    // as a mobile.
    store::Extras mobile;
    mobile.phones = {{"(480) 555-1313", {"cell"}}};
    store::Extras noMobile;
    noMobile.phones = {{"(480) 555-0143", {"work", "fax"}}};
    testing_support::storeExtras(dir.file("Orvandy3.db"), {{adams, mobile}, {bauer, noMobile}});
    startMain();

    QStringList items;
    for (QAction* a : named<QMenu>(*frm, QStringLiteral("pumDial"))->actions())
        items << a->objectName();
    // The order matters as well as the names: the mobile item has to come last in the menu.
    EXPECT_EQ(items, (QStringList{"mniHomePhone", "mniBusinessPhone", "mniMobilePhone"}));
    QAction* item = action("mniMobilePhone");
    EXPECT_EQ(item->text(), QStringLiteral("Dial &Mobile Phone..."));
    EXPECT_EQ(item->statusTip(), QStringLiteral("Dial mobile phone number..."));
    EXPECT_EQ(item->shortcut(), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_D));
    // No other item of the window has that short cut.
    for (QAction* a : frm->findChildren<QAction*>())
        if (a != item) {
            EXPECT_NE(a->shortcut(), item->shortcut()) << a->objectName().toStdString();
        }
    EXPECT_FALSE(item->isEnabled());
    clickLine(1);
    EXPECT_FALSE(item->isEnabled()) << "a fax is no mobile";
    clickLine(0);
    ASSERT_TRUE(item->isEnabled());

    dlg.clear();
    dlg.answer(Result::Yes);
    // A short cut typed at the keyboard reaches its action only through a window that is shown and
    // has the focus. Calling trigger() needs neither, which is why the other tests can leave the
    // window hidden.
    frm->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(frm.get()));
    list()->setFocus();
    QTest::keyClick(list(), Qt::Key_D, Qt::ControlModifier | Qt::ShiftModifier);
    // The mobile number goes out as 1 and all ten digits, "(480) 555-1313" as 14805551313, where
    // the 602 home number of the first test went out as seven.
    EXPECT_EQ(modem.read(), "ATL3DT14805551313;h\r+++ATH");
    // Adams's record does hold the extension 45, so the missing reminder is a real result and not
    // just a lack of data.
    EXPECT_EQ(texts(),
              QStringList({QStringLiteral("Confirm: Dial 14805551313 on port COM2 now?"), kPickUp}))
        << "no reminder of the business extension for a mobile";
    // The phone panel shows the record's phones, as designed.
    EXPECT_EQ(named<QLabel>(*frm, QStringLiteral("lblHomePhone"))->text(),
              QStringLiteral("(602) 555-1212"));

    // The skip stands after the modem half of the test, so that part is still checked on a machine
    // without these tools.
    if (!testing_support::OffscreenDesktop::available())
        GTEST_SKIP() << "the phone app needs xdg-mime and xdg-open (package xdg-utils)";
    testing_support::OffscreenDesktop desktop;
    testing_support::TelHandlerStub handler(ports.configDir());
    choosePhoneApp();
    clickLine(0);
    dlg.clear();
    dlg.answer(Result::Yes);
    // From here the same menu item must go to the desktop: the handler receives the number in
    // international form, and the modem must stay silent.
    item->trigger();
    EXPECT_EQ(handler.received(), "tel:+1-480-555-1313");
    EXPECT_EQ(modem.read(), "");
}

TEST_F(DialCommandsTest, OfferedByTheSeventhCharacterOfEachPhone) {
    // The seventh character is the first digit after the area code, the 5 after the blank in
    // "(602) 555-1212". In the empty mask "(   )    -    " it is a blank, so the home phone is not
    // offered. The business phone has no text at all, hence no blank in that place, and is
    // offered.
    start({{"Adams", "(   )    -    ", "United States", "", "United States", ""}});
    clickLine(0);
    EXPECT_FALSE(named<TSpeedItem>(*frm, QStringLiteral("btnHomePhone"))->isEnabled());
    EXPECT_FALSE(action("mniHomePhone")->isEnabled());
    EXPECT_TRUE(named<TSpeedItem>(*frm, QStringLiteral("btnBusPhone"))->isEnabled());
    EXPECT_TRUE(action("mniBusinessPhone")->isEnabled());
}

TEST_F(DialCommandsTest, LocalLongDistanceIsAskedAndNoTurnsItOff) {
    start({{"Adams", "(602) 555-1212", "United States", "", "", "7"}});
    QAction* local = action("mniLocalLongDistance");
    local->trigger();
    EXPECT_TRUE(local->isChecked());
    EXPECT_EQ(local->statusTip(), QStringLiteral("Turn local long distance off"));
    clickLine(0);
    // Two questions come before the dialling, so two answers are queued: the first keeps local
    // long distance on, the second lets the call go ahead.
    dlg.answer(Result::Yes);
    dlg.answer(Result::Yes);
    clickItem("btnHomePhone");
    // With local long distance on, a 1 goes in front of the seven digits: 5551212 is dialled as
    // 15551212.
    EXPECT_EQ(modem.read(), "ATL3DT15551212;h\r+++ATH");
    // The first two boxes are the questions just answered; mid(2) leaves the reminder of the
    // extension and the request to pick up the telephone.
    EXPECT_EQ(texts().mid(2),
              QStringList({QStringLiteral("Information: Orvandy\r-----------------\rDon't forget "
                                          "to ask for extension 7."),
                           kPickUp}));
    EXPECT_TRUE(local->isChecked());

    dlg.clear();
    // The first No turns the setting off but does not end the call. The second question still
    // comes, now with the plain seven digits, and the second No stops the dialling.
    dlg.answer(Result::No);
    dlg.answer(Result::No);
    clickItem("btnHomePhone");
    EXPECT_FALSE(local->isChecked());
    ASSERT_EQ(dlg.shown().size(), 2u);
    EXPECT_EQ(dlg.shown()[1].text, QStringLiteral("Dial 5551212 on port COM2 now?"));
    // The refusal left the item off, so the first trigger turns it on and the second off again.
    // The hint must then offer to turn it on.
    local->trigger();
    local->trigger();
    EXPECT_EQ(local->statusTip(), QStringLiteral("Turn local long distance on"));
}

TEST_F(DialCommandsTest, PreferencesSetPortAndPrefixesAndSurviveARestart) {
    start({{"Adams", "(212) 555-0100", "United States", "", "", ""}});
    dlg.onModal([this](QDialog& f) {
        // The port is looked up by its caption within the group box, so a change to the wording
        // "COM 3" would break this search.
        QRadioButton* com3 = nullptr;
        for (auto* b :
             named<QGroupBox>(f, QStringLiteral("rgpComPort"))->findChildren<QRadioButton*>())
            if (b->text() == QStringLiteral("COM 3"))
                com3 = b;
        QTest::mouseClick(com3, Qt::LeftButton, {}, QPoint(6, 8));
        EXPECT_EQ(frm->controller().settings().dial.ComPort, "COM3"); // at once
        QTest::mouseClick(named<QCheckBox>(f, QStringLiteral("chkDialOutsideLine")), Qt::LeftButton,
                          {}, QPoint(6, 8));
        QLineEdit* modemDial = named<QLineEdit>(f, QStringLiteral("edtModemDial"));
        modemDial->selectAll();
        // Typed in lower case on purpose: after the dialog has closed, the setting is expected in
        // upper case, as ATDT.
        QTest::keyClicks(modemDial, "atdt");
        EXPECT_EQ(frm->controller().settings().dial.ModemPrefix, "ATL3DT"); // only on Close/Save
        QTest::mouseClick(named<TSpeedItem>(f, QStringLiteral("btnExit")), Qt::LeftButton);
    });
    clickItem("btnPreferences");
    EXPECT_EQ(frm->controller().settings().dial.ModemPrefix, "ATDT");
    EXPECT_TRUE(frm->controller().settings().dial.OutLine);
    // Going through Preferences must not disturb the listing that was open before.
    EXPECT_EQ(frm->controller().listing(), Listing::WhitePages);

    // Dialled on the new port.
    ports.map("COM3", modem.device());
    clickLine(0);
    dlg.clear();
    dlg.answer(Result::Yes);
    clickItem("btnHomePhone");
    ASSERT_EQ(dlg.shown().size(), 2u);
    // "(212) 555-0100" is dialled as 1 and ten digits, and the outside line puts "9," in front of
    // that: 9,12125550100. The port named in the question is the new one.
    EXPECT_EQ(dlg.shown()[0].text, QStringLiteral("Dial 9,12125550100 on port COM3 now?"));
    EXPECT_EQ(modem.read(), "ATDT9,12125550100;h\r+++ATH");

    // Both sections survive a restart.
    frm->close();
    // The checks that follow read the settings through the window opened here, after the first one
    // has closed.
    startMain();
    EXPECT_EQ(frm->controller().settings().dial.ComPort, "COM3");
    EXPECT_EQ(frm->controller().settings().dial.ModemPrefix, "ATDT");
    EXPECT_TRUE(frm->controller().settings().dial.OutLine);
    // The second visit looks at the controls and changes nothing before it closes. The last check
    // then shows that closing an untouched dialog leaves the prefix as it was.
    dlg.onModal([](QDialog& f) {
        EXPECT_TRUE(named<QCheckBox>(f, QStringLiteral("chkDialOutsideLine"))->isChecked());
        EXPECT_EQ(named<QLineEdit>(f, QStringLiteral("edtModemDial"))->text(),
                  QStringLiteral("ATDT"));
        QTest::mouseClick(named<TSpeedItem>(f, QStringLiteral("btnExit")), Qt::LeftButton);
    });
    action("mniPreferences")->trigger();
    EXPECT_EQ(frm->controller().settings().dial.ModemPrefix, "ATDT");
}

TEST_F(DialCommandsTest, WithThePhoneAppTheBusinessNumberGoesToTheDesktop) {
    if (!testing_support::OffscreenDesktop::available())
        GTEST_SKIP() << "needs xdg-mime and xdg-open (package xdg-utils)";
    testing_support::OffscreenDesktop desktop;
    testing_support::TelHandlerStub handler(ports.configDir());
    // Only the business phone is filled in, with an extension, so the address handed over has to
    // carry both.
    start({{"Adams", "", "", "(602) 555-1212", "United States", "45"}});
    choosePhoneApp();
    clickLine(0);
    dlg.clear();
    dlg.answer(Result::Yes);
    clickItem("btnBusPhone");
    // The country supplies the +1, hyphens part the groups of digits, and the extension follows as
    // a parameter: "(602) 555-1212" with 45 gives tel:+1-602-555-1212;ext=45.
    EXPECT_EQ(handler.received(), "tel:+1-602-555-1212;ext=45");
    // This is the one box expected. The question already names the extension, so no reminder
    // follows, and there is no request to pick up the telephone.
    EXPECT_EQ(texts(), QStringList({QStringLiteral("Confirm: Orvandy\r-----------------\rCall +1 "
                                                   "602-555-1212 ext. 45 with the phone app?")}));
    EXPECT_EQ(modem.read(), "");
}

} // namespace
