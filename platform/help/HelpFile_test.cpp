/*
 * Tests the help file reader on small texts written in place and then on the manual that ships
 * with the program. The first tests pin down what parse yields for good text: topics, bodies, line
 * numbers, and the merged index. The next ones feed it damaged text and load bad paths, checking
 * the kind of problem and, for text, the line. The last test treats the shipped manual as data to
 * be checked, following its links and keywords through the same lookups.
 */
#include "platform/help/HelpFile.h"

#include "tests/support/TestFiles.h"

#include <gtest/gtest.h>
#include <regex>
#include <set>

using help::HelpFile;
using help::HelpFileError;
using namespace std::literals;

namespace {

const std::filesystem::path kShippedHelp = testing_support::sourceFile("resources/Orvandy3.hlp");

std::vector<std::string> keywordsOf(const std::vector<const HelpFile::IndexEntry*>& entries) {
    std::vector<std::string> out;
    for (const auto* e : entries)
        out.push_back(e->keyword);
    return out;
}

// The line a damaged text is refused at.
int refusedAt(std::string_view text) {
    try {
        HelpFile::parse(text);
    } catch (const HelpFileError& e) {
        // EXPECT and not ASSERT, because a fatal assertion can only be used in a function that
        // returns void.
        EXPECT_EQ(e.problem(), HelpFileError::Problem::Damaged);
        return e.line();
    }
    ADD_FAILURE() << "accepted: " << text;
    // Matches no expected line, so the comparison in the caller fails as well.
    return -1;
}

} // namespace

TEST(HelpFile, TopicsWithTheirHeadersAndBodies) {
    // Mixes CR LF and LF line ends on purpose; both must give the same result.
    const HelpFile f = HelpFile::parse("# a comment\r\n"
                                       "\r\n"
                                       "@window Test Help\r\n"
                                       "@topic first 1004\r\n"
                                       "@title Contents\r\n"
                                       "@keywords contents; start ;;\r\n"
                                       "@keywords Overview\r\n"
                                       "<p>See <a href=\"#second\">more</a>.</p>\r\n"
                                       "@@ not a directive\r\n"
                                       "@topic second\n"
                                       "@title Second topic\n"
                                       "# not a comment here\n");
    EXPECT_EQ(f.windowTitle(), "Test Help");
    ASSERT_EQ(f.topics().size(), 2u);
    const help::HelpTopic& first = f.topics()[0];
    EXPECT_EQ(first.id, "first");
    EXPECT_EQ(first.context, 1004u);
    EXPECT_EQ(first.title, "Contents");
    // The empty pieces of "start ;;" are gone, and the second @keywords line adds to the first.
    EXPECT_EQ(first.keywords, (std::vector<std::string>{"contents", "start", "Overview"}));
    // The carriage returns are dropped, and "@@" has become a single "@".
    EXPECT_EQ(first.body, "<p>See <a href=\"#second\">more</a>.</p>\n@ not a directive\n");
    EXPECT_EQ(first.line, 4);
    EXPECT_EQ(f.topics()[1].context, std::nullopt);
    // The second newline comes from the empty line after the final LF, which parse takes as a body
    // line.
    EXPECT_EQ(f.topics()[1].body, "# not a comment here\n\n");
    EXPECT_EQ(&f.contents(), &first);
    EXPECT_EQ(f.byContext(1004), &first);
    EXPECT_EQ(f.byContext(1005), nullptr);
    EXPECT_EQ(f.byId("second"), &f.topics()[1]);
    EXPECT_EQ(f.byId("Second"), nullptr);
}

TEST(HelpFile, IndexMergesKeywordsAndNarrowsByPrefix) {
    // "backup" appears in all three topics, once with a capital, to exercise merging as well as
    // sorting.
    const HelpFile f = HelpFile::parse("@topic a 1\n@title A\n@keywords backup; Restore; zebra\n"
                                       "@topic b 2\n@title B\n@keywords Backup; backup file; Back\n"
                                       "@topic c 3\n@title C\n@keywords aardvark; backup\n");
    // An empty text lists the whole index. "Back" sorts before "backup" as its prefix, and the
    // merged entry keeps the spelling of topic a, the first one met.
    EXPECT_EQ(keywordsOf(f.matching("")),
              (std::vector<std::string>{"aardvark", "Back", "backup", "backup file", "Restore",
                                        "zebra"}));
    // One entry per keyword whatever its capitals, listing each topic once.
    const auto backup = f.matching("BACKUP");
    // Two entries, since "backup file" begins with the typed word too.
    ASSERT_EQ(backup.size(), 2u);
    EXPECT_EQ(backup[0]->topics, (std::vector<std::size_t>{0, 1, 2}));
    EXPECT_EQ(backup[1]->keyword, "backup file");
    EXPECT_EQ(keywordsOf(f.matching("  back ")),
              (std::vector<std::string>{"Back", "backup", "backup file"}));
    // Longer than the keyword "backup", so a keyword that is merely a prefix of the typed text
    // does not match.
    EXPECT_TRUE(f.matching("backups").empty());
    EXPECT_TRUE(f.matching("x").empty());
}

TEST(HelpFile, DamagedTextIsRefusedAtTheLineAtFault) {
    struct Case {
        std::string_view text;
        int line;
    };
    // The line is where the fault belongs, which may be before the place where parse notices it: a
    // topic without a title is reported at its own @topic line. The last text contains a NUL and
    // needs the sv suffix, as a plain literal would be cut off there.
    const Case cases[] = {
        {"", 1},                                               // no topic at all
        {"# only comments\n", 2},                              // no topic at all
        {"Some prose\n@topic a\n@title A\n", 1},               // text before the first topic
        {"@window A\n@window B\n@topic a\n@title A\n", 2},     // two window titles
        {"@topic\n@title A\n", 1},                             // no name
        {"@topic a.b\n@title A\n", 1},                         // bad name
        {"@topic a x12\n@title A\n", 1},                       // bad context number
        {"@topic a 2147483648\n@title A\n", 1},                // context out of range
        {"@topic a 1\n@title A\n@topic b 1\n@title B\n", 3},   // context twice
        {"@topic a\n@title A\n@topic a\n@title B\n", 3},       // name twice
        {"@topic a\n<p>x</p>\n@topic b\n@title B\n", 1},       // no title
        {"@topic a\n@title A\n@topic b\n", 3},                 // last topic without title
        {"@topic a\n@title\n", 2},                             // empty title
        {"@topic a\n@title A\n@title B\n", 3},                 // two titles
        {"@topic a\n@title A\n<p>x</p>\n@keywords late\n", 4}, // header line in the body
        {"@topic a\n@titel A\n", 2},                           // misspelt header line
        {"@topic a\n@title A\n@\n", 3},                        // lone @
        {"@topic a\n@title A\n\xE9t\xE9\n", 3},                // Windows-1252, not UTF-8
        {"@topic a\n@title A\nx\xC3\n", 3},                    // cut UTF-8 sequence
        {"?_\x03\x00\x01\x02\x03"sv, 1},                       // a binary file
    };
    // Streams the text into the failure message, since the loop alone would not tell which case
    // broke.
    for (const Case& c : cases)
        EXPECT_EQ(refusedAt(c.text), c.line) << c.text;
}

TEST(HelpFile, LoadNamesTheProblem) {
    try {
        HelpFile::load("/nonexistent/Orvandy3.hlp");
        FAIL();
    } catch (const HelpFileError& e) {
        EXPECT_EQ(e.problem(), HelpFileError::Problem::Missing);
    }
    try {
        // A directory exists but is no regular file, so it passes the first check in load and
        // fails the second.
        HelpFile::load("/");
        FAIL();
    } catch (const HelpFileError& e) {
        EXPECT_EQ(e.problem(), HelpFileError::Problem::Unreadable);
    }
}

// The manual shipped with the program: it parses, its contents topic is 1004,
// every link names a topic and every topic can be found.
TEST(HelpFile, ShippedManualIsWhole) {
    const HelpFile f = HelpFile::load(kShippedHelp);
    EXPECT_EQ(f.windowTitle(), "Orvandy Help");
    ASSERT_NE(f.byContext(1004), nullptr);
    // Compares addresses: the first topic in the file must be the very one found by number.
    EXPECT_EQ(&f.contents(), f.byContext(1004));

    std::set<std::string> linked;
    // Group 1 is the text between the double quotes, including the "#" of a link to a topic.
    const std::regex link(R"(href="([^"]*)\")");
    for (const help::HelpTopic& t : f.topics()) {
        EXPECT_FALSE(t.keywords.empty()) << t.id;
        EXPECT_TRUE(t.context.has_value()) << t.id;
        for (std::sregex_iterator it(t.body.begin(), t.body.end(), link), end; it != end; ++it) {
            const std::string target = (*it)[1];
            // Fatal, so that an empty target ends the test here; substr(1) on an empty string
            // would throw.
            ASSERT_EQ(target.substr(0, 1), "#") << t.id;
            EXPECT_NE(f.byId(target.substr(1)), nullptr) << t.id << " links to " << target;
            linked.insert(target.substr(1));
        }
    }
    for (const help::HelpTopic& t : f.topics()) {
        // The contents topic is exempt, as the viewer reaches it by its own button.
        if (&t != &f.contents()) {
            EXPECT_TRUE(linked.count(t.id)) << t.id << " is linked from nowhere";
        }
    }

    // Typing "back" in the index narrows to the backup and restore topic.
    const auto back = f.matching("back");
    // Without this an empty result would skip the loop below and pass unnoticed.
    ASSERT_FALSE(back.empty());
    for (const auto* e : back) {
        // Fatal because the next line reads topics[0], a position in f.topics().
        ASSERT_EQ(e->topics.size(), 1u) << e->keyword;
        EXPECT_EQ(f.topics()[e->topics[0]].id, "backup") << e->keyword;
    }
}
