#include "sync/Merge.h"

#include "platform/i18n/Translate.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <set>
#include <utility>

namespace cardmerge {
namespace {

// The name of Orvandy's copy of a contact both sides changed apart.
constexpr const char* kCopyName = I18N_NOOP("sync", "%1 (Orvandy's copy)");

std::string upper(std::string_view s) {
    std::string out(s);
    for (char& c : out)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return out;
}

std::string lower(std::string_view s) {
    std::string out(s);
    for (char& c : out)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// Set by every writer on every write: a difference there is no change of the
// contact's, and two of them never conflict.
bool isVolatile(const std::string& name) {
    return name == "REV" || name == "PRODID" || name == "VERSION";
}

// The properties a contact has any number of, each on its own: one added on
// each side are both kept.
bool isList(const std::string& name) {
    return name == "TEL" || name == "EMAIL" || name == "ADR" || name == "URL" || name == "IMPP";
}

// The parts of text between separators outside double quotes; with
// backslashes as escapes when escapes is set (a value's list), not in
// parameters (RFC 6868 escapes there with ^).
std::vector<std::string_view> splitOutside(std::string_view text, char separator, bool escapes) {
    std::vector<std::string_view> parts;
    bool quoted = false;
    size_t start = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        if (escapes && text[i] == '\\') {
            ++i;
        } else if (!escapes && text[i] == '"') {
            quoted = !quoted;
        } else if (text[i] == separator && !quoted) {
            parts.push_back(text.substr(start, i - start));
            start = i + 1;
        }
    }
    parts.push_back(text.substr(start));
    return parts;
}

// The parameters as vCard means them: names in upper case, values in lower
// case without quotes, TYPE's values gathered from every writing ("HOME",
// "TYPE=home,voice", "TYPE=voice;TYPE=home"), each in order of name and value.
std::string canonicalParams(const Property& p) {
    std::set<std::string> types;
    std::set<std::string> others;
    for (const std::string& param : p.params) {
        const size_t eq = param.find('=');
        const std::string name = eq == std::string::npos ? "TYPE" : upper(param.substr(0, eq));
        const std::string_view values = eq == std::string::npos
                                            ? std::string_view(param)
                                            : std::string_view(param).substr(eq + 1);
        std::set<std::string> items;
        for (std::string_view item : splitOutside(values, ',', false)) {
            std::string v = lower(item);
            v.erase(std::remove(v.begin(), v.end(), '"'), v.end());
            items.insert(std::move(v));
        }
        if (name == "TYPE") {
            types.insert(items.begin(), items.end());
            continue;
        }
        std::string joined = name + "=";
        for (const std::string& v : items)
            joined += v + ",";
        others.insert(joined);
    }
    std::string out;
    for (const std::string& t : types)
        out += (out.empty() ? ";TYPE=" : ",") + t;
    for (const std::string& o : others)
        out += ";" + o;
    return out;
}

// Where a property sits, whatever its value: its group, name and parameters.
std::string slotOf(const Property& p) {
    return lower(p.group) + "." + upper(p.name) + canonicalParams(p);
}

// Its place in a list, as both sides write it: its name and parameters,
// without the group that Orvandy does not keep.
std::string typeSlotOf(const Property& p) {
    return upper(p.name) + canonicalParams(p);
}

std::string keyOf(const Property& p) {
    return slotOf(p) + ":" + p.value;
}

using Lines = std::vector<const Property*>;

std::multiset<std::string> keysOf(const Lines& lines) {
    std::multiset<std::string> out;
    for (const Property* p : lines)
        out.insert(keyOf(*p));
    return out;
}

// a less b, as multisets.
std::multiset<std::string> minus(const std::multiset<std::string>& a,
                                 const std::multiset<std::string>& b) {
    std::multiset<std::string> out;
    std::set_difference(a.begin(), a.end(), b.begin(), b.end(), std::inserter(out, out.end()));
    return out;
}

// Takes one of key from set; whether there was one.
bool take(std::multiset<std::string>& set, const std::string& key) {
    const auto it = set.find(key);
    if (it == set.end())
        return false;
    set.erase(it);
    return true;
}

std::vector<Property> copies(const Lines& lines) {
    std::vector<Property> out;
    for (const Property* p : lines)
        out.push_back(*p);
    return out;
}

// A line by its name and value only: how a line Orvandy wrote is found in the
// server's spelling, which may add a group or parameters Orvandy does not keep.
std::string looseKeyOf(const Property& p) {
    return upper(p.name) + ":" + p.value;
}

std::multiset<std::string> looseKeysOf(const Lines& lines) {
    std::multiset<std::string> out;
    for (const Property* p : lines)
        out.insert(looseKeyOf(*p));
    return out;
}

// The lines of one name on each side. The server's changes are measured from
// the base as the server had it, Orvandy's from the base as Orvandy keeps it,
// so what Orvandy cannot hold is no change of its own.
struct Sides {
    Lines base, localBase, local, server;
};

// Those of lines whose key is in keys (as many of each as keys holds).
Lines linesIn(const Lines& lines, std::multiset<std::string> keys) {
    Lines out;
    for (const Property* p : lines)
        if (take(keys, keyOf(*p)))
            out.push_back(p);
    return out;
}

// What one property name becomes: the server's lines as they are, or lines of
// its own; and whether the local contact takes a change of the server's.
struct NameResult {
    bool serverAsIs = true;
    std::vector<Property> lines{};
    bool conflict = false;
    bool fromServer = false;
};

NameResult ownLines(const Lines& lines) {
    return {false, copies(lines), false, false};
}

// A property of one value (or one whole set of lines, as X- properties):
// taken from the side that changed it; changed on both sides to the same it
// is the server's; removed on one side and changed on the other, the change
// stays; changed apart on both, the server's stays and it is a conflict.
NameResult mergeWhole(const std::string& name, const Sides& x) {
    const bool volatileName = isVolatile(name);
    const bool changedHere = keysOf(x.local) != keysOf(x.localBase);
    const bool changedThere = keysOf(x.server) != keysOf(x.base);
    if (!changedHere)
        return {true, {}, false, changedThere && !volatileName};
    if (!changedThere || (x.server.empty() && !volatileName))
        return ownLines(x.local);
    if (looseKeysOf(x.local) == looseKeysOf(x.server))
        return {};
    if (x.local.empty())
        return {true, {}, false, true};
    return {true, {}, !volatileName, !volatileName};
}

std::multiset<std::string> common(const std::multiset<std::string>& a,
                                  const std::multiset<std::string>& b) {
    std::multiset<std::string> out;
    std::set_intersection(a.begin(), a.end(), b.begin(), b.end(), std::inserter(out, out.end()));
    return out;
}

// Marks the server's line that each line removed here is: the one of its own
// spelling, or else one of the lines Orvandy spells its own way (respelled)
// with its name and value.
std::vector<char> removedFrom(const Lines& server, const Lines& removed,
                              std::multiset<std::string> respelled) {
    // The server's lines by each key, first ones first.
    std::map<std::string, std::vector<size_t>> byKey, byLooseKey;
    for (size_t i = server.size(); i-- > 0;) {
        byKey[keyOf(*server[i])].push_back(i);
        if (respelled.count(keyOf(*server[i])))
            byLooseKey[looseKeyOf(*server[i])].push_back(i);
    }
    std::vector<char> dropped(server.size(), 0);
    const auto takeFirst = [&](std::vector<size_t>& at, bool mustBeRespelled) {
        while (!at.empty()) {
            const size_t i = at.back();
            at.pop_back();
            if (!dropped[i] && (!mustBeRespelled || take(respelled, keyOf(*server[i])))) {
                dropped[i] = 1;
                return true;
            }
        }
        return false;
    };
    for (const Property* r : removed)
        if (!takeFirst(byKey[keyOf(*r)], false))
            takeFirst(byLooseKey[looseKeyOf(*r)], true);
    return dropped;
}

bool anyIn(const std::multiset<std::string>& keys, const std::multiset<std::string>& in) {
    return std::any_of(keys.begin(), keys.end(), [&](const std::string& k) { return in.count(k); });
}

// A list (TEL, EMAIL, ...): each line on its own. What either side removed is
// removed and what either added is added, each once. Where both sides removed
// the same line and each added another in its place (the same phone changed
// apart), it is a conflict: the server's line stays.
NameResult mergeList(const Sides& x) {
    const std::multiset<std::string> lb = keysOf(x.localBase), l = keysOf(x.local);
    const std::multiset<std::string> b = keysOf(x.base), s = keysOf(x.server);
    const Lines removedHere = linesIn(x.localBase, minus(lb, l));
    const std::multiset<std::string> removedThere = looseKeysOf(linesIn(x.base, minus(b, s)));

    NameResult result;
    // What the server removed as well is not removed twice.
    const std::vector<char> dropped =
        removedFrom(x.server, linesIn(x.localBase, minus(minus(lb, l), minus(b, s))), minus(b, lb));
    Lines kept;
    for (size_t i = 0; i < x.server.size(); ++i) {
        if (dropped[i]) {
            result.serverAsIs = false;
        } else {
            kept.push_back(x.server[i]);
            result.lines.push_back(*x.server[i]);
        }
    }
    // A line added here that the server has too, in its own spelling, is not
    // added again: the server's lines beyond those both sides kept.
    std::multiset<std::string> onServer =
        minus(looseKeysOf(kept), looseKeysOf(linesIn(x.local, common(l, lb))));
    Lines addedHere;
    for (const Property* p : linesIn(x.local, minus(l, lb)))
        if (!take(onServer, looseKeyOf(*p)))
            addedHere.push_back(p);
    const std::multiset<std::string> here = looseKeysOf(x.local);
    std::set<std::string> slotsAddedThere;
    for (const Property* p : linesIn(x.server, minus(s, b)))
        if (!here.count(looseKeyOf(*p))) {
            slotsAddedThere.insert(typeSlotOf(*p));
            result.fromServer = true;
        }
    result.fromServer = result.fromServer || anyIn(removedThere, here);

    // A line both sides removed, in a place (name and types, as the server
    // spells them: Orvandy may write a line's types its own way) where each
    // side added its own: changed apart. The server's stays; Orvandy's other
    // changes of the list are still taken.
    std::map<std::string, std::string> serverSlotOf; // by loose key
    for (const Property* p : linesIn(x.base, minus(b, s)))
        serverSlotOf.emplace(looseKeyOf(*p), typeSlotOf(*p));
    std::set<std::string> apart;
    for (const Property* r : removedHere) {
        const auto there = serverSlotOf.find(looseKeyOf(*r));
        if (there != serverSlotOf.end() && slotsAddedThere.count(there->second))
            apart.insert(typeSlotOf(*r));
    }
    for (const Property* p : addedHere) {
        if (apart.count(typeSlotOf(*p))) {
            result.conflict = true;
            continue;
        }
        result.serverAsIs = false;
        result.lines.push_back(*p);
    }
    return result;
}

// The items of a card's CATEGORIES, as written, each once.
std::vector<std::string> itemsOf(const Lines& lines) {
    std::vector<std::string> out;
    for (const Property* p : lines)
        for (std::string_view item : splitOutside(p->value, ',', true))
            if (!item.empty() && std::find(out.begin(), out.end(), item) == out.end())
                out.emplace_back(item);
    return out;
}

// CATEGORIES by the user's names: a name either side removed goes, a name
// either side added comes, so no two changes of them conflict.
NameResult mergeCategories(const Sides& x) {
    const std::vector<std::string> l = itemsOf(x.local), s = itemsOf(x.server);
    const std::vector<std::string> b = itemsOf(x.base), lb = itemsOf(x.localBase);
    const std::set<std::string> bs(b.begin(), b.end()), lbs(lb.begin(), lb.end()),
        ls(l.begin(), l.end()), ss(s.begin(), s.end());
    if (keysOf(x.local) == keysOf(x.localBase))
        return {true, {}, false, ss != bs && ss != ls};
    if (keysOf(x.server) == keysOf(x.base))
        return ownLines(x.local);
    if (ls == ss)
        return {};
    std::vector<std::string> items;
    for (const std::string& item : s)
        if (!lbs.count(item) || ls.count(item))
            items.push_back(item);
    for (const std::string& item : l)
        if (!lbs.count(item) && !ss.count(item))
            items.push_back(item);
    NameResult result{false, {}, false, std::set<std::string>(items.begin(), items.end()) != ls};
    if (items.empty())
        return result;
    Property p = x.server.empty() ? *x.local.front() : *x.server.front();
    p.value.clear();
    for (const std::string& item : items)
        p.value += (p.value.empty() ? "" : ",") + item;
    result.lines.push_back(std::move(p));
    return result;
}

NameResult mergeName(const std::string& name, const Sides& x) {
    if (name == "CATEGORIES")
        return mergeCategories(x);
    if (isList(name))
        return mergeList(x);
    return mergeWhole(name, x);
}

std::string unescapeText(std::string_view value) {
    std::string out;
    for (size_t i = 0; i < value.size(); ++i) {
        if (value[i] == '\\' && i + 1 < value.size()) {
            ++i;
            out += value[i] == 'n' || value[i] == 'N' ? '\n' : value[i];
        } else {
            out += value[i];
        }
    }
    return out;
}

std::string escapeText(std::string_view text) {
    std::string out;
    for (char c : text) {
        if (c == '\n') {
            out += "\\n";
            continue;
        }
        if (c == '\\' || c == ',' || c == ';')
            out += '\\';
        out += c;
    }
    return out;
}

// Orvandy's version as a contact of its own: no UID (it gets a new one), and
// a name that says whose copy it is.
Card copyOf(const Card& local) {
    Card copy;
    bool named = false;
    for (const Property& p : local) {
        const std::string name = upper(p.name);
        if (name == "UID")
            continue;
        copy.push_back(p);
        if (name == "FN" && !named) {
            std::string text =
                i18n::arg(i18n::translate("sync", kCopyName), {unescapeText(p.value)});
            copy.back().value = escapeText(text);
            named = true;
        }
    }
    if (!named) {
        std::string text = i18n::arg(i18n::translate("sync", kCopyName), {""});
        text.erase(0, text.find_first_not_of(' '));
        copy.insert(copy.begin(), Property{"", "FN", {}, escapeText(text)});
    }
    return copy;
}

Merged threeWay(const Card& base, const Card& localBase, const Card& local, const Card& server) {
    // Each name's lines on each side; the names in the order the server's
    // card, then the local one, has them.
    std::vector<std::string> names;
    std::map<std::string, Sides> sides;
    const std::pair<const Card*, Lines Sides::*> cards[] = {{&server, &Sides::server},
                                                            {&local, &Sides::local},
                                                            {&base, &Sides::base},
                                                            {&localBase, &Sides::localBase}};
    for (const auto& [card, side] : cards)
        for (const Property& p : *card) {
            const auto [it, isNew] = sides.try_emplace(upper(p.name));
            if (isNew)
                names.push_back(it->first);
            (it->second.*side).push_back(&p);
        }
    std::map<std::string, NameResult> results;
    Merged m;
    for (const std::string& name : names) {
        NameResult r = mergeName(name, sides.at(name));
        if (r.conflict)
            m.conflicts.push_back(name);
        m.apply = m.apply || r.fromServer;
        results.emplace(name, std::move(r));
    }
    // The server's lines stay where they were; a name whose lines changed has
    // them all where it first was; names the server lacks follow.
    Card card;
    std::set<std::string> placed;
    for (const Property& p : server) {
        const std::string name = upper(p.name);
        const NameResult& r = results.at(name);
        if (r.serverAsIs)
            card.push_back(p);
        else if (placed.insert(name).second)
            card.insert(card.end(), r.lines.begin(), r.lines.end());
    }
    for (const std::string& name : names) {
        const NameResult& r = results.at(name);
        if (!r.serverAsIs && placed.insert(name).second)
            card.insert(card.end(), r.lines.begin(), r.lines.end());
    }
    m.send = !sameContent(card, server);
    if (!m.conflicts.empty())
        m.copy = copyOf(local);
    m.card = std::move(card);
    return m;
}

} // namespace

std::optional<Property> Property::parse(std::string_view line) {
    // A group and a name are letters, digits and hyphens (RFC 6350, 3.3).
    const auto isToken = [](std::string_view t) {
        return !t.empty() && std::all_of(t.begin(), t.end(), [](char c) {
            return std::isalnum(static_cast<unsigned char>(c)) || c == '-';
        });
    };
    const size_t end = line.find_first_of(";:");
    if (end == std::string_view::npos)
        return std::nullopt;
    Property p;
    const std::string_view groupAndName = line.substr(0, end);
    const size_t dot = groupAndName.find('.');
    if (dot != std::string_view::npos) {
        p.group = groupAndName.substr(0, dot);
        if (!isToken(p.group))
            return std::nullopt;
    }
    p.name = groupAndName.substr(dot == std::string_view::npos ? 0 : dot + 1);
    if (!isToken(p.name))
        return std::nullopt;
    // The parameters run to the first colon outside double quotes.
    size_t i = end;
    bool quoted = false;
    size_t start = end + 1;
    for (; i < line.size(); ++i) {
        if (line[i] == '"')
            quoted = !quoted;
        else if (!quoted && (line[i] == ';' || line[i] == ':')) {
            if (i > end)
                p.params.emplace_back(line.substr(start, i - start));
            start = i + 1;
            if (line[i] == ':')
                break;
        }
    }
    if (i >= line.size())
        return std::nullopt;
    p.value = line.substr(i + 1);
    return p;
}

std::string Property::line() const {
    std::string out = group.empty() ? name : group + "." + name;
    for (const std::string& param : params)
        out += ";" + param;
    return out + ":" + value;
}

bool sameContent(const Card& a, const Card& b) {
    const auto contentOf = [](const Card& card) {
        std::multiset<std::string> keys;
        for (const Property& p : card)
            if (!isVolatile(upper(p.name)))
                keys.insert(keyOf(p));
        return keys;
    };
    return contentOf(a) == contentOf(b);
}

Merged merge(const std::optional<Card>& base, const std::optional<Card>& local,
             const std::optional<Card>& server, const std::optional<Card>& localBase) {
    Merged m;
    if (!local && !server)
        return m;
    if (!base) {
        // Never agreed: a card new on one side goes to the other; new on both
        // (the same UID), both are merged as if from an empty card.
        if (local && server)
            return threeWay({}, {}, *local, *server);
        m.card = local ? local : server;
        (local ? m.send : m.apply) = true;
        return m;
    }
    // A delete stands where the other side did not change the card; a change
    // wins over a delete, and the side that deleted it gets it back.
    if (!local) {
        if (sameContent(*base, *server)) {
            m.deleteOnServer = true;
        } else {
            m.card = server;
            m.apply = true;
        }
        return m;
    }
    if (!server) {
        if (sameContent(localBase ? *localBase : *base, *local)) {
            m.deleteLocally = true;
        } else {
            m.card = local;
            m.send = true;
        }
        return m;
    }
    return threeWay(*base, localBase ? *localBase : *base, *local, *server);
}

std::optional<Card> readCard(std::string_view text) {
    // Unfolded: a line that begins with a blank or a tab goes on the one before.
    std::vector<std::string> lines;
    size_t start = 0;
    while (start < text.size()) {
        const size_t end = std::min(text.find('\n', start), text.size());
        std::string_view line = text.substr(start, end - start);
        start = end + 1;
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        if (!line.empty() && (line.front() == ' ' || line.front() == '\t')) {
            if (lines.empty())
                return std::nullopt;
            lines.back() += line.substr(1);
        } else if (!line.empty()) {
            lines.emplace_back(line);
        }
    }
    const auto isLine = [](const std::string& line, const char* what) {
        return upper(line) == what;
    };
    if (lines.size() < 2 || !isLine(lines.front(), "BEGIN:VCARD") ||
        !isLine(lines.back(), "END:VCARD"))
        return std::nullopt;
    Card card;
    for (size_t i = 1; i + 1 < lines.size(); ++i) {
        std::optional<Property> p = Property::parse(lines[i]);
        // One card, not one holding another or two of them.
        if (!p || upper(p->name) == "BEGIN" || upper(p->name) == "END")
            return std::nullopt;
        card.push_back(std::move(*p));
    }
    return card;
}

std::string writeCard(const Card& card) {
    constexpr size_t kLineOctets = 75;
    std::string out = "BEGIN:VCARD\r\n";
    for (const Property& p : card) {
        const std::string line = p.line();
        size_t at = 0;
        while (line.size() - at > kLineOctets - (at ? 1 : 0)) {
            // A continuation line's blank counts; a character is never cut.
            size_t cut = at + kLineOctets - (at ? 1 : 0);
            while (cut > at + 1 && (static_cast<unsigned char>(line[cut]) & 0xC0) == 0x80)
                --cut;
            out.append(line, at, cut - at).append("\r\n ");
            at = cut;
        }
        out.append(line, at).append("\r\n");
    }
    return out + "END:VCARD\r\n";
}

} // namespace cardmerge
