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
                VCardVersion version, OutCard& card)
        : r_(r), note_(note), categories_(categories), version_(version), card_(card) {
        card_.size = 0;
        ofRow_.fill(kNone);
    }

    void build() {
        for (const RowPlan& plan : rowPlans())
            addRow(plan);
        addExtensionAlone();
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
        ansi::appendUtf8(value,
                         propertyFor(plan).values[static_cast<size_t>(std::max(component, 0))]);
    }

    void addDate(const RowPlan& plan) {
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
        if (!note_.empty())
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
        p.uri = false;
        p.values.resize(static_cast<size_t>(plan.components));
        for (std::string& v : p.values)
            v.clear();
        return p;
    }

    OutProperty& propertyFor(const RowPlan& plan) {
        const size_t at = ofRow_[plan.property];
        return at == kNone ? newProperty(plan) : card_.properties[at];
    }

    const ContactRecord& r_;
    std::string_view note_;
    const CategoryNames& categories_;
    VCardVersion version_;
    OutCard& card_;
    std::array<size_t, kFieldMaps.size()> ofRow_; // the property made for a row, by its place
    static thread_local std::string blanks_[3];
};

thread_local std::string CardBuilder::blanks_[3];

} // namespace

void cardFromRecord(const ContactRecord& r, std::string_view note, const CategoryNames& categories,
                    VCardVersion version, OutCard& card) {
    CardBuilder(r, note, categories, version, card).build();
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

QString addressText(const Property& p) {
    QStringList parts;
    for (const QString& v : p.values)
        if (!v.trimmed().isEmpty())
            parts << v.trimmed();
    return parts.join(QStringLiteral(", "));
}

// A peer's card read property by property into a contact. The first of each
// kind that says home or work takes its field; those that say neither (a
// mobile, "other") take the places still free at the end, home first.
class ContactReader {
public:
    Contact read(const Card& card) {
        c_.line = card.line;
        for (const Property& p : card.properties)
            take(p);
        namesFromDisplayName();
        placeOtherPhones();
        placeWebSite();
        placeOtherEmails();
        placeOtherAddresses();
        return std::move(c_);
    }

private:
    using Take = void (ContactReader::*)(const Property&, fields::Id);
    struct Reader {
        std::string_view property;
        Take take;
        fields::Id field; // the field it fills, when one
    };
    void take(const Property& p) {
        static constexpr Reader kReaders[] = {
            {"FN", &ContactReader::takeFirst, fields::kCaption},
            {"N", &ContactReader::takeName, fields::kFieldCount},
            {"ORG", &ContactReader::takeOrganisation, fields::kCompanyName},
            {"NICKNAME", &ContactReader::takeNotKept, fields::kFieldCount},
            {"TITLE", &ContactReader::takeNotKept, fields::kFieldCount},
            {"ROLE", &ContactReader::takeNotKept, fields::kFieldCount},
            {"ANNIVERSARY", &ContactReader::takeNotKept, fields::kFieldCount},
            {"X-ANNIVERSARY", &ContactReader::takeNotKept, fields::kFieldCount},
            {"IMPP", &ContactReader::takeNotKept, fields::kFieldCount},
            {"PHOTO", &ContactReader::takeNotKept, fields::kFieldCount},
            {"ADR", &ContactReader::takeAddress, fields::kFieldCount},
            {"TEL", &ContactReader::takePhone, fields::kFieldCount},
            {"EMAIL", &ContactReader::takeEmail, fields::kFieldCount},
            {"URL", &ContactReader::takeWebSite, fields::kBusWebSite},
            {"BDAY", &ContactReader::takeDate, fields::kBirthday},
            {"NOTE", &ContactReader::takeNote, fields::kFieldCount},
            {"CATEGORIES", &ContactReader::takeCategories, fields::kFieldCount},
            {"X-ORVANDY-RELATION", &ContactReader::takeText, fields::kRelation},
            {"X-ORVANDY-LASTCONTACT", &ContactReader::takeDate, fields::kLastContactDate},
            {"X-ORVANDY-LISTINGS", &ContactReader::takeListings, fields::kFieldCount},
        };
        for (const Reader& r : kReaders)
            if (p.name == r.property) {
                (this->*r.take)(p, r.field);
                return;
            }
    }

    void notKept(const QString& what, const QString& value) {
        c_.notKept << QCoreApplication::translate("interchange", "%1 \"%2\"").arg(what, value);
    }

    // The first of the card's values that fills the field.
    void takeFirst(const Property& p, fields::Id field) {
        if (c_[field].isEmpty())
            c_[field] = p.value().trimmed();
    }

    // The company; its unit has no field of the record's.
    void takeOrganisation(const Property& p, fields::Id field) {
        takeFirst(p, field);
        const QStringList units = p.values.mid(1);
        if (const QString unit = units.join(QStringLiteral(", ")).trimmed(); !unit.isEmpty())
            notKept(QCoreApplication::translate("interchange", "the department"), unit);
    }

    // What the record has no field for, named for the summary.
    void takeNotKept(const Property& p, fields::Id) {
        static const QHash<QString, const char*> kWhat = {
            {QStringLiteral("NICKNAME"), QT_TRANSLATE_NOOP("interchange", "the nickname")},
            {QStringLiteral("TITLE"), QT_TRANSLATE_NOOP("interchange", "the title")},
            {QStringLiteral("ROLE"), QT_TRANSLATE_NOOP("interchange", "the role")},
            {QStringLiteral("ANNIVERSARY"), QT_TRANSLATE_NOOP("interchange", "the anniversary")},
            {QStringLiteral("X-ANNIVERSARY"), QT_TRANSLATE_NOOP("interchange", "the anniversary")},
            {QStringLiteral("IMPP"), QT_TRANSLATE_NOOP("interchange", "an IM address")},
        };
        const QString name = QString::fromStdString(p.name);
        if (name == QLatin1String("PHOTO")) // its bytes say nothing to the reader
            c_.notKept << QCoreApplication::translate("interchange", "the photo");
        else if (const QString v = p.values.join(QStringLiteral(", ")).trimmed(); !v.isEmpty())
            notKept(QCoreApplication::translate("interchange", kWhat.value(name)), v);
    }

    // The last of the card's values.
    void takeText(const Property& p, fields::Id field) { c_[field] = p.value().trimmed(); }

    void takeDate(const Property& p, fields::Id field) { c_[field] = normaliseDate(p.value()); }

    // The family name, and the given names with the additional ones after them.
    void takeName(const Property& p, fields::Id) {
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

    // A typed home or work voice number takes its field; a fax by its type; a
    // mobile, a pager and the untyped wait until every typed number is placed.
    void takePhone(const Property& p, fields::Id) {
        const QString v = p.value().trimmed();
        if (v.isEmpty())
            return;
        if (p.hasType("FAX"))
            takeFax(p, v);
        else if (p.hasType("PAGER"))
            notKept(QCoreApplication::translate("interchange", "a pager"), v);
        else if (p.hasType("CELL"))
            mobiles_.push_back(&p);
        else if (p.hasType("WORK") && c_[fields::kBusPhone].isEmpty())
            c_[fields::kBusPhone] = v;
        else if (p.hasType("HOME") && c_[fields::kHomePhone].isEmpty())
            c_[fields::kHomePhone] = v;
        else
            otherPhones_.push_back(&p);
    }

    // The record's one fax is the business fax: a work fax or one that says
    // neither home nor work.
    void takeFax(const Property& p, const QString& v) {
        if (p.hasType("HOME") && !p.hasType("WORK"))
            notKept(QCoreApplication::translate("interchange", "a home fax"), v);
        else if (c_[fields::kBusFax].isEmpty())
            c_[fields::kBusFax] = v;
        else
            notKept(QCoreApplication::translate("interchange", "another fax"), v);
    }

    void takeEmail(const Property& p, fields::Id) {
        const QString v = p.value().trimmed();
        if (v.isEmpty())
            return;
        if (p.hasType("WORK") && c_[fields::kBusEmail].isEmpty())
            c_[fields::kBusEmail] = v;
        else if (p.hasType("HOME") && c_[fields::kHomeEmail].isEmpty())
            c_[fields::kHomeEmail] = v;
        else
            otherEmails_.push_back(&p);
    }

    // The business web site is the card's work URL, else its first URL that
    // names no other kind, else its first URL; the rest are named.
    void takeWebSite(const Property& p, fields::Id) {
        if (!p.value().trimmed().isEmpty())
            webSites_.push_back(&p);
    }

    void placeWebSite() {
        auto rank = [](const Property* p) {
            return p->hasType("WORK") ? 0 : p->types.empty() || p->hasType("PREF") ? 1 : 2;
        };
        std::stable_sort(webSites_.begin(), webSites_.end(),
                         [&](const Property* a, const Property* b) { return rank(a) < rank(b); });
        for (size_t i = 0; i < webSites_.size(); ++i) {
            const QString v = webSites_[i]->value().trimmed();
            if (i == 0)
                c_[fields::kBusWebSite] = v;
            else
                notKept(QCoreApplication::translate("interchange", "another web site"), v);
        }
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

    // Numbers of no type fill what is free, home first. A mobile is no
    // landline: it takes the phone field of its kind (home, unless it says
    // work) only when the card has no number of that kind, and the summary
    // says where it went.
    void placeOtherPhones() {
        for (const Property* p : otherPhones_) {
            const QString v = p->value().trimmed();
            if (c_[fields::kHomePhone].isEmpty() && !p->hasType("WORK"))
                c_[fields::kHomePhone] = v;
            else if (c_[fields::kBusPhone].isEmpty() && !p->hasType("HOME"))
                c_[fields::kBusPhone] = v;
            else
                notKept(QCoreApplication::translate("interchange", "another phone"), v);
        }
        for (const Property* p : mobiles_) {
            const QString v = p->value().trimmed();
            const bool work = p->hasType("WORK") && !p->hasType("HOME");
            const fields::Id field = work ? fields::kBusPhone : fields::kHomePhone;
            if (c_[field].isEmpty()) {
                c_[field] = v;
                c_.placed << QCoreApplication::translate("interchange",
                                                         "the mobile phone \"%1\" stored as the %2")
                                 .arg(v, summaryOf(field));
            } else {
                notKept(QCoreApplication::translate("interchange", "a mobile phone"), v);
            }
        }
    }

    void placeOtherEmails() {
        for (const Property* p : otherEmails_) {
            const QString v = p->value().trimmed();
            if (c_[fields::kHomeEmail].isEmpty())
                c_[fields::kHomeEmail] = v;
            else if (c_[fields::kBusEmail].isEmpty())
                c_[fields::kBusEmail] = v;
            else
                notKept(QCoreApplication::translate("interchange", "another e-mail"), v);
        }
    }

    void placeOtherAddresses() {
        for (const Property* p : otherAddresses_) {
            if (addressEmpty(kHomeAddress) && !p->hasType("WORK"))
                setAddress(kHomeAddress, *p);
            else if (addressEmpty(kBusAddress) && !p->hasType("HOME"))
                setAddress(kBusAddress, *p);
            else if (!addressText(*p).isEmpty())
                notKept(QCoreApplication::translate("interchange", "another address"),
                        addressText(*p));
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
        // A post office box and no street: the box is the street line.
        if (c_[a[2]].isEmpty() && !p.value(0).trimmed().isEmpty())
            c_[a[2]] = p.value(0).trimmed();
    }

    Contact c_;
    std::vector<const Property*> mobiles_, otherPhones_, otherEmails_, otherAddresses_, webSites_;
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

QString captionFor(const Contact& c) {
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
    return {};
}

// A peer's contact made into a record, rule by rule, each saying what it had
// to change to fit.
class RecordMaker {
public:
    explicit RecordMaker(const Contact& c) : given_(c) { out_.record = zeroRecord(); }

    RecordResult make(const QString& caption, const CategoryNames& categories) {
        put(fields::kCaption, caption);
        recogniseCountries();
        for (const fields::Id phone : {fields::kHomePhone, fields::kBusPhone, fields::kBusFax})
            readPhone(phone);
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
        putNotes();
        for (const QString& what : given_.placed)
            out_.changes.push_back(utf8(what));
        for (const QString& what : given_.notKept)
            out_.changes.push_back(
                utf8(QCoreApplication::translate("interchange", "%1 not kept: no field for it")
                         .arg(what)));
        return std::move(out_);
    }

private:
    // Stores text into the field, saying what had to change.
    void put(fields::Id field, const QString& text) {
        const fields::Field& f = fields::kFields[field];
        // A field is one line: the lines of a peer's street become one.
        QString line = text;
        const bool joined = line.contains(u'\n') || line.contains(u'\r');
        if (joined) {
            line.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n');
            line = line.split(u'\n', Qt::SkipEmptyParts).join(QStringLiteral(", "));
        }
        const AnsiText a = toAnsi(line);
        fields::setText(out_.record, f, a.bytes);
        const bool cut = a.bytes.size() > f.capacity();
        if (!a.changed && !cut && !joined)
            return;
        const QString kept = fromAnsi(fields::textOf(out_.record, f));
        const QString what =
            cut ? QCoreApplication::translate("interchange", "%1: %2 cut to %3 characters, %4")
                      .arg(summaryOf(field), quoted(text), QString::number(f.capacity()),
                           quoted(kept))
                : QCoreApplication::translate("interchange", "%1: %2 stored as %3")
                      .arg(summaryOf(field), quoted(text), quoted(kept));
        out_.changes.push_back(utf8(what));
    }

    void putDate(fields::Id field, const QString& text) {
        const std::optional<double> v = dateValue(text);
        fields::setDate(out_.record, fields::kFields[field], v.value_or(0.0));
        if (!v)
            out_.changes.push_back(
                utf8(QCoreApplication::translate("interchange",
                                                 "%1: %2 is no date with a year, left empty")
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

    // A phone laid into its country's mask; an extension it carries goes to
    // the business extension when that is the business phone's and free.
    void readPhone(fields::Id phone) {
        if (given_[phone].isEmpty())
            return;
        const int country = countryPosition(toAnsi(given_[countryOfPhone(phone)]).bytes);
        const PhoneIn in = phoneFromPeers(given_[phone], country);
        given_[phone] = fromAnsi(in.stored);
        if (in.extension.empty())
            return;
        if (phone == fields::kBusPhone && given_[fields::kBusPhoneExt].isEmpty())
            given_[fields::kBusPhoneExt] = QString::fromStdString(in.extension);
        else
            given_.notKept << QCoreApplication::translate("interchange",
                                                          "the extension %1 of the %2")
                                  .arg(QString::fromStdString(in.extension), summaryOf(phone));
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
        out_.changes.push_back(
            utf8(QCoreApplication::translate("interchange",
                                             "category %1 not kept: no category has that name")
                     .arg(quoted(n))));
    }

    // The notes file's lines: a tab stays a tab, and a line longer than a
    // notes line holds is wrapped at its last blank that fits (a word longer
    // than a whole line is cut), so no word is split.
    void putNotes() {
        if (given_.note.isEmpty())
            return;
        QString text = given_.note;
        text.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n');
        bool changed = false;
        int wrapped = 0;
        for (const QString& line : text.split(u'\n')) {
            std::string bytes;
            const QStringList parts = line.split(u'\t');
            for (qsizetype i = 0; i < parts.size(); ++i) {
                const AnsiText a = toAnsi(parts[i]);
                changed = changed || a.changed;
                bytes += i ? "\t" : "";
                bytes += a.bytes;
            }
            wrapped += bytes.size() > store::kNotesLineLimit;
            wrap(std::move(bytes));
        }
        if (changed)
            out_.changes.push_back(
                i18n::translate("interchange", "notes: characters outside Windows-1252 replaced"));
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

    void wrap(std::string line) {
        const size_t limit = store::kNotesLineLimit;
        while (line.size() > limit) {
            const size_t blank = line.find_last_of(" \t", limit);
            if (blank == std::string::npos || blank == 0) {
                out_.notes.push_back(line.substr(0, limit));
                line.erase(0, limit);
            } else {
                out_.notes.push_back(line.substr(0, blank));
                line.erase(0, blank + 1);
            }
        }
        out_.notes.push_back(std::move(line));
    }

    Contact given_;
    RecordResult out_;
};

} // namespace

std::optional<RecordResult> recordFromContact(const Contact& c, const CategoryNames& categories) {
    const QString caption = captionFor(c);
    if (caption.isEmpty())
        return std::nullopt;
    return RecordMaker(c).make(caption, categories);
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
    bool first = true;
    for (const Column& col : cachedColumns(layout)) {
        const bool isFirst = std::exchange(first, false);
        if (col.kind == Column::Kind::Type) {
            // A group's type says nothing without its value.
            appendCsvField(propertyOf(col.property) ? col.type : std::string(), isFirst, out);
        } else if (const OutProperty* p = propertyOf(col.property)) {
            appendCsvField(cellOf(col, *p, layout), isFirst, out);
        } else {
            appendCsvField("", isFirst, out);
        }
    }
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
        for (qsizetype i = 0; i < header.size() && i < row.size(); ++i)
            if (!row[i].trimmed().isEmpty())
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
        const std::vector<const FieldMap*> rows = rowsOfGroup(g.kind);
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
    }

public:
    // The rows of a kind of group, by the kind's name before the number.
    static std::vector<const FieldMap*> rowsOfGroup(const QString& kind) {
        std::vector<const FieldMap*> rows;
        for (const FieldMap& m : kFieldMaps) {
            const QString group = QString::fromLatin1(m.googleGroup);
            if (!group.isEmpty() &&
                group.section(u' ', 0, -2).compare(kind, Qt::CaseInsensitive) == 0)
                rows.push_back(&m);
        }
        return rows;
    }

private:
    // Our own properties in Google's events and custom fields: the label says which.
    void readLabelledGroup(const Group& g, const std::vector<const FieldMap*>& rows) {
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
        if (!g.parts.empty() && sameName(g.parts.front().first, "PO Box"))
            p.values[0] = g.parts.front().second;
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
        for (int i = 0; i < componentCount(name); ++i)
            p.values << QString();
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
        const QStringList values =
            structured || name == "NOTE" ? QStringList{value} : value.split(QStringLiteral(":::"));
        for (const QString& v : values) {
            Property& p = propertyFor(name, types, structured);
            while (p.values.size() <= component) // an organisation's unit
                p.values << QString();
            p.values[component < 0 ? 0 : component] = structured ? v : v.trimmed();
        }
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
