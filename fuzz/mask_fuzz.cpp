// The mask engine under any mask and any run of edits: the text keeps the
// mask's length with every literal in place (or, for a text the mask cannot
// take, stays as stored), the caret stays in the text, and what is stored lays
// back into the mask as it was.

#include "fuzz/FuzzInput.h"
#include "platform/mask/MaskEngine.h"

namespace {

void checkShape(const maskedit::MaskEngine& e) {
    if (!e.isMasked())
        return;
    if (e.holdsStoredText()) {
        // A text the mask cannot take without loss is shown, and kept, as stored.
        FUZZ_CHECK(e.storedText() == e.text());
        return;
    }
    const auto& mask = e.mask();
    FUZZ_CHECK(e.text().size() == mask.length());
    FUZZ_CHECK(e.editText().size() == mask.length());
    for (size_t p = 0; p < mask.length(); ++p) {
        const char c = e.text()[p];
        if (mask.isEntry(p))
            FUZZ_CHECK(c == ' ' || mask.accepts(p, c));
        else
            FUZZ_CHECK(c == mask.positions()[p].literal);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Input in(data, size);
    maskedit::MaskEngine e(in.text());
    e.setStoredText(in.text());
    checkShape(e);
    const size_t limit = e.text().size() + 2;
    for (int step = 0; step < 64 && !in.empty(); ++step) {
        const uint8_t op = in.byte();
        size_t start = in.byte() % limit;
        size_t end = in.byte() % limit;
        if (end < start)
            std::swap(start, end);
        maskedit::MaskEngine::Edit edit;
        switch (op % 6) {
        case 0:
            edit = e.type(start, end, static_cast<char>(in.byte()));
            break;
        case 1:
            edit = e.deleteForward(start, end);
            break;
        case 2:
            edit = e.backspace(start, end);
            break;
        case 3:
            edit = e.paste(start, end, in.text());
            break;
        case 4:
            e.setMask(in.text());
            break;
        default:
            e.setStoredText(in.text());
            break;
        }
        checkShape(e);
        if (e.isMasked())
            FUZZ_CHECK(edit.caret <= e.text().size());
        FUZZ_CHECK(e.caretAt(start) <= e.text().size());
        (void)e.firstUnfilledRequired();
    }
    // What Save stores (the digits settled, as when the input is left), laid
    // into the same mask when the editor opens again, shows and stores as it was.
    if (e.isMasked() && e.mask().saveLiterals()) {
        e.settle();
        checkShape(e);
        maskedit::MaskEngine again(e.mask().notation());
        again.setStoredText(e.storedText());
        FUZZ_CHECK(again.storedText() == e.storedText());
    }
    return 0;
}
