#pragma once
// The preferences dialog's state and handlers, without widgets. The dialog's
// own values persist in "Preferences"; what dialing uses are the main
// window's copies, which only these handlers write: port and country at once,
// the prefixes, the area code and the two switches on Close/Save. Nothing is
// checked or trimmed.

#include <functional>
#include <string>
#include <variant>
#include <vector>

// What Close/Save copies to the main window, in the order it copies.
struct SavedPreferences {
    std::string OutsideLine;
    bool OutLine = false;
    std::string LongDistance;
    std::string LocalCode;
    std::string ModemPrefix;
    bool PhoneApp = false; // dial through the desktop's phone app
};

// The main window's settings, as the dialog writes them.
class OptionsResults {
public:
    virtual ~OptionsResults() = default;
    // At once, whenever the selection changes: "COM1" to "COM4".
    virtual void comPortChosen(const std::string& port) = 0;
    // At once: the country's list position as decimal text ("-1": none).
    virtual void countryChosen(const std::string& position) = 0;
    // On Close/Save.
    virtual void preferencesSaved(const SavedPreferences& saved) = 0;
};

class OptionsController {
public:
    static constexpr int kPorts = 4;      // "COM 1" .. "COM 4"
    static constexpr int kCountries = 12; // "Canada" .. "United States", "Other"
    static const char* const kPortItems[kPorts];
    static const char* const kCountryItems[kCountries];
    static const char* const kPages[3]; // "Modem", "Country", "Phone App"

    explicit OptionsController(OptionsResults& results) : results_(results) {}

    // The controls, at their defaults until changed or restored.
    int comPort() const { return rgpComPort_; }
    int country() const { return rgpCountry_; }
    std::string edtDialOutsideLine = "9,";
    bool chkDialOutsideLine = false;
    bool edtDialOutsideLineEnabled = false;
    bool chkLongDistance = true;
    std::string edtLongDistance = "1";
    bool chkAreaCode = true;
    std::string edtAreaCode = "602";
    bool chkModemDial = true;
    std::string edtModemDial = "ATL3DT";
    std::string activePage = "Modem";
    bool chkPhoneApp = false;

    // Selection changes, by the user or by the store; each runs its handler
    // when the selection really changes. A position outside the list is no
    // selection (-1).
    void selectComPort(int index);
    void selectCountry(int index);
    // The page shown; a name that is no page leaves it.
    void selectPage(const std::string& page);

    void rgpComPortClick();
    void rgpCountryClick();
    void chkDialOutsideLineClick(bool checked);
    // These three cannot be cleared: the prefixes are always in force.
    void chkLongDistanceClick() { chkLongDistance = true; }
    void chkAreaCodeClick() { chkAreaCode = true; }
    void chkModemDialClick() { chkModemDial = true; }
    // What the modem prefix edit holds after the user typed text: the letters
    // in upper case, as modem commands are written.
    void edtModemDialChange(const std::string& typed);
    // Close/Save: the copies, in this order. The view then closes.
    void btnExitClick();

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
    OptionsResults& results_;
    int rgpComPort_ = 1;  // "COM 2"
    int rgpCountry_ = 10; // "United States"
};
