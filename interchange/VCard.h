#pragma once
// vCard 2.1, 3.0 and 4.0 as real programs write them, read into cards; cards
// written as vCard 3.0 or 4.0 (UTF-8, CR LF, lines folded at 75 octets).

#include "interchange/Card.h"
#include "interchange/Mapping.h"

#include <QByteArray>
#include <string>
#include <vector>

namespace interchange {

struct VCardFile {
    std::vector<Card> cards;
    std::vector<SkippedCard> skipped;
};

// Reads every card of a file's bytes. A card that cannot be read is skipped
// with the line it begins on and the reason, and reading goes on after it.
VCardFile readVCards(const QByteArray& fileBytes);

// Whether the bytes begin (after blank lines and a byte order mark) like a vCard.
bool looksLikeVCard(const QByteArray& fileBytes);

// Appends the card to out.
void writeVCard(const OutCard& card, VCardVersion version, std::string& out);

} // namespace interchange
