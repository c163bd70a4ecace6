/*
 * Has one of a contact's phone numbers dialled, by a modem on a comm port or by the desktop's
 * program for tel: links; the PhoneApp setting decides which. The modem path hands its state on
 * through DialSource and DialNumber: the phone text goes into the first, the composed number into
 * the second, and RunModemSession sends the command made from it. The phone app path uses neither
 * and works from the link or problem that telLink returns. Both ask the user before anything is
 * dialled.
 */
#include "dial/Dialer.h"

#include "dial/PhoneApp.h"
#include "dial/TelLink.h"
#include "platform/ansi/Ansi.h"
#include "platform/ansi/AnsiQt.h"
#include "platform/comm/Comm.h"
#include "platform/desktop/Desktop.h"
#include "platform/dialogs/Dialogs.h"

#include <QCoreApplication>
#include <charconv>

namespace dial {
namespace {

using dialogs::dialogs;
using dialogs::MsgType;
using dialogs::programMessage;

QString openError(int result) {
    switch (result) {
    case comm::IE_BADID:
        return QCoreApplication::translate("dial", "Bad Comm Port ID");
    case comm::IE_OPEN:
        return QCoreApplication::translate("dial", "Comm Port in use by another program");
    case comm::IE_HARDWARE:
        return QCoreApplication::translate("dial", "Comm Port Hardware Problem");
    default:
        return QCoreApplication::translate("dial", "Unexpected error Opening Comm Port");
    }
}

// A text from the contact or the settings as a box shows it: a control
// character (a carriage return, an escape) would break the box's lines or
// hide what follows, so each stands as U+FFFD.
QString shown(std::string_view ansiText) {
    QString text = ansi::toQString(ansiText);
    for (QChar& c : text)
        if (c.category() == QChar::Other_Control)
            c = QChar::ReplacementCharacter;
    return text;
}

void inform(const QString& message) {
    dialogs().messageDlg(programMessage(message), MsgType::Information, dialogs::mbOK);
}

void warn(const QString& message) {
    dialogs().messageDlg(programMessage(message), MsgType::Warning, dialogs::mbOK);
}

// The port stays open from a successful OpenComm to here, whatever happens
// between.
struct PortGuard {
    int cid;
    ~PortGuard() { comm::CloseComm(cid); }
};

void write(int cid, std::string_view bytes) {
    comm::WriteComm(cid, bytes.data(), static_cast<int>(bytes.size()));
}

// The name of the country at a list position given as decimal text; empty
// for "Other" or anything else.
std::string_view countryAt(std::string_view position) {
    int index = -1;
    const auto [end, ec] =
        std::from_chars(position.data(), position.data() + position.size(), index);
    // from_chars stops at the first character it cannot use, so the end is compared too: "12x"
    // parses as 12 but is refused. Empty text or a value too large for int sets ec, and "-1"
    // parses but fails the range test that guards the table index below.
    if (ec != std::errc() || end != position.data() + position.size() || index < 0 ||
        index >= static_cast<int>(std::size(kCountries)))
        return {};
    return kCountries[index].name;
}

// The number's name in the boxes: "Correct the home phone number ...".
QString phoneName(Phone phone) {
    switch (phone) {
    case Phone::Home:
        return QCoreApplication::translate("dial", "home");
    case Phone::Business:
        return QCoreApplication::translate("dial", "business");
    case Phone::Mobile:
        break;
    }
    return QCoreApplication::translate("dial", "mobile");
}

} // namespace

std::string phoneText(Phone phone, const ContactRecord& contact, const store::Extras& extras) {
    switch (phone) {
    case Phone::Home:
        return contact.HomePhone.str();
    case Phone::Business:
        return contact.BusPhone.str();
    case Phone::Mobile:
        break;
    }
    // Null means the extras hold no mobile number, and becomes an empty text. The value is
    // converted from UTF-8 because composing cuts the text by byte position.
    const store::TypedValue* mobile = store::mobileOf(extras);
    return mobile ? ansi::fromUtf8(mobile->value) : std::string();
}

void Dialer::AskLocalLongDistance(bool& localLongDistance) {
    // The question is put only when the flag is on. The flag is the caller's own variable, so
    // answering No turns it off beyond this one call.
    if (localLongDistance &&
        dialogs().messageDlg(programMessage(QCoreApplication::translate(
                                 "dial", "Do you wish to dial a 1 before this number?")),
                             MsgType::Confirmation,
                             dialogs::mbYes | dialogs::mbNo) != dialogs::Result::Yes)
        localLongDistance = false;
    // Because the source is emptied here, dial must store the phone text after this call, not
    // before it.
    DialSource.clear();
}

bool Dialer::ComposeDialNumber(const ContactRecord& contact, const DialSettings& settings,
                               bool localLongDistance) {
    const std::optional<std::string> number =
        composeDialNumber(DialSource, contact.HomeCountry.str(), contact.BusCountry.str(), settings,
                          localLongDistance);
    // A refusal leaves DialNumber empty, but so does an accepted text without digits from outside
    // North America; only the returned bool tells the two apart.
    DialNumber = number.value_or(std::string());
    return number.has_value();
}

void Dialer::dial(Phone phone, const ContactRecord& contact, const store::Extras& extras,
                  const DialSettings& settings, bool& localLongDistance,
                  std::string_view defaultCountry) {
    if (settings.PhoneApp) {
        dialWithPhoneApp(phone, contact, extras, settings, defaultCountry);
        return;
    }
    AskLocalLongDistance(localLongDistance);
    DialSource = phoneText(phone, contact, extras);
    if (!ComposeDialNumber(contact, settings, localLongDistance)) {
        const QString which = phoneName(phone);
        // Both texts go into one arg call, which fills the places in a single pass, so a "%2"
        // inside the stored phone text stays as it is.
        warn(QCoreApplication::translate(
                 "dial", "%1 cannot be dialled: only digits may stand where its area code, "
                         "exchange and number go, and the modem would take anything else as a "
                         "command. Correct the %2 phone number in the contact's editor.")
                 .arg(shown(DialSource), which));
        return;
    }
    RunModemSession(DialNumber, settings.ComPort, settings.ModemPrefix,
                    phone == Phone::Mobile ? std::string() : contact.BusPhoneExt.str());
}

void RunModemSession(const std::string& number, const std::string& portName,
                     const std::string& modemPrefix, const std::string& busPhoneExt) {
    // Built before the port is opened, so a command that is too long never reaches the port.
    const std::optional<std::string> command = modemCommand(modemPrefix, number);
    if (!command) {
        dialogs().messageDlg(
            programMessage(QCoreApplication::translate(
                               "dial",
                               "The modem command for %1 would be longer than the %2 characters "
                               "a modem takes, and a number cut short dials someone else. "
                               "Shorten the Modem Dial Prefix in Preferences.")
                               .arg(shown(number))
                               .arg(kModemCommandLimit)),
            MsgType::Error, dialogs::mbOK);
        return;
    }
    const int cid = comm::OpenComm(portName.c_str(), 50, 50);
    if (cid < 0) {
        dialogs().showMessage(openError(cid));
        return;
    }
    // Made only once the port is known to be open: a negative cid is an error code, not a port to
    // close. From here on each return closes the port, the answer No included.
    PortGuard guard{cid};
    const QString question = QCoreApplication::translate("dial", "Dial %1 on port %2 now?")
                                 .arg(shown(number), shown(portName));
    // The port is already open while the user decides, so a port that cannot be opened is reported
    // before the question, not after a Yes.
    if (dialogs().messageDlg(question, MsgType::Confirmation, dialogs::mbYes | dialogs::mbNo) !=
        dialogs::Result::Yes)
        return;
    write(cid, *command);
    // Pending events are handled here with the port still open, so other handlers of the program
    // can run between the command and the bytes that follow it.
    QCoreApplication::processEvents();
    write(cid, "+++");
    write(cid, "ATH");
    // The guard closes the port when the function returns, so it stays open until the calls that
    // show these boxes have come back.
    if (!busPhoneExt.empty())
        inform(QCoreApplication::translate("dial", "Don't forget to ask for extension %1.")
                   .arg(shown(busPhoneExt)));
    inform(QCoreApplication::translate("dial", "Pick up your telephone."));
}

void dialWithPhoneApp(Phone phone, const ContactRecord& contact, const store::Extras& extras,
                      const DialSettings& settings, std::string_view defaultCountry) {
    const bool business = phone == Phone::Business;
    const std::string text = phoneText(phone, contact, extras);
    std::string country = business ? contact.BusCountry.str() : contact.HomeCountry.str();
    // The default stands in only for a country left empty. If it is no valid list position,
    // country stays empty and telLink has to judge the number without one.
    if (country.empty())
        country = countryAt(defaultCountry);
    // The extension belongs to the business number.
    const TelLink tel =
        telLink(text, country, settings.LocalCode, business ? contact.BusPhoneExt.str() : "");
    const QString which = phoneName(phone);
    // The country a number is read in: the mobile's is the home country.
    const QString countryWhich = phoneName(business ? Phone::Business : Phone::Home);
    // Used in the messages only; telLink was given the text untrimmed. A text of nothing but
    // blanks is empty here, so the NotValid message has "The number" to put in its place.
    const QString number = shown(text).trimmed();
    // Each problem returns after its warning, so what follows runs for None. A new Problem value
    // needs a case here, or the call would go ahead in spite of it.
    switch (tel.problem) {
    case TelLink::Problem::None:
        break;
    case TelLink::Problem::NoNumber:
        warn(QCoreApplication::translate(
                 "dial", "This contact has no %1 phone number to call. Enter it in the "
                         "contact's editor.")
                 .arg(which));
        return;
    case TelLink::Problem::UnknownCountry:
        warn(QCoreApplication::translate(
                 "dial", "The phone app needs to know which country %1 is in. Choose the "
                         "contact's %2 country in the editor, or write the number with + "
                         "and its country code.")
                 .arg(number, countryWhich));
        return;
    case TelLink::Problem::NotValid:
        warn(QCoreApplication::translate(
                 "dial", "%1 is not a valid telephone number in %2. Correct the %3 phone "
                         "number in the contact's editor.")
                 .arg(number.isEmpty() ? QCoreApplication::translate("dial", "The number") : number,
                      country.empty() ? QCoreApplication::translate("dial", "any country")
                                      : ansi::toQString(country),
                      which));
        return;
    }
    // Tested before the question, so the user is not asked to confirm a call that no program would
    // take.
    if (!desktopTakesTelLinks()) {
        warn(QCoreApplication::translate(
            "dial", "No program on this desktop takes phone links (tel:). Set up a phone "
                    "app or softphone for them, or turn off \"Dial through the desktop's "
                    "phone app instead of the modem\" in Preferences to dial through the "
                    "modem."));
        return;
    }
    // The number in the box comes from telLink, so the user confirms its reading of the number and
    // not the stored text.
    if (dialogs().messageDlg(
            programMessage(QCoreApplication::translate("dial", "Call %1 with the phone app?")
                               .arg(QString::fromStdString(tel.shown))),
            MsgType::Confirmation, dialogs::mbYes | dialogs::mbNo) != dialogs::Result::Yes)
        return;
    if (!desktop::openUrl(tel.link))
        warn(QCoreApplication::translate(
                 "dial", "The desktop did not take the link %1 for the phone app. Check the "
                         "phone app's set-up.")
                 .arg(QString::fromStdString(tel.link)));
}

} // namespace dial
