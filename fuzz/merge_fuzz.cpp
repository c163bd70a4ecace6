// The sync's merge rules on any three cards (the server's answers are not to
// be trusted): every line read spells back as it came, every card written
// reads back the same; a side that changed nothing takes the other side's
// card whole, the server's byte for byte; the same card on both sides is
// nothing to send; a conflict leaves a copy that is a contact of its own.

#include "fuzz/FuzzInput.h"
#include "sync/Merge.h"

#include <algorithm>
#include <cctype>

namespace {

cardmerge::Card cardOf(const std::string& text) {
    cardmerge::Card card;
    size_t start = 0;
    while (start <= text.size()) {
        const size_t end = std::min(text.find('\n', start), text.size());
        const std::string line = text.substr(start, end - start);
        if (const auto p = cardmerge::Property::parse(line)) {
            FUZZ_CHECK(p->line() == line);
            card.push_back(*p);
        }
        start = end + 1;
    }
    return card;
}

bool has(const cardmerge::Card& card, std::string_view name) {
    return std::any_of(card.begin(), card.end(), [&](const cardmerge::Property& p) {
        return p.name.size() == name.size() &&
               std::equal(p.name.begin(), p.name.end(), name.begin(), [](char a, char b) {
                   return std::toupper(static_cast<unsigned char>(a)) == b;
               });
    });
}

// Written out and read again, a card is the same.
void checkText(const cardmerge::Card& card) {
    if (has(card, "BEGIN") || has(card, "END"))
        return; // not one card's properties
    FUZZ_CHECK(cardmerge::readCard(cardmerge::writeCard(card)) == card);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Input in(data, size);
    const cardmerge::Card base = cardOf(in.text());
    const cardmerge::Card local = cardOf(in.text());
    const cardmerge::Card server = cardOf(in.text());

    for (const cardmerge::Card* card : {&base, &local, &server})
        checkText(*card);
    if (const std::optional<cardmerge::Card> read = cardmerge::readCard(in.rest()))
        checkText(*read);

    const cardmerge::Merged unchangedHere = cardmerge::merge(base, base, server);
    FUZZ_CHECK(unchangedHere.card && *unchangedHere.card == server);
    FUZZ_CHECK(!unchangedHere.send && unchangedHere.conflicts.empty());

    const cardmerge::Merged unchangedThere = cardmerge::merge(base, local, base);
    FUZZ_CHECK(unchangedThere.card && cardmerge::sameContent(*unchangedThere.card, local));
    FUZZ_CHECK(!unchangedThere.apply && unchangedThere.conflicts.empty());

    const cardmerge::Merged same = cardmerge::merge(base, local, local);
    FUZZ_CHECK(same.card && !same.send && same.conflicts.empty());

    const cardmerge::Merged m = cardmerge::merge(base, local, server);
    FUZZ_CHECK(m.card);
    FUZZ_CHECK(m.conflicts.empty() == !m.copy);
    if (m.copy) {
        FUZZ_CHECK(!has(*m.copy, "UID"));
    }
    return 0;
}
