#include "platform/mask/MaskEngine.h"

#include <algorithm>

namespace maskedit {

EditMask::EditMask(std::string_view notation) : notation_(notation) {
    size_t i = 0;
    if (i < notation.size() && notation[i] == '!') {
        leadingBlanks_ = true;
        ++i;
    }
    for (; i < notation.size() && notation[i] != ';'; ++i) {
        const char c = notation[i];
        if (c == '\\') {
            if (++i < notation.size())
                positions_.push_back({SlotKind::Literal, notation[i]});
        } else if (c == '0') {
            positions_.push_back({SlotKind::RequiredDigit, ' '});
        } else if (c == '9') {
            positions_.push_back({SlotKind::OptionalDigit, ' '});
        } else {
            positions_.push_back({SlotKind::Literal, c});
        }
    }
    if (i >= notation.size())
        return;
    const size_t second = i + 1;
    const size_t third = notation.find(';', second);
    const std::string_view saveField = notation.substr(
        second, third == std::string_view::npos ? std::string_view::npos : third - second);
    saveLiterals_ = saveField != "0";
    if (third != std::string_view::npos && third + 1 < notation.size())
        blankChar_ = notation[third + 1];
}

bool EditMask::accepts(size_t pos, char c) const {
    return isEntry(pos) && c >= '0' && c <= '9';
}

std::string EditMask::entryTemplate() const {
    std::string out;
    for (const Slot& s : positions_)
        out += s.kind == SlotKind::Literal ? s.literal : blankChar_;
    return out;
}

std::string EditMask::emptyText() const {
    std::string out;
    for (const Slot& s : positions_)
        out += s.kind == SlotKind::Literal ? s.literal : ' ';
    return out;
}

size_t EditMask::entryCount() const {
    return static_cast<size_t>(
        std::count_if(positions_.begin(), positions_.end(),
                      [](const Slot& s) { return s.kind != SlotKind::Literal; }));
}

MaskEngine::MaskEngine(std::string_view notation) : mask_(notation), text_(mask_.emptyText()) {}

std::string MaskEngine::entryCharacters() const {
    std::string out;
    for (size_t p = 0; p < mask_.length(); ++p)
        if (mask_.isEntry(p))
            out += text_[p];
    return out;
}

void MaskEngine::setMask(std::string_view notation) {
    if (notation == mask_.notation())
        return;
    const bool wasMasked = isMasked();
    const std::string held = wasMasked ? entryCharacters() : text_;
    mask_ = EditMask(notation);
    if (!isMasked()) {
        const size_t first = held.find_first_not_of(' ');
        text_ = first == std::string::npos
                    ? std::string()
                    : held.substr(first, held.find_last_not_of(' ') - first + 1);
        return;
    }
    layInOrder(held, wasMasked);
}

// Under a mask a blank is an unfilled position and keeps it, so digits of masks
// that share a shape stay where they were; in a plain text it is a separator
// like any other character that no position can take, and is passed over.
void MaskEngine::layInOrder(std::string_view chars, bool blanksHoldPlaces) {
    text_ = mask_.emptyText();
    size_t p = caretAt(0);
    for (const char c : chars) {
        if (!mask_.isEntry(p))
            break;
        if (c == ' ' && blanksHoldPlaces) {
            p = nextEntry(p);
        } else if (mask_.accepts(p, c)) {
            text_[p] = c;
            p = nextEntry(p);
        }
    }
}

std::string MaskEngine::editText() const {
    std::string out = text_;
    for (size_t p = 0; p < mask_.length(); ++p)
        if (mask_.isEntry(p) && out[p] == ' ')
            out[p] = mask_.blankChar();
    return out;
}

std::string MaskEngine::storedText() const {
    if (!isMasked() || mask_.saveLiterals())
        return text_;
    return entryCharacters();
}

void MaskEngine::setPlainText(std::string_view text) {
    if (!isMasked())
        text_ = text;
}

void MaskEngine::setStoredText(std::string_view stored) {
    if (!isMasked()) {
        text_ = stored;
        return;
    }
    const size_t n = mask_.length();
    text_ = mask_.emptyText();
    if (!mask_.saveLiterals()) {
        if (stored.size() != mask_.entryCount()) {
            layInOrder(stored, true);
            return;
        }
        size_t j = 0;
        for (size_t p = 0; p < n; ++p)
            if (mask_.isEntry(p)) {
                const char c = stored[j++];
                text_[p] = mask_.accepts(p, c) ? c : ' ';
            }
        return;
    }

    bool fits = stored.size() == n;
    for (size_t p = 0; fits && p < n; ++p)
        if (!mask_.isEntry(p) && stored[p] != mask_.positions()[p].literal)
            fits = false;
    if (fits) {
        for (size_t p = 0; p < n; ++p)
            if (mask_.accepts(p, stored[p]))
                text_[p] = stored[p];
        return;
    }

    // A text from elsewhere (an older file, another mask): match what can be
    // matched group by group, so a number written with the literals of this
    // mask, or with none at all, still lands in its places.
    size_t j = 0;
    size_t p = 0;
    while (p < n) {
        if (!mask_.isEntry(p)) {
            if (j < stored.size() && stored[j] == mask_.positions()[p].literal)
                ++j;
            ++p;
            continue;
        }
        size_t groupEnd = p;
        while (groupEnd < n && mask_.isEntry(groupEnd))
            ++groupEnd;
        const size_t size = groupEnd - p;
        std::string_view rest = j < stored.size() ? stored.substr(j) : std::string_view();
        std::string_view chunk;
        const size_t stop =
            groupEnd < n ? rest.find(mask_.positions()[groupEnd].literal) : std::string_view::npos;
        if (stop == std::string_view::npos) {
            chunk = rest.substr(0, std::min(size, rest.size()));
            j += chunk.size();
        } else {
            chunk = rest.substr(0, std::min(size, stop));
            j += stop;
        }
        const size_t offset = mask_.leadingBlanks() ? size - chunk.size() : 0;
        for (size_t t = 0; t < chunk.size(); ++t)
            if (mask_.accepts(p + offset + t, chunk[t]))
                text_[p + offset + t] = chunk[t];
        p = groupEnd;
    }
}

size_t MaskEngine::caretAt(size_t pos) const {
    if (!isMasked())
        return std::min(pos, text_.size());
    for (size_t p = pos; p < mask_.length(); ++p)
        if (mask_.isEntry(p))
            return p;
    const std::optional<size_t> last = previousEntry(mask_.length());
    return last ? *last + 1 : mask_.length();
}

size_t MaskEngine::nextEntry(size_t pos) const {
    return caretAt(pos + 1);
}

std::optional<size_t> MaskEngine::previousEntry(size_t pos) const {
    for (size_t p = std::min(pos, mask_.length()); p > 0; --p)
        if (mask_.isEntry(p - 1))
            return p - 1;
    return std::nullopt;
}

bool MaskEngine::clearRange(size_t start, size_t end) {
    bool changed = false;
    for (size_t p = start; p < std::min(end, mask_.length()); ++p)
        if (mask_.isEntry(p) && text_[p] != ' ') {
            text_[p] = ' ';
            changed = true;
        }
    return changed;
}

MaskEngine::Edit MaskEngine::type(size_t start, size_t end, char c) {
    const size_t p = caretAt(start);
    if (!mask_.accepts(p, c))
        return {false, p};
    clearRange(start, end);
    text_[p] = c;
    return {true, nextEntry(p)};
}

MaskEngine::Edit MaskEngine::deleteForward(size_t start, size_t end) {
    const size_t p = caretAt(start);
    if (start < end)
        return {clearRange(start, end), p};
    return {clearRange(p, p + 1), p};
}

MaskEngine::Edit MaskEngine::backspace(size_t start, size_t end) {
    if (start < end)
        return {clearRange(start, end), caretAt(start)};
    const std::optional<size_t> p = previousEntry(start);
    if (!p)
        return {false, caretAt(start)};
    return {clearRange(*p, *p + 1), *p};
}

MaskEngine::Edit MaskEngine::paste(size_t start, size_t end, std::string_view text) {
    bool changed = clearRange(start, end);
    size_t p = caretAt(start);
    for (const char c : text) {
        if (!mask_.isEntry(p))
            break;
        if (mask_.accepts(p, c)) {
            changed = changed || text_[p] != c;
            text_[p] = c;
            p = nextEntry(p);
        }
    }
    return {changed, p};
}

std::optional<size_t> MaskEngine::firstUnfilledRequired() const {
    for (size_t p = 0; p < mask_.length(); ++p)
        if (mask_.positions()[p].kind == SlotKind::RequiredDigit && text_[p] == ' ')
            return p;
    return std::nullopt;
}

} // namespace maskedit
