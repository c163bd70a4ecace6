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
    if (asStored_) {
        // A text shown as stored stays so unless the new mask can show it whole.
        const std::string stored = text_;
        mask_ = EditMask(notation);
        asStored_ = false;
        setStoredText(stored);
        return;
    }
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
    settle();
}

// Under a mask a blank is an unfilled position and keeps it, so digits of masks
// that share a shape stay where they were; in a plain text it is a separator
// like any other character that no position can take, and is passed over.
bool MaskEngine::layInOrder(std::string_view chars, bool blanksHoldPlaces) {
    text_ = mask_.emptyText();
    size_t p = caretAt(0);
    bool whole = true;
    for (const char c : chars) {
        if (!mask_.isEntry(p)) {
            whole = whole && c == ' ';
            continue;
        }
        if (c == ' ' && blanksHoldPlaces) {
            p = nextEntry(p);
        } else if (mask_.accepts(p, c)) {
            text_[p] = c;
            p = nextEntry(p);
        } else {
            whole = false;
        }
    }
    return whole;
}

void MaskEngine::settle() {
    if (asStored_)
        return;
    text_ = settled();
}

std::string MaskEngine::settled() const {
    std::string out = text_;
    size_t p = 0;
    while (p < mask_.length()) {
        if (!mask_.isEntry(p)) {
            ++p;
            continue;
        }
        size_t end = p;
        size_t required = 0;
        std::string filled;
        while (end < mask_.length() && mask_.isEntry(end)) {
            required += mask_.positions()[end].kind == SlotKind::RequiredDigit;
            if (text_[end] != ' ')
                filled += text_[end];
            ++end;
        }
        // Only the optional places of a group are left unfilled at rest; one
        // that lacks required digits stays as typed, for the user to finish.
        if (filled.size() >= required) {
            const std::string blanks(end - p - filled.size(), ' ');
            out.replace(p, end - p, mask_.leadingBlanks() ? blanks + filled : filled + blanks);
        }
        p = end;
    }
    return out;
}

std::string MaskEngine::editText() const {
    if (asStored_)
        return text_;
    std::string out = text_;
    for (size_t p = 0; p < mask_.length(); ++p)
        if (mask_.isEntry(p) && out[p] == ' ')
            out[p] = mask_.blankChar();
    return out;
}

std::string MaskEngine::storedText() const {
    if (!isMasked() || asStored_)
        return text_;
    MaskEngine rest = *this;
    rest.settle();
    return mask_.saveLiterals() ? rest.text_ : rest.entryCharacters();
}

void MaskEngine::setPlainText(std::string_view text) {
    if (!isMasked())
        text_ = text;
}

void MaskEngine::setStoredText(std::string_view stored) {
    asStored_ = false;
    if (!isMasked()) {
        text_ = stored;
        return;
    }
    if (layIn(stored)) {
        settle();
    } else {
        text_ = stored;
        asStored_ = true;
    }
}

bool MaskEngine::layIn(std::string_view stored) {
    const size_t n = mask_.length();
    text_ = mask_.emptyText();
    if (!mask_.saveLiterals()) {
        if (stored.size() != mask_.entryCount())
            return layInOrder(stored, true);
        size_t j = 0;
        for (size_t p = 0; p < n; ++p)
            if (mask_.isEntry(p)) {
                const char c = stored[j++];
                if (mask_.accepts(p, c))
                    text_[p] = c;
                else if (c != ' ')
                    return false;
            }
        return true;
    }

    bool fits = stored.size() == n;
    for (size_t p = 0; fits && p < n; ++p)
        if (!mask_.isEntry(p) && stored[p] != mask_.positions()[p].literal)
            fits = false;
    if (fits) {
        for (size_t p = 0; p < n; ++p) {
            if (mask_.accepts(p, stored[p]))
                text_[p] = stored[p];
            else if (mask_.isEntry(p) && stored[p] != ' ')
                return false;
        }
        return true;
    }

    // A text from elsewhere (an older file, another mask): match it group by
    // group, so a number written with the literals of this mask, or with none
    // at all, still lands in its places.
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
            if (stop > size)
                return false;
            chunk = rest.substr(0, stop);
            j += stop;
        }
        const size_t offset = mask_.leadingBlanks() ? size - chunk.size() : 0;
        for (size_t t = 0; t < chunk.size(); ++t) {
            if (mask_.accepts(p + offset + t, chunk[t]))
                text_[p + offset + t] = chunk[t];
            else if (chunk[t] != ' ')
                return false;
        }
        p = groupEnd;
    }
    if (stored.find_first_not_of(' ', j) != std::string_view::npos)
        return false;
    // With places left over, which group a digit belongs to is a guess, and a
    // wrong one is another number ("555-1212" is no area code 555): such a
    // text is laid in only when its digits fill every place, or when it has
    // none (an empty text is the empty mask).
    size_t filled = 0;
    for (size_t q = 0; q < n; ++q)
        filled += mask_.isEntry(q) && text_[q] != ' ';
    return filled == 0 || filled == mask_.entryCount();
}

size_t MaskEngine::caretAt(size_t pos) const {
    if (!isMasked() || asStored_)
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
    if (asStored_)
        return pos > 0 ? std::optional<size_t>(std::min(pos, text_.size()) - 1) : std::nullopt;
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

// The user's first change to a text shown as stored lays its digits into the
// mask in order; positions in the stored text map to the places its digits
// take. Nothing changes, and the stored text stays, when the edit does nothing.
template <typename Change>
MaskEngine::Edit MaskEngine::editStored(size_t start, size_t end, Change change) {
    if (!asStored_)
        return change(*this, start, end);
    const std::string stored = text_;
    const auto placeOf = [&](size_t pos) {
        size_t digits = 0;
        for (size_t i = 0; i < std::min(pos, stored.size()); ++i)
            digits += stored[i] >= '0' && stored[i] <= '9';
        MaskEngine counting = *this;
        counting.asStored_ = false;
        size_t p = counting.caretAt(0);
        for (; digits > 0 && mask_.isEntry(p); --digits)
            p = counting.nextEntry(p);
        return p;
    };
    MaskEngine laid = *this;
    laid.asStored_ = false;
    laid.layInOrder(stored, false);
    const Edit edit = change(laid, placeOf(start), placeOf(end));
    if (!edit.changed)
        return {false, std::min(start, stored.size())};
    *this = laid;
    return edit;
}

MaskEngine::Edit MaskEngine::type(size_t start, size_t end, char c) {
    return editStored(start, end, [c](MaskEngine& e, size_t from, size_t to) {
        return e.typeMasked(from, to, c);
    });
}

MaskEngine::Edit MaskEngine::deleteForward(size_t start, size_t end) {
    return editStored(
        start, end, [](MaskEngine& e, size_t from, size_t to) { return e.deleteMasked(from, to); });
}

MaskEngine::Edit MaskEngine::backspace(size_t start, size_t end) {
    return editStored(start, end, [](MaskEngine& e, size_t from, size_t to) {
        return e.backspaceMasked(from, to);
    });
}

MaskEngine::Edit MaskEngine::paste(size_t start, size_t end, std::string_view text) {
    return editStored(start, end, [text](MaskEngine& e, size_t from, size_t to) {
        return e.pasteMasked(from, to, text);
    });
}

MaskEngine::Edit MaskEngine::typeMasked(size_t start, size_t end, char c) {
    const size_t p = caretAt(start);
    if (!mask_.accepts(p, c))
        return {false, p};
    clearRange(start, end);
    text_[p] = c;
    return {true, nextEntry(p)};
}

MaskEngine::Edit MaskEngine::deleteMasked(size_t start, size_t end) {
    const size_t p = caretAt(start);
    if (start < end)
        return {clearRange(start, end), p};
    return {clearRange(p, p + 1), p};
}

MaskEngine::Edit MaskEngine::backspaceMasked(size_t start, size_t end) {
    if (start < end)
        return {clearRange(start, end), caretAt(start)};
    const std::optional<size_t> p = previousEntry(start);
    if (!p)
        return {false, caretAt(start)};
    return {clearRange(*p, *p + 1), *p};
}

MaskEngine::Edit MaskEngine::pasteMasked(size_t start, size_t end, std::string_view text) {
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

// Under "!" the digits of a group stand at its end, so a required place may
// hold a blank: a group is complete when it holds as many digits as it has
// required places.
std::optional<size_t> MaskEngine::firstUnfilledRequired() const {
    if (asStored_)
        return std::nullopt;
    size_t p = 0;
    while (p < mask_.length()) {
        if (!mask_.isEntry(p)) {
            ++p;
            continue;
        }
        size_t required = 0;
        size_t filled = 0;
        std::optional<size_t> firstBlank;
        for (; p < mask_.length() && mask_.isEntry(p); ++p) {
            required += mask_.positions()[p].kind == SlotKind::RequiredDigit;
            if (text_[p] != ' ')
                ++filled;
            else if (!firstBlank)
                firstBlank = p;
        }
        if (filled < required)
            return firstBlank;
    }
    return std::nullopt;
}

} // namespace maskedit
