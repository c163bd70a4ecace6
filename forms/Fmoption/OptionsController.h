#pragma once
// The preferences dialog's state and commands, without widgets. The dialog's
// own values persist in "Preferences"; what dialing uses are the main
// window's copies, which only these commands write: port and country at once,
// the prefixes, the area code and the two switches on Close/Save. Nothing is
// checked or trimmed.

#include "dial/DialString.h"

#include <functional>
#include <string>
#include <variant>
#include <vector>

// The main window's settings, as the dialog writes them.
class OptionsResults {
public:
    virtual ~OptionsResults() = default;
    // At once, whenever the selection changes: "COM1" to "COM4".
    virtual void comPortChosen(const std::string& port) = 0;
    // At once: the country's list position as decimal text ("-1": none).
    virtual void countryChosen(const std::string& position) = 0;
    // On Close/Save: the prefixes, the area code and the two switches of
    // saved (its port was copied as it was chosen).
    virtual void preferencesSaved(const dial::DialSettings& saved) = 0;
};

class OptionsController {
public:
    static constexpr int kPorts = 4;      // "COM 1" .. "COM 4"
    static constexpr int kCountries = 12; // "Canada" .. "United States", "Other"
    static const char* const kPortItems[kPorts];
    static const char* const kCountryItems[kCountries];
    // The items and pages in English, as the settings keep them; the window
    // shows them translated in the context of TfrmOptions.
    static constexpr int kPageCount = 4;
    static const char* const kPages[kPageCount]; // "Modem", "Country", "Phone App", "Sync"

    explicit OptionsController(OptionsResults& results) : results_(results) {}

    // The dialog's state, at its defaults until changed or restored: the
    // port's and the country's list places, and the dialing values it
    // copies on Close/Save (dialing.ComPort follows the port chosen).
    int comPort() const { return comPort_; }
    int country() const { return country_; }
    dial::DialSettings dialing;
    // The outside-line prefix can be typed only while it is dialled.
    bool outsideLineEditable = false;
    // The switches beside the long-distance prefix, the area code and the
    // modem prefix: always on, as those are always in force.
    bool longDistanceOn = true;
    bool areaCodeOn = true;
    bool modemPrefixOn = true;
    std::string page = "Modem";

    // Selection changes, by the user or by the store; each copies the choice
    // when the selection really changes. A place outside the list is no
    // selection (-1).
    void selectComPort(int index);
    void selectCountry(int index);
    // The page shown; a name that is no page leaves it.
    void selectPage(const std::string& name);

    void setDialOutsideLine(bool on);
    // A click on one of the three switches that cannot be cleared.
    void longDistanceClicked() { longDistanceOn = true; }
    void areaCodeClicked() { areaCodeOn = true; }
    void modemPrefixClicked() { modemPrefixOn = true; }
    // The modem prefix as the user typed it, its letters in upper case, as
    // modem commands are written.
    void setModemPrefix(const std::string& typed);
    // Close/Save: the copies. The view then closes.
    void save();

    // The stored properties of strOptions, in the order they are restored
    // and saved, the phone app's switch after the Windows release's.
    using Value = std::variant<int, bool, std::string>;
    struct StoredValue {
        const char* name; // "rgpComPort.ItemIndex"
        std::function<Value()> get;
        std::function<void(const Value&)> set;
    };
    std::vector<StoredValue> storedProperties();

private:
    void comPortChosen();

    OptionsResults& results_;
    int comPort_ = 1;  // "COM 2"
    int country_ = 10; // "United States"
};
