/*
 * Checks how cardmerge::merge joins the last agreed card with Orvandy's and the server's versions,
 * and how properties and whole card texts are read and written. Cards are given as lists of vCard
 * lines: edit() derives them from a base, cardOf() parses them for the merge, and linesOf() spells
 * the result back for comparison. Each row of kCases goes through one parameterized test, which
 * compares the card, the actions, the conflicts and the copy. The last two tests take the reading
 * and writing alone, which the table relies on.
 */
#include "sync/Merge.h"

#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace {

using cardmerge::Card;
using Lines = std::vector<std::string>;

// The card both sides last agreed on.
const Lines kBase = {
    "VERSION:3.0",
    "UID:urn:uuid:ann",
    "FN:Berg\\, Ann",
    "N:Berg;Ann;;;",
    "TEL;TYPE=CELL:+45 1111",
    "EMAIL;TYPE=INTERNET:ann@example.org",
    "CATEGORIES:Friends,Work",
    "PHOTO;ENCODING=b;TYPE=JPEG:/9j/4AAQSkZJRg",
    "item1.X-SOCIALPROFILE;TYPE=\"web;main\":https://example.org/@ann",
    "REV:2026-01-01T00:00:00Z",
};

// The base with lines replaced: {old, new}; an empty old appends new, an empty
// new removes old.
Lines edit(const std::vector<std::pair<std::string, std::string>>& edits, Lines card = kBase) {
    for (const auto& [old, now] : edits) {
        if (old.empty()) {
            card.push_back(now);
            continue;
        }
        const auto it = std::find(card.begin(), card.end(), old);
        // Whole lines are compared and only the first match is touched. A missing line is
        // reported, since a mistyped old line would otherwise leave the row testing an unchanged
        // card.
        if (it == card.end())
            ADD_FAILURE() << "no line " << old;
        else if (now.empty())
            card.erase(it);
        else
            *it = now;
    }
    return card;
}

Card cardOf(const Lines& lines) {
    Card card;
    for (const std::string& line : lines) {
        const std::optional<cardmerge::Property> p = cardmerge::Property::parse(line);
        if (!p)
            ADD_FAILURE() << "cannot read " << line;
        else
            card.push_back(*p);
    }
    return card;
}

// None stays none, meaning no card on that side, while an empty list becomes a card without
// properties. The inner call passes plain Lines, so it picks the overload above and not this one.
std::optional<Card> cardOf(const std::optional<Lines>& lines) {
    return lines ? std::optional<Card>(cardOf(*lines)) : std::nullopt;
}

// Comparing the spelled lines is strict about order and letter case: TEL;type=cell and
// TEL;TYPE=CELL differ here, though the merge must see no change between them. That lets a row
// tell whose spelling was kept.
Lines linesOf(const Card& card) {
    Lines out;
    for (const cardmerge::Property& p : card)
        out.push_back(p.line());
    return out;
}

// What a merge must give.
struct Want {
    // Rows name these fields with designated initializers, which C++ accepts only in declaration
    // order, so moving a field breaks the table. No card is expected where a side is to delete or
    // both have deleted.
    std::optional<Lines> card{};
    // Send means the merged card has to go to the server, apply that it has to be written here.
    // With FN changed apart and a NOTE added here both are set; with one phone changed apart only
    // apply is, because the result equals the server's card.
    bool send = false;
    bool apply = false;
    bool deleteOnServer = false;
    bool deleteLocally = false;
    Lines conflicts{};
    // Orvandy's version of a card in conflict, so its values survive when the server's win. It has
    // no UID line and its FN gets a suffix: "Bo Dahl" becomes "Bo Dahl (Orvandy's copy)".
    std::optional<Lines> copy{};
};

struct MergeCase {
    const char* name;
    std::optional<Lines> local;  // none: deleted here
    std::optional<Lines> server; // none: deleted there
    Want want;
    // A row that ends after want is merged from kBase. The base decides what a missing card means:
    // kBase here and none there is a deletion on the server and sets deleteLocally, while the same
    // two cards without a base are a new contact and set send.
    std::optional<Lines> base = kBase;             // none: never agreed
    // Given where Orvandy's form of the base differs from the server's text. The local card is
    // then measured against this one, so a dropped group or "pref" does not count as a change made
    // here.
    std::optional<Lines> localBase = std::nullopt; // the base as Orvandy keeps it
};

// GoogleTest finds this through the argument's namespace, so it has to stay beside MergeCase; a
// failing row is then shown by its name.
void PrintTo(const MergeCase& c, std::ostream* os) {
    *os << c.name;
}

const std::pair<std::string, std::string> kNewPhone = {"TEL;TYPE=CELL:+45 1111",
                                                       "TEL;TYPE=CELL:+45 2222"};
const std::pair<std::string, std::string> kNewEmail = {"EMAIL;TYPE=INTERNET:ann@example.org",
                                                       "EMAIL;TYPE=INTERNET:ann@example.net"};
const std::pair<std::string, std::string> kNewPhoto = {"PHOTO;ENCODING=b;TYPE=JPEG:/9j/4AAQSkZJRg",
                                                       "PHOTO;ENCODING=b;TYPE=JPEG:/9j/4BBB"};
// A new REV alone is no change to carry: with one on both sides, neither send nor apply is
// expected and the server's stamp stays. Next to a real change made here, as with kNewPhone, the
// local stamp goes along.
const std::pair<std::string, std::string> kRev = {"REV:2026-01-01T00:00:00Z",
                                                  "REV:2026-02-02T00:00:00Z"};

// A card of a peer that groups a phone with its label, and the same card as
// Orvandy keeps it: the phone without its group and the peer's "pref", the
// label and the peer's own property kept as they came.
const Lines kPeerBase = {"VERSION:3.0",
                         "UID:urn:uuid:bo",
                         "FN:Bo Dahl",
                         "item1.TEL;type=CELL;type=pref:+45 5555",
                         "item1.X-ABLabel:_$!<Mobile>!$_",
                         "X-ABUID:1234"};
const Lines kPeerKept = {"VERSION:3.0",
                         "UID:urn:uuid:bo",
                         "FN:Bo Dahl",
                         "TEL;TYPE=CELL:+45 5555",
                         "item1.X-ABLabel:_$!<Mobile>!$_",
                         "X-ABUID:1234"};

// Initialization runs from top to bottom, so the cards and edits used here must be defined above.
// In the row with three phones the base holds 1, 2 and 3: 1 became 1112 here, 2 became 2223 there,
// and 3 became 3334 here and 3335 there. The card keeps 2223 and 3335 in the server's order and
// gets 1112 at the end. Only the third phone is in conflict, yet the copy holds the whole local
// card, 1112, 2 and 3334.
const MergeCase kCases[] = {
    {"unchanged, unchanged", kBase, kBase, {.card = kBase}},
    {"changed here, unchanged there: the server's card with the change, photo and X- kept",
     edit({kNewPhone}),
     kBase,
     {.card = edit({kNewPhone}), .send = true}},
    {"unchanged here, changed there",
     kBase,
     edit({kNewEmail}),
     {.card = edit({kNewEmail}), .apply = true}},
    {"the server spells the same parameters its own way: no change",
     kBase,
     edit({{"TEL;TYPE=CELL:+45 1111", "TEL;type=cell:+45 1111"},
           {"PHOTO;ENCODING=b;TYPE=JPEG:/9j/4AAQSkZJRg",
            "PHOTO;encoding=B;type=jpeg:/9j/4AAQSkZJRg"}}),
     {.card = edit({{"TEL;TYPE=CELL:+45 1111", "TEL;type=cell:+45 1111"},
                    {"PHOTO;ENCODING=b;TYPE=JPEG:/9j/4AAQSkZJRg",
                     "PHOTO;encoding=B;type=jpeg:/9j/4AAQSkZJRg"}})}},
    {"different properties changed on each side are merged",
     edit({kNewPhone, kRev}),
     edit({kNewEmail, kNewPhoto}),
     {.card = edit({kNewPhone, kNewEmail, kNewPhoto, kRev}), .send = true, .apply = true}},
    {"the same property changed to the same value on both sides",
     edit({kNewPhone}),
     edit({kNewPhone}),
     {.card = edit({kNewPhone})}},
    {"the same property changed apart: the server's stays, Orvandy's becomes a copy",
     edit({{"FN:Berg\\, Ann", "FN:Berg\\, Anna"}, {"", "NOTE:met in Oslo"}}),
     edit({{"FN:Berg\\, Ann", "FN:Berg-Holm\\, Ann"}}),
     {.card = edit({{"FN:Berg\\, Ann", "FN:Berg-Holm\\, Ann"}, {"", "NOTE:met in Oslo"}}),
      .send = true,
      .apply = true,
      .conflicts = {"FN"},
      .copy = edit({{"UID:urn:uuid:ann", ""},
                    {"FN:Berg\\, Ann", "FN:Berg\\, Anna (Orvandy's copy)"},
                    {"", "NOTE:met in Oslo"}})}},
    {"deleted here, unchanged there", std::nullopt, kBase, {.deleteOnServer = true}},
    {"unchanged here, deleted there", kBase, std::nullopt, {.deleteLocally = true}},
    {"deleted here, changed there: the change comes back",
     std::nullopt,
     edit({kNewEmail}),
     {.card = edit({kNewEmail}), .apply = true}},
    {"changed here, deleted there: the change goes back",
     edit({kNewPhone}),
     std::nullopt,
     {.card = edit({kNewPhone}), .send = true}},
    {"both deleted", std::nullopt, std::nullopt, {}},
    {"new here", kBase, std::nullopt, {.card = kBase, .send = true}, std::nullopt},
    {"new there", std::nullopt, kBase, {.card = kBase, .apply = true}, std::nullopt},
    {"new on both sides with the same UID: merged as from an empty card",
     Lines{"VERSION:3.0", "UID:urn:uuid:ann", "FN:Berg\\, Ann", "TEL;TYPE=CELL:+45 1111",
           "CATEGORIES:Work", "REV:2026-03-01T10:00:00Z"},
     Lines{"VERSION:4.0", "UID:urn:uuid:ann", "FN:Berg\\, Ann", "EMAIL:ann@example.org",
           "CATEGORIES:Friends", "REV:2026-03-02T09:00:00Z"},
     {.card =
          Lines{"VERSION:4.0", "UID:urn:uuid:ann", "FN:Berg\\, Ann", "EMAIL:ann@example.org",
                "CATEGORIES:Friends,Work", "REV:2026-03-02T09:00:00Z", "TEL;TYPE=CELL:+45 1111"},
      .send = true,
      .apply = true},
     std::nullopt},
    {"a phone added on each side: both kept",
     edit({{"", "TEL;TYPE=HOME:+45 3333"}}),
     edit({{"", "TEL;TYPE=WORK:+45 4444"}}),
     {.card = Lines{"VERSION:3.0", "UID:urn:uuid:ann", "FN:Berg\\, Ann", "N:Berg;Ann;;;",
                    "TEL;TYPE=CELL:+45 1111", "TEL;TYPE=WORK:+45 4444", "TEL;TYPE=HOME:+45 3333",
                    "EMAIL;TYPE=INTERNET:ann@example.org", "CATEGORIES:Friends,Work",
                    "PHOTO;ENCODING=b;TYPE=JPEG:/9j/4AAQSkZJRg",
                    "item1.X-SOCIALPROFILE;TYPE=\"web;main\":https://example.org/@ann",
                    "REV:2026-01-01T00:00:00Z"},
      .send = true,
      .apply = true}},
    {"the same phone changed apart: the server's stays",
     edit({kNewPhone}),
     edit({{"TEL;TYPE=CELL:+45 1111", "TEL;TYPE=CELL:+45 3333"}}),
     {.card = edit({{"TEL;TYPE=CELL:+45 1111", "TEL;TYPE=CELL:+45 3333"}}),
      .apply = true,
      .conflicts = {"TEL"},
      .copy = edit({{"UID:urn:uuid:ann", ""},
                    {"FN:Berg\\, Ann", "FN:Berg\\, Ann (Orvandy's copy)"},
                    kNewPhone})}},
    {"three phones: one changed here, one there, one apart on both sides",
     Lines{"FN:Ann", "TEL;TYPE=CELL:1112", "TEL;TYPE=HOME:2", "TEL;TYPE=WORK:3334"},
     Lines{"FN:Ann", "TEL;TYPE=CELL:1", "TEL;TYPE=HOME:2223", "TEL;TYPE=WORK:3335"},
     {.card = Lines{"FN:Ann", "TEL;TYPE=HOME:2223", "TEL;TYPE=WORK:3335", "TEL;TYPE=CELL:1112"},
      .send = true,
      .apply = true,
      .conflicts = {"TEL"},
      .copy = Lines{"FN:Ann (Orvandy's copy)", "TEL;TYPE=CELL:1112", "TEL;TYPE=HOME:2",
                    "TEL;TYPE=WORK:3334"}},
     Lines{"FN:Ann", "TEL;TYPE=CELL:1", "TEL;TYPE=HOME:2", "TEL;TYPE=WORK:3"}},
    {"a phone's type changed here, its number kept",
     edit({{"TEL;TYPE=CELL:+45 1111", "TEL;TYPE=HOME:+45 1111"}}),
     kBase,
     {.card = edit({{"TEL;TYPE=CELL:+45 1111", "TEL;TYPE=HOME:+45 1111"}}), .send = true}},
    {"a phone removed here and changed there: the change stays",
     edit({{"TEL;TYPE=CELL:+45 1111", ""}}),
     edit({{"TEL;TYPE=CELL:+45 1111", "TEL;TYPE=CELL:+45 3333"}}),
     {.card = edit({{"TEL;TYPE=CELL:+45 1111", "TEL;TYPE=CELL:+45 3333"}}), .apply = true}},
    {"the photo removed there and the name changed here",
     edit({{"FN:Berg\\, Ann", "FN:Ann"}}),
     edit({{"PHOTO;ENCODING=b;TYPE=JPEG:/9j/4AAQSkZJRg", ""}}),
     {.card =
          edit({{"FN:Berg\\, Ann", "FN:Ann"}, {"PHOTO;ENCODING=b;TYPE=JPEG:/9j/4AAQSkZJRg", ""}}),
      .send = true,
      .apply = true}},
    {"categories by name: one added here, one removed there",
     edit({{"CATEGORIES:Friends,Work", "CATEGORIES:Friends,Work,Family"}}),
     edit({{"CATEGORIES:Friends,Work", "CATEGORIES:Friends"}}),
     {.card = edit({{"CATEGORIES:Friends,Work", "CATEGORIES:Friends,Family"}}),
      .send = true,
      .apply = true}},
    {"every category removed here",
     edit({{"CATEGORIES:Friends,Work", ""}}),
     edit({{"CATEGORIES:Friends,Work", "CATEGORIES:Work,Friends"}}),
     {.card = edit({{"CATEGORIES:Friends,Work", ""}}), .send = true}},
    {"written on both sides (REV) with nothing else changed: no conflict",
     edit({kRev}),
     edit({{"REV:2026-01-01T00:00:00Z", "REV:2026-03-03T00:00:00Z"}}),
     {.card = edit({{"REV:2026-01-01T00:00:00Z", "REV:2026-03-03T00:00:00Z"}})}},
    {"what Orvandy does not keep of a card is no change of its own",
     kPeerKept,
     kPeerBase,
     {.card = kPeerBase},
     kPeerBase,
     kPeerKept},
    {"a phone changed in Orvandy replaces the server's line, the rest as it was",
     edit({{"TEL;TYPE=CELL:+45 5555", "TEL;TYPE=CELL:+45 6666"}}, kPeerKept),
     kPeerBase,
     {.card =
          edit({{"item1.TEL;type=CELL;type=pref:+45 5555", "TEL;TYPE=CELL:+45 6666"}}, kPeerBase),
      .send = true},
     kPeerBase,
     kPeerKept},
    {"the same phone changed apart where Orvandy spells its types its own way: still apart",
     edit({{"TEL;TYPE=CELL:+45 5555", "TEL;TYPE=CELL:+45 6666"}}, kPeerKept),
     edit({{"item1.TEL;type=CELL;type=pref:+45 5555", "item1.TEL;type=CELL;type=pref:+45 7777"}},
          kPeerBase),
     {.card = edit(
          {{"item1.TEL;type=CELL;type=pref:+45 5555", "item1.TEL;type=CELL;type=pref:+45 7777"}},
          kPeerBase),
      .apply = true,
      .conflicts = {"TEL"},
      .copy = edit({{"UID:urn:uuid:bo", ""},
                    {"FN:Bo Dahl", "FN:Bo Dahl (Orvandy's copy)"},
                    {"TEL;TYPE=CELL:+45 5555", "TEL;TYPE=CELL:+45 6666"}},
                   kPeerKept)},
     kPeerBase,
     kPeerKept},
    {"changed on the server, kept by Orvandy in its own way",
     kPeerKept,
     edit({{"FN:Bo Dahl", "FN:Bo Dahl-Berg"}}, kPeerBase),
     {.card = edit({{"FN:Bo Dahl", "FN:Bo Dahl-Berg"}}, kPeerBase), .apply = true},
     kPeerBase,
     kPeerKept},
};

class MergeRules : public ::testing::TestWithParam<MergeCase> {};

TEST_P(MergeRules, TakeEachSidesChangesAndLoseNoVersion) {
    const MergeCase& c = GetParam();
    // The order is base, local, server, localBase, while MergeCase starts with local. All four
    // arguments have the same type, so the compiler would not notice a swap.
    const cardmerge::Merged m =
        cardmerge::merge(cardOf(c.base), cardOf(c.local), cardOf(c.server), cardOf(c.localBase));
    EXPECT_EQ(m.card ? std::optional<Lines>(linesOf(*m.card)) : std::nullopt, c.want.card);
    EXPECT_EQ(m.send, c.want.send);
    EXPECT_EQ(m.apply, c.want.apply);
    EXPECT_EQ(m.deleteOnServer, c.want.deleteOnServer);
    EXPECT_EQ(m.deleteLocally, c.want.deleteLocally);
    EXPECT_EQ(m.conflicts, c.want.conflicts);
    EXPECT_EQ(m.copy ? std::optional<Lines>(linesOf(*m.copy)) : std::nullopt, c.want.copy);
}

// Without this the test above would run for no row. Tests are numbered by position, so a row put
// in the middle shifts the numbers after it.
INSTANTIATE_TEST_SUITE_P(LocalAndServerChanges, MergeRules, ::testing::ValuesIn(kCases));

TEST(MergeProperty, ReadsAndSpellsALineAsWritten) {
    // Reading and writing must be exact inverses, quotes and empty values included. A colon or
    // semicolon inside quotes belongs to the parameter; after the first colon outside quotes,
    // everything is value.
    for (const char* line : {"item2.TEL;TYPE=\"cell,voice\";X-NOTE=\"a:b;c\":+45 1111",
                             "NOTE:first\\nsecond: with a colon", "X-EMPTY:", "FN:Ann"}) {
        const std::optional<cardmerge::Property> p = cardmerge::Property::parse(line);
        ASSERT_TRUE(p) << line;
        EXPECT_EQ(p->line(), line);
    }
    const std::optional<cardmerge::Property> p =
        cardmerge::Property::parse("item2.TEL;TYPE=\"cell,voice\";X-NOTE=\"a:b;c\":+45 1111");
    EXPECT_EQ(p->group, "item2");
    EXPECT_EQ(p->name, "TEL");
    EXPECT_EQ(p->params, (Lines{"TYPE=\"cell,voice\"", "X-NOTE=\"a:b;c\""}));
    EXPECT_EQ(p->value, "+45 1111");
    // Each breaks one rule: an empty line, no colon, no name, a group without a name, an empty
    // group, two groups, a blank before or within the name, and an unclosed quote, which hides the
    // colon.
    for (const char* bad : {"", "no colon", ":value", "item.:value", ".TEL:1", "a.b.TEL:1",
                            " TEL:1", "TEL X:1", "TEL;TYPE=\"open:value"})
        EXPECT_FALSE(cardmerge::Property::parse(bad)) << bad;
}

TEST(MergeCardText, ReadsAFoldedCardAndWritesOneThatReadsBackTheSame) {
    // Line ends are mixed, BEGIN is in lower case and an empty line sits in between. Unfolding
    // drops the line end and one blank or tab, so the second blank stays and separates "long",
    // "note" and "goes on". BEGIN and END are not among the properties.
    const std::optional<Card> read = cardmerge::readCard(
        "begin:vcard\nVERSION:3.0\r\nNOTE:a long\r\n  note\n\t goes on\r\n\r\nFN:Ann\nEND:VCARD\n");
    ASSERT_TRUE(read);
    EXPECT_EQ(linesOf(*read), (Lines{"VERSION:3.0", "NOTE:a long note goes on", "FN:Ann"}));

    // Long lines are folded at 75 octets, never inside a character.
    const Card card =
        cardOf(Lines{"FN:Åse Øvergård", "PHOTO;ENCODING=b:" + std::string(200, 'A'), "NOTE:" + [] {
                         std::string s;
                         for (int i = 0; i < 60; ++i)
                             s += "\xc3\xb8"; // ø
                         return s;
                     }()});
    const std::string text = cardmerge::writeCard(card);
    size_t start = 0;
    while (start < text.size()) {
        const size_t end = text.find("\r\n", start);
        ASSERT_NE(end, std::string::npos);
        EXPECT_LE(end - start, 75u);
        const unsigned char first = static_cast<unsigned char>(text[start]);
        // The octet after a fold's blank must not be a UTF-8 continuation octet, whose top bits
        // are 10. A cut inside ø (C3 B8) would put B8 there, and B8 & C0 is 80; C3 & C0 is C0 and
        // passes. A line of one octet has no second one, so 0 is used.
        const unsigned char afterBlank =
            end > start + 1 ? static_cast<unsigned char>(text[start + 1]) : 0;
        EXPECT_FALSE(first == ' ' && (afterBlank & 0xC0) == 0x80) << "a character was cut";
        start = end + 2;
    }
    EXPECT_EQ(text.substr(0, 13), "BEGIN:VCARD\r\n");
    // This also fails when the text does not read, since none is unequal to a card.
    EXPECT_EQ(cardmerge::readCard(text), card);

    for (const char* bad :
         {"", "FN:Ann\r\n", "BEGIN:VCARD\r\nFN:Ann\r\n", " BEGIN:VCARD\r\nEND:VCARD\r\n",
          "BEGIN:VCARD\r\nno property\r\nEND:VCARD\r\n",
          "BEGIN:VCARD\r\nFN:A\r\nEND:VCARD\r\nBEGIN:VCARD\r\nFN:B\r\nEND:VCARD\r\n"})
        EXPECT_FALSE(cardmerge::readCard(bad)) << bad;
}

} // namespace
