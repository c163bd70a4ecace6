#include "interchange/Mapping.h"

#include "interchange/CountryNames.h"
#include "interchange/Csv.h"
#include "interchange/FieldMap.h"
#include "interchange/Phones.h"
#include "interchange/Text.h"
#include "platform/ansi/Ansi.h"
#include "platform/i18n/Translate.h"
#include "platform/rtl/DateTime.h"
#include "store/Countries.h"
#include "store/Notes.h"

#include <QCoreApplication>
#include <QHash>
#include <QRegularExpression>
#include <algorithm>
#include <array>
#include <cstring>
#include <string_view>
#include <utility>

namespace interchange {

namespace {

constexpr const char* kUnusedCategory = "User Defined";

// How an import's summary names a field, in the user's language.
QString summaryOf(fields::Id field) {
    return QCoreApplication::translate("interchange", mapOf(field).summary);
}

std::vector<std::string> splitTypes(const char* types) {
    std::vector<std::string> out;
    const QStringList parts = QString::fromLatin1(types).split(u',', Qt::SkipEmptyParts);
    for (const QString& p : parts)
        out.push_back(p.toStdString());
    return out;
}

int componentCount(const std::string& property) {
    if (property == "N")
        return 5;
    if (property == "ADR")
        return 7;
    return 1;
}

// The country whose form a phone is written in: the home phone's is the home
// country, the business phones' the business country.
constexpr fields::Id countryOfPhone(fields::Id phone) {
    return phone == fields::kHomePhone ? fields::kHomeCountry : fields::kBusCountry;
}

bool sameName(const QString& a, const char* b) {
    return a.compare(QLatin1String(b), Qt::CaseInsensitive) == 0;
}

} // namespace

// --- dates ---

std::optional<double> dateValue(const QString& iso) {
    if (iso.isEmpty())
        return 0.0;
    static const QRegularExpression re(QStringLiteral("^(\\d{4})-(\\d{2})-(\\d{2})$"));
    const auto m = re.match(iso);
    if (!m.hasMatch())
        return std::nullopt;
    const int y = m.captured(1).toInt(), mo = m.captured(2).toInt(), d = m.captured(3).toInt();
    if (!rtl::isValidDate(y, mo, d))
        return std::nullopt;
    return rtl::encodeDate(y, mo, d);
}

std::string isoDate(double value) {
    const rtl::Ymd d = rtl::decodeDate(value);
    if (d.year == 0)
        return {};
    const char text[] = {char('0' + d.year / 1000),
                         char('0' + d.year / 100 % 10),
                         char('0' + d.year / 10 % 10),
                         char('0' + d.year % 10),
                         '-',
                         char('0' + d.month / 10),
                         char('0' + d.month % 10),
                         '-',
                         char('0' + d.day / 10),
                         char('0' + d.day % 10)};
    return std::string(text, sizeof text);
}

QString normaliseDate(const QString& text) {
    const QString t = text.trimmed();
    static const QRegularExpression iso(
        QStringLiteral("^(\\d{4})-?(\\d{2})-?(\\d{2})(?:[T ][0-9:.]*(?:Z|[+-][0-9:]+)?)?$"));
    if (const auto m = iso.match(t); m.hasMatch())
        return m.captured(1) + u'-' + m.captured(2) + u'-' + m.captured(3);
    static const QRegularExpression us(QStringLiteral("^(\\d{1,2})/(\\d{1,2})/(\\d{4})$"));
    if (const auto m = us.match(t); m.hasMatch())
        return QStringLiteral("%1-%2-%3")
            .arg(m.captured(3))
            .arg(m.captured(1).toInt(), 2, 10, QLatin1Char('0'))
            .arg(m.captured(2).toInt(), 2, 10, QLatin1Char('0'));
    return t;
}

// --- what the record holds of a text ---

namespace {

// A text as a field holds it: its lines joined (a field is one line), in
// Windows-1252, cut to the field; and what had to change for that.
struct Fitted {
    std::string bytes;
    bool joined = false, changed = false, cut = false;
};

Fitted fitToField(const QString& text, const fields::Field& f) {
    Fitted out;
    QString line = text;
    out.joined = line.contains(u'\n') || line.contains(u'\r');
    if (out.joined) {
        line.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n');
        line = line.split(u'\n', Qt::SkipEmptyParts).join(QStringLiteral(", "));
    }
    AnsiText a = toAnsi(line);
    out.changed = a.changed;
    out.cut = a.bytes.size() > f.capacity();
    out.bytes = std::move(a.bytes);
    if (out.cut)
        out.bytes.resize(f.capacity());
    return out;
}

// A text as the notes file holds it: a tab stays a tab, and a line longer
// than a notes line holds is wrapped at its last blank that fits (a word
// longer than a whole line is cut), so no word is split.
struct FittedNotes {
    std::vector<std::string> lines; // Windows-1252
    bool changed = false;           // characters outside Windows-1252 replaced
    int wrapped = 0;                // lines wrapped
};

FittedNotes fitNotes(const QString& note) {
    FittedNotes out;
    QString text = note;
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n');
    const size_t limit = store::kNotesLineLimit;
    for (const QString& given : text.split(u'\n')) {
        std::string line;
        const QStringList parts = given.split(u'\t');
        for (qsizetype i = 0; i < parts.size(); ++i) {
            const AnsiText a = toAnsi(parts[i]);
            out.changed = out.changed || a.changed;
            line += i ? "\t" : "";
            line += a.bytes;
        }
        out.wrapped += line.size() > limit;
        while (line.size() > limit) {
            const size_t blank = line.find_last_of(" \t", limit);
            const bool atBlank = blank != std::string::npos && blank != 0;
            out.lines.push_back(line.substr(0, atBlank ? blank : limit));
            line.erase(0, atBlank ? blank + 1 : limit);
        }
        out.lines.push_back(std::move(line));
    }
    return out;
}

// The whole text the extras keep of a field, while the record still holds
// what fitting it gave; null otherwise (the user changed the field since).
const std::string* wholeTextOf(const store::Extras* extras, const ContactRecord& r,
                               fields::Id field) {
    if (!extras)
        return nullptr;
    const auto it = extras->wholeTexts.find(static_cast<int>(field));
    if (it == extras->wholeTexts.end())
        return nullptr;
    const fields::Field& f = fields::kFields[field];
    const QString whole = QString::fromStdString(it->second);
    if (f.storage == fields::Storage::Date)
        return dateValue(whole).value_or(0.0) == fields::dateOf(r, f) ? &it->second : nullptr;
    return fitToField(whole, f).bytes == fields::textView(r, f) ? &it->second : nullptr;
}

// The same for the notes, whose text is given (lines joined by "\n").
const std::string* wholeNotesOf(const store::Extras* extras, std::string_view note) {
    if (!extras)
        return nullptr;
    const auto it = extras->wholeTexts.find(fields::kNotesFile);
    if (it == extras->wholeTexts.end())
        return nullptr;
    std::string fitted;
    bool first = true;
    for (const std::string& line : fitNotes(QString::fromStdString(it->second)).lines)
        fitted.append(std::exchange(first, false) ? "" : "\n").append(line);
    return fitted == note ? &it->second : nullptr;
}

} // namespace

// --- record to card ---

namespace {

// What each row of the mapping needs at every record, worked out once.
struct RowPlan {
    Rule kind = Rule::Text;
    size_t row = 0; // of the mapping
    fields::Id field = fields::kFieldCount;
    fields::Id country = fields::kFieldCount; // for a phone: its country's field
    size_t property = 0; // the first row of those with the same property and types
    std::vector<std::string> types;
    std::vector<std::string> types30; // as 3.0 writes them: an e-mail is "INTERNET" too
    bool required = false;            // written even when empty
    bool extension = false;           // a phone that carries the business extension
    int components = 1;               // of the property's value
};

const std::vector<RowPlan>& rowPlans() {
    static const std::vector<RowPlan> plans = [] {
        std::vector<RowPlan> out;
        const auto& maps = kFieldMaps;
        for (size_t i = 0; i < maps.size(); ++i) {
            const FieldMap& m = maps[i];
            RowPlan p;
            p.types = splitTypes(m.vcardTypes);
            p.types30 = p.types;
            if (std::strcmp(m.vcardProperty, "EMAIL") == 0)
                p.types30.insert(p.types30.begin(), "INTERNET");
            p.property = i;
            p.components = componentCount(m.vcardProperty);
            for (size_t j = 0; j < i; ++j)
                if (std::strcmp(maps[j].vcardProperty, m.vcardProperty) == 0 &&
                    out[j].types == p.types) {
                    p.property = out[j].property;
                    break;
                }
            p.kind = m.rule;
            p.row = i;
            p.field = m.field;
            // vCard wants a name on every card, structured or not.
            p.required = m.field == fields::kCaption || std::strcmp(m.vcardProperty, "N") == 0;
            p.extension = m.field == fields::kBusPhone;
            p.country = countryOfPhone(m.field);
            out.push_back(std::move(p));
        }
        return out;
    }();
    return plans;
}

// A stored text as peers are given it: control characters, which a record
// should not hold, read as blanks.
std::string_view blanked(std::string_view bytes, std::string& buffer) {
    if (std::none_of(bytes.begin(), bytes.end(),
                     [](char c) { return static_cast<unsigned char>(c) < 32 || c == 127; }))
        return bytes;
    buffer.assign(bytes);
    for (char& c : buffer)
        if (static_cast<unsigned char>(c) < 32 || c == 127)
            c = ' ';
    return buffer;
}

// One record's card, built row by row of the mapping into the properties of
// the card given (kept with their buffers from record to record). Rows of one
// property (the parts of an address) fill the property the first made.
class CardBuilder {
public:
    CardBuilder(const ContactRecord& r, std::string_view note, const CategoryNames& categories,
                VCardVersion version, OutCard& card, const store::Extras* extras,
                std::string_view uid)
        : r_(r), note_(note), categories_(categories), version_(version), card_(card),
          extras_(extras), uid_(uid) {
        card_.size = 0;
        ofRow_.fill(kNone);
    }

    void build() {
        for (const RowPlan& plan : rowPlans())
            addRow(plan);
        addExtensionAlone();
        if (extras_)
            addExtras(*extras_);
        if (!uid_.empty())
            newExtra("UID").values[0] = uid_;
        if (extras_)
            for (const std::string& kept : extras_->keptProperties) {
                OutProperty& p = newExtra("");
                p.raw = true;
                p.values[0] = kept;
            }
    }

private:
    static constexpr size_t kNone = static_cast<size_t>(-1);

    void addRow(const RowPlan& plan) {
        switch (plan.kind) {
        case Rule::Text:
            addText(plan);
            return;
        case Rule::Date:
            addDate(plan);
            return;
        case Rule::Phone:
            addPhone(plan);
            return;
        case Rule::Categories:
            addCategories(plan);
            return;
        case Rule::Notes:
            addNotes(plan);
            return;
        case Rule::Listings:
            addListings(plan);
            return;
        case Rule::Extension: // written with its telephone
        case Rule::None:
            return;
        }
    }

    std::string_view text(fields::Id field) const {
        return fields::textView(r_, fields::kFields[field]);
    }

    // A value to write: vCard wants a name on every card, structured or not;
    // blanks alone are no value.
    static bool written(std::string_view value, const RowPlan& plan) {
        return value.find_first_not_of(' ') != std::string_view::npos || plan.required;
    }

    // A phone's text says a number when it holds a digit or a letter: a mask
    // left unfilled, "(   )    -    ", is no phone.
    static bool isPhone(std::string_view value) {
        return std::any_of(value.begin(), value.end(), [](char c) {
            return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') ||
                   static_cast<unsigned char>(c) >= 0xC0;
        });
    }

    void addText(const RowPlan& plan) {
        const std::string_view value = text(plan.field);
        if (!written(value, plan))
            return;
        const int component = kFieldMaps[plan.row].component;
        std::string& v = propertyFor(plan).values[static_cast<size_t>(std::max(component, 0))];
        if (const std::string* whole = wholeTextOf(extras_, r_, plan.field))
            v += *whole;
        else
            ansi::appendUtf8(value, v);
    }

    void addDate(const RowPlan& plan) {
        if (const std::string* whole = wholeTextOf(extras_, r_, plan.field)) {
            propertyFor(plan).values[0] = *whole; // no date the record holds: as it came
            return;
        }
        const std::string value = isoDate(fields::dateOf(r_, fields::kFields[plan.field]));
        if (!written(value, plan))
            return;
        std::string& v = propertyFor(plan).values[0];
        v = value;
        if (version_ == VCardVersion::V40)
            v.erase(std::remove(v.begin(), v.end(), '-'), v.end());
    }

    void addPhone(const RowPlan& plan) {
        const std::string_view value = text(plan.field);
        if (!isPhone(value))
            return;
        const int country = countryPosition(blanked(text(plan.country), blanks_[0]));
        const std::string_view ext =
            plan.extension ? blanked(text(fields::kBusPhoneExt), blanks_[1]) : std::string_view();
        const bool v40 = version_ == VCardVersion::V40;
        const PhoneOut out = phoneForPeers(blanked(value, blanks_[2]), country, ext, v40);
        OutProperty& p = propertyFor(plan);
        p.uri = v40 && !out.telUri.empty();
        ansi::appendUtf8(p.uri ? out.telUri : out.text, p.values[0]);
    }

    void addCategories(const RowPlan& plan) {
        OutProperty* p = nullptr;
        for (int k = 1; k <= 10; ++k) {
            const std::string& name = categories_[static_cast<size_t>(k - 1)];
            if (!r_.inCategory(k) || name.empty() || name == kUnusedCategory)
                continue;
            if (!p) {
                p = &propertyFor(plan);
                p->values.clear();
            }
            ansi::appendUtf8(name, p->values.emplace_back());
        }
    }

    void addNotes(const RowPlan& plan) {
        if (const std::string* whole = wholeNotesOf(extras_, note_))
            propertyFor(plan).values[0] = *whole;
        else if (!note_.empty())
            ansi::appendUtf8(note_, propertyFor(plan).values[0]);
    }

    void addListings(const RowPlan& plan) {
        OutProperty& p = propertyFor(plan);
        p.values.clear();
        if (r_.WhitePages)
            p.values.emplace_back("WHITE");
        if (r_.YellowPages)
            p.values.emplace_back("YELLOW");
        if (p.values.empty())
            p.values.emplace_back("NONE");
    }

    // A business extension without a business phone still travels.
    void addExtensionAlone() {
        if (isPhone(text(fields::kBusPhone)) || !written(text(fields::kBusPhoneExt), {}))
            return;
        std::string& v = newProperty(rowPlans()[kRowOf[fields::kBusPhone]]).values[0];
        v = "ext. ";
        ansi::appendUtf8(text(fields::kBusPhoneExt), v);
    }

    OutProperty& newProperty(const RowPlan& plan) {
        if (card_.size == card_.properties.size())
            card_.properties.emplace_back();
        ofRow_[plan.property] = card_.size;
        OutProperty& p = card_.properties[card_.size++];
        p.name = kFieldMaps[plan.property].vcardProperty;
        p.types = version_ == VCardVersion::V40 ? &plan.types : &plan.types30;
        p.row = plan.property;
        p.uri = p.raw = false;
        p.parameters = "";
        p.values.resize(static_cast<size_t>(plan.components));
        for (std::string& v : p.values)
            v.clear();
        return p;
    }

    OutProperty& propertyFor(const RowPlan& plan) {
        const size_t at = ofRow_[plan.property];
        return at == kNone ? newProperty(plan) : card_.properties[at];
    }

    OutProperty& propertyOfField(fields::Id field) {
        return propertyFor(rowPlans()[kRowOf[field]]);
    }
    bool hasPropertyOf(fields::Id field) const {
        return ofRow_[rowPlans()[kRowOf[field]].property] != kNone;
    }

    // A property of the contact's extras, with types of its own.
    OutProperty& newExtra(const char* name) {
        if (card_.size == card_.properties.size())
            card_.properties.emplace_back();
        OutProperty& p = card_.properties[card_.size++];
        p.name = name;
        p.types = nullptr;
        p.ownTypes.clear();
        p.parameters = "";
        p.row = OutProperty::kExtra;
        p.uri = p.raw = false;
        p.values.resize(1);
        p.values[0].clear();
        return p;
    }

    OutProperty& newTyped(const char* name, const store::TypedValue& v) {
        OutProperty& p = newExtra(name);
        if (version_ != VCardVersion::V40 && std::strcmp(name, "EMAIL") == 0)
            p.ownTypes.emplace_back("INTERNET");
        for (const std::string& t : v.types)
            p.ownTypes.push_back(ansi::upperCase(t));
        p.values[0] = v.value;
        return p;
    }

    // The extras after the record's fields: the phones in the form the
    // record's are written, the ORG's unit and the PO box in the record's
    // properties (the box in the home address, unless only the business
    // address is given).
    void addExtras(const store::Extras& x) {
        const bool v40 = version_ == VCardVersion::V40;
        for (const store::TypedValue& v : x.phones) {
            OutProperty& p = newTyped("TEL", v);
            const bool work = std::find(v.types.begin(), v.types.end(), "work") != v.types.end();
            const int country = countryPosition(
                blanked(text(work ? fields::kBusCountry : fields::kHomeCountry), blanks_[0]));
            bool lossless = false;
            const std::string stored = ansi::fromUtf8(v.value, &lossless);
            if (!lossless)
                continue;
            const PhoneOut out = phoneForPeers(stored, country, {}, v40);
            p.uri = v40 && !out.telUri.empty();
            p.values[0] = ansi::toUtf8(p.uri ? out.telUri : out.text);
        }
        for (const store::TypedValue& v : x.emails)
            newTyped("EMAIL", v);
        for (const store::TypedValue& v : x.webSites)
            newTyped("URL", v);
        for (const store::TypedValue& v : x.imAddresses)
            newTyped("IMPP", v);
        for (const auto& [name, value] : {std::pair{"TITLE", &x.title}, std::pair{"ROLE", &x.role},
                                          std::pair{"NICKNAME", &x.nickname}})
            if (!value->empty())
                newExtra(name).values[0] = *value;
        if (!x.orgUnit.empty()) {
            OutProperty& org = propertyOfField(fields::kCompanyName);
            org.values.resize(2);
            org.values[1] = x.orgUnit;
        }
        if (!x.anniversary.empty()) {
            std::string& v = newExtra(v40 ? "ANNIVERSARY" : "X-ANNIVERSARY").values[0];
            v = x.anniversary;
            if (v40 && dateValue(QString::fromStdString(v)))
                v.erase(std::remove(v.begin(), v.end(), '-'), v.end());
        }
        if (!x.poBox.empty()) {
            const bool work =
                !hasPropertyOf(fields::kHomeAddress) && hasPropertyOf(fields::kBusAddress);
            propertyOfField(work ? fields::kBusAddress : fields::kHomeAddress).values[0] = x.poBox;
        }
        if (!x.photo.empty())
            addPhoto(x);
    }

    // 3.0: base64 with the image's TYPE; 4.0: a data: URI.
    void addPhoto(const store::Extras& x) {
        OutProperty& p = newExtra("PHOTO");
        const QByteArray base64 = QByteArray::fromStdString(x.photo).toBase64();
        const std::string mediaType = x.photoMediaType.empty() ? "image/jpeg" : x.photoMediaType;
        if (version_ == VCardVersion::V40) {
            p.uri = true;
            p.values[0] = "data:" + mediaType + ";base64," + base64.toStdString();
            return;
        }
        p.parameters = ";ENCODING=b";
        const size_t slash = mediaType.find('/');
        p.ownTypes.push_back(
            ansi::upperCase(slash == std::string::npos ? mediaType : mediaType.substr(slash + 1)));
        p.values[0] = base64.toStdString();
    }

    const ContactRecord& r_;
    std::string_view note_;
    const CategoryNames& categories_;
    VCardVersion version_;
    OutCard& card_;
    const store::Extras* extras_;
    std::string_view uid_;
    std::array<size_t, kFieldMaps.size()> ofRow_; // the property made for a row, by its place
    static thread_local std::string blanks_[3];
};

thread_local std::string CardBuilder::blanks_[3];

} // namespace

void cardFromRecord(const ContactRecord& r, std::string_view note, const CategoryNames& categories,
                    VCardVersion version, OutCard& card, const store::Extras* extras,
                    std::string_view uid) {
    CardBuilder(r, note, categories, version, card, extras, uid).build();
}

// --- card to contact ---

namespace {

// The fields of an address, by the components of ADR, as the mapping gives them.
using Address = std::array<fields::Id, 7>;
consteval Address addressOf(std::string_view types) {
    Address a{};
    a.fill(fields::kFieldCount);
    for (const FieldMap& m : kFieldMaps)
        if (std::string_view(m.vcardProperty) == "ADR" && m.vcardTypes == types)
            a[static_cast<size_t>(m.component)] = m.field;
    return a;
}
constexpr Address kHomeAddress = addressOf("HOME");
constexpr Address kBusAddress = addressOf("WORK");

// An address of blanks is no address.
bool hasText(const Property& p) {
    return std::any_of(p.values.begin(), p.values.end(),
                       [](const QString& v) { return !v.trimmed().isEmpty(); });
}

// The types of a card's value as the extras keep them: lower case, without
// the "INTERNET" every 3.0 e-mail says.
// A type that is no word ("A;B", quoted in the card) could not be written back
// and is left out.
std::vector<std::string> extraTypes(const Property& p) {
    std::vector<std::string> out;
    for (const std::string& t : p.types) {
        if ((p.name == "EMAIL" && (t == "INTERNET" || t == "X400")) || t.empty() ||
            t.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789-_.") != std::string::npos)
            continue;
        // A word of ASCII (checked above): lowered in place, without a QString.
        std::string& lower = out.emplace_back(t);
        for (char& c : lower)
            if (c >= 'A' && c <= 'Z')
                c = static_cast<char>(c - 'A' + 'a');
    }
    return out;
}

// Escapes a part of a vCard value.
QString escaped(const QString& v) {
    QString out;
    for (const QChar c : v) {
        if (c == u'\n') {
            out += QLatin1String("\\n");
            continue;
        }
        if (c == u'\\' || c == u',' || c == u';')
            out += u'\\';
        out += c;
    }
    return out;
}

// The vCard line of a property made from a CSV column.
std::string vcardTextOf(const Property& p) {
    if (!p.text.empty())
        return p.text;
    QString line = QString::fromStdString(p.name);
    for (size_t i = 0; i < p.types.size(); ++i)
        line += (i ? QStringLiteral(",") : QStringLiteral(";TYPE=")) +
                QString::fromStdString(p.types[i]);
    QStringList parts;
    for (const QString& v : p.values)
        parts << (p.uri ? v : escaped(v));
    const bool list = p.name == "CATEGORIES" || p.name == "NICKNAME";
    return (line + u':' + parts.join(list ? u',' : u';')).toStdString();
}

// The schemes of IM addresses that peers write as properties of their own.
struct ImProperty {
    std::string_view property;
    const char* scheme;
};
constexpr ImProperty kImProperties[] = {
    {"X-AIM", "aim:"},     {"X-JABBER", "xmpp:"}, {"X-GOOGLE-TALK", "xmpp:"},
    {"X-GTALK", "xmpp:"},  {"X-ICQ", "icq:"},     {"X-MSN", "msnim:"},
    {"X-YAHOO", "ymsgr:"}, {"X-SKYPE", "skype:"}, {"X-SKYPE-USERNAME", "skype:"},
    {"X-GADUGADU", "gg:"}, {"X-QQ", "mqq:"},      {"X-SIP", "sip:"},
};

// The media type of a photo's vCard TYPE ("JPEG", "image/png").
std::string mediaTypeOf(const Property& p) {
    for (const std::string& t : p.types) {
        const QString type = QString::fromStdString(t).toLower();
        if (type.contains(u'/'))
            return type.toStdString();
        if (type == QLatin1String("jpeg") || type == QLatin1String("jpg"))
            return "image/jpeg";
        if (!type.isEmpty() && type != QLatin1String("pref"))
            return "image/" + type.toStdString();
    }
    return "image/jpeg";
}

// A peer's card read property by property into a contact: the record's
// fields by the mapping, the rest into the extras, and what nothing maps kept
// as its vCard text, so that nothing of a card is dropped.
class ContactReader {
public:
    Contact read(const Card& card) {
        c_.line = card.line;
        for (const Property& p : card.properties)
            take(p);
        namesFromDisplayName();
        placeOtherAddresses();
        return std::move(c_);
    }

private:
    using Take = void (ContactReader::*)(const Property&, fields::Id);
    struct Reader {
        std::string_view property;
        Take take;
        fields::Id field = fields::kFieldCount; // the field it fills, when one
        std::string store::Extras::*extra = nullptr;
    };
    void take(const Property& p) {
        static const Reader kReaders[] = {
            {"FN", &ContactReader::takeFirst, fields::kCaption},
            {"N", &ContactReader::takeName},
            {"ORG", &ContactReader::takeOrganisation, fields::kCompanyName},
            {"NICKNAME", &ContactReader::takeExtraText, fields::kFieldCount,
             &store::Extras::nickname},
            {"TITLE", &ContactReader::takeExtraText, fields::kFieldCount, &store::Extras::title},
            {"ROLE", &ContactReader::takeExtraText, fields::kFieldCount, &store::Extras::role},
            {"ANNIVERSARY", &ContactReader::takeAnniversary},
            {"X-ANNIVERSARY", &ContactReader::takeAnniversary},
            {"IMPP", &ContactReader::takeIm},
            {"PHOTO", &ContactReader::takePhoto},
            {"UID", &ContactReader::takeUid},
            {"ADR", &ContactReader::takeAddress},
            {"TEL", &ContactReader::takePhone},
            {"EMAIL", &ContactReader::takeEmail},
            {"URL", &ContactReader::takeWebSite},
            {"BDAY", &ContactReader::takeDate, fields::kBirthday},
            {"NOTE", &ContactReader::takeNote},
            {"CATEGORIES", &ContactReader::takeCategories},
            {"X-ORVANDY-RELATION", &ContactReader::takeText, fields::kRelation},
            {"X-ORVANDY-LASTCONTACT", &ContactReader::takeDate, fields::kLastContactDate},
            {"X-ORVANDY-LISTINGS", &ContactReader::takeListings},
            {"PRODID", &ContactReader::takeNothing}, // the writer's, not the contact's
        };
        for (const Reader& r : kReaders)
            if (p.name == r.property) {
                extra_ = r.extra;
                (this->*r.take)(p, r.field);
                return;
            }
        for (const ImProperty& im : kImProperties)
            if (p.name == im.property) {
                takeIm(p, fields::kFieldCount);
                return;
            }
        keep(p);
    }

    // What the record and the extras have no place for, as it came.
    void keep(const Property& p) { c_.extras.keptProperties.push_back(vcardTextOf(p)); }

    void takeNothing(const Property&, fields::Id) {}

    // The first of the card's values that fills the field.
    void takeFirst(const Property& p, fields::Id field) {
        if (c_[field].isEmpty())
            c_[field] = p.value().trimmed();
    }

    // The company; its unit (the parts after the name) is one of the extras.
    // A second organisation is kept as it came.
    void takeOrganisation(const Property& p, fields::Id field) {
        const QString unit = p.values.mid(1).join(QStringLiteral(", ")).trimmed();
        if ((!c_[field].isEmpty() && !p.value().trimmed().isEmpty()) ||
            (!c_.extras.orgUnit.empty() && !unit.isEmpty())) {
            keep(p);
            return;
        }
        takeFirst(p, field);
        if (!unit.isEmpty())
            c_.extras.orgUnit = unit.toStdString();
    }

    // One text of the extras (a list's items joined); a second of its kind
    // is kept as it came.
    void takeExtraText(const Property& p, fields::Id) {
        const QString v = p.values.join(QStringLiteral(", ")).trimmed();
        std::string& text = c_.extras.*extra_;
        if (v.isEmpty())
            return;
        if (!text.empty())
            keep(p);
        else
            text = v.toStdString();
    }

    void takeAnniversary(const Property& p, fields::Id) {
        const QString v = p.value().trimmed();
        if (v.isEmpty())
            return;
        if (!c_.extras.anniversary.empty())
            keep(p);
        else
            c_.extras.anniversary = normaliseDate(v).toStdString();
    }

    // An IM address as a URI: "xmpp:al@example.com".
    void takeIm(const Property& p, fields::Id) {
        QString v = p.value().trimmed();
        if (v.isEmpty())
            return;
        for (const ImProperty& im : kImProperties)
            if (p.name == im.property && !v.contains(u':'))
                v.prepend(QLatin1String(im.scheme));
        c_.extras.imAddresses.push_back({v.toStdString(), extraTypes(p)});
    }

    // The card's photo: base64 with its TYPE (2.1 and 3.0), or a data: URI
    // (4.0). A photo by its URL, or a second one, is kept as it came.
    void takePhoto(const Property& p, fields::Id) {
        const QString v = p.value().trimmed();
        static const QRegularExpression dataUri(
            QStringLiteral("^data:([^;,]*)(;[^,]*)?;base64,(.*)$"),
            QRegularExpression::CaseInsensitiveOption |
                QRegularExpression::DotMatchesEverythingOption);
        QByteArray bytes;
        std::string mediaType;
        if (p.base64) {
            bytes = QByteArray::fromBase64(v.toLatin1());
            mediaType = mediaTypeOf(p);
        } else if (const auto m = dataUri.match(v); m.hasMatch()) {
            bytes = QByteArray::fromBase64(m.captured(3).toLatin1());
            mediaType =
                m.captured(1).isEmpty() ? "image/jpeg" : m.captured(1).toLower().toStdString();
        }
        static const QRegularExpression mediaTypes(
            QStringLiteral("^[a-z0-9][a-z0-9.+-]*/[a-z0-9][a-z0-9.+-]*$"));
        if (bytes.isEmpty() || !c_.extras.photo.empty() ||
            !mediaTypes.match(QString::fromStdString(mediaType)).hasMatch()) {
            keep(p);
            return;
        }
        c_.extras.photo = bytes.toStdString();
        c_.extras.photoMediaType = std::move(mediaType);
    }

    void takeUid(const Property& p, fields::Id) {
        if (c_.uid.empty())
            c_.uid = p.value().trimmed().toStdString();
        else
            keep(p);
    }

    // The last of the card's values.
    void takeText(const Property& p, fields::Id field) { c_[field] = p.value().trimmed(); }

    void takeDate(const Property& p, fields::Id field) { c_[field] = normaliseDate(p.value()); }

    // The family name, and the given names with the additional ones after them.
    // A name with a prefix or a suffix, or a second name, is kept as it came too.
    void takeName(const Property& p, fields::Id) {
        if (!c_[fields::kLastName].isEmpty() || !c_[fields::kFirstName].isEmpty() ||
            !p.value(3).trimmed().isEmpty() || !p.value(4).trimmed().isEmpty())
            keep(p);
        if (!c_[fields::kLastName].isEmpty() || !c_[fields::kFirstName].isEmpty())
            return;
        c_[fields::kLastName] = p.value(0).trimmed();
        QString first = p.value(1).trimmed();
        if (const QString more = p.value(2).trimmed(); !more.isEmpty())
            first += (first.isEmpty() ? QString() : QStringLiteral(" ")) + more;
        c_[fields::kFirstName] = first;
    }

    // A card with a display name but no name of its parts (vCard 4.0 leaves N
    // out; so do many CSV files' "Name" column) would list as an empty line:
    // the list shows the last and first names. "Last, First" is taken apart as
    // the editor takes the Contact field; "First Last" at its last blank. The
    // display name of a company's card (the same as its organisation) names no
    // person.
    void namesFromDisplayName() {
        const QString shownName = c_[fields::kCaption].simplified();
        if (shownName.isEmpty() || !c_[fields::kLastName].isEmpty() ||
            !c_[fields::kFirstName].isEmpty() ||
            shownName.compare(c_[fields::kCompanyName].simplified(), Qt::CaseInsensitive) == 0)
            return;
        const qsizetype comma = shownName.indexOf(u',');
        const qsizetype blank = shownName.lastIndexOf(u' ');
        if (comma >= 0) {
            c_[fields::kLastName] = shownName.left(comma).trimmed();
            c_[fields::kFirstName] = shownName.mid(comma + 1).trimmed();
        } else if (blank > 0) {
            c_[fields::kFirstName] = shownName.left(blank);
            c_[fields::kLastName] = shownName.mid(blank + 1);
        } else {
            c_[fields::kLastName] = shownName;
        }
    }

    void takeAddress(const Property& p, fields::Id) {
        if (p.hasType("WORK") && addressEmpty(kBusAddress))
            setAddress(kBusAddress, p);
        else if (p.hasType("HOME") && addressEmpty(kHomeAddress))
            setAddress(kHomeAddress, p);
        else
            otherAddresses_.push_back(&p);
    }

    // Phones, e-mails and web sites wait, in the card's order, for the
    // record to take those its fields hold whole (RecordMaker).
    void takePhone(const Property& p, fields::Id) {
        QString v = p.value().trimmed();
        if (!v.isEmpty())
            c_.phones.push_back({v.toStdString(), extraTypes(p)});
    }

    void takeEmail(const Property& p, fields::Id) {
        if (const QString v = p.value().trimmed(); !v.isEmpty())
            c_.emails.push_back({v.toStdString(), extraTypes(p)});
    }

    void takeWebSite(const Property& p, fields::Id) {
        if (const QString v = p.value().trimmed(); !v.isEmpty())
            c_.webSites.push_back({v.toStdString(), extraTypes(p)});
    }

    void takeNote(const Property& p, fields::Id) {
        c_.note += (c_.note.isEmpty() ? QString() : QStringLiteral("\n")) + p.value();
    }

    void takeCategories(const Property& p, fields::Id) {
        for (const QString& v : p.values)
            if (!v.trimmed().isEmpty())
                c_.categories << v.trimmed();
    }

    // Only this program writes the listings: its card's names stand as they are.
    void takeListings(const Property& p, fields::Id) {
        bool white = false, yellow = false;
        for (const QString& v : p.values) {
            white = white || sameName(v.trimmed(), "WHITE");
            yellow = yellow || sameName(v.trimmed(), "YELLOW");
        }
        c_.listings = std::make_pair(white, yellow);
        c_.ours = true;
    }

    void placeOtherAddresses() {
        for (const Property* p : otherAddresses_) {
            if (addressEmpty(kHomeAddress) && !p->hasType("WORK"))
                setAddress(kHomeAddress, *p);
            else if (addressEmpty(kBusAddress) && !p->hasType("HOME"))
                setAddress(kBusAddress, *p);
            else if (hasText(*p))
                keep(*p);
        }
    }

    // Some peers (Gmail among them) write the whole address, lines and all,
    // into the extended address: what is there and nothing else, and more
    // than the apartment holds.
    bool addressWritten(const Address& a) const {
        for (size_t i = 2; i < a.size(); ++i)
            if (!c_[a[i]].isEmpty())
                return false;
        const QString& whole = c_[a[1]];
        return whole.contains(u'\n') ||
               whole.size() > static_cast<qsizetype>(fields::kFields[a[1]].capacity());
    }

    // A whole address taken apart: a last line naming a country is the
    // country; the line before it the city, state and zip in the American
    // way ("Springfield, IL 62701", "Toronto, ON M5V 2T6"), the zip before
    // the city in the European way ("80331 München", "DK-1050 København K",
    // "1012 AB Amsterdam") or after it in the British way ("London SW1A 1AA");
    // the lines above are the street. An address of any other form is the
    // street as it stands, which the summary names when it does not fit.
    void splitWholeAddress(const Address& a) {
        QStringList lines;
        for (const QString& l : c_[a[1]].split(u'\n'))
            if (!l.trimmed().isEmpty())
                lines << l.trimmed();
        c_[a[1]].clear();
        if (lines.size() > 1 && recogniseCountry(lines.back()) >= 0)
            c_[a[6]] = lines.takeLast();
        static const QRegularExpression american(
            QStringLiteral("^(.+?),?\\s+([A-Za-z]{2})\\s+(\\d{5}(?:-\\d{4})?|[A-Za-z]\\d[A-Za-z] "
                           "?\\d[A-Za-z]\\d)$"));
        static const QRegularExpression european(QStringLiteral(
            "^((?:[A-Za-z]{1,2}-)?(?:\\d{4} ?[A-Za-z]{2}|\\d{3} \\d{2}|\\d{4,5}))\\s+(\\D.*)$"));
        static const QRegularExpression british(
            QStringLiteral("^(\\D.*?),?\\s+([A-Za-z]{1,2}\\d[A-Za-z\\d]? ?\\d[A-Za-z]{2})$"));
        if (lines.size() > 1) {
            const QString& place = lines.back();
            if (const auto m = american.match(place); m.hasMatch()) {
                c_[a[3]] = m.captured(1);
                c_[a[4]] = m.captured(2);
                c_[a[5]] = m.captured(3);
            } else if (const auto e = european.match(place); e.hasMatch()) {
                c_[a[5]] = e.captured(1);
                c_[a[3]] = e.captured(2);
            } else if (const auto b = british.match(place); b.hasMatch()) {
                c_[a[3]] = b.captured(1);
                c_[a[5]] = b.captured(2);
            }
            if (!c_[a[3]].isEmpty())
                lines.removeLast();
        }
        c_[a[2]] = lines.join(u'\n'); // a field is one line: the summary says they were joined
    }

    bool addressEmpty(const Address& a) const {
        for (size_t i = 1; i < a.size(); ++i)
            if (!c_[a[i]].isEmpty())
                return false;
        return true;
    }

    void setAddress(const Address& a, const Property& p) {
        for (size_t i = 1; i < a.size(); ++i)
            c_[a[i]] = p.value(static_cast<qsizetype>(i)).trimmed();
        if (addressWritten(a))
            splitWholeAddress(a);
        // The contact's one post office box; an address with a second is
        // kept whole as well.
        if (const QString box = p.value(0).trimmed(); !box.isEmpty()) {
            if (c_.extras.poBox.empty())
                c_.extras.poBox = box.toStdString();
            else
                keep(p);
        }
    }

    Contact c_;
    std::string store::Extras::*extra_ = nullptr; // of the property being read
    std::vector<const Property*> otherAddresses_;
};

} // namespace

Contact contactFromCard(const Card& card) {
    return ContactReader().read(card);
}

// --- contact to record ---

namespace {

QString quoted(const QString& s) {
    return QStringLiteral("\"") + s + u'"';
}

std::string utf8(const QString& s) {
    return s.toStdString();
}

// A name is there when it shows something: control characters read as blanks.
QString shown(const QString& text) {
    QString t = text;
    for (QChar& ch : t)
        if (ch.category() == QChar::Other_Control)
            ch = u' ';
    return t.trimmed();
}

QString captionFor(const Contact& c, const store::Extras& extras) {
    if (c.ours && !shown(c[fields::kCaption]).isEmpty())
        return shown(c[fields::kCaption]);
    const QString last = shown(c[fields::kLastName]), first = shown(c[fields::kFirstName]);
    if (!last.isEmpty() && !first.isEmpty())
        return last + QStringLiteral(", ") + first;
    for (const fields::Id f :
         {fields::kCaption, fields::kLastName, fields::kFirstName, fields::kCompanyName,
          fields::kHomeEmail, fields::kBusEmail, fields::kHomePhone, fields::kBusPhone})
        if (!shown(c[f]).isEmpty())
            return shown(c[f]);
    // A contact known only by what the record has no field for: a mobile.
    for (const auto* list : {&extras.phones, &extras.emails})
        for (const store::TypedValue& v : *list)
            if (const QString s = shown(QString::fromStdString(v.value)); !s.isEmpty())
                return s;
    return {};
}

bool hasType(const store::TypedValue& v, std::string_view type) {
    return std::find(v.types.begin(), v.types.end(), type) != v.types.end();
}

// The kinds of number that are no home, work or fax line.
bool isOtherKindOfPhone(const store::TypedValue& v) {
    return std::any_of(v.types.begin(), v.types.end(), [](const std::string& t) {
        for (const char* kind :
             {"cell", "pager", "text", "video", "textphone", "car", "isdn", "modem", "bbs", "msg"})
            if (t == kind)
                return true;
        return false;
    });
}

// A peer's contact made into a record, rule by rule, each saying what it had
// to change to fit; what the record has no room for goes to the extras.
class RecordMaker {
public:
    explicit RecordMaker(const Contact& c) : given_(c) {
        out_.record = zeroRecord();
        out_.extras = c.extras;
        out_.uid = c.uid;
    }

    std::optional<RecordResult> make(const CategoryNames& categories) {
        recogniseCountries();
        placePhones();
        placeTexts(given_.emails, &RecordMaker::emailFields, out_.extras.emails);
        placeTexts(given_.webSites, &RecordMaker::webSiteFields, out_.extras.webSites);
        const QString caption = captionFor(given_, out_.extras);
        if (caption.isEmpty())
            return std::nullopt;
        put(fields::kCaption, caption);
        for (const fields::Field& f : fields::kFields) {
            if (!f.userText() || f.field == fields::kCaption)
                continue;
            if (f.storage == fields::Storage::Date)
                putDate(f.field, given_[f.field]);
            else
                put(f.field, given_[f.field]);
        }
        setListings();
        for (const QString& name : given_.categories)
            setCategory(name, categories);
        keepOtherCategories();
        putNotes();
        return std::move(out_);
    }

private:
    using Fields = std::vector<fields::Id>;

    // The fields a phone may take, in the pass given: first the numbers that
    // say home or work (a work fax, or a fax of neither kind, is the business
    // fax), then, in a peer's card, those that say neither.
    Fields phoneFields(const store::TypedValue& v, int pass) const {
        const bool home = hasType(v, "home"), work = hasType(v, "work");
        if (isOtherKindOfPhone(v) || (hasType(v, "fax") && home && !work))
            return {};
        if (hasType(v, "fax"))
            return pass == (work ? 0 : 1) && (work || !given_.ours) ? Fields{fields::kBusFax}
                                                                    : Fields{};
        if (home != work)
            return pass == 0 ? Fields{home ? fields::kHomePhone : fields::kBusPhone} : Fields{};
        return pass == 1 && !given_.ours ? Fields{fields::kHomePhone, fields::kBusPhone} : Fields{};
    }

    Fields emailFields(const store::TypedValue& v, int pass) const {
        const bool home = hasType(v, "home"), work = hasType(v, "work");
        if (home != work)
            return pass == 0 ? Fields{home ? fields::kHomeEmail : fields::kBusEmail} : Fields{};
        return pass == 1 && !given_.ours ? Fields{fields::kHomeEmail, fields::kBusEmail} : Fields{};
    }

    // The business web site is the work URL, else (in a peer's card) the
    // first that names no other kind, else the first.
    Fields webSiteFields(const store::TypedValue& v, int pass) const {
        const bool plain = std::all_of(v.types.begin(), v.types.end(),
                                       [](const std::string& t) { return t == "pref"; });
        const int wanted = hasType(v, "work") ? 0 : plain ? 1 : 2;
        return pass == wanted && (pass == 0 || !given_.ours) ? Fields{fields::kBusWebSite}
                                                             : Fields{};
    }

    // The country position of the phone fields' country.
    int countryOf(fields::Id phone) const {
        return countryPosition(toAnsi(given_[countryOfPhone(phone)]).bytes);
    }

    // A phone is never cut: it takes its field only when the field holds it
    // whole, in its country's mask or as given.
    bool placePhone(const store::TypedValue& v, fields::Id field) {
        const QString given = QString::fromStdString(v.value);
        if (toAnsi(given).changed)
            return false;
        const PhoneIn in = phoneFromPeers(given, countryOf(field));
        if (in.stored.size() > fields::kFields[field].capacity())
            return false;
        if (!in.extension.empty()) { // only the business phone has room for one
            if (field != fields::kBusPhone || !given_[fields::kBusPhoneExt].isEmpty() ||
                in.extension.size() > fields::kFields[fields::kBusPhoneExt].capacity())
                return false;
            given_[fields::kBusPhoneExt] = QString::fromStdString(in.extension);
        }
        given_[field] = fromAnsi(in.stored);
        return true;
    }

    // A phone of the extras, in its country's mask when it lays into it.
    store::TypedValue extraPhone(const store::TypedValue& v) const {
        const QString given = QString::fromStdString(v.value);
        const fields::Id field = hasType(v, "work") ? fields::kBusPhone : fields::kHomePhone;
        const PhoneIn in = phoneFromPeers(given, countryOf(field));
        if (toAnsi(given).changed || !in.extension.empty())
            return v;
        return {fromAnsi(in.stored).toStdString(), v.types};
    }

    void placePhones() {
        std::vector<bool> placed(given_.phones.size());
        for (int pass : {0, 1})
            for (size_t i = 0; i < given_.phones.size(); ++i)
                if (!placed[i])
                    placed[i] =
                        place(given_.phones[i], phoneFields(given_.phones[i], pass),
                              [&](fields::Id f) { return placePhone(given_.phones[i], f); });
        for (size_t i = 0; i < given_.phones.size(); ++i)
            if (!placed[i])
                out_.extras.phones.push_back(extraPhone(given_.phones[i]));
    }

    // E-mail addresses and web sites by their kind, then their order; one
    // a field cannot hold whole stays whole in the extras.
    void placeTexts(const std::vector<store::TypedValue>& values,
                    Fields (RecordMaker::*fieldsOf)(const store::TypedValue&, int) const,
                    std::vector<store::TypedValue>& extras) {
        std::vector<bool> placed(values.size());
        for (int pass : {0, 1, 2})
            for (size_t i = 0; i < values.size(); ++i)
                if (!placed[i])
                    placed[i] =
                        place(values[i], (this->*fieldsOf)(values[i], pass), [&](fields::Id f) {
                            const QString v = QString::fromStdString(values[i].value);
                            const AnsiText a = toAnsi(v);
                            if (a.changed || a.bytes.size() > fields::kFields[f].capacity())
                                return false;
                            given_[f] = v;
                            return true;
                        });
        for (size_t i = 0; i < values.size(); ++i)
            if (!placed[i])
                extras.push_back(values[i]);
    }

    // The first free field of those given that takes the value; the summary
    // names a value that found a free field too small.
    template <typename Take>
    bool place(const store::TypedValue& v, const Fields& wanted, Take take) {
        for (const fields::Id f : wanted)
            if (given_[f].isEmpty()) {
                if (take(f))
                    return true;
                out_.changes.push_back(
                    utf8(QCoreApplication::translate(
                             "interchange",
                             "%1: %2 does not fit the field whole; it is kept beside the record")
                             .arg(summaryOf(f), quoted(QString::fromStdString(v.value)))));
                return false;
            }
        return false;
    }

    // Stores text into the field; when it had to change to fit, its whole
    // text is kept and the summary says so.
    void put(fields::Id field, const QString& text) {
        const fields::Field& f = fields::kFields[field];
        const Fitted fitted = fitToField(text, f);
        fields::setText(out_.record, f, store::RecordText::fromBytes(fitted.bytes));
        if (!fitted.changed && !fitted.cut && !fitted.joined)
            return;
        out_.extras.wholeTexts[field] = text.toStdString();
        const QString kept = fromAnsi(fields::textOf(out_.record, f).bytes());
        const QString what =
            fitted.cut
                ? QCoreApplication::translate(
                      "interchange", "%1: %2 cut to %3 characters, %4; its whole text is kept")
                      .arg(summaryOf(field), quoted(text), QString::number(f.capacity()),
                           quoted(kept))
                : QCoreApplication::translate("interchange",
                                              "%1: %2 stored as %3; its whole text is kept")
                      .arg(summaryOf(field), quoted(text), quoted(kept));
        out_.changes.push_back(utf8(what));
    }

    void putDate(fields::Id field, const QString& text) {
        const std::optional<double> v = dateValue(text);
        fields::setDate(out_.record, fields::kFields[field], v.value_or(0.0));
        if (v)
            return;
        out_.extras.wholeTexts[field] = text.toStdString();
        out_.changes.push_back(
            utf8(QCoreApplication::translate(
                     "interchange", "%1: %2 is no date with a year, left empty; its text is kept")
                     .arg(summaryOf(field), quoted(text))));
    }

    // A country the program lists, named in another language or by its code,
    // is given the list's name, so its phones take its mask; any other country
    // its English name.
    void recogniseCountries() {
        for (const fields::Id country : {fields::kHomeCountry, fields::kBusCountry}) {
            const int k = recogniseCountry(given_[country]);
            if (k >= 0)
                given_[country] = QString::fromLatin1(store::kCountryNames[static_cast<size_t>(k)]);
            else if (const IsoCountry other = isoCountry(given_[country]); !other.code.isEmpty())
                given_[country] = other.name;
        }
    }

    // This program's own card says its listings. A peer's contact is in the
    // business listing when it names a company or holds business data, in the
    // personal one when it holds personal data or nothing of a business.
    void setListings() {
        if (given_.listings) {
            out_.record.WhitePages = given_.listings->first ? 1 : 0;
            out_.record.YellowPages = given_.listings->second ? 1 : 0;
            return;
        }
        bool business = false, personal = false;
        for (const fields::Field& f : fields::kFields) {
            if (!f.userText() || given_[f.field].isEmpty())
                continue;
            const Part part = mapOf(f.field).part;
            business = business || part == Part::Business;
            personal = personal || part == Part::Personal;
        }
        const bool person =
            !given_[fields::kFirstName].isEmpty() || !given_[fields::kLastName].isEmpty();
        out_.record.YellowPages = business ? 1 : 0;
        out_.record.WhitePages = (personal || person || !business) ? 1 : 0;
    }

    // A category of the user's of that name (case ignored). The groups an
    // account gives every contact, or its favourites, are passed over.
    void setCategory(const QString& name, const CategoryNames& categories) {
        QString n = name.trimmed();
        if (n.startsWith(QLatin1String("* ")))
            n = n.mid(2).trimmed();
        for (const char* own : {"myContacts", "My Contacts", "starred", "Starred in Android"})
            if (sameName(n, own))
                return;
        if (n.startsWith(QLatin1String("System Group:"), Qt::CaseInsensitive) || n.isEmpty())
            return;
        const QString wanted = fromAnsi(toAnsi(n).bytes);
        for (size_t k = 0; k < categories.size(); ++k) {
            const std::string& own = categories[k];
            if (own.empty() || own == kUnusedCategory)
                continue;
            if (fromAnsi(own).compare(wanted, Qt::CaseInsensitive) == 0) {
                out_.record.Categories[k] = 1;
                return;
            }
        }
        otherCategories_ << n;
        out_.changes.push_back(
            utf8(QCoreApplication::translate(
                     "interchange",
                     "category %1: no category has that name; it is kept beside the record")
                     .arg(quoted(n))));
    }

    // The categories of no name of the user's, kept as the card's property.
    void keepOtherCategories() {
        if (otherCategories_.isEmpty())
            return;
        Property p;
        p.name = "CATEGORIES";
        p.values = otherCategories_;
        out_.extras.keptProperties.push_back(vcardTextOf(p));
    }

    // The notes file's lines (fitNotes); when they had to change, the whole
    // text is kept.
    void putNotes() {
        if (given_.note.isEmpty())
            return;
        FittedNotes fitted = fitNotes(given_.note);
        out_.notes = std::move(fitted.lines);
        if (fitted.changed || fitted.wrapped)
            out_.extras.wholeTexts[fields::kNotesFile] = given_.note.toStdString();
        if (fitted.changed)
            out_.changes.push_back(i18n::translate(
                "interchange",
                "notes: characters outside Windows-1252 replaced; the whole text is kept"));
        const int wrapped = fitted.wrapped;
        if (wrapped)
            out_.changes.push_back(utf8(
                wrapped == 1
                    ? QCoreApplication::translate(
                          "interchange",
                          "notes: a line longer than a notes line is wrapped at %1 characters")
                          .arg(store::kNotesLineLimit)
                    : QCoreApplication::translate(
                          "interchange",
                          "notes: %1 lines longer than a notes line are wrapped at %2 characters")
                          .arg(wrapped)
                          .arg(store::kNotesLineLimit)));
    }

    Contact given_;
    RecordResult out_;
    QStringList otherCategories_;
};

} // namespace

std::optional<RecordResult> recordFromContact(const Contact& c, const CategoryNames& categories) {
    return RecordMaker(c).make(categories);
}

// --- CSV ---

namespace {

struct Column {
    enum class Kind { Type, Text, Date, Categories, Listings };
    QString name;
    const FieldMap* map = nullptr; // the field it carries, if any
    Kind kind = Kind::Text;
    std::string type;    // what a "- Type" column holds
    size_t property = 0; // the mapping row of the property it is taken from
};

Column::Kind columnKind(const FieldMap& m, bool type, CsvLayout layout) {
    if (type)
        return Column::Kind::Type;
    if (m.rule == Rule::Categories)
        return Column::Kind::Categories;
    if (m.rule == Rule::Listings)
        return Column::Kind::Listings;
    if (layout == CsvLayout::Outlook && m.rule == Rule::Date)
        return Column::Kind::Date; // as Outlook writes it
    return Column::Kind::Text;
}

// The columns of a layout, in the mapping's order, each named once. Google's
// groups have a type column before their values.
std::vector<Column> columnsOf(CsvLayout layout) {
    std::vector<Column> cols;
    auto add = [&](const QString& name, const FieldMap& m, bool type) {
        if (std::none_of(cols.begin(), cols.end(), [&](const Column& c) { return c.name == name; }))
            cols.push_back({name, &m, columnKind(m, type, layout), type ? m.googleType : "",
                            rowPlans()[static_cast<size_t>(&m - kFieldMaps.data())].property});
    };
    for (const FieldMap& m : kFieldMaps) {
        if (m.rule == Rule::Extension || m.rule == Rule::None)
            continue;
        if (layout == CsvLayout::Outlook) {
            if (*m.outlookColumn)
                add(QString::fromLatin1(m.outlookColumn), m, false);
        } else if (*m.googleGroup) {
            const QString group = QString::fromLatin1(m.googleGroup);
            add(group + QStringLiteral(" - Type"), m, true);
            add(group + QStringLiteral(" - ") + QString::fromLatin1(m.googleColumn), m, false);
        } else {
            add(QString::fromLatin1(m.googleColumn), m, false);
        }
    }
    return cols;
}

// "1970-01-31" as Outlook writes it, "1/31/1970".
std::string usDate(const std::string& iso) {
    if (iso.size() != 10)
        return iso;
    auto number = [&](size_t at) {
        return std::to_string((iso[at] - '0') * 10 + (iso[at + 1] - '0'));
    };
    return number(5) + '/' + number(8) + '/' + iso.substr(0, 4);
}

// The columns of a contact's extras, after those of the mapping: the ones
// each layout has.
struct ExtraColumn {
    enum class Kind {
        Text,     // the property's value
        Unit,     // the organisation's unit
        PoBox,    // the box of the address of field
        Label,    // the type of the index-th extra property of its name (Google)
        Value,    // its value
        Outlook,  // the phone that Outlook's column of that name holds
        Constant, // the label itself, when the property is there
    };
    std::string name;
    Kind kind;
    const char* property = "";
    int index = 0;
    fields::Id address = fields::kFieldCount;
    const char* label = "";
};

const std::vector<ExtraColumn>& extraColumns(CsvLayout layout) {
    using K = ExtraColumn::Kind;
    static const std::vector<ExtraColumn> google = [] {
        std::vector<ExtraColumn> c = {
            {"Nickname", K::Text, "NICKNAME"},
            {"Organization 1 - Title", K::Text, "TITLE"},
            {"Organization 1 - Department", K::Unit},
            {"Address 1 - PO Box", K::PoBox, "", 0, fields::kHomeAddress},
            {"Address 2 - PO Box", K::PoBox, "", 0, fields::kBusAddress},
            {"Event 2 - Type", K::Constant, "X-ANNIVERSARY", 0, fields::kFieldCount, "Anniversary"},
            {"Event 2 - Value", K::Text, "X-ANNIVERSARY"},
        };
        struct Group {
            const char* name;
            const char* property;
            int first, count;
        };
        for (const Group& g : {Group{"Phone", "TEL", 4, 6}, Group{"E-mail", "EMAIL", 3, 4},
                               Group{"Website", "URL", 2, 4}, Group{"IM", "IMPP", 1, 3}})
            for (int i = 0; i < g.count; ++i) {
                const std::string group = std::string(g.name) + ' ' + std::to_string(g.first + i);
                c.push_back({group + " - Type", K::Label, g.property, i});
                c.push_back({group + " - Value", K::Value, g.property, i});
            }
        return c;
    }();
    static const std::vector<ExtraColumn> outlook = {
        {"Job Title", K::Text, "TITLE"},
        {"Department", K::Unit},
        {"Home Address PO Box", K::PoBox, "", 0, fields::kHomeAddress},
        {"Business Address PO Box", K::PoBox, "", 0, fields::kBusAddress},
        {"Anniversary", K::Text, "X-ANNIVERSARY"},
        {"Mobile Phone", K::Outlook, "TEL", 0},
        {"Home Phone 2", K::Outlook, "TEL", 1},
        {"Business Phone 2", K::Outlook, "TEL", 2},
        {"Home Fax", K::Outlook, "TEL", 3},
        {"Other Fax", K::Outlook, "TEL", 4},
        {"Pager", K::Outlook, "TEL", 5},
        {"Other Phone", K::Outlook, "TEL", 6},
        {"E-mail 3 Address", K::Value, "EMAIL", 0},
        {"Personal Web Page", K::Value, "URL", 0},
    };
    return layout == CsvLayout::Google ? google : outlook;
}

bool hasOwnType(const OutProperty& p, const char* type) {
    return std::find(p.ownTypes.begin(), p.ownTypes.end(), type) != p.ownTypes.end();
}

// Which of Outlook's phone columns (by their index above) a phone of the
// extras belongs in; the last, "Other Phone", takes any.
bool fitsOutlookPhone(const OutProperty& p, int column) {
    const bool fax = hasOwnType(p, "FAX"), cell = hasOwnType(p, "CELL");
    const bool pager = hasOwnType(p, "PAGER"), home = hasOwnType(p, "HOME");
    const bool work = hasOwnType(p, "WORK"), plain = !fax && !cell && !pager;
    switch (column) {
    case 0:
        return cell;
    case 1:
        return plain && home && !work;
    case 2:
        return plain && work && !home;
    case 3:
        return fax && home && !work;
    case 4:
        return fax;
    case 5:
        return pager;
    default:
        return true;
    }
}

// Google's label of a value's types: "Mobile", "Home Fax".
std::string googleLabel(const OutProperty& p) {
    std::string label;
    for (const std::string& t : p.ownTypes) {
        if (t == "INTERNET")
            continue;
        std::string word = t == "CELL" ? "Mobile" : t;
        for (size_t i = 1; i < word.size(); ++i)
            word[i] = static_cast<char>(std::tolower(static_cast<unsigned char>(word[i])));
        label.append(label.empty() ? "" : " ").append(word);
    }
    return label;
}

// The cells of a row as appendCsvField writes them, a run of empty cells (most
// of a row's, the extras' columns nearly all) appended at once.
class RowCells {
public:
    explicit RowCells(std::string& out) : out_(out) {}
    void add(std::string_view cell) {
        if (cell.empty()) {
            ++empty_;
            return;
        }
        flush();
        appendCsvField(cell, std::exchange(first_, false), out_);
    }
    // Writes the empty cells still held back.
    void flush() {
        static constexpr std::string_view kEmpties = ",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\"";
        if (empty_ > 0 && std::exchange(first_, false)) {
            out_ += "\"\"";
            --empty_;
        }
        for (; empty_ > 0; empty_ -= std::min(empty_, kEmpties.size() / 3))
            out_.append(kEmpties.substr(0, 3 * std::min(empty_, kEmpties.size() / 3)));
    }

private:
    std::string& out_;
    size_t empty_ = 0;
    bool first_ = true;
};

// The cells of the extras' columns of a row.
void appendExtraCells(const OutCard& card, CsvLayout layout, RowCells& cells) {
    // The extras in their order (a card has few, most have none): each
    // column looks its property up among them.
    thread_local std::vector<const OutProperty*> extras;
    extras.clear();
    for (const OutProperty& p : card)
        if (p.row == OutProperty::kExtra)
            extras.push_back(&p);
    auto nth = [&](const char* name, int i) -> const OutProperty* {
        for (const OutProperty* p : extras)
            if (std::strcmp(p->name, name) == 0 && i-- == 0)
                return p;
        return nullptr;
    };
    auto ofField = [&](fields::Id field) -> const OutProperty* {
        const size_t row = rowPlans()[kRowOf[field]].property;
        const auto it = std::find_if(card.begin(), card.end(),
                                     [&](const OutProperty& p) { return p.row == row; });
        return it == card.end() ? nullptr : it;
    };
    // Outlook's phone columns, each taking the first phone that belongs in it.
    std::array<const OutProperty*, 7> outlookPhones{};
    if (layout == CsvLayout::Outlook)
        for (const OutProperty* p : extras) {
            if (std::strcmp(p->name, "TEL") != 0)
                continue;
            for (size_t c = 0; c < outlookPhones.size(); ++c)
                if (!outlookPhones[c] && fitsOutlookPhone(*p, static_cast<int>(c))) {
                    outlookPhones[c] = p;
                    break;
                }
        }
    using K = ExtraColumn::Kind;
    thread_local std::string made; // a cell made rather than taken from a property
    for (const ExtraColumn& col : extraColumns(layout)) {
        std::string_view cell;
        const OutProperty* p = nullptr;
        switch (col.kind) {
        case K::Text:
        case K::Value:
            p = nth(col.property, col.index);
            break;
        case K::Constant:
            if (nth(col.property, 0))
                cell = col.label;
            break;
        case K::Label:
            if (const OutProperty* q = nth(col.property, col.index))
                cell = made = googleLabel(*q);
            break;
        case K::Outlook:
            p = outlookPhones[static_cast<size_t>(col.index)];
            break;
        case K::Unit:
            if (const OutProperty* org = ofField(fields::kCompanyName);
                org && org->values.size() > 1)
                cell = org->values[1];
            break;
        case K::PoBox:
            if (const OutProperty* adr = ofField(col.address))
                cell = adr->values[0];
            break;
        }
        if (p) {
            cell = p->values[0];
            if (layout == CsvLayout::Outlook && std::strcmp(p->name, "X-ANNIVERSARY") == 0)
                cell = made = usDate(p->values[0]);
        }
        cells.add(cell);
    }
}

} // namespace

static const std::vector<Column>& cachedColumns(CsvLayout layout) {
    static const std::vector<Column> google = columnsOf(CsvLayout::Google);
    static const std::vector<Column> outlook = columnsOf(CsvLayout::Outlook);
    return layout == CsvLayout::Google ? google : outlook;
}

QStringList csvHeader(CsvLayout layout) {
    QStringList h;
    for (const Column& c : cachedColumns(layout))
        h << c.name;
    for (const ExtraColumn& c : extraColumns(layout))
        h << QString::fromStdString(c.name);
    return h;
}

namespace {

// The text of a column from the property that carries it: a list joined as
// the layout writes it, a part of a value, a date as Outlook writes it.
const std::string& cellOf(const Column& col, const OutProperty& p, CsvLayout layout) {
    thread_local std::string text; // kept from cell to cell
    auto join = [&](const char* before, const char* between) -> const std::string& {
        text = before;
        for (size_t i = 0; i < p.values.size(); ++i)
            text.append(i || *before ? between : "").append(p.values[i]);
        return text;
    };
    switch (col.kind) {
    case Column::Kind::Categories:
        return layout == CsvLayout::Google ? join("* myContacts", " ::: ") : join("", ";");
    case Column::Kind::Listings:
        return join("", ",");
    case Column::Kind::Date:
        return text = usDate(p.values[static_cast<size_t>(std::max(col.map->component, 0))]);
    default:
        return p.values[static_cast<size_t>(std::max(col.map->component, 0))];
    }
}

} // namespace

void appendCsvRow(const OutCard& card, CsvLayout layout, std::string& out) {
    // The columns of one group (an address's street, city and so on) share a
    // property: it is looked for once.
    std::array<const OutProperty*, kFieldMaps.size()> found;
    std::array<bool, kFieldMaps.size()> looked{};
    auto propertyOf = [&](size_t row) {
        if (!looked[row]) {
            const auto it = std::find_if(card.begin(), card.end(),
                                         [&](const OutProperty& p) { return p.row == row; });
            found[row] = it == card.end() ? nullptr : it;
            looked[row] = true;
        }
        return found[row];
    };
    RowCells cells(out);
    for (const Column& col : cachedColumns(layout)) {
        if (col.kind == Column::Kind::Type) {
            // A group's type says nothing without its value.
            cells.add(propertyOf(col.property) ? std::string_view(col.type) : std::string_view());
        } else if (const OutProperty* p = propertyOf(col.property)) {
            cells.add(cellOf(col, *p, layout));
        } else {
            cells.add({});
        }
    }
    appendExtraCells(card, layout, cells);
    cells.flush();
    out += "\r\n";
}

namespace {

// Columns other programs write that the layouts above do not: each read into
// the property it names.
struct InputColumn {
    const char* name;
    const char* property;
    const char* types;
    int component;
};
constexpr InputColumn kInputColumns[] = {
    {"First Name", "N", "", 1},
    {"Last Name", "N", "", 0},
    {"Middle Name", "N", "", 2},
    {"Additional Name", "N", "", 2},
    {"Display Name", "FN", "", -1},
    {"Organization Name", "ORG", "", 0},
    {"Mobile Phone", "TEL", "CELL", -1},
    {"Home Phone 2", "TEL", "HOME", -1},
    {"Business Phone 2", "TEL", "WORK", -1},
    {"Other Phone", "TEL", "", -1},
    {"Primary Phone", "TEL", "", -1},
    {"Home Fax", "TEL", "HOME,FAX", -1},
    {"Other Fax", "TEL", "FAX", -1},
    {"Pager", "TEL", "PAGER", -1},
    {"Anniversary", "ANNIVERSARY", "", -1},
    {"Home Address PO Box", "ADR", "HOME", 0},
    {"Business Address PO Box", "ADR", "WORK", 0},
    {"E-mail 3 Address", "EMAIL", "", -1},
    {"Personal Web Page", "URL", "HOME", -1},
    {"Labels", "CATEGORIES", "", -1},
    {"Nickname", "NICKNAME", "", -1},
    {"Organization Title", "TITLE", "", -1},
    {"Organization Department", "ORG", "", 1},
    {"Home Country", "ADR", "HOME", 6},
    {"Business Country", "ADR", "WORK", 6},
    // Thunderbird's
    {"Primary Email", "EMAIL", "", -1},
    {"Secondary Email", "EMAIL", "", -1},
    {"Work Phone", "TEL", "WORK", -1},
    {"Fax Number", "TEL", "FAX", -1},
    {"Pager Number", "TEL", "PAGER", -1},
    {"Mobile Number", "TEL", "CELL", -1},
    {"Home Address", "ADR", "HOME", 2},
    {"Home Address 2", "ADR", "HOME", 1},
    {"Home ZipCode", "ADR", "HOME", 5},
    {"Work Address", "ADR", "WORK", 2},
    {"Work Address 2", "ADR", "WORK", 1},
    {"Work City", "ADR", "WORK", 3},
    {"Work State", "ADR", "WORK", 4},
    {"Work ZipCode", "ADR", "WORK", 5},
    {"Work Country", "ADR", "WORK", 6},
    {"Screen Name", "X-AIM", "", -1},
    {"Job Title", "TITLE", "", -1},
    {"Department", "ORG", "", 1},
    {"Organization", "ORG", "", 0},
    {"Web Page 1", "URL", "WORK", -1},
    {"Web Page 2", "URL", "HOME", -1},
    // A birthday in three columns: the parts of one date.
    {"Birth Year", "BDAY", "", 0},
    {"Birth Month", "BDAY", "", 1},
    {"Birth Day", "BDAY", "", 2},
};

std::vector<std::string> googleTypes(const QString& text) {
    // Nearly every label is ASCII ("Home", "* Mobile"): read as QString's trim,
    // upper case and split would give it, without their copies of the text
    // (an import asks for every group of every row).
    if (std::all_of(text.begin(), text.end(), [](QChar c) { return c.unicode() < 0x80; })) {
        const auto blank = [](char16_t c) { return c == u' ' || (c >= u'\t' && c <= u'\r'); };
        qsizetype from = 0, to = text.size();
        while (from < to && blank(text[from].unicode()))
            ++from;
        while (to > from && blank(text[to - 1].unicode()))
            --to;
        if (to - from >= 2 && text[from] == u'*' && text[from + 1] == u' ')
            from += 2;
        std::vector<std::string> types;
        std::string word;
        for (qsizetype i = from; i <= to; ++i) {
            const char16_t c = i < to ? text[i].unicode() : u' ';
            if (c != u' ') {
                word += static_cast<char>(c >= u'a' && c <= u'z' ? c - 32 : c);
            } else if (!word.empty()) {
                types.push_back(word == "MOBILE" ? "CELL" : word);
                word.clear();
            }
        }
        return types;
    }
    QString t = text.trimmed();
    if (t.startsWith(QLatin1String("* ")))
        t = t.mid(2);
    std::vector<std::string> types;
    for (const QString& word : t.toUpper().split(u' ', Qt::SkipEmptyParts))
        types.push_back(word == QLatin1String("MOBILE") ? "CELL" : word.toStdString());
    return types;
}

QStringList splitList(const QString& v) {
    QStringList out;
    const QStringList parts =
        v.contains(QLatin1String(":::")) ? v.split(QStringLiteral(":::")) : v.split(u';');
    for (const QString& p : parts)
        if (!p.trimmed().isEmpty())
            out << p.trimmed();
    return out;
}

// What a CSV column carries, by its name: a property of the mapping or of
// the other programs' columns, or a part of a numbered group ("Phone 1 -
// Value"). Worked out once a name, not once a cell.
struct ColumnMeaning {
    const char* property = nullptr;
    std::vector<std::string> types;
    int component = -1;
    QString groupKind, groupKey, sub; // a group's column
};

const ColumnMeaning& meaningOf(const QString& name) {
    static thread_local QHash<QString, ColumnMeaning> cache;
    if (const auto it = cache.constFind(name); it != cache.cend())
        return *it;
    if (cache.size() > 4096) // names of a file that is no contact file
        cache.clear();
    ColumnMeaning meaning;
    for (const FieldMap& m : kFieldMaps) {
        if (m.rule == Rule::Extension || m.rule == Rule::None)
            continue;
        const bool plainGoogle = !*m.googleGroup && sameName(name, m.googleColumn);
        if (plainGoogle || sameName(name, m.outlookColumn)) {
            meaning.property = m.vcardProperty;
            meaning.types = splitTypes(m.vcardTypes);
            meaning.component = m.component;
            break;
        }
    }
    for (const InputColumn& c : kInputColumns)
        if (!meaning.property && sameName(name, c.name)) {
            meaning.property = c.property;
            meaning.types = splitTypes(c.types);
            meaning.component = c.component;
        }
    static const QRegularExpression groupColumn(QStringLiteral("^(.+?) (\\d+) - (.+)$"));
    if (!meaning.property) {
        if (const auto m = groupColumn.match(name); m.hasMatch()) {
            meaning.groupKind = m.captured(1);
            meaning.groupKey = m.captured(1).toLower() + u' ' + m.captured(2);
            meaning.sub = m.captured(3).trimmed();
        }
    }
    return *cache.insert(name, std::move(meaning));
}

// A CSV row read into a card under its header: a column of a property of its
// own is that property; the columns of a numbered group ("Phone 1 - Type",
// "Phone 1 - Value") are gathered first and become one property each, typed by
// the group's type or label.
class RowReader {
public:
    explicit RowReader(int line) { card_.line = line; }

    Card read(const QStringList& header, const QStringList& row) {
        // Outlook writes "0/0/00" for a date it does not have.
        for (qsizetype i = 0; i < header.size() && i < row.size(); ++i)
            if (const QString v = row[i].trimmed(); !v.isEmpty() && v != QLatin1String("0/0/00"))
                readColumn(meaningOf(header[i].trimmed()), row[i]);
        for (const Group& g : groups_)
            readGroup(g);
        putBirthday();
        return std::move(card_);
    }

private:
    struct Group {
        QString key;  // "phone 1"
        QString kind; // "Phone"
        QString type;
        std::vector<std::pair<QString, QString>> parts; // sub-column, value
    };

    void readColumn(const ColumnMeaning& meaning, const QString& value) {
        if (meaning.property) {
            put(meaning.property, meaning.types, meaning.component, value);
            return;
        }
        if (meaning.groupKey.isEmpty())
            return;
        auto it = std::find_if(groups_.begin(), groups_.end(),
                               [&](const Group& g) { return g.key == meaning.groupKey; });
        if (it == groups_.end())
            it = groups_.insert(groups_.end(), Group{meaning.groupKey, meaning.groupKind, {}, {}});
        if (sameName(meaning.sub, "Type") || sameName(meaning.sub, "Label"))
            it->type = value;
        else
            it->parts.emplace_back(meaning.sub, value);
    }

    void readGroup(const Group& g) {
        if (sameName(g.kind, "IM")) {
            for (const auto& [sub, value] : g.parts)
                if (sameName(sub, "Value"))
                    put("IMPP", googleTypes(g.type), -1, value);
            return;
        }
        const std::vector<const FieldMap*>& rows = rowsOfGroup(g.kind);
        if (rows.empty())
            return;
        const std::string property = rows.front()->vcardProperty;
        if (property.rfind("X-", 0) == 0)
            readLabelledGroup(g, rows);
        else if (componentCount(property) > 1)
            readStructuredGroup(g, property, rows);
        else
            for (const auto& [sub, value] : g.parts)
                if (sameName(sub, "Value") || sameName(sub, "Name"))
                    put(property, googleTypes(g.type), -1, value);
                else if (property == "ORG" && sameName(sub, "Title"))
                    put("TITLE", {}, -1, value);
                else if (property == "ORG" && sameName(sub, "Department"))
                    put("ORG", googleTypes(g.type), 1, value);
    }

public:
    // The rows of a kind of group, by the kind's name before the number.
    // Worked out once a kind, as meaningOf does for a column: anew for every
    // row it had cost a third of a CSV import.
    static const std::vector<const FieldMap*>& rowsOfGroup(const QString& kind) {
        static thread_local QHash<QString, std::vector<const FieldMap*>> cache;
        if (const auto it = cache.constFind(kind); it != cache.cend())
            return *it;
        if (cache.size() > 4096) // kinds of a file that is no contact file
            cache.clear();
        std::vector<const FieldMap*> rows;
        for (const FieldMap& m : kFieldMaps) {
            const QString group = QString::fromLatin1(m.googleGroup);
            if (!group.isEmpty() &&
                group.section(u' ', 0, -2).compare(kind, Qt::CaseInsensitive) == 0)
                rows.push_back(&m);
        }
        return *cache.insert(kind, std::move(rows));
    }

private:
    // Our own properties in Google's events and custom fields: the label says which.
    void readLabelledGroup(const Group& g, const std::vector<const FieldMap*>& rows) {
        if (sameName(g.kind, "Event") && sameName(g.type.trimmed(), "Anniversary"))
            for (const auto& [sub, value] : g.parts)
                if (sameName(sub, "Value"))
                    put("ANNIVERSARY", {}, -1, value);
        for (const FieldMap* m : rows)
            if (sameName(g.type.trimmed(), m->googleType))
                for (const auto& [sub, value] : g.parts)
                    if (sameName(sub, m->googleColumn))
                        put(m->vcardProperty, {}, -1, value);
    }

    // An address: its columns are the components the mapping names, and a
    // post office box that comes first stands in the box's place.
    void readStructuredGroup(const Group& g, const std::string& property,
                             const std::vector<const FieldMap*>& rows) {
        Property& p = propertyFor(property, googleTypes(g.type), false);
        for (const auto& [sub, value] : g.parts)
            for (const FieldMap* m : rows)
                if (sameName(sub, m->googleColumn) && m->component >= 0) {
                    p.values[m->component] = value;
                    break;
                }
        for (const auto& [sub, value] : g.parts)
            if (sameName(sub, "PO Box"))
                p.values[0] = value;
        // Only the whole address: taken apart as one written in the extended address.
        const bool partsEmpty = std::all_of(p.values.begin(), p.values.end(),
                                            [](const QString& v) { return v.trimmed().isEmpty(); });
        for (const auto& [sub, value] : g.parts)
            if (partsEmpty && sameName(sub, "Formatted"))
                p.values[1] = value;
    }

    Property& propertyFor(const std::string& name, const std::vector<std::string>& types,
                          bool merge) {
        if (merge)
            for (Property& p : card_.properties)
                if (p.name == name && p.types == types)
                    return p;
        Property p;
        p.name = name;
        p.types = types;
        p.line = card_.line;
        p.values.resize(componentCount(name));
        card_.properties.push_back(std::move(p));
        return card_.properties.back();
    }

    // The date of the three parts, "--MM-DD" without a year.
    void putBirthday() {
        if (birth_[0].isEmpty() && birth_[1].isEmpty() && birth_[2].isEmpty())
            return;
        auto two = [](const QString& v) { return v.trimmed().rightJustified(2, u'0'); };
        const QString year = birth_[0].trimmed();
        put("BDAY", {}, -1,
            (year.isEmpty() ? QStringLiteral("-") : year.rightJustified(4, u'0')) + u'-' +
                two(birth_[1]) + u'-' + two(birth_[2]));
    }

    void put(const std::string& name, const std::vector<std::string>& types, int component,
             const QString& value) {
        if (name == "BDAY" && component >= 0) {
            birth_[component] = value;
            return;
        }
        if (name == "CATEGORIES" || name == "X-ORVANDY-LISTINGS") {
            Property& p = propertyFor(name, types, true);
            p.values = name == "CATEGORIES" ? splitList(value) : value.split(u',');
            return;
        }
        // Several values in one cell (Google's " ::: ") are several properties.
        const bool structured = componentCount(name) > 1 || name == "ORG";
        const auto putOne = [&](const QString& v) {
            Property& p = propertyFor(name, types, structured);
            while (p.values.size() <= component) // an organisation's unit
                p.values << QString();
            p.values[component < 0 ? 0 : component] = structured ? v : v.trimmed();
        };
        // Most cells hold one value: no list is made for it.
        if (structured || name == "NOTE" || !value.contains(QLatin1String(":::")))
            putOne(value);
        else
            for (const QString& v : value.split(QStringLiteral(":::")))
                putOne(v);
    }

    Card card_;
    std::vector<Group> groups_;
    std::array<QString, 3> birth_; // year, month, day
};

} // namespace

bool isContactHeader(const QStringList& header) {
    return std::any_of(header.begin(), header.end(), [](const QString& name) {
        const ColumnMeaning& m = meaningOf(name.trimmed());
        return m.property || !RowReader::rowsOfGroup(m.groupKind).empty();
    });
}

Card cardFromCsvRow(const QStringList& header, const QStringList& row, int line) {
    return RowReader(line).read(header, row);
}

} // namespace interchange
