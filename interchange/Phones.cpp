#include "interchange/Phones.h"

#include "interchange/CountryNames.h"
#include "interchange/Text.h"
#include "platform/mask/MaskEngine.h"
#include "store/Countries.h"

#include <QRegularExpression>
#include <array>
#include <phonenumbers/phonenumberutil.h>

namespace interchange {

namespace {

using i18n::phonenumbers::PhoneNumber;
using i18n::phonenumbers::PhoneNumberUtil;

struct CountryInfo {
    const char* iso;
    // The national trunk prefix "0" is dialled before the national number
    // within the country and is part of the stored text, but not of the
    // international form (Italy's leading 0 is part of the number itself).
    bool trunkZero;
    const char* otherNames; // '|'-separated, compared without regard to case
};

// In the order of the country boxes.
constexpr std::array<CountryInfo, 11> kCountries = {{
    {"CA", false, ""},
    {"DK", false, "Danmark"},
    {"FR", false, ""},
    {"DE", true, "Deutschland|Federal Republic of Germany"},
    {"IT", false, "Italia"},
    {"NL", true, "Nederland|Holland|The Netherlands"},
    {"NO", false, "Norge"},
    {"ES", false, "España|Espana"},
    {"SE", true, "Sverige"},
    {"GB", true,
     "UK|Great Britain|England|Scotland|Wales|Northern Ireland|United Kingdom of "
     "Great Britain and Northern Ireland"},
    {"US", false, "USA|U.S.A.|U.S.|United States of America|America"},
}};

PhoneNumberUtil& util() {
    return *PhoneNumberUtil::GetInstance();
}

const maskedit::EditMask& maskOf(int country) {
    static const std::array<maskedit::EditMask, 11> masks = [] {
        std::array<maskedit::EditMask, 11> m;
        for (size_t i = 0; i < m.size(); ++i)
            m[i] = maskedit::EditMask(store::kPhoneMasks[i]);
        return m;
    }();
    return masks[static_cast<size_t>(country)];
}

int callingCode(int country) {
    static const std::array<int, 11> codes = [] {
        std::array<int, 11> c{};
        for (size_t i = 0; i < c.size(); ++i)
            c[i] = util().GetCountryCodeForRegion(kCountries[i].iso);
        return c;
    }();
    return codes[static_cast<size_t>(country)];
}

// The calling code as written after the "+": "49".
const std::string& callingCodeText(int country) {
    static const std::array<std::string, 11> texts = [] {
        std::array<std::string, 11> t;
        for (size_t i = 0; i < t.size(); ++i)
            t[i] = std::to_string(callingCode(static_cast<int>(i)));
        return t;
    }();
    return texts[static_cast<size_t>(country)];
}

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// Whether text is a masked text of the mask: its length, every literal in
// place, a digit or a blank in each entry position and a digit in each
// required one.
bool isMaskedText(const maskedit::EditMask& mask, std::string_view text) {
    if (text.size() != mask.length())
        return false;
    for (size_t i = 0; i < text.size(); ++i) {
        const maskedit::Slot& s = mask.positions()[i];
        if (s.kind == maskedit::SlotKind::Literal) {
            if (text[i] != s.literal)
                return false;
        } else if (!isDigit(text[i]) &&
                   (text[i] != ' ' || s.kind == maskedit::SlotKind::RequiredDigit)) {
            return false;
        }
    }
    return true;
}

// Whether some run of entry positions between literals holds no digit.
bool hasEmptyGroup(const maskedit::EditMask& mask, std::string_view text) {
    bool inGroup = false, groupHasDigit = false;
    for (size_t i = 0; i <= text.size(); ++i) {
        const bool entry = i < text.size() && mask.isEntry(i);
        if (entry) {
            inGroup = true;
            groupHasDigit = groupHasDigit || isDigit(text[i]);
        } else if (inGroup) {
            if (!groupHasDigit)
                return true;
            inGroup = false;
            groupHasDigit = false;
        }
    }
    return false;
}

// Appends the stored text without its trunk prefix: the mask's leading
// literal "0", or the first digit when it is a "0".
void appendWithoutTrunk(int country, std::string_view text, std::string& out) {
    if (kCountries[static_cast<size_t>(country)].trunkZero)
        for (size_t i = 0; i < text.size(); ++i)
            if (isDigit(text[i])) {
                if (text[i] == '0') {
                    out.append(text.substr(0, i));
                    text.remove_prefix(i + 1);
                }
                break;
            }
    out.append(text);
}

// The national digits (trunk prefix included) laid into the mask position by
// position. Leading digits the mask writes as literals must be there; optional
// positions left over stay blank, at the front of the number under "!" (as
// the mask shows short groups), else at its end. Empty when they do not fit.
std::optional<std::string> layDigits(int country, std::string digits) {
    const maskedit::EditMask& mask = maskOf(country);
    const auto& cells = mask.positions();
    size_t first = 0;
    for (; first < cells.size() && cells[first].kind == maskedit::SlotKind::Literal; ++first)
        if (isDigit(cells[first].literal)) {
            if (digits.empty() || digits[0] != cells[first].literal)
                return std::nullopt;
            digits.erase(0, 1);
        }
    size_t entries = 0, required = 0;
    for (const maskedit::Slot& s : cells) {
        entries += s.kind != maskedit::SlotKind::Literal;
        required += s.kind == maskedit::SlotKind::RequiredDigit;
    }
    if (digits.size() > entries || digits.size() < required)
        return std::nullopt;
    size_t blanks = entries - digits.size();
    std::vector<bool> blank(cells.size(), false);
    if (mask.leadingBlanks()) {
        for (size_t i = 0; i < cells.size() && blanks > 0; ++i)
            if (cells[i].kind == maskedit::SlotKind::OptionalDigit) {
                blank[i] = true;
                --blanks;
            }
    } else {
        for (size_t i = cells.size(); i-- > 0 && blanks > 0;)
            if (cells[i].kind == maskedit::SlotKind::OptionalDigit) {
                blank[i] = true;
                --blanks;
            }
    }
    std::string text;
    size_t next = 0;
    for (size_t i = 0; i < cells.size(); ++i) {
        if (cells[i].kind == maskedit::SlotKind::Literal)
            text += cells[i].literal;
        else if (blank[i])
            text += ' ';
        else
            text += digits[next++];
    }
    if (!isMaskedText(mask, text))
        return std::nullopt;
    return text;
}

std::string digitsOf(std::string_view text) {
    std::string d;
    for (char c : text)
        if (isDigit(c))
            d += c;
    return d;
}

// An extension written after the number: "x12", "ext. 12", "ext 12", "#12".
const QRegularExpression& extensionPattern() {
    static const QRegularExpression re(
        QStringLiteral("\\s*(?:;\\s*ext=|ext\\.?|extension|x|#)\\s*(\\d+)\\s*$"),
        QRegularExpression::CaseInsensitiveOption);
    return re;
}

} // namespace

int countryPosition(std::string_view name) {
    // Asked for every phone of an export: the names' lengths are known once.
    static const std::array<std::string_view, 11> names = [] {
        std::array<std::string_view, 11> n;
        for (size_t i = 0; i < n.size(); ++i)
            n[i] = store::kCountryNames[i];
        return n;
    }();
    for (size_t i = 0; i < names.size(); ++i)
        if (name == names[i])
            return static_cast<int>(i);
    return -1;
}

int recogniseCountry(const QString& text) {
    const QString t = text.trimmed();
    if (t.isEmpty())
        return -1;
    // Split once: every card asks twice.
    static const std::array<QStringList, 11> otherNames = [] {
        std::array<QStringList, 11> names;
        for (size_t i = 0; i < kCountries.size(); ++i)
            names[i] = QString::fromUtf8(kCountries[i].otherNames).split(u'|', Qt::SkipEmptyParts);
        return names;
    }();
    for (size_t i = 0; i < kCountries.size(); ++i) {
        if (t.compare(QLatin1String(store::kCountryNames[i]), Qt::CaseInsensitive) == 0 ||
            t.compare(QLatin1String(kCountries[i].iso), Qt::CaseInsensitive) == 0)
            return static_cast<int>(i);
        for (const QString& other : otherNames[i])
            if (t.compare(other, Qt::CaseInsensitive) == 0)
                return static_cast<int>(i);
    }
    const QString iso = isoCountry(t).code;
    for (size_t i = 0; i < kCountries.size() && !iso.isEmpty(); ++i)
        if (iso == QLatin1String(kCountries[i].iso))
            return static_cast<int>(i);
    return -1;
}

const char* countryIsoCode(int position) {
    return kCountries[static_cast<size_t>(position)].iso;
}

PhoneOut phoneForPeers(std::string_view stored, int country, std::string_view extension,
                       bool withUri) {
    PhoneOut out;
    std::string_view ext = extension;
    while (!ext.empty() && ext.front() == ' ')
        ext.remove_prefix(1);
    while (!ext.empty() && ext.back() == ' ')
        ext.remove_suffix(1);
    std::string& text = out.text;
    if (country < 0 || !isMaskedText(maskOf(country), stored) ||
        hasEmptyGroup(maskOf(country), stored)) {
        text = stored;
        if (!ext.empty())
            text.append(" ext. ").append(ext);
        return out;
    }
    // One text made in place: an export writes two phones for every contact.
    const std::string& cc = callingCodeText(country);
    text.reserve(cc.size() + stored.size() + 2 + (ext.empty() ? 0 : ext.size() + 6));
    text.append("+").append(cc).append(" ");
    const size_t nationalAt = text.size();
    appendWithoutTrunk(country, stored, text);
    const size_t nationalSize = text.size() - nationalAt;
    if (!ext.empty())
        text.append(" ext. ").append(ext);
    const std::string_view national = std::string_view(text).substr(nationalAt, nationalSize);
    // The URI's number is only digits; it reads back into the same stored text
    // when the digits alone lay into it, which is so unless blanks stand inside.
    if (withUri && layDigits(country, digitsOf(stored)) == std::string(stored)) {
        std::string uri = "tel:+" + cc;
        bool inGroup = false;
        for (char c : national) {
            if (isDigit(c)) {
                if (!inGroup)
                    uri += '-';
                uri += c;
            }
            inGroup = isDigit(c);
        }
        if (!ext.empty())
            uri.append(";ext=").append(ext);
        out.telUri = std::move(uri);
    }
    return out;
}

PhoneIn phoneFromPeers(const QString& given, int country) {
    PhoneIn in;
    QString text = given;
    if (text.startsWith(QLatin1String("tel:"), Qt::CaseInsensitive)) {
        text = text.mid(4);
        // Parameters other than the extension say nothing we keep.
        const qsizetype semi = text.indexOf(u';');
        if (semi >= 0) {
            const QString params = text.mid(semi);
            text.truncate(semi);
            const auto m = QRegularExpression(QStringLiteral(";ext=(\\d+)"),
                                              QRegularExpression::CaseInsensitiveOption)
                               .match(params);
            if (m.hasMatch())
                in.extension = m.captured(1).toStdString();
        }
    } else if (const auto m = extensionPattern().match(text); m.hasMatch()) {
        in.extension = m.captured(1).toStdString();
        text.truncate(m.capturedStart());
    }
    const std::string asGiven = toAnsi(text).bytes;
    in.stored = asGiven;
    if (country < 0)
        return in;
    const maskedit::EditMask& mask = maskOf(country);
    if (isMaskedText(mask, asGiven))
        return in;
    if (asGiven.size() < mask.length() &&
        isMaskedText(mask, asGiven + std::string(mask.length() - asGiven.size(), ' '))) {
        in.stored = asGiven + std::string(mask.length() - asGiven.size(), ' ');
        return in;
    }

    const std::string trunk = kCountries[static_cast<size_t>(country)].trunkZero ? "0" : "";
    const std::string cc = "+" + std::to_string(callingCode(country));
    if (asGiven.rfind(cc, 0) == 0) {
        std::string rest = asGiven.substr(cc.size());
        if (!rest.empty() && rest[0] == ' ')
            rest.erase(0, 1);
        // Our own international form: the stored text after the country code,
        // its trunk prefix put back before the first digit (or as the mask's
        // leading literal, which stands there).
        std::string withTrunk = rest;
        for (size_t i = 0; i < withTrunk.size() && !trunk.empty(); ++i)
            if (isDigit(withTrunk[i])) {
                withTrunk.insert(i, trunk);
                break;
            }
        // Peers drop trailing blanks: unfilled optional positions at the end.
        if (withTrunk.size() < mask.length())
            withTrunk.append(mask.length() - withTrunk.size(), ' ');
        if (isMaskedText(mask, withTrunk)) {
            in.stored = withTrunk;
            return in;
        }
        // Digits with separators only: the national number follows the code.
        if (rest.find_first_not_of("0123456789 -.()/") == std::string::npos) {
            if (auto laid = layDigits(country, trunk + digitsOf(rest))) {
                in.stored = *laid;
                return in;
            }
        }
    }

    PhoneNumber number;
    const std::string utf8 = text.toStdString();
    if (util().Parse(utf8, countryIsoCode(country), &number) != PhoneNumberUtil::NO_PARSING_ERROR)
        return in;
    if (number.country_code() != callingCode(country))
        return in;
    if (in.extension.empty() && number.has_extension())
        in.extension = number.extension();
    std::string nsn;
    util().GetNationalSignificantNumber(number, &nsn);
    if (auto laid = layDigits(country, trunk + nsn))
        in.stored = *laid;
    return in;
}

} // namespace interchange
