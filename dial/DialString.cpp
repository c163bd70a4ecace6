/*
 * Turns a stored phone text into a number to dial, then into the one command that dials it. The
 * countries decide how the text is read: by fixed mask positions for North America, digit by digit
 * elsewhere. Only the first reading can refuse a text; the command step refuses on length alone.
 */
#include "dial/DialString.h"

#include "platform/i18n/Translate.h"

namespace dial {
namespace {

// Characters from..from+count-1 (counted from 1) of text, fewer or none when
// the text is shorter.
std::string_view chars(std::string_view text, size_t from, size_t count) {
    // The bound is tested first because substr throws when its start lies past the end. For
    // "5551212", (7, 3) gives "2" and (11, 4) gives nothing.
    return from - 1 < text.size() ? text.substr(from - 1, count) : std::string_view{};
}

// Empty text passes, so a North American text too short for a cut is not refused for what it
// lacks.
bool allDigits(std::string_view text) {
    for (char c : text)
        if (c < '0' || c > '9')
            return false;
    return true;
}

} // namespace

bool isNorthAmerican(std::string_view homeCountry, std::string_view busCountry) {
    for (std::string_view c : {homeCountry, busCountry})
        if (c == "Canada" || c == "United States")
            return true;
    return false;
}

std::optional<std::string> composeDialNumber(std::string_view dialSource,
                                             std::string_view homeCountry,
                                             std::string_view busCountry,
                                             const DialSettings& settings, bool localLongDistance) {
    std::string number;
    if (!isNorthAmerican(homeCountry, busCountry)) {
        for (char c : dialSource)
            if (c >= '0' && c <= '9')
                number += c;
        return number;
    }
    if (settings.OutLine)
        number += settings.OutsideLine;
    const std::string_view area = chars(dialSource, 2, 3);
    const std::string_view exchange = chars(dialSource, 7, 3);
    const std::string_view line = chars(dialSource, 11, 4);
    // The raw characters are compared before any digit check, since a matching area code is never
    // added to the number. An empty cut matches only an empty LocalCode.
    if (area == settings.LocalCode || area == "   ") {
        if (localLongDistance)
            number += settings.LongDistance;
    } else {
        if (!allDigits(area))
            return std::nullopt;
        number += settings.LongDistance;
        number += area;
    }
    if (!allDigits(exchange) || !allDigits(line))
        return std::nullopt;
    number += exchange;
    number += line;
    return number;
}

std::optional<std::string> modemCommand(std::string_view modemPrefix, std::string_view number) {
    std::string command;
    command.reserve(modemPrefix.size() + number.size() + 3);
    command.append(modemPrefix).append(number).append(";h\r");
    if (command.size() > kModemCommandLimit)
        return std::nullopt;
    return command;
}

const char* localLongDistanceHint(bool checked) {
    return checked ? I18N_NOOP("dial", "Turn local long distance off")
                   : I18N_NOOP("dial", "Turn local long distance on");
}

} // namespace dial
