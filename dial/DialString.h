#pragma once
// The number a dial command dials, composed from the stored phone text, the
// contact's countries and the user's dial settings; and the command that
// hands it to the modem. Texts are Windows-1252 bytes, used exactly as they
// stand: nothing is trimmed or folded.

#include <optional>
#include <string>
#include <string_view>

namespace dial {

// The dial settings the main window holds (and the preferences write).
struct DialSettings {
    std::string ComPort = "COM2";       // the modem's port
    std::string LocalCode = "602";      // the user's own area code
    std::string OutsideLine = "9,";     // dialled first for an outside line...
    bool OutLine = false;               // ...when this is on
    std::string LongDistance = "1";     // the long-distance prefix
    std::string ModemPrefix = "ATL3DT"; // the modem command before the number
    bool PhoneApp = false;              // dial through the desktop's phone app instead
};

// Canada and the United States, by either of the contact's two countries,
// matched exactly.
bool isNorthAmerican(std::string_view homeCountry, std::string_view busCountry);

// The number to dial for dialSource. North American numbers are cut by the
// positions of their phone mask "(602) 555-1212": the area code is dialled,
// after the long-distance prefix, unless it is the user's own or left blank;
// localLongDistance (the menu item "Local Long Distance") puts the prefix
// before local numbers too; the outside-line prefix comes first when OutLine
// is on. Any other number is reduced to its digits.
//
// Only digits of the phone text reach the modem: std::nullopt when a
// character cut out of a North American text to be dialled is anything else
// (a blank, a letter, a ";" or a carriage return would end or extend the
// modem's command). A blank area code is not dialled, so it may stay blank.
std::optional<std::string> composeDialNumber(std::string_view dialSource,
                                             std::string_view homeCountry,
                                             std::string_view busCountry,
                                             const DialSettings& settings, bool localLongDistance);

// The modem's buffer holds 79 characters, carriage return included.
inline constexpr size_t kModemCommandLimit = 79;

// The modem prefix, the number, ";h" and a carriage return; the semicolon
// returns the modem to command mode once the number is dialled and h puts it
// on-hook, so the handset the user picks up holds the call. std::nullopt when
// longer than kModemCommandLimit: a number cut short would dial someone else.
std::optional<std::string> modemCommand(std::string_view modemPrefix, std::string_view number);

// The hint of "Local Long Distance" after it has been checked or cleared, in
// English: i18n::translate("dial", hint) is its text in the user's language.
const char* localLongDistanceHint(bool checked);

} // namespace dial
