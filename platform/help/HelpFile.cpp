/*
 * Turns the text of a help file into topics and a sorted keyword index, or throws HelpFileError.
 * load reads the bytes and hands them to parse, which checks the encoding, splits the text into
 * lines and walks them through three states: before the first topic, in a topic's header, in its
 * body. The index is built only once all topics are known, because its entries hold positions in
 * topics_. The lookups are linear scans that return pointers into the HelpFile itself, so the
 * pointers must not outlive it.
 */
#include "platform/help/HelpFile.h"

#include "platform/ansi/Ansi.h"
#include "platform/i18n/Translate.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <fstream>
#include <map>
#include <sstream>

namespace help {
namespace {

// Folds A to Z only and ignores the locale. The bytes of multi-byte UTF-8 characters pass through
// unchanged, so accented capitals and small letters stay different.
char foldAscii(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

// Compares folded text in both directions, and falls back to the plain bytes when neither side is
// smaller. Only identical strings are thus equivalent, and the order does not depend on the input:
// "Back" comes before "backup", and "A" before "a".
bool lessIgnoringCase(const std::string& a, const std::string& b) {
    const auto folded = [](char x, char y) { return foldAscii(x) < foldAscii(y); };
    if (std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), folded))
        return true;
    if (std::lexicographical_compare(b.begin(), b.end(), a.begin(), a.end(), folded))
        return false;
    return a < b;
}

std::string foldedCopy(std::string_view s) {
    std::string out(s);
    std::transform(out.begin(), out.end(), out.begin(), foldAscii);
    return out;
}

using ansi::trimBlanks;

// Puts the line number into the message as well as into the exception, so callers that show only
// the text still tell where the fault is.
[[noreturn]] void damaged(int line, const std::string& what) {
    throw HelpFileError(
        HelpFileError::Problem::Damaged,
        i18n::arg(i18n::translate("help", "line %1: %2"), {std::to_string(line), what}), line);
}

// The line of the first byte that is not part of well-formed UTF-8, or 0.
int firstBadUtf8Line(std::string_view text) {
    int line = 1;
    for (std::size_t i = 0; i < text.size();) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c == '\n')
            ++line;
        // A NUL is valid UTF-8 but has no place in a text file, so refusing it catches binary
        // files early.
        if (c == 0)
            return line;
        std::size_t extra = 0;
        // The smallest code point that needs this many bytes. Anything lower is an overlong form:
        // C0 80 decodes to 0, below 0x80, and is refused.
        unsigned min = 0;
        if (c < 0x80) {
            ++i;
            continue;
        } else if ((c & 0xE0) == 0xC0) {
            extra = 1;
            min = 0x80;
        } else if ((c & 0xF0) == 0xE0) {
            extra = 2;
            min = 0x800;
        } else if ((c & 0xF8) == 0xF0) {
            extra = 3;
            min = 0x10000;
        } else {
            return line;
        }
        // Keeps the payload bits of the lead byte: the mask is 0x1F for one extra byte, 0x0F for
        // two and 0x07 for three.
        unsigned code = c & (0x3F >> extra);
        for (std::size_t k = 1; k <= extra; ++k) {
            // A sequence cut off by the end of the text. One cut off by a line end fails the next
            // test instead, before the newline is counted, so the line reported is the one holding
            // the lead byte.
            if (i + k >= text.size())
                return line;
            const auto d = static_cast<unsigned char>(text[i + k]);
            if ((d & 0xC0) != 0x80)
                return line;
            code = (code << 6) | (d & 0x3F);
        }
        // Besides overlong forms, this refuses values beyond the Unicode range and the surrogates,
        // which UTF-8 may not encode.
        if (code < min || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
            return line;
        i += extra + 1;
    }
    return 0;
}

bool isIdChar(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
           c == '_';
}

// "@name rest" -> name and rest; name is empty when the line is not a directive.
std::pair<std::string_view, std::string_view> directive(std::string_view line) {
    // "@@" is the escape for a body line and so is no directive; parse strips the extra sign.
    if (line.empty() || line.front() != '@' || line.starts_with("@@"))
        return {};
    std::size_t end = 1;
    while (end < line.size() && line[end] != ' ' && line[end] != '\t')
        ++end;
    return {line.substr(1, end - 1), trimBlanks(line.substr(end))};
}

void parseTopicLine(std::string_view args, int line, HelpTopic& topic) {
    // Without a blank this is npos, and the substr below then takes the whole of args as the name.
    const std::size_t blank = args.find_first_of(" \t");
    const std::string_view id = args.substr(0, blank);
    if (id.empty() || !std::all_of(id.begin(), id.end(), isIdChar))
        damaged(line, i18n::translate("help",
                                      "a topic needs a name of letters, digits, \"-\" and \"_\""));
    topic.id = std::string(id);
    if (blank == std::string_view::npos)
        return;
    const std::string_view number = trimBlanks(args.substr(blank));
    std::uint32_t value = 0;
    // from_chars accepts neither leading blanks nor a sign and stops at the first character that
    // is not a digit, so ptr must have reached the end: "12x" and "1 2" are refused. 2147483648
    // fits the type but fails the range test.
    const auto [ptr, ec] = std::from_chars(number.data(), number.data() + number.size(), value);
    if (ec != std::errc() || ptr != number.data() + number.size() || value > 2147483647u)
        damaged(line,
                i18n::arg(i18n::translate("help", "\"%1\" is not a context number"), {number}));
    topic.context = value;
}

// Appends to what the topic already has, which is what lets @keywords be repeated. Empty pieces
// are dropped: "contents; start ;;" adds "contents" and "start".
void addKeywords(std::string_view list, HelpTopic& topic) {
    while (!list.empty()) {
        const std::size_t semi = list.find(';');
        const std::string_view word = trimBlanks(list.substr(0, semi));
        if (!word.empty())
            topic.keywords.emplace_back(word);
        if (semi == std::string_view::npos)
            break;
        list.remove_prefix(semi + 1);
    }
}

} // namespace

HelpFileError::HelpFileError(Problem problem, const std::string& message, int line)
    : std::runtime_error(message), problem_(problem), line_(line) {}

HelpFile HelpFile::parse(std::string_view text) {
    if (const int bad = firstBadUtf8Line(text))
        damaged(bad, i18n::translate("help", "the file is not UTF-8 text"));
    // Must go before the split, or the mark would hide an "@" or "#" at the start of the first
    // line.
    if (text.starts_with("\xEF\xBB\xBF"))
        text.remove_prefix(3);

    HelpFile file;
    // Points at the last element of file.topics_. push_back may move the elements, so it is taken
    // anew after each one.
    HelpTopic* topic = nullptr;
    bool inHeader = false;
    bool windowSeen = false;
    // Views into the caller's text, without line ends. Text that ends in a newline gives one more,
    // empty line, so "# only comments\n" counts as two lines.
    std::vector<std::string_view> lines;
    for (;;) {
        const std::size_t nl = text.find('\n');
        std::string_view line = text.substr(0, nl);
        if (line.ends_with('\r'))
            line.remove_suffix(1);
        lines.push_back(line);
        if (nl == std::string_view::npos)
            break;
        text.remove_prefix(nl + 1);
    }
    int lineNo = 0;
    for (std::string_view line : lines) {
        ++lineNo;
        const auto [name, args] = directive(line);

        if (name == "topic") {
            // A missing title shows only when the next topic begins, yet it is reported at the
            // line of the topic that lacks it. The last topic has no successor and is checked
            // after the loop.
            if (topic && topic->title.empty())
                damaged(topic->line,
                        i18n::arg(i18n::translate("help", "topic \"%1\" has no @title line"),
                                  {topic->id}));
            HelpTopic next;
            next.line = lineNo;
            parseTopicLine(args, lineNo, next);
            if (file.byId(next.id))
                damaged(lineNo, i18n::arg(i18n::translate("help", "a second topic named \"%1\""),
                                          {next.id}));
            // Tests whether a number was given, not its value, so context 0 is checked for
            // duplicates too.
            if (next.context && file.byContext(*next.context))
                damaged(lineNo, i18n::arg(i18n::translate(
                                              "help", "a second topic with the context number %1"),
                                          {std::to_string(*next.context)}));
            file.topics_.push_back(std::move(next));
            topic = &file.topics_.back();
            inHeader = true;
            continue;
        }
        if (!topic) {
            const std::string_view t = trimBlanks(line);
            // Comments exist only up to the first topic; after it, a line beginning with "#" is
            // body text.
            if (t.empty() || t.front() == '#')
                continue;
            // A second @window line, or one without text, fails this test and falls through to the
            // error.
            if (name == "window" && !windowSeen && !args.empty()) {
                file.windowTitle_ = std::string(args);
                windowSeen = true;
                continue;
            }
            damaged(
                lineNo,
                i18n::translate(
                    "help", "only comments and one @window line may stand before the first topic"));
        }
        if (inHeader && name == "title") {
            if (args.empty() || !topic->title.empty())
                damaged(lineNo,
                        i18n::translate("help", "a topic has one @title line with its heading"));
            topic->title = std::string(args);
            continue;
        }
        if (inHeader && name == "keywords") {
            addKeywords(args, *topic);
            continue;
        }
        // Also reached by @title and @keywords once the body has begun, as the branches above need
        // inHeader. A lone "@" gives an empty name and needs its own test.
        if (!name.empty() || line == "@")
            damaged(
                lineNo,
                i18n::arg(i18n::translate(
                              "help", "\"%1\" is not a header line here (write @@ for a body line "
                                      "beginning with @)"),
                          {line.substr(0, 40)}));
        // Any line that gets here ends the header, even a blank one, so a @title below a blank
        // line is refused.
        inHeader = false;
        if (line.starts_with("@@"))
            line.remove_prefix(1);
        topic->body.append(line);
        topic->body.push_back('\n');
    }
    if (file.topics_.empty())
        damaged(lineNo, i18n::translate("help", "the file holds no topic"));
    if (file.topics_.back().title.empty())
        damaged(file.topics_.back().line,
                i18n::arg(i18n::translate("help", "topic \"%1\" has no @title line"),
                          {file.topics_.back().id}));

    std::map<std::string, std::size_t> byFolded; // folded keyword -> entry
    for (std::size_t t = 0; t < file.topics_.size(); ++t) {
        for (const std::string& word : file.topics_[t].keywords) {
            // The value offered is the position the next entry will get, so it is right only if
            // the push_back below follows at once. For a known word the map keeps the old
            // position: "Backup" after "backup" lands in the same entry.
            auto [it, fresh] = byFolded.try_emplace(foldedCopy(word), file.index_.size());
            if (fresh)
                file.index_.push_back({word, {}});
            auto& topics = file.index_[it->second].topics;
            // Topics are visited in ascending order, so a repeat within one topic can only be the
            // last position added.
            if (topics.empty() || topics.back() != t)
                topics.push_back(t);
        }
    }
    // Sorting must come last, as it makes the positions kept in byFolded stale.
    std::stable_sort(file.index_.begin(), file.index_.end(),
                     [](const IndexEntry& a, const IndexEntry& b) {
                         return lessIgnoringCase(a.keyword, b.keyword);
                     });
    return file;
}

HelpFile HelpFile::load(const std::filesystem::path& path) {
    // With an error code the queries return false instead of throwing filesystem_error, so a
    // failure still reaches the caller as HelpFileError.
    std::error_code ec;
    if (!std::filesystem::exists(path, ec))
        throw HelpFileError(HelpFileError::Problem::Missing,
                            i18n::translate("help", "the file does not exist"));
    if (!std::filesystem::is_regular_file(path, ec))
        throw HelpFileError(HelpFileError::Problem::Unreadable,
                            i18n::translate("help", "the name is not that of a file"));
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw HelpFileError(HelpFileError::Problem::Unreadable, std::strerror(errno));
    std::ostringstream text;
    text << in.rdbuf();
    if (in.bad())
        throw HelpFileError(HelpFileError::Problem::Unreadable, std::strerror(errno));
    HelpFile file = parse(text.str());
    // parse knows no file name, so a file without a @window line gets its title here.
    if (file.windowTitle_.empty())
        file.windowTitle_ = path.filename().string();
    return file;
}

// An empty optional equals no number, so a topic without a context is never found, not even for 0.
// parse also calls this on the half-built file to detect duplicates.
const HelpTopic* HelpFile::byContext(std::uint32_t context) const {
    for (const HelpTopic& t : topics_)
        if (t.context == context)
            return &t;
    return nullptr;
}

// Compares exactly, so ids that differ only in case are separate topics.
const HelpTopic* HelpFile::byId(std::string_view id) const {
    for (const HelpTopic& t : topics_)
        if (t.id == id)
            return &t;
    return nullptr;
}

// Keeps the order of the index. substr stops at the end of a shorter keyword, which then cannot
// equal the prefix; an empty prefix equals the empty start of every keyword.
std::vector<const HelpFile::IndexEntry*> HelpFile::matching(std::string_view typed) const {
    const std::string prefix = foldedCopy(trimBlanks(typed));
    std::vector<const IndexEntry*> out;
    for (const IndexEntry& e : index_)
        if (foldedCopy(std::string_view(e.keyword).substr(0, prefix.size())) == prefix)
            out.push_back(&e);
    return out;
}

} // namespace help
