#pragma once
// vCard 2.1, 3.0 and 4.0 as real programs write them, read into cards; cards
// written as vCard 3.0 or 4.0 (UTF-8, CR LF, lines folded at 75 octets).

#include "interchange/Card.h"
#include "interchange/Mapping.h"
#include "interchange/TextLines.h"

#include <QByteArray>
#include <memory>
#include <string>
#include <vector>

namespace interchange {

struct VCardFile {
    std::vector<Card> cards;
    std::vector<SkippedCard> skipped;
};

// The cards of a text, one at a time, read line by line. A card that cannot
// be read is skipped with the line it begins on and the reason, and reading
// goes on after it; so is one with a content line or a size beyond limits.
class VCardReader {
public:
    // Each card skipped goes to skip as it is skipped.
    VCardReader(ByteSource& source, SkipSink skip, const ReadLimits& limits = {});
    ~VCardReader();
    VCardReader(const VCardReader&) = delete;
    VCardReader& operator=(const VCardReader&) = delete;
    // The next card into card; false at the end of the text.
    bool next(Card& card);

private:
    class Lines;
    std::unique_ptr<Lines> lines_;
};

// Reads every card of a file's bytes (a whole file in memory: the fuzzers
// and tests; an import reads through VCardReader).
VCardFile readVCards(const QByteArray& fileBytes, const ReadLimits& limits = {});

// Whether the text begins (after blank lines and a byte order mark) like a vCard.
bool looksLikeVCard(ByteSource& source);
bool looksLikeVCard(const QByteArray& fileBytes);

// Appends the card to out.
void writeVCard(const OutCard& card, VCardVersion version, std::string& out);

} // namespace interchange
