#pragma once
// The merge rules of the sync, free of Qt and of the network: given the card
// a contact last agreed on with the server (the base), the contact as Orvandy
// has it and the card the server has now, each as a list of vCard properties,
// what the contact becomes and where it goes. doc/sync.md, "Merging", gives
// the rules; the tests walk them as a table of (local change, server change).

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace cardmerge {

// One property of a card, as its content line (unfolded) spells it; each part
// kept as written, so a property taken from the server goes back byte for byte.
struct Property {
    std::string group;               // "item1" of "item1.TEL"; empty for none
    std::string name;                // "TEL"; compared without regard to case
    std::vector<std::string> params; // "TYPE=cell", "PREF=1", as written
    std::string value;               // with its escapes

    // None for a line without a name or a colon after it.
    static std::optional<Property> parse(std::string_view line);
    std::string line() const;
    bool operator==(const Property&) const = default;
};

// The properties between BEGIN:VCARD and END:VCARD, in order.
using Card = std::vector<Property>;

struct Merged {
    // The contact after the merge; none when it is deleted (or gone on both sides).
    std::optional<Card> card;
    bool send = false;  // card goes to the server: a new card there when it had none
    bool apply = false; // card becomes the local contact: a new one when there was none
    bool deleteOnServer = false;
    bool deleteLocally = false;
    // Orvandy's own version where both sides changed a property apart: a
    // second contact, new on both sides, without a UID (it gets its own) and
    // its name saying it is Orvandy's copy.
    std::optional<Card> copy;
    std::vector<std::string> conflicts; // the properties changed apart, upper case
};

// base: the card last agreed on, as the server had it; none before it ever
// was. local: the contact as Orvandy has it now; none when it was deleted
// here. server: none when the server no longer has the card. localBase: the
// base as Orvandy keeps it (the contact it made, as a card again), from which
// Orvandy's own changes are told, so that what Orvandy does not hold (a
// group, a parameter of its own) is no change; the base itself when none.
Merged merge(const std::optional<Card>& base, const std::optional<Card>& local,
             const std::optional<Card>& server,
             const std::optional<Card>& localBase = std::nullopt);

// Whether two cards say the same, in any order, with parameters compared as
// vCard means them ("TYPE=HOME,VOICE" is "type=voice;type=home"), and REV,
// PRODID and VERSION, which every writer sets its own, left out.
bool sameContent(const Card& a, const Card& b);

} // namespace cardmerge
