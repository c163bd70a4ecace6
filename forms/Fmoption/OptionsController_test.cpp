// The preferences' handlers and the copies they make in the main window.

#include "forms/Fmoption/OptionsController.h"

#include <gtest/gtest.h>

namespace {

// The main window's copies, with their design values.
struct Main : OptionsResults {
    dial::DialSettings dial;
    std::string country = "10";
    void comPortChosen(const std::string& port) override { dial.ComPort = port; }
    void countryChosen(const std::string& position) override { country = position; }
    void preferencesSaved(const dial::DialSettings& saved) override {
        // The settings passed in carry the dialog's port as well, so the port held here is set
        // aside and put back; it changes through comPortChosen alone.
        const std::string port = dial.ComPort;
        dial = saved;
        dial.ComPort = port;
    }
};

TEST(OptionsController, PortAndCountryAreCopiedAsSoonAsTheyChange) {
    Main main;
    OptionsController options(main);
    EXPECT_EQ(options.comPort(), 1);
    EXPECT_EQ(options.country(), 10);
    struct Case {
        int item;
        const char* port;
    };
    // The dialog starts at place 1, and each step moves to a place other than the current one.
    // Selecting the current place would send nothing, and the check would then see the port of the
    // step before.
    for (const Case c : {Case{2, "COM3"}, Case{0, "COM1"}, Case{3, "COM4"}, Case{1, "COM2"}}) {
        options.selectComPort(c.item);
        EXPECT_EQ(main.dial.ComPort, c.port);
    }
    // No selection changes nothing.
    options.selectComPort(-1);
    // The dialog's selection is gone, yet the port sent last stays in the main window, because
    // comPortChosen returns early on -1.
    EXPECT_EQ(options.comPort(), -1);
    EXPECT_EQ(main.dial.ComPort, "COM2");
    // 4 is one past the last place and folds to -1, which is already selected, so selectComPort
    // returns before its handler.
    options.selectComPort(4);
    EXPECT_EQ(main.dial.ComPort, "COM2");

    options.selectCountry(11);
    EXPECT_EQ(main.country, "11");
    options.selectCountry(0);
    EXPECT_EQ(main.country, "0");
    // 12 folds to -1 in the same way, but here the selection was 0, so it is a real change and the
    // country is sent as "-1".
    options.selectCountry(12);
    EXPECT_EQ(main.country, "-1");
    // Nothing else is copied before Close/Save.
    EXPECT_EQ(main.dial.LocalCode, "602");
}

TEST(OptionsController, SelectingTheSameItemAgainRunsNoHandler) {
    Main main;
    main.dial.ComPort = "COM4"; // the main window's own, different from the dialog's design
    main.country = "3";
    OptionsController options(main);
    // 1 and 10 are the places a new controller starts with, so both calls return early and the
    // main window keeps its differing values.
    options.selectComPort(1);
    options.selectCountry(10);
    EXPECT_EQ(main.dial.ComPort, "COM4");
    EXPECT_EQ(main.country, "3");
}

TEST(OptionsController, CloseSaveCopiesTheTextsAsTheyStand) {
    Main main;
    // Both values differ from the dialog's defaults, so the copy made by save can be seen to
    // replace them.
    main.dial.LocalCode = "480";
    main.dial.OutLine = true;
    OptionsController options(main);
    // With nothing changed the design values overwrite the main window's.
    options.save();
    EXPECT_EQ(main.dial.LocalCode, "602");
    EXPECT_FALSE(main.dial.OutLine);
    EXPECT_EQ(main.dial.OutsideLine, "9,");

    options.setDialOutsideLine(true);
    EXPECT_TRUE(options.outsideLineEditable);
    // The leading space, the empty text and the trailing space must all arrive unchanged, which
    // shows that nothing is trimmed or filled in.
    options.dialing.OutsideLine = " 8,,";
    options.dialing.LongDistance = "";
    options.dialing.LocalCode = "602 ";
    // The modem prefix goes through its method, as the upper-casing happens there and not in save.
    options.setModemPrefix("atdp");
    EXPECT_EQ(options.dialing.ModemPrefix, "ATDP");
    options.dialing.PhoneApp = true;
    options.save();
    EXPECT_TRUE(main.dial.OutLine);
    EXPECT_EQ(main.dial.OutsideLine, " 8,,");
    EXPECT_EQ(main.dial.LongDistance, "");
    EXPECT_EQ(main.dial.LocalCode, "602 ");
    EXPECT_EQ(main.dial.ModemPrefix, "ATDP");
    EXPECT_TRUE(main.dial.PhoneApp);

    // Clearing the outside line disables its edit and keeps the text, which
    // is still copied.
    options.setDialOutsideLine(false);
    EXPECT_FALSE(options.outsideLineEditable);
    options.save();
    EXPECT_FALSE(main.dial.OutLine);
    EXPECT_EQ(main.dial.OutsideLine, " 8,,");
}

// All three switches begin as true, so each is cleared by hand first; otherwise the handlers would
// have nothing to undo.
TEST(OptionsController, ThePrefixBoxesCannotBeCleared) {
    Main main;
    OptionsController options(main);
    options.longDistanceOn = false; // the click has toggled it
    options.longDistanceClicked();
    options.areaCodeOn = false;
    options.areaCodeClicked();
    options.modemPrefixOn = false;
    options.modemPrefixClicked();
    EXPECT_TRUE(options.longDistanceOn && options.areaCodeOn && options.modemPrefixOn);
}

TEST(OptionsController, StoredPropertiesInTheirOrderAndRestoringRunsTheHandlers) {
    Main main;
    OptionsController options(main);
    std::vector<std::string> names;
    for (const auto& p : options.storedProperties())
        names.push_back(p.name);
    // The order matters as much as the names, since the restore below pairs values with properties
    // by their place in the list.
    EXPECT_EQ(names, (std::vector<std::string>{"rgpComPort.ItemIndex", "edtAreaCode.Text",
                                               "edtDialOutsideLine.Text", "edtLongDistance.Text",
                                               "edtModemDial.Text", "chkDialOutsideLine.Checked",
                                               "edtDialOutsideLine.Enabled", "rgpCountry.ItemIndex",
                                               "nbkOptions.ActivePage", "chkPhoneApp.Checked"}));

    // Port 3 and country 7 differ from the starting 1 and 10, so restoring them into a new
    // controller is a real change and runs the handlers.
    options.selectComPort(3);
    options.selectCountry(7);
    options.dialing.LocalCode = "212";
    options.setDialOutsideLine(true);
    options.selectPage("Country");
    options.dialing.PhoneApp = true;
    std::vector<OptionsController::Value> saved;
    for (const auto& p : options.storedProperties())
        saved.push_back(p.get());

    // The next opening: a fresh dialog restored from what was saved, beside a
    // main window that holds other values.
    Main next;
    // Differs from the port about to be restored, so the "COM4" expected below has to come from
    // the handler.
    next.dial.ComPort = "COM1";
    OptionsController reopened(next);
    // These setters write into reopened through references, so its fields can be checked directly
    // after the loop.
    auto props = reopened.storedProperties();
    for (size_t i = 0; i < props.size(); ++i)
        props[i].set(saved[i]);
    EXPECT_EQ(next.dial.ComPort, "COM4");
    EXPECT_EQ(next.country, "7");
    EXPECT_EQ(reopened.dialing.LocalCode, "212");
    EXPECT_TRUE(reopened.dialing.OutLine);
    // Comes back through its own stored property: the setter of chkDialOutsideLine.Checked writes
    // the switch alone and does not call setDialOutsideLine.
    EXPECT_TRUE(reopened.outsideLineEditable);
    EXPECT_EQ(reopened.page, "Country");
    EXPECT_TRUE(reopened.dialing.PhoneApp);
    EXPECT_EQ(next.dial.LocalCode, "602"); // only on Close/Save
    // Matches no entry of kPages, so the restored page stays.
    reopened.selectPage("Nonsense");
    EXPECT_EQ(reopened.page, "Country");
}

} // namespace
