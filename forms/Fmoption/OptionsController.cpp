#include "forms/Fmoption/OptionsController.h"

#include "platform/ansi/Ansi.h"

const char* const OptionsController::kPortItems[kPorts] = {"COM 1", "COM 2", "COM 3", "COM 4"};
const char* const OptionsController::kCountryItems[kCountries] = {
    "Canada", "Denmark", "France", "Germany",        "Italy",         "Netherlands",
    "Norway", "Spain",   "Sweden", "United Kingdom", "United States", "Other"};
const char* const OptionsController::kPages[3] = {"Modem", "Country", "Phone App"};

namespace {

int inList(int index, int count) {
    return index >= 0 && index < count ? index : -1;
}

} // namespace

void OptionsController::selectComPort(int index) {
    index = inList(index, kPorts);
    if (index == rgpComPort_)
        return;
    rgpComPort_ = index;
    rgpComPortClick();
}

void OptionsController::selectCountry(int index) {
    index = inList(index, kCountries);
    if (index == rgpCountry_)
        return;
    rgpCountry_ = index;
    rgpCountryClick();
}

void OptionsController::selectPage(const std::string& page) {
    for (const char* p : kPages)
        if (page == p)
            activePage = page;
}

void OptionsController::rgpComPortClick() {
    if (rgpComPort_ >= 0)
        results_.comPortChosen("COM" + std::to_string(rgpComPort_ + 1));
}

void OptionsController::rgpCountryClick() {
    results_.countryChosen(std::to_string(rgpCountry_));
}

void OptionsController::chkDialOutsideLineClick(bool checked) {
    chkDialOutsideLine = checked;
    edtDialOutsideLineEnabled = checked;
}

void OptionsController::edtModemDialChange(const std::string& typed) {
    edtModemDial = ansi::upperCase(typed);
}

void OptionsController::btnExitClick() {
    results_.preferencesSaved({edtDialOutsideLine, chkDialOutsideLine, edtLongDistance, edtAreaCode,
                               edtModemDial, chkPhoneApp});
}

std::vector<OptionsController::StoredValue> OptionsController::storedProperties() {
    auto text = [](const char* name, std::string& field) {
        return StoredValue{name, [&field] { return Value(field); },
                           [&field](const Value& v) { field = std::get<std::string>(v); }};
    };
    auto flag = [](const char* name, bool& field) {
        return StoredValue{name, [&field] { return Value(field); },
                           [&field](const Value& v) { field = std::get<bool>(v); }};
    };
    return {
        {"rgpComPort.ItemIndex", [this] { return Value(rgpComPort_); },
         [this](const Value& v) { selectComPort(std::get<int>(v)); }},
        text("edtAreaCode.Text", edtAreaCode),
        text("edtDialOutsideLine.Text", edtDialOutsideLine),
        text("edtLongDistance.Text", edtLongDistance),
        text("edtModemDial.Text", edtModemDial),
        flag("chkDialOutsideLine.Checked", chkDialOutsideLine),
        flag("edtDialOutsideLine.Enabled", edtDialOutsideLineEnabled),
        {"rgpCountry.ItemIndex", [this] { return Value(rgpCountry_); },
         [this](const Value& v) { selectCountry(std::get<int>(v)); }},
        {"nbkOptions.ActivePage", [this] { return Value(activePage); },
         [this](const Value& v) { selectPage(std::get<std::string>(v)); }},
        flag("chkPhoneApp.Checked", chkPhoneApp),
    };
}
