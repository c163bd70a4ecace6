#include "interchange/VCard.h"

#include "interchange/Text.h"
#include "platform/ansi/Ansi.h"
#include "platform/i18n/Translate.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace interchange {

namespace {

using ansi::equalNoCase;

std::string upper(std::string_view s) {
    return ansi::upperCase(s);
}

std::string_view trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t'))
        s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t'))
        s.remove_suffix(1);
    return s;
}

struct Param {
    std::string name;  // upper case; empty for a bare value (2.1 "HOME")
    std::string value; // as written, quotes removed
};

struct ContentLine {
    std::string name; // upper case, group removed
    std::vector<Param> params;
    std::string value; // raw bytes
    int line = 0;
};

// name *(";" param) ":" value, with quoted parameter values that may hold ":"
// and ";". False when the line has no colon or no name.
bool parseContentLine(std::string_view text, ContentLine& out) {
    out.name.clear();
    out.params.clear();
    out.value.clear();
    size_t i = 0;
    size_t nameEnd = 0;
    while (nameEnd < text.size() && text[nameEnd] != ';' && text[nameEnd] != ':')
        ++nameEnd;
    if (nameEnd == text.size())
        return false;
    std::string_view name = trim(text.substr(0, nameEnd));
    if (const size_t dot = name.rfind('.'); dot != std::string_view::npos)
        name.remove_prefix(dot + 1); // "item1.TEL"
    if (name.empty())
        return false;
    out.name = upper(name);
    i = nameEnd;
    while (i < text.size() && text[i] == ';') {
        ++i;
        std::string raw;
        bool inQuotes = false;
        while (i < text.size() && (inQuotes || (text[i] != ';' && text[i] != ':'))) {
            if (text[i] == '"')
                inQuotes = !inQuotes;
            else
                raw += text[i];
            ++i;
        }
        const size_t eq = raw.find('=');
        if (eq == std::string::npos)
            out.params.push_back({"", std::string(trim(raw))});
        else
            out.params.push_back({upper(trim(std::string_view(raw).substr(0, eq))),
                                  std::string(trim(std::string_view(raw).substr(eq + 1)))});
    }
    if (i >= text.size() || text[i] != ':')
        return false;
    out.value = std::string(text.substr(i + 1));
    return true;
}

bool isQuotedPrintable(const ContentLine& l) {
    for (const Param& p : l.params)
        if ((p.name.empty() || p.name == "ENCODING") && equalNoCase(p.value, "QUOTED-PRINTABLE"))
            return true;
    return false;
}

bool isBase64(const ContentLine& l) {
    for (const Param& p : l.params)
        if ((p.name.empty() || p.name == "ENCODING") &&
            (equalNoCase(p.value, "BASE64") || equalNoCase(p.value, "B")))
            return true;
    return false;
}

std::string paramValue(const ContentLine& l, const char* name) {
    for (const Param& p : l.params)
        if (p.name == name)
            return p.value;
    return {};
}

int hexDigit(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

QByteArray decodeQuotedPrintable(std::string_view s) {
    QByteArray out;
    out.reserve(static_cast<qsizetype>(s.size()));
    for (size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '=' && i + 2 < s.size() && hexDigit(s[i + 1]) >= 0 && hexDigit(s[i + 2]) >= 0) {
            out += static_cast<char>(hexDigit(s[i + 1]) * 16 + hexDigit(s[i + 2]));
            i += 2;
        } else if (s[i] == '=' && i + 1 == s.size()) {
            // a soft break on the card's last line: nothing follows
        } else {
            out += s[i];
        }
    }
    return out;
}

// Splits at unescaped sep and resolves the backslash escapes of 3.0 and 4.0
// ("\n", "\,", "\;", "\\"); 2.1 escapes only ";" but the rest reads the same.
QStringList splitValue(const QString& v, QChar sep) {
    // Most values have neither: the text is the one part, shared, not copied.
    if (!v.contains(u'\\') && (sep.isNull() || !v.contains(sep)))
        return {v};
    QStringList parts;
    QString cur;
    cur.reserve(v.size());
    for (qsizetype i = 0; i < v.size(); ++i) {
        const QChar c = v[i];
        if (c == u'\\' && i + 1 < v.size()) {
            const QChar n = v[++i];
            if (n == u'n' || n == u'N')
                cur += u'\n';
            else
                cur += n;
        } else if (!sep.isNull() && c == sep) {
            parts << cur;
            cur.clear();
        } else {
            cur += c;
        }
    }
    parts << cur;
    return parts;
}

QChar separatorOf(std::string_view name) {
    if (name == "N" || name == "ADR" || name == "ORG")
        return u';';
    if (name == "CATEGORIES" || name == "NICKNAME" || name == "X-ORVANDY-LISTINGS")
        return u',';
    return QChar();
}

// The encoding words of 2.1 that stand bare among the types.
bool isEncodingWord(const std::string& v) {
    return equalNoCase(v, "QUOTED-PRINTABLE") || equalNoCase(v, "BASE64") ||
           equalNoCase(v, "8BIT") || equalNoCase(v, "7BIT") || equalNoCase(v, "B");
}

// A property as a vCard 3.0 or 4.0 line, in UTF-8: its value decoded from its
// character set and quoted-printable (its line breaks escaped again), 2.1's
// bare types and encodings given their parameter names.
std::string keptText(const ContentLine& l, const QString& value) {
    std::string out = l.name;
    for (const Param& p : l.params) {
        const bool encoding = p.name.empty() ? isEncodingWord(p.value) : p.name == "ENCODING";
        const bool base64 = equalNoCase(p.value, "BASE64") || equalNoCase(p.value, "B");
        if (p.name == "CHARSET" || (encoding && !base64))
            continue;
        if (encoding) {
            out += ";ENCODING=b";
            continue;
        }
        out.append(";").append(p.name.empty() ? "TYPE" : p.name).append("=");
        const bool quoted = p.value.find_first_of(":;") != std::string::npos;
        out.append(quoted ? "\"" : "").append(p.value).append(quoted ? "\"" : "");
    }
    out += ':';
    // Most values hold no line break: nothing to escape, no copy to make.
    if (!value.contains(u'\r') && !value.contains(u'\n')) {
        out += value.toStdString();
        return out;
    }
    QString v = value;
    v.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n');
    out += v.replace(QStringLiteral("\n"), QStringLiteral("\\n")).toStdString();
    return out;
}

bool isAscii(std::string_view s) {
    return std::all_of(s.begin(), s.end(), [](char c) { return (c & 0x80) == 0; });
}

// The types of an ASCII list as QString's split and trim would give them
// (an empty item skipped, one of blanks kept empty), without the round trip
// through UTF-16 that every property paid.
void appendAsciiTypes(std::string_view list, std::vector<std::string>& types) {
    const auto space = [](char c) { return c == ' ' || (c >= '\t' && c <= '\r'); };
    while (!list.empty()) {
        const size_t comma = list.find(',');
        std::string_view t = list.substr(0, comma);
        list = comma == std::string_view::npos ? std::string_view() : list.substr(comma + 1);
        if (t.empty())
            continue;
        while (!t.empty() && space(t.front()))
            t.remove_prefix(1);
        while (!t.empty() && space(t.back()))
            t.remove_suffix(1);
        types.push_back(upper(t));
    }
}

Property propertyOf(const ContentLine& l, bool unicodeFile, bool& charsetKnown) {
    Property p;
    p.name = l.name;
    p.line = l.line;
    for (const Param& prm : l.params) {
        if (prm.name == "TYPE" || (prm.name.empty() && !isEncodingWord(prm.value))) {
            if (isAscii(prm.value))
                appendAsciiTypes(prm.value, p.types);
            else
                for (const QString& t :
                     QString::fromStdString(prm.value).split(u',', Qt::SkipEmptyParts))
                    p.types.push_back(upper(t.trimmed().toStdString()));
        } else if (prm.name == "VALUE") {
            p.uri = equalNoCase(prm.value, "uri");
        }
    }
    const QByteArray bytes =
        isQuotedPrintable(l) ? decodeQuotedPrintable(l.value)
                             : QByteArray(l.value.data(), static_cast<qsizetype>(l.value.size()));
    charsetKnown = true;
    // Base64 is ASCII whatever character set the line names.
    const QString text = isBase64(l)   ? QString::fromLatin1(bytes)
                         : unicodeFile ? QString::fromUtf8(bytes)
                                       : decodeText(bytes, paramValue(l, "CHARSET"), &charsetKnown);
    if (p.name == "TEL" && text.startsWith(QLatin1String("tel:"), Qt::CaseInsensitive))
        p.uri = true;
    p.base64 = isBase64(l);
    p.values = p.uri ? QStringList{text} : splitValue(text, separatorOf(p.name));
    p.text = keptText(l, text);
    return p;
}

} // namespace

namespace {

bool isBegin(std::string_view line) {
    const std::string_view s = trim(line);
    return s.size() >= 11 && equalNoCase(s.substr(0, 11), "BEGIN:VCARD");
}

} // namespace

bool looksLikeVCard(ByteSource& source) {
    TextLines lines(source, TextLines::Ends::VCard, 64);
    TextLine line;
    while (lines.next(line))
        if (line.tooLong || !trim(line.text).empty())
            return !line.tooLong && isBegin(line.text);
    return false;
}

bool looksLikeVCard(const QByteArray& fileBytes) {
    MemorySource source(fileBytes);
    return looksLikeVCard(source);
}

// The cards of a text, line by line, with one physical line read ahead (to
// join folded lines). A card that cannot be read is marked bad at its first
// fault, its properties let go, and skipped at its end with that fault as the
// reason.
class VCardReader::Lines {
public:
    Lines(ByteSource& source, SkipSink skip, const ReadLimits& limits)
        : lines_(source, TextLines::Ends::VCard, limits.property), limits_(limits),
          skip_(std::move(skip)) {}

    bool next(Card& card) {
        ready_ = false;
        // One line and one parsed line for the whole file: their buffers are
        // used again, not made and freed for every line.
        TextLine& line = line_;
        ContentLine& cl = contentLine_;
        while (!ready_) {
            if (!logical(line)) {
                if (inCard_) {
                    inCard_ = false;
                    skip(card_.line,
                         i18n::translate("interchange", "the card has no END:VCARD line"));
                }
                return false;
            }
            if (!line.tooLong && trim(line.text).empty())
                continue;
            const bool parsed = !line.tooLong && parseContentLine(line.text, cl);
            if (parsed && isQuotedPrintable(cl) && !joinSoftBreaks(cl))
                line.tooLong = true;
            cl.line = line.number;
            readLine(parsed, line.tooLong, cl, line.text.size());
        }
        card = std::move(card_);
        card_ = Card{};
        return true;
    }

private:
    bool physical(TextLine& line) {
        if (haveAhead_) {
            std::swap(line, ahead_);
            haveAhead_ = false;
            return true;
        }
        return lines_.next(line);
    }

    // The logical line from the next physical one: folded continuations (a
    // leading blank or tab, which goes) joined. Too long when any part is, or
    // the whole.
    bool logical(TextLine& line) {
        if (!physical(line))
            return false;
        while (lines_.next(ahead_)) {
            if (ahead_.tooLong || ahead_.text.empty() ||
                (ahead_.text[0] != ' ' && ahead_.text[0] != '\t')) {
                haveAhead_ = true;
                break;
            }
            if (!line.tooLong && line.text.size() + ahead_.text.size() - 1 > limits_.property) {
                line.tooLong = true;
                line.text.clear();
            }
            if (!line.tooLong)
                line.text.append(ahead_.text, 1);
        }
        return true;
    }

    // Quoted-printable soft breaks (a trailing "=") joined; false when the
    // value grows beyond the limit.
    bool joinSoftBreaks(ContentLine& cl) {
        TextLine next;
        while (!cl.value.empty() && cl.value.back() == '=' && physical(next)) {
            cl.value.pop_back();
            if (next.tooLong || cl.value.size() + next.text.size() > limits_.property) {
                // the rest of the value read and let go
                while (next.tooLong || (!next.text.empty() && next.text.back() == '='))
                    if (!physical(next))
                        break;
                cl.value.clear();
                return false;
            }
            cl.value += next.text;
        }
        return true;
    }

    static bool isMarker(bool parsed, const ContentLine& cl, const char* name) {
        return parsed && cl.name == name && equalNoCase(trim(cl.value), "VCARD");
    }

    void readLine(bool parsed, bool tooLong, const ContentLine& cl, size_t size) {
        if (isMarker(parsed, cl, "BEGIN"))
            beginCard(cl.line);
        else if (!inCard_)
            skipStrayLine(parsed, cl);
        else if (isMarker(parsed, cl, "END"))
            endCard();
        else if (bad_)
            return;
        else if (tooLong)
            markBad(i18n::arg(i18n::translate("interchange", "line %1 is longer than %2 bytes"),
                              {std::to_string(cl.line), std::to_string(limits_.property)}));
        else if ((cardBytes_ += size) > limits_.card)
            markBad(i18n::arg(i18n::translate("interchange", "the card is longer than %1 bytes"),
                              {std::to_string(limits_.card)}));
        else if (!parsed)
            markBad(i18n::arg(i18n::translate("interchange", "line %1 is not a vCard property"),
                              {std::to_string(cl.line)}));
        else if (cl.name == "VERSION")
            readVersion(cl);
        else
            readProperty(cl);
    }

    void beginCard(int number) {
        if (inCard_)
            skip(card_.line, i18n::translate("interchange", "the card has no END:VCARD line"));
        inCard_ = true;
        bad_ = false;
        stray_ = false;
        cardBytes_ = 0;
        card_ = Card{};
        card_.line = number;
        version_.clear();
    }

    // Text outside a card: a run of such lines, up to the next BEGIN line, is
    // reported once.
    void skipStrayLine(bool parsed, const ContentLine& cl) {
        if (parsed && cl.name == "BEGIN")
            stray_ = false;
        if (!stray_)
            skip(cl.line, i18n::translate("interchange", "text outside a card"));
        stray_ = true;
    }

    void endCard() {
        inCard_ = false;
        if (bad_)
            skip(card_.line, badReason_);
        else if (version_.empty())
            skip(card_.line, i18n::translate("interchange", "the card has no VERSION line"));
        else
            ready_ = true;
    }

    void readVersion(const ContentLine& cl) {
        version_ = std::string(trim(cl.value));
        if (version_ != "2.1" && version_ != "3.0" && version_ != "4.0")
            markBad(i18n::arg(i18n::translate("interchange", "vCard version %1 is not known"),
                              {version_}));
    }

    void readProperty(const ContentLine& cl) {
        bool charsetKnown = true;
        Property p = propertyOf(cl, lines_.unicode(), charsetKnown);
        if (!charsetKnown)
            markBad(
                i18n::arg(i18n::translate("interchange", "line %1: character set %2 is not known"),
                          {std::to_string(cl.line), paramValue(cl, "CHARSET")}));
        else
            card_.properties.push_back(std::move(p));
    }

    void markBad(std::string reason) {
        bad_ = true;
        badReason_ = std::move(reason);
        card_.properties = {}; // let go at once: the card is only skipped
    }

    void skip(int line, std::string reason) { skip_({line, std::move(reason)}); }

    TextLines lines_;
    ReadLimits limits_;
    TextLine ahead_;
    bool haveAhead_ = false;
    TextLine line_;
    ContentLine contentLine_;
    SkipSink skip_;
    Card card_;
    bool ready_ = false;
    bool inCard_ = false;
    bool bad_ = false;
    bool stray_ = false;
    size_t cardBytes_ = 0;
    std::string badReason_;
    std::string version_;
};

VCardReader::VCardReader(ByteSource& source, SkipSink skip, const ReadLimits& limits)
    : lines_(std::make_unique<Lines>(source, std::move(skip), limits)) {}

VCardReader::~VCardReader() = default;

bool VCardReader::next(Card& card) {
    return lines_->next(card);
}

VCardFile readVCards(const QByteArray& fileBytes, const ReadLimits& limits) {
    MemorySource source(fileBytes);
    VCardFile file;
    VCardReader reader(
        source, [&](SkippedCard k) { file.skipped.push_back(std::move(k)); }, limits);
    Card card;
    while (reader.next(card))
        file.cards.push_back(std::move(card));
    return file;
}

// --- writing ---

namespace {

// Appends a UTF-8 value with the escapes of 3.0 and 4.0 (backslash, comma,
// semicolon and line break).
void appendEscaped(std::string_view v, std::string& line) {
    // The bytes that take an escape (or, a CR, go), looked up in one step
    // for every byte of every value an export writes.
    static constexpr std::array<bool, 256> special = [] {
        std::array<bool, 256> t{};
        for (const unsigned char c : {'\r', '\n', '\\', ';', ','})
            t[c] = true;
        return t;
    }();
    // Most of a value needs no escape: it is copied in runs.
    size_t from = 0;
    for (size_t i = 0; i < v.size(); ++i) {
        const char c = v[i];
        if (!special[static_cast<unsigned char>(c)])
            continue;
        line.append(v, from, i - from);
        from = i + 1;
        if (c == '\n')
            line += "\\n";
        else if (c != '\r')
            line.append(1, '\\').append(1, c);
    }
    line.append(v, from, v.size() - from);
}

// Appends one content line folded at 75 octets, never inside a UTF-8 sequence.
void appendFolded(const std::string& line, std::string& out) {
    size_t start = 0;
    size_t room = 75;
    while (line.size() - start > room) {
        size_t cut = start + room;
        while (cut > start && (static_cast<unsigned char>(line[cut]) & 0xC0) == 0x80)
            --cut;
        out.append(line, start, cut - start);
        out += "\r\n ";
        start = cut;
        room = 74; // the leading blank counts
    }
    out.append(line, start, line.size() - start);
    out += "\r\n";
}

void appendTypes(const std::vector<std::string>& types, VCardVersion version, std::string& line) {
    for (size_t i = 0; i < types.size(); ++i) {
        line += i ? "," : ";TYPE=";
        if (version != VCardVersion::V40) {
            line += types[i];
            continue;
        }
        for (char c : types[i])
            line += c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c;
    }
}

} // namespace

void writeVCard(const OutCard& card, VCardVersion version, std::string& out) {
    out += "BEGIN:VCARD\r\n";
    out += version == VCardVersion::V40 ? "VERSION:4.0\r\n" : "VERSION:3.0\r\n";
    out += "PRODID:-//Orvandy//Orvandy " ORVANDY_RELEASE "//EN\r\n";
    for (const OutProperty& p : card) {
        // Each line is built where it goes; the few longer than a line may be
        // are folded afterwards.
        const size_t start = out.size();
        std::string& line = out;
        const std::string_view name = p.name;
        line += name;
        if (p.uri && version == VCardVersion::V40)
            line += ";VALUE=uri";
        appendTypes(p.typeList(), version, line);
        if (*p.parameters)
            line += p.parameters;
        line += ':';
        if (p.raw) {
            line.resize(start);
            line += p.values[0];
        } else if (p.uri) {
            if (!p.values.empty())
                line += p.values[0];
        } else {
            const QChar sep = separatorOf(name);
            for (size_t i = 0; i < p.values.size(); ++i) {
                if (i > 0 && !sep.isNull())
                    line += static_cast<char>(sep.unicode());
                appendEscaped(p.values[i], line);
            }
        }
        if (out.size() - start <= 75) {
            out += "\r\n";
        } else {
            thread_local std::string longLine;
            longLine.assign(out, start);
            out.resize(start);
            appendFolded(longLine, out);
        }
    }
    out += "END:VCARD\r\n";
}

} // namespace interchange
