// The vCard reader on any bytes: every card read becomes a record with a name,
// and that record written out as our own card reads back as one card with a
// name again.

#include "fuzz/FuzzInput.h"
#include "interchange/Mapping.h"
#include "interchange/VCard.h"

namespace {

interchange::CategoryNames names() {
    interchange::CategoryNames n;
    n.fill("User Defined");
    n[0] = "Family";
    return n;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const interchange::VCardFile file = interchange::readVCards(bytes);
    for (const interchange::SkippedCard& s : file.skipped)
        FUZZ_CHECK(s.line >= 1);
    for (const interchange::Card& card : file.cards) {
        const auto result =
            interchange::recordFromContact(interchange::contactFromCard(card), names());
        if (!result)
            continue;
        const ContactRecord& r = result->record;
        FUZZ_CHECK(r.Caption.length > 0 && r.Caption.length <= 60);
        for (const std::string& line : result->notes)
            FUZZ_CHECK(line.find('\n') == std::string::npos);
        // Out as our own card, extras and all, and in again: one card.
        std::string written;
        interchange::OutCard out;
        interchange::cardFromRecord(r, {}, names(), interchange::VCardVersion::V30, out,
                                    &result->extras, result->uid);
        interchange::writeVCard(out, interchange::VCardVersion::V30, written);
        const interchange::VCardFile again =
            interchange::readVCards(QByteArray::fromStdString(written));
        FUZZ_CHECK(again.cards.size() == 1 && again.skipped.empty());
        const auto back =
            interchange::recordFromContact(interchange::contactFromCard(again.cards[0]), names());
        FUZZ_CHECK(back && back->record.Caption.length > 0);
    }
    return 0;
}
