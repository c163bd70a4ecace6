#pragma once
// The dial commands: the question about the long-distance prefix, the number
// composed, and the modem session on the serial port; or, when the user has
// chosen it, the call handed to the desktop's phone app as a tel: link.
// Every box goes through the dialogs interface.

#include "dial/DialString.h"
#include "store/ContactRecord.h"
#include "store/Extras.h"

#include <string>
#include <string_view>

namespace dial {

// The record's home and business phones, and the mobile of the contact's
// extras. The mobile is composed by the same rules as the other two: for the
// modem, North American by either of the contact's countries and then cut by
// the mask's positions, else reduced to its digits; for the phone app, read as
// a number of the home country (as a mobile belongs to its owner, not to the
// firm), without the business extension.
enum class Phone { Home, Business, Mobile };

// The phone text a command dials, in Windows-1252 as the record's are; the
// mobile's is empty when the contact has none.
std::string phoneText(Phone phone, const ContactRecord& contact, const store::Extras& extras);

// The working strings of the dial commands; one instance lives for the run.
class Dialer {
public:
    std::string DialSource; // the phone text being dialled, as stored
    std::string DialNumber; // the number composed from it

    // btnHomePhoneClick, btnBusPhoneClick and the mobile's command, on the
    // contact's record and extras. localLongDistance is the check mark of
    // "Local Long Distance", which the question may clear; defaultCountry the
    // preferences' country for new contacts (decimal text), the phone app's
    // guess for a number whose contact names no country. The reminder of the
    // business extension follows the home and business numbers, as designed,
    // not the mobile, which reaches no switchboard.
    void dial(Phone phone, const ContactRecord& contact, const store::Extras& extras,
              const DialSettings& settings, bool& localLongDistance,
              std::string_view defaultCountry);

    // Asks whether to dial the prefix before local numbers, when the menu item
    // is checked; No clears it. Empties DialSource.
    void AskLocalLongDistance(bool& localLongDistance);
    // False, with DialNumber empty, when DialSource cannot be dialled (a
    // character other than a digit where a digit is dialled).
    bool ComposeDialNumber(const ContactRecord& contact, const DialSettings& settings,
                           bool localLongDistance);
};

// Opens portName, asks "Dial <number> on port <portName> now?" (control
// characters shown as U+FFFD, as in every box here), and on Yes
// writes the dial command, "+++" and "ATH", reminds of busPhoneExt when there
// is one and tells the user to pick up the telephone. The port is closed on
// every path that opened it. A command longer than the modem holds is refused
// before the port is opened.
void RunModemSession(const std::string& number, const std::string& portName,
                     const std::string& modemPrefix, const std::string& busPhoneExt);

// The phone app's way: a tel: link in international form, a question, and the
// link handed to the desktop; a number that is not valid, or a desktop that
// takes no tel: links, gets a message and nothing is opened.
void dialWithPhoneApp(Phone phone, const ContactRecord& contact, const store::Extras& extras,
                      const DialSettings& settings, std::string_view defaultCountry);

} // namespace dial
