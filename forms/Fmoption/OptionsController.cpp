/*
 * Turns selections in the preferences dialog into dialing values and hands them on through
 * OptionsResults. A changed port or country goes out at once, while the rest of dialing waits for
 * save. Restoring a stored port, country or page runs the same select methods as a click, so a
 * restored port or country that differs from the current one is sent on too. The list texts are
 * marked for translation but kept in English, so a page name compares alike in any language.
 */
#include "forms/Fmoption/OptionsController.h"

#include "platform/ansi/Ansi.h"
#include "platform/i18n/Translate.h"

const char* const OptionsController::kPortItems[kPorts] = {
    I18N_NOOP("TfrmOptions", "COM 1"), I18N_NOOP("TfrmOptions", "COM 2"),
    I18N_NOOP("TfrmOptions", "COM 3"), I18N_NOOP("TfrmOptions", "COM 4")};
const char* const OptionsController::kCountryItems[kCountries] = {
    I18N_NOOP("TfrmOptions", "Canada"),        I18N_NOOP("TfrmOptions", "Denmark"),
    I18N_NOOP("TfrmOptions", "France"),        I18N_NOOP("TfrmOptions", "Germany"),
    I18N_NOOP("TfrmOptions", "Italy"),         I18N_NOOP("TfrmOptions", "Netherlands"),
    I18N_NOOP("TfrmOptions", "Norway"),        I18N_NOOP("TfrmOptions", "Spain"),
    I18N_NOOP("TfrmOptions", "Sweden"),        I18N_NOOP("TfrmOptions", "United Kingdom"),
    I18N_NOOP("TfrmOptions", "United States"), I18N_NOOP("TfrmOptions", "Other")};
const char* const OptionsController::kPages[kPageCount] = {
    I18N_NOOP("TfrmOptions", "Modem"), I18N_NOOP("TfrmOptions", "Country"),
    I18N_NOOP("TfrmOptions", "Phone App"), I18N_NOOP("TfrmOptions", "Sync")};

namespace {

// Folds a place outside the list into -1: with a count of 4, 3 stays 3, while 4 and -7 both become
// -1.
int inList(int index, int count) {
    return index >= 0 && index < count ? index : -1;
}

} // namespace

void OptionsController::selectComPort(int index) {
    index = inList(index, kPorts);
    // Compared after folding, so a 4 that follows -1 counts as no change.
    if (index == comPort_)
        return;
    // Stored before the handler runs, because comPortChosen reads the member and takes no
    // argument.
    comPort_ = index;
    comPortChosen();
}

void OptionsController::selectCountry(int index) {
    index = inList(index, kCountries);
    if (index == country_)
        return;
    country_ = index;
    // Unlike the port, a lost selection is sent on as well, as "-1".
    results_.countryChosen(std::to_string(country_));
}

void OptionsController::selectPage(const std::string& name) {
    for (const char* p : kPages)
        if (name == p)
            page = name;
}

void OptionsController::comPortChosen() {
    // With no selection, dialing.ComPort keeps the last port and nothing is sent.
    if (comPort_ < 0)
        return;
    // Places count from 0 and ports from 1, so place 2 gives "COM3", without the space of the list
    // item.
    dialing.ComPort = "COM" + std::to_string(comPort_ + 1);
    results_.comPortChosen(dialing.ComPort);
}

void OptionsController::setDialOutsideLine(bool on) {
    dialing.OutLine = on;
    outsideLineEditable = on;
}

void OptionsController::setModemPrefix(const std::string& typed) {
    dialing.ModemPrefix = ansi::upperCase(typed);
}

void OptionsController::save() {
    results_.preferencesSaved(dialing);
}

// The closures refer to this controller's own fields, so the list must not outlive it. A set with
// a value of another type than the property's throws std::bad_variant_access.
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
        {"rgpComPort.ItemIndex", [this] { return Value(comPort_); },
         [this](const Value& v) { selectComPort(std::get<int>(v)); }},
        text("edtAreaCode.Text", dialing.LocalCode),
        text("edtDialOutsideLine.Text", dialing.OutsideLine),
        text("edtLongDistance.Text", dialing.LongDistance),
        text("edtModemDial.Text", dialing.ModemPrefix),
        flag("chkDialOutsideLine.Checked", dialing.OutLine),
        flag("edtDialOutsideLine.Enabled", outsideLineEditable),
        {"rgpCountry.ItemIndex", [this] { return Value(country_); },
         [this](const Value& v) { selectCountry(std::get<int>(v)); }},
        {"nbkOptions.ActivePage", [this] { return Value(page); },
         [this](const Value& v) { selectPage(std::get<std::string>(v)); }},
        flag("chkPhoneApp.Checked", dialing.PhoneApp),
    };
}
