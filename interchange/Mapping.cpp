#include "interchange/Mapping.h"

#include "interchange/Csv.h"
#include "interchange/FieldMap.h"
#include "interchange/Phones.h"
#include "interchange/Text.h"
#include "platform/ansi/Ansi.h"
#include "platform/rtl/DateTime.h"
#include "store/Countries.h"

#include <QHash>
#include <QRegularExpression>
#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>
#include <string_view>
#include <unordered_map>
#include <utility>

namespace interchange {

namespace {

constexpr const char* kUnusedCategory = "User Defined";

} // namespace

namespace {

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

int countryOf(const Contact& c, fields::Id field) {
    return countryPosition(toAnsi(c[field]).bytes);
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
            p.field = m.field;
            // vCard wants a name on every card, structured or not.
            p.required = m.field == fields::kCaption || std::strcmp(m.vcardProperty, "N") == 0;
            p.extension = m.field == fields::kBusPhone;
            p.country = m.field == fields::kHomePhone ? fields::kHomeCountry : fields::kBusCountry;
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

} // namespace

void cardFromRecord(const ContactRecord& r, std::string_view note, const CategoryNames& categories,
                    VCardVersion version, OutCard& card) {
    const auto& maps = kFieldMaps;
    const auto& plans = rowPlans();
    card.size = 0;
    std::array<OutProperty*, 64> ofRow{};
    auto newProperty = [&](const RowPlan& plan) -> OutProperty& {
        if (card.size == card.properties.size())
            card.properties.emplace_back();
        OutProperty& p = card.properties[card.size++];
        p.name = maps[plan.property].vcardProperty;
        p.types = version == VCardVersion::V40 ? &plan.types : &plan.types30;
        p.row = plan.property;
        p.uri = false;
        p.values.resize(static_cast<size_t>(plan.components));
        for (std::string& v : p.values)
            v.clear();
        return p;
    };
    auto propertyFor = [&](const RowPlan& plan) -> OutProperty& {
        OutProperty*& at = ofRow[plan.property];
        if (!at)
            at = &newProperty(plan);
        return *at;
    };
    const fields::Field& busPhone = fields::kFields[fields::kBusPhone];
    const fields::Field& extensionField = fields::kFields[fields::kBusPhoneExt];
    thread_local std::string blanks[3];
    for (size_t row = 0; row < maps.size(); ++row) {
        const RowPlan& plan = plans[row];
        switch (plan.kind) {
        case Rule::Categories: {
            OutProperty* p = nullptr;
            for (int k = 1; k <= 10; ++k) {
                const std::string& name = categories[static_cast<size_t>(k - 1)];
                if (!r.inCategory(k) || name.empty() || name == kUnusedCategory)
                    continue;
                if (!p) {
                    p = &propertyFor(plan);
                    p->values.clear();
                }
                ansi::appendUtf8(name, p->values.emplace_back());
            }
            continue;
        }
        case Rule::Notes:
            if (!note.empty())
                ansi::appendUtf8(note, propertyFor(plan).values[0]);
            continue;
        case Rule::Listings: {
            OutProperty& p = propertyFor(plan);
            p.values.clear();
            if (r.WhitePages)
                p.values.emplace_back("WHITE");
            if (r.YellowPages)
                p.values.emplace_back("YELLOW");
            if (p.values.empty())
                p.values.emplace_back("NONE");
            continue;
        }
        case Rule::Extension:
            continue; // written with its telephone
        case Rule::None:
            continue;
        default:
            break;
        }
        const std::string date = plan.kind == Rule::Date
                                     ? isoDate(fields::dateOf(r, fields::kFields[plan.field]))
                                     : std::string();
        const std::string_view value = plan.kind == Rule::Date
                                           ? std::string_view(date)
                                           : fields::textView(r, fields::kFields[plan.field]);
        // vCard wants a name on every card, structured or not.
        if (value.empty() && !plan.required)
            continue;
        OutProperty& p = propertyFor(plan);
        const FieldMap& m = maps[row];
        if (plan.kind == Rule::Date) {
            std::string& v = p.values[0];
            v = value;
            if (version == VCardVersion::V40)
                v.erase(std::remove(v.begin(), v.end(), '-'), v.end());
        } else if (plan.kind == Rule::Phone) {
            const int country = countryPosition(
                blanked(fields::textView(r, fields::kFields[plan.country]), blanks[0]));
            const std::string_view ext =
                plan.extension ? blanked(fields::textView(r, extensionField), blanks[1])
                               : std::string_view();
            const PhoneOut out = phoneForPeers(blanked(value, blanks[2]), country, ext,
                                               version == VCardVersion::V40);
            p.uri = version == VCardVersion::V40 && !out.telUri.empty();
            ansi::appendUtf8(p.uri ? out.telUri : out.text, p.values[0]);
        } else {
            ansi::appendUtf8(value,
                             p.values[static_cast<size_t>(m.component < 0 ? 0 : m.component)]);
        }
    }
    // A business extension without a business phone still travels.
    if (fields::textView(r, busPhone).empty() && !fields::textView(r, extensionField).empty()) {
        std::string& v = newProperty(plans[kRowOf[fields::kBusPhone]]).values[0];
        v = "ext. ";
        ansi::appendUtf8(fields::textView(r, extensionField), v);
    }
}

// --- card to contact ---

namespace {

struct Leftovers {
    Contact& c;
    void notKept(const QString& what, const QString& value) {
        c.notKept << what + QStringLiteral(" \"") + value + u'"';
    }
};

using Address = std::array<fields::Id, 7>; // by the components of ADR, from 1
constexpr Address kHomeAddress = {fields::kFieldCount, fields::kApt,       fields::kHomeAddress,
                                  fields::kHomeCity,   fields::kHomeState, fields::kHomeZip,
                                  fields::kHomeCountry};
constexpr Address kBusAddress = {fields::kFieldCount, fields::kBusSuite, fields::kBusAddress,
                                 fields::kBusCity,    fields::kBusState, fields::kBusZip,
                                 fields::kBusCountry};

bool addressEmpty(const Contact& c, const Address& fields) {
    for (int i = 1; i < 7; ++i)
        if (!c[fields[i]].isEmpty())
            return false;
    return true;
}

void setAddress(Contact& c, const Address& fields, const Property& p) {
    for (int i = 1; i < 7; ++i)
        c[fields[i]] = p.value(i).trimmed();
    // A post office box and no street: the box is the street line.
    if (c[fields[2]].isEmpty() && !p.value(0).trimmed().isEmpty())
        c[fields[2]] = p.value(0).trimmed();
}

QString addressText(const Property& p) {
    QStringList parts;
    for (const QString& v : p.values)
        if (!v.trimmed().isEmpty())
            parts << v.trimmed();
    return parts.join(QStringLiteral(", "));
}

} // namespace

Contact contactFromCard(const Card& card) {
    Contact c;
    c.line = card.line;
    Leftovers s{c};
    std::vector<const Property*> otherPhones, otherEmails, otherAddresses;

    for (const Property& p : card.properties) {
        const std::string& n = p.name;
        if (n == "FN") {
            if (c[fields::kCaption].isEmpty())
                c[fields::kCaption] = p.value().trimmed();
        } else if (n == "N") {
            if (c[fields::kLastName].isEmpty() && c[fields::kFirstName].isEmpty()) {
                c[fields::kLastName] = p.value(0).trimmed();
                QString first = p.value(1).trimmed();
                if (!p.value(2).trimmed().isEmpty())
                    first +=
                        (first.isEmpty() ? QString() : QStringLiteral(" ")) + p.value(2).trimmed();
                c[fields::kFirstName] = first;
            }
        } else if (n == "ORG") {
            if (c[fields::kCompanyName].isEmpty())
                c[fields::kCompanyName] = p.value(0).trimmed();
        } else if (n == "ADR") {
            if (p.hasType("WORK") && addressEmpty(c, kBusAddress))
                setAddress(c, kBusAddress, p);
            else if (p.hasType("HOME") && addressEmpty(c, kHomeAddress))
                setAddress(c, kHomeAddress, p);
            else
                otherAddresses.push_back(&p);
        } else if (n == "TEL") {
            const QString v = p.value().trimmed();
            if (v.isEmpty())
                continue;
            if (p.hasType("FAX")) {
                if (c[fields::kBusFax].isEmpty())
                    c[fields::kBusFax] = v;
                else
                    s.notKept(QStringLiteral("another fax"), v);
            } else if (p.hasType("WORK") && c[fields::kBusPhone].isEmpty()) {
                c[fields::kBusPhone] = v;
            } else if (p.hasType("HOME") && c[fields::kHomePhone].isEmpty()) {
                c[fields::kHomePhone] = v;
            } else {
                otherPhones.push_back(&p);
            }
        } else if (n == "EMAIL") {
            const QString v = p.value().trimmed();
            if (v.isEmpty())
                continue;
            if (p.hasType("WORK") && c[fields::kBusEmail].isEmpty())
                c[fields::kBusEmail] = v;
            else if (p.hasType("HOME") && c[fields::kHomeEmail].isEmpty())
                c[fields::kHomeEmail] = v;
            else
                otherEmails.push_back(&p);
        } else if (n == "URL") {
            const QString v = p.value().trimmed();
            if (c[fields::kBusWebSite].isEmpty())
                c[fields::kBusWebSite] = v;
            else if (!v.isEmpty())
                s.notKept(QStringLiteral("another web site"), v);
        } else if (n == "BDAY") {
            c[fields::kBirthday] = normaliseDate(p.value());
        } else if (n == "NOTE") {
            c.note += (c.note.isEmpty() ? QString() : QStringLiteral("\n")) + p.value();
        } else if (n == "CATEGORIES") {
            for (const QString& v : p.values)
                if (!v.trimmed().isEmpty())
                    c.categories << v.trimmed();
        } else if (n == "X-ORVANDY-RELATION") {
            c[fields::kRelation] = p.value().trimmed();
        } else if (n == "X-ORVANDY-LASTCONTACT") {
            c[fields::kLastContactDate] = normaliseDate(p.value());
        } else if (n == "X-ORVANDY-LISTINGS") {
            bool white = false, yellow = false;
            for (const QString& v : p.values) {
                white = white || sameName(v.trimmed(), "WHITE");
                yellow = yellow || sameName(v.trimmed(), "YELLOW");
            }
            c.listings = std::make_pair(white, yellow);
            c.ours = true;
        }
    }
    // Phones, e-mails and addresses that say neither home nor work (a mobile,
    // "other") take the places still free, home first.
    for (const Property* p : otherPhones) {
        const QString v = p->value().trimmed();
        if (c[fields::kHomePhone].isEmpty())
            c[fields::kHomePhone] = v;
        else if (c[fields::kBusPhone].isEmpty() && !p->hasType("HOME") && !p->hasType("CELL"))
            c[fields::kBusPhone] = v;
        else
            s.notKept(p->hasType("CELL") ? QStringLiteral("a mobile phone")
                                         : QStringLiteral("another phone"),
                      v);
    }
    for (const Property* p : otherEmails) {
        const QString v = p->value().trimmed();
        if (c[fields::kHomeEmail].isEmpty())
            c[fields::kHomeEmail] = v;
        else if (c[fields::kBusEmail].isEmpty())
            c[fields::kBusEmail] = v;
        else
            s.notKept(QStringLiteral("another e-mail"), v);
    }
    for (const Property* p : otherAddresses) {
        if (addressEmpty(c, kHomeAddress) && !p->hasType("WORK"))
            setAddress(c, kHomeAddress, *p);
        else if (addressEmpty(c, kBusAddress) && !p->hasType("HOME"))
            setAddress(c, kBusAddress, *p);
        else if (!addressText(*p).isEmpty())
            s.notKept(QStringLiteral("another address"), addressText(*p));
    }
    return c;
}

// --- contact to record ---

namespace {

QString quoted(const QString& s) {
    return QStringLiteral("\"") + s + u'"';
}

std::string utf8(const QString& s) {
    return s.toStdString();
}

struct RecordBuilder {
    RecordResult& out;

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
        fields::setText(out.record, f, a.bytes);
        const bool cut = a.bytes.size() > f.capacity();
        if (!a.changed && !cut && !joined)
            return;
        const QString kept = fromAnsi(fields::textOf(out.record, f));
        QString what =
            QString::fromLatin1(mapOf(field).summary) + QStringLiteral(": ") + quoted(text);
        if (cut)
            what += QStringLiteral(" cut to %1 characters, ").arg(f.capacity()) + quoted(kept);
        else
            what += QStringLiteral(" stored as ") + quoted(kept);
        out.changes.push_back(utf8(what));
    }

    void putDate(fields::Id field, const QString& text) {
        const std::optional<double> v = dateValue(text);
        fields::setDate(out.record, fields::kFields[field], v.value_or(0.0));
        if (!v)
            out.changes.push_back(utf8(QString::fromLatin1(mapOf(field).summary) +
                                       QStringLiteral(": ") + quoted(text) +
                                       QStringLiteral(" is no date with a year, left empty")));
    }
};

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

} // namespace

std::optional<RecordResult> recordFromContact(const Contact& c, const CategoryNames& categories) {
    const QString caption = captionFor(c);
    if (caption.isEmpty())
        return std::nullopt;
    RecordResult out;
    out.record = zeroRecord();
    RecordBuilder b{out};
    b.put(fields::kCaption, caption);

    Contact given = c;
    for (const fields::Id country : {fields::kHomeCountry, fields::kBusCountry}) {
        const int k = recogniseCountry(given[country]);
        if (k >= 0)
            given[country] = QString::fromLatin1(store::kCountryNames[static_cast<size_t>(k)]);
    }
    for (const fields::Id phone : {fields::kHomePhone, fields::kBusPhone, fields::kBusFax}) {
        if (given[phone].isEmpty())
            continue;
        const int country = countryOf(given, phone == fields::kHomePhone ? fields::kHomeCountry
                                                                         : fields::kBusCountry);
        const PhoneIn in = phoneFromPeers(given[phone], country);
        given[phone] = fromAnsi(in.stored);
        if (in.extension.empty())
            continue;
        if (phone == fields::kBusPhone && given[fields::kBusPhoneExt].isEmpty())
            given[fields::kBusPhoneExt] = QString::fromStdString(in.extension);
        else
            given.notKept << QStringLiteral("the extension %1 of the %2")
                                 .arg(QString::fromStdString(in.extension),
                                      QString::fromLatin1(mapOf(phone).summary));
    }

    for (const fields::Field& f : fields::kFields) {
        if (!f.userText() || f.field == fields::kCaption)
            continue;
        if (f.storage == fields::Storage::Date)
            b.putDate(f.field, given[f.field]);
        else
            b.put(f.field, given[f.field]);
    }

    if (c.listings) {
        out.record.WhitePages = c.listings->first ? 1 : 0;
        out.record.YellowPages = c.listings->second ? 1 : 0;
    } else {
        // A peer's contact: in the business listing when it names a company or
        // holds business data, in the personal one when it holds personal
        // data or nothing of a business.
        bool business = false, personal = false;
        for (const fields::Field& f : fields::kFields) {
            if (!f.userText() || given[f.field].isEmpty())
                continue;
            const Part part = mapOf(f.field).part;
            business = business || part == Part::Business;
            personal = personal || part == Part::Personal;
        }
        const bool person = !c[fields::kFirstName].isEmpty() || !c[fields::kLastName].isEmpty();
        out.record.YellowPages = business ? 1 : 0;
        out.record.WhitePages = (personal || person || !business) ? 1 : 0;
    }

    for (const QString& name : c.categories) {
        QString n = name.trimmed();
        if (n.startsWith(QLatin1String("* ")))
            n = n.mid(2);
        if (sameName(n, "myContacts") || sameName(n, "starred"))
            continue; // Google's own groups
        const std::string ansiName = toAnsi(n).bytes;
        bool found = false;
        for (size_t k = 0; k < categories.size() && !found; ++k) {
            const std::string& own = categories[k];
            if (own.empty() || own == kUnusedCategory)
                continue;
            if (fromAnsi(own).compare(fromAnsi(ansiName), Qt::CaseInsensitive) == 0) {
                out.record.Categories[k] = 1;
                found = true;
            }
        }
        if (!found)
            out.changes.push_back(utf8(QStringLiteral("category ") + quoted(n) +
                                       QStringLiteral(" not kept: no category has that name")));
    }

    if (!c.note.isEmpty()) {
        QString text = c.note;
        text.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n');
        bool changed = false;
        for (const QString& line : text.split(u'\n')) {
            const AnsiText a = toAnsi(line);
            changed = changed || a.changed;
            out.notes.push_back(a.bytes);
        }
        if (changed)
            out.changes.push_back("notes: characters outside Windows-1252 replaced");
    }
    for (const QString& what : given.notKept)
        out.changes.push_back(utf8(what + QStringLiteral(" not kept: no field for it")));
    return out;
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

std::vector<Column> columnsOf(CsvLayout layout) {
    std::vector<Column> cols;
    auto add = [&](const QString& name, const FieldMap* m, bool type) {
        for (const Column& c : cols)
            if (c.name == name)
                return;
        const size_t row = static_cast<size_t>(m - kFieldMaps.data());
        Column c{name, m, Column::Kind::Text, type ? m->googleType : "", rowPlans()[row].property};
        if (type)
            c.kind = Column::Kind::Type;
        else if (m->rule == Rule::Categories)
            c.kind = Column::Kind::Categories;
        else if (m->rule == Rule::Listings)
            c.kind = Column::Kind::Listings;
        else if (layout == CsvLayout::Outlook && rowPlans()[row].kind == Rule::Date)
            c.kind = Column::Kind::Date; // as Outlook writes it
        cols.push_back(std::move(c));
    };
    for (const FieldMap& m : kFieldMaps) {
        if (m.rule == Rule::Extension || m.rule == Rule::None)
            continue;
        if (layout == CsvLayout::Outlook) {
            if (*m.outlookColumn)
                add(QString::fromLatin1(m.outlookColumn), &m, false);
            continue;
        }
        if (*m.googleGroup) {
            const QString group = QString::fromLatin1(m.googleGroup);
            add(group + QStringLiteral(" - Type"), &m, true);
            add(group + QStringLiteral(" - ") + QString::fromLatin1(m.googleColumn), &m, false);
        } else {
            add(QString::fromLatin1(m.googleColumn), &m, false);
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

void appendCsvRow(const OutCard& card, CsvLayout layout, std::string& out) {
    const std::vector<Column>& columns = cachedColumns(layout);
    // The columns of one group (an address's street, city and so on) share a
    // property: it is looked for once.
    std::array<const OutProperty*, 64> found;
    std::array<bool, 64> looked{};
    thread_local std::string joined; // kept from row to row
    bool first = true;
    for (const Column& col : columns) {
        const bool isFirst = std::exchange(first, false);
        if (col.kind == Column::Kind::Type) {
            appendCsvField(col.type, isFirst, out);
            continue;
        }
        if (!looked[col.property]) {
            const auto it = std::find_if(card.begin(), card.end(), [&](const OutProperty& p) {
                return p.row == col.property;
            });
            found[col.property] = it == card.end() ? nullptr : it;
            looked[col.property] = true;
        }
        const OutProperty* p = found[col.property];
        if (!p) {
            appendCsvField("", isFirst, out);
            continue;
        }
        auto join = [&](const char* before, const char* between) -> const std::string& {
            joined = before;
            for (size_t i = 0; i < p->values.size(); ++i)
                joined.append(i || *before ? between : "").append(p->values[i]);
            return joined;
        };
        switch (col.kind) {
        case Column::Kind::Categories:
            appendCsvField(layout == CsvLayout::Google ? join("* myContacts", " ::: ")
                                                       : join("", ";"),
                           isFirst, out);
            break;
        case Column::Kind::Listings:
            appendCsvField(join("", ","), isFirst, out);
            break;
        default: {
            const std::string& value =
                p->values[static_cast<size_t>(std::max(col.map->component, 0))];
            if (col.kind == Column::Kind::Date)
                appendCsvField(usDate(value), isFirst, out);
            else
                appendCsvField(value, isFirst, out);
            break;
        }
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

} // namespace

Card cardFromCsvRow(const QStringList& header, const QStringList& row, int line) {
    Card card;
    card.line = line;
    auto propertyFor = [&](const std::string& name, const std::vector<std::string>& types,
                           bool merge) -> Property& {
        if (merge)
            for (Property& p : card.properties)
                if (p.name == name && p.types == types)
                    return p;
        Property p;
        p.name = name;
        p.types = types;
        p.line = line;
        for (int i = 0; i < componentCount(name); ++i)
            p.values << QString();
        card.properties.push_back(std::move(p));
        return card.properties.back();
    };
    auto put = [&](const std::string& name, const std::vector<std::string>& types, int component,
                   const QString& value) {
        const bool structured = componentCount(name) > 1 || name == "ORG";
        if (name == "CATEGORIES" || name == "X-ORVANDY-LISTINGS") {
            Property& p = propertyFor(name, types, true);
            p.values = name == "CATEGORIES" ? splitList(value) : value.split(u',');
            return;
        }
        // Several values in one cell (Google's " ::: ") are several properties.
        const QStringList values =
            structured || name == "NOTE" ? QStringList{value} : value.split(QStringLiteral(":::"));
        for (const QString& v : values) {
            Property& p = propertyFor(name, types, structured);
            p.values[component < 0 ? 0 : component] = structured ? v : v.trimmed();
        }
    };

    struct Group {
        QString kind; // "Phone"
        QString type;
        std::vector<std::pair<QString, QString>> parts; // sub-column, value
    };
    std::vector<std::pair<QString, Group>> groups;
    for (qsizetype i = 0; i < header.size() && i < row.size(); ++i) {
        const QString& value = row[i];
        if (value.trimmed().isEmpty())
            continue;
        const ColumnMeaning& meaning = meaningOf(header[i].trimmed());
        if (meaning.property) {
            put(meaning.property, meaning.types, meaning.component, value);
            continue;
        }
        if (meaning.groupKey.isEmpty())
            continue;
        const QString& key = meaning.groupKey;
        auto it = std::find_if(groups.begin(), groups.end(),
                               [&](const auto& g) { return g.first == key; });
        if (it == groups.end()) {
            groups.push_back({key, Group{meaning.groupKind, {}, {}}});
            it = groups.end() - 1;
        }
        const QString& sub = meaning.sub;
        if (sameName(sub, "Type") || sameName(sub, "Label"))
            it->second.type = value;
        else
            it->second.parts.emplace_back(sub, value);
    }

    for (const auto& [key, g] : groups) {
        // The rows of this kind of group, by the kind's name before the number.
        std::vector<const FieldMap*> rows;
        for (const FieldMap& m : kFieldMaps) {
            const QString group = QString::fromLatin1(m.googleGroup);
            if (!group.isEmpty() &&
                group.section(u' ', 0, -2).compare(g.kind, Qt::CaseInsensitive) == 0)
                rows.push_back(&m);
        }
        if (rows.empty())
            continue;
        const bool byLabel = std::string(rows.front()->vcardProperty).rfind("X-", 0) == 0;
        if (byLabel) {
            for (const FieldMap* m : rows)
                if (sameName(g.type.trimmed(), m->googleType))
                    for (const auto& [sub, value] : g.parts)
                        if (sameName(sub, m->googleColumn))
                            put(m->vcardProperty, {}, -1, value);
            continue;
        }
        const std::string property = rows.front()->vcardProperty;
        const std::vector<std::string> types = googleTypes(g.type);
        if (componentCount(property) > 1) {
            Property& p = propertyFor(property, types, false);
            for (const auto& [sub, value] : g.parts)
                for (const FieldMap* m : rows)
                    if (sameName(sub, m->googleColumn) && m->component >= 0) {
                        p.values[m->component] = value;
                        break;
                    }
            if (sameName(g.parts.empty() ? QString() : g.parts.front().first, "PO Box"))
                p.values[0] = g.parts.front().second;
            continue;
        }
        for (const auto& [sub, value] : g.parts)
            if (sameName(sub, "Value") || sameName(sub, "Name"))
                put(property, types, -1, value);
    }
    return card;
}

} // namespace interchange
