/*
 * Builds one lookup table from the iso-codes JSON file and answers country queries from it. The
 * codes and English names go in first; each English name is then translated through gettext into
 * the listed languages and added under the same country's index. Insertion and lookup fold text
 * through the same function, so both sides must keep using it. If the JSON file cannot be opened
 * the table is empty, and if the locale cannot be made it holds the codes and English names alone.
 */
#include "interchange/CountryNames.h"

#include <QFile>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <cstdlib>
#include <libintl.h>
#include <locale.h>
#include <optional>
#include <string>
#include <vector>

namespace interchange {

namespace {

constexpr const char* kCodesFile = "/usr/share/iso-codes/json/iso_3166-1.json";
constexpr const char* kDomain = "iso_3166-1";
constexpr const char* kLocaleDir = "/usr/share/locale";
// Norwegian has two written forms.
constexpr const char* kLanguages[] = {"da", "de", "es", "fr", "it", "nb", "nl", "nn", "sv"};

// The values of byName are positions in countries, so its entries must keep their order once names
// are added.
struct Table {
    std::vector<IsoCountry> countries;
    QHash<QString, qsizetype> byName; // case-folded name or code; -1: two countries share it
};

// Trims the ends and collapses inner runs of whitespace before folding case: "  South   Africa "
// and "south africa" share a key.
QString key(const QString& text) {
    return text.simplified().toCaseFolded();
}

void add(Table& t, const QString& name, qsizetype country) {
    if (name.isEmpty())
        return;
    const QString k = key(name);
    const auto it = t.byName.constFind(k);
    // The same country may add a name repeatedly without effect. Once a name is -1 it stays so,
    // since no real position equals -1.
    if (it == t.byName.cend())
        t.byName.insert(k, country);
    else if (*it != country)
        t.byName[k] = -1;
}

// The translations of the English names, through glibc's gettext: the
// LANGUAGE variable chooses the catalogue, which gettext only heeds when the
// messages locale is not "C", so the reading thread runs in C.UTF-8 meanwhile.
// Each name is asked for in each language, while the variable is ours.
class Translations {
public:
    Translations() {
        bindtextdomain(kDomain, kLocaleDir);
        bind_textdomain_codeset(kDomain, "UTF-8");
        // Copied, because the setenv calls in choose may invalidate the pointer. No value means
        // the variable was unset, which differs from set but empty.
        if (const char* was = std::getenv("LANGUAGE"))
            language_ = std::string(was);
        messages_ = newlocale(LC_MESSAGES_MASK, "C.UTF-8", static_cast<locale_t>(nullptr));
        if (messages_)
            before_ = uselocale(messages_);
    }
    ~Translations() {
        if (language_)
            setenv("LANGUAGE", language_->c_str(), 1);
        else
            unsetenv("LANGUAGE");
        // The thread must leave this locale before it is freed.
        if (messages_) {
            uselocale(before_);
            freelocale(messages_);
        }
    }
    Translations(const Translations&) = delete;
    Translations& operator=(const Translations&) = delete;

    bool usable() const { return messages_ != nullptr; }
    // gettext keeps what it found until told its catalogues changed, which
    // setting the message domain again does.
    void choose(const char* language) {
        setenv("LANGUAGE", language, 1);
        // A null argument only asks for the current domain. The copy lets the same name be set
        // again, so the program's own domain stays in force.
        const std::string domain = textdomain(nullptr);
        textdomain(domain.c_str());
    }
    QString of(const QString& english) const {
        const QByteArray id = english.toUtf8();
        const char* text = dgettext(kDomain, id.constData());
        // gettext hands back the very pointer it was given when it has no translation, so this
        // compares addresses, not text. add ignores the empty result.
        return text == id.constData() ? QString() : QString::fromUtf8(text);
    }

private:
    std::optional<std::string> language_;
    locale_t messages_ = nullptr;
    locale_t before_ = nullptr;
};

Table readTable() {
    Table t;
    QFile file(QString::fromLatin1(kCodesFile));
    if (!file.open(QIODevice::ReadOnly))
        return t;
    const QJsonArray entries =
        QJsonDocument::fromJson(file.readAll()).object().value(QStringLiteral("3166-1")).toArray();
    std::vector<QStringList> englishNames;
    for (const QJsonValue& v : entries) {
        const QJsonObject o = v.toObject();
        const QString name = o.value(QStringLiteral("name")).toString();
        const QString common = o.value(QStringLiteral("common_name")).toString();
        const QString official = o.value(QStringLiteral("official_name")).toString();
        // Taken before the push, so it is the position the new entry gets; englishNames grows in
        // step and shares it.
        const qsizetype at = static_cast<qsizetype>(t.countries.size());
        t.countries.push_back(
            {o.value(QStringLiteral("alpha_2")).toString(), common.isEmpty() ? name : common});
        for (const QString& n :
             {o.value(QStringLiteral("alpha_2")).toString(),
              o.value(QStringLiteral("alpha_3")).toString(), name, common, official})
            add(t, n, at);
        englishNames.push_back({name, common, official});
    }
    Translations translations;
    if (!translations.usable())
        return t;
    for (const char* language : kLanguages) {
        translations.choose(language);
        for (size_t i = 0; i < englishNames.size(); ++i)
            for (const QString& english : englishNames[i])
                if (!english.isEmpty())
                    add(t, translations.of(english), static_cast<qsizetype>(i));
    }
    return t;
}

} // namespace

namespace {

const Table& table() {
    static const Table t = readTable();
    return t;
}

} // namespace

IsoCountry isoCountry(const QString& text) {
    // An unknown name and one shared by two countries both give -1, hence an empty result.
    const qsizetype at = table().byName.value(key(text), -1);
    return at < 0 ? IsoCountry{} : table().countries[static_cast<size_t>(at)];
}

void warmCountryNames() {
    table();
}

} // namespace interchange
