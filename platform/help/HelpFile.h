#pragma once
// The program's help file, read into topics.
//
// Format. A help file is UTF-8 text, lines ended by LF or CR LF, plain enough
// to write in any editor. Before the first topic stand only blank lines,
// comment lines beginning with "#", and at most one line
//     @window TEXT
// giving the help viewer's title (by default the file's name). Then come the
// topics, each beginning with a line
//     @topic ID [CONTEXT]
// ID names the topic for links: letters, digits, "-" and "_". CONTEXT, when
// given, is the context number the program asks for it by, 0 to 2147483647.
// Both are unique in the file. Directly below stand the topic's header lines:
//     @title TEXT                  required: the topic's heading
//     @keywords WORD; WORD; ...    optional and repeatable: its index entries
// Every line after the header, up to the next "@topic" line or the end of the
// file, is the topic's body: HTML as Qt's rich text engine shows it (p, h3,
// ul, li, b, i, tt, table, ...). <a href="#ID"> links to another topic. A body
// line that has to begin with "@" is written with "@@", which stands for one
// "@"; any other body line beginning with "@" is an error, so a misspelt
// header line is caught rather than shown. The first topic is the contents
// topic, shown by the viewer's Contents button.
//
// A file that breaks these rules is refused whole with the line at fault, so a
// damaged or foreign file never shows half a manual.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace help {

struct HelpTopic {
    std::string id;
    std::optional<std::uint32_t> context;
    std::string title;
    std::vector<std::string> keywords; // as written, in order
    std::string body;                  // HTML
    int line = 0;                      // of its "@topic" line
};

// Why a help file could not be used. message is UTF-8 and says what is wrong,
// without naming the file: the caller names it.
class HelpFileError : public std::runtime_error {
public:
    enum class Problem { Missing, Unreadable, Damaged };
    HelpFileError(Problem problem, const std::string& message, int line = 0);
    Problem problem() const { return problem_; }
    int line() const { return line_; } // 1-based; 0 when no line is at fault

private:
    Problem problem_;
    int line_;
};

class HelpFile {
public:
    // One keyword of the index and the topics that list it.
    struct IndexEntry {
        std::string keyword;
        std::vector<std::size_t> topics; // positions in topics(), in file order
    };

    // Throw HelpFileError.
    static HelpFile parse(std::string_view text);
    static HelpFile load(const std::filesystem::path& path);

    const std::string& windowTitle() const { return windowTitle_; }
    const std::vector<HelpTopic>& topics() const { return topics_; }
    const HelpTopic& contents() const { return topics_.front(); }
    const HelpTopic* byContext(std::uint32_t context) const;
    const HelpTopic* byId(std::string_view id) const;
    std::size_t indexOf(const HelpTopic& topic) const { return &topic - topics_.data(); }

    // Every keyword once (the first spelling met when two differ only in case),
    // sorted without regard to case.
    const std::vector<IndexEntry>& index() const { return index_; }
    // The entries whose keyword begins with typed, case ignored and the blanks
    // around typed dropped; all of them for an empty text.
    std::vector<const IndexEntry*> matching(std::string_view typed) const;

private:
    std::string windowTitle_;
    std::vector<HelpTopic> topics_;
    std::vector<IndexEntry> index_;
};

} // namespace help
