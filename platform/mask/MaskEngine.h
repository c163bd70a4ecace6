#pragma once
// The edit-mask notation of the program's masked inputs, and the editing rules
// that go with it, free of any widget so they can be tested on their own.
//
// A mask has up to three fields separated by ";":
//   1. the mask proper: "0" a position that must hold a digit, "9" a position
//      that may hold one, "\" makes the next character a literal, "!" as the
//      first character makes unfilled positions of a short group leading
//      blanks instead of trailing ones; every other character is a literal;
//   2. "0" when the literals are left out of the stored text, anything else
//      (or nothing) when they are part of it;
//   3. the character that shows an unfilled position while editing ("_").
// The text holds a blank where a position is unfilled, so an input never
// filled holds its literals and blanks only. At rest (laid in, or settled when
// the user leaves the input) the digits of each group of entry positions that
// holds its required digits stand together, at its end under "!" and at its
// start without it, so what is typed is stored as a laid-in text of the same
// digits would be: "( 12) 555-1212".

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace maskedit {

enum class SlotKind { Literal, RequiredDigit, OptionalDigit };

struct Slot {
    SlotKind kind = SlotKind::Literal;
    char literal = ' '; // the character of a literal slot
};

class EditMask {
public:
    // The empty mask: a plain edit.
    EditMask() = default;
    explicit EditMask(std::string_view notation);

    bool empty() const { return positions_.empty(); }
    const std::string& notation() const { return notation_; }
    const std::vector<Slot>& positions() const { return positions_; }
    size_t length() const { return positions_.size(); }
    bool saveLiterals() const { return saveLiterals_; }
    char blankChar() const { return blankChar_; }
    bool leadingBlanks() const { return leadingBlanks_; }

    bool isEntry(size_t pos) const {
        return pos < positions_.size() && positions_[pos].kind != SlotKind::Literal;
    }
    // Whether c may stand in entry position pos.
    bool accepts(size_t pos, char c) const;
    // What the user sees of an empty input: literals, and the blank character
    // for each entry position ("(___) ___-____").
    std::string entryTemplate() const;
    // The text of an empty input: literals and blanks ("(   )    -    ").
    std::string emptyText() const;
    size_t entryCount() const;

private:
    std::string notation_;
    std::vector<Slot> positions_;
    bool saveLiterals_ = true;
    char blankChar_ = '_';
    bool leadingBlanks_ = false;
};

// The state of one masked input: its mask and its text. Positions are indices
// into the text; a selection is [start, end).
class MaskEngine {
public:
    MaskEngine() = default;
    explicit MaskEngine(std::string_view notation);

    const EditMask& mask() const { return mask_; }
    bool isMasked() const { return !mask_.empty(); }

    // Changes the mask. The characters standing in the old mask's entry
    // positions (unfilled ones as blanks) are laid into the new mask's entry
    // positions in order, those without a place are dropped; the old literals
    // go. An empty mask leaves a plain text of those characters, without the
    // unfilled ones at either end. A plain text is laid in the same way, its
    // characters that no position can take (blanks among them) passed over.
    // A text shown as stored is laid in as setStoredText does, and otherwise
    // stays as it is. Setting the mask already in force changes nothing.
    void setMask(std::string_view notation);

    // The text: under a mask as long as the mask, literals in place and a
    // blank for each unfilled position; without one, or shown as stored, the
    // plain text.
    const std::string& text() const { return text_; }
    // The text as shown while editing: unfilled positions as the blank character.
    std::string editText() const;
    // The text to store: text() at rest, or only its entry characters when the
    // mask leaves its literals out; a text shown as stored, unchanged.
    std::string storedText() const;

    // Lays a stored text into the mask. A text that matches the mask's length
    // and has every literal in its place is taken position by position;
    // otherwise it is split into groups at the mask's literals and each group
    // laid into its place, which it must fill. A text that cannot be laid in
    // without losing a character (a letter, another separator, more digits
    // than places) or whose digits leave places of the mask unfilled (a
    // number without its area code, "555-1212") is shown as it is stored
    // instead, and stays so until the user edits it. Without a mask the text is taken
    // as it is.
    void setStoredText(std::string_view stored);
    // Whether the text is shown as stored rather than in the mask.
    bool holdsStoredText() const { return asStored_; }
    // Brings the digits of each group together (see the top of this file), as
    // when the user leaves the input.
    void settle();
    // The plain text of an unmasked input, kept in step by the widget.
    void setPlainText(std::string_view text);

    // The entry position at or after pos; past the last one, the end of the
    // text after it. Without a mask, pos limited to the text.
    size_t caretAt(size_t pos) const;
    // The entry position after pos, or the end.
    size_t nextEntry(size_t pos) const;
    // The entry position before pos, if any.
    std::optional<size_t> previousEntry(size_t pos) const;

    struct Edit {
        bool changed = false;
        size_t caret = 0;
    };
    // The edits below take positions in text(). The first that changes a text
    // shown as stored first lays its digits into the mask in order.
    //
    // Types c over the selection: the selection's entry positions are cleared,
    // c goes into the first entry position at or after start, and the caret
    // moves to the entry position after it. A character the position cannot
    // take is refused and nothing changes.
    Edit type(size_t start, size_t end, char c);
    // Delete: clears the selection's entry positions, or without a selection the
    // entry position at or after the caret. Literals stay.
    Edit deleteForward(size_t start, size_t end);
    // Backspace: clears the selection's entry positions, or without a selection
    // the entry position before the caret, and puts the caret there.
    Edit backspace(size_t start, size_t end);
    // Paste or replace: clears the selection's entry positions, then fills the
    // entry positions from start on with the characters of text that they can
    // take, skipping the others; what has no place left is dropped.
    Edit paste(size_t start, size_t end, std::string_view text);

    // The first unfilled position of the first group holding fewer digits than
    // it has required positions, if any; none for a text shown as stored.
    std::optional<size_t> firstUnfilledRequired() const;

private:
    std::string entryCharacters() const;
    // False when a character had no place.
    bool layInOrder(std::string_view chars, bool blanksHoldPlaces);
    bool layIn(std::string_view stored);
    std::string settled() const;
    bool clearRange(size_t start, size_t end);
    template <typename Change> Edit editStored(size_t start, size_t end, Change change);
    Edit typeMasked(size_t start, size_t end, char c);
    Edit deleteMasked(size_t start, size_t end);
    Edit backspaceMasked(size_t start, size_t end);
    Edit pasteMasked(size_t start, size_t end, std::string_view text);

    EditMask mask_;
    std::string text_;
    bool asStored_ = false;
};

} // namespace maskedit
