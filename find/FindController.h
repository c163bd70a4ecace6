#pragma once
// The Find window's state: the index of the data file, what was typed, and
// the matches listed, with the texts of their three columns. Qt-free; the
// window binds its edit and list to it.

#include "find/FindIndex.h"

#include <string>
#include <string_view>
#include <vector>

namespace find {

class FindController {
public:
    explicit FindController(FindIndex index = {}) : index_(std::move(index)) {}

    // Lists the matches of the text typed (Windows-1252).
    void search(std::string_view typed);
    // Takes a fresh index (the file changed) and lists the matches again.
    void reload(FindIndex index);

    const std::string& typed() const { return typed_; }
    size_t count() const { return rows_.size(); }
    Match match(size_t row) const { return index_.entry(rows_[row]); }

    // The status line: "3 contacts found", "1 contact found", "No contact
    // found", or the prompt when nothing is typed.
    std::string status() const;

private:
    FindIndex index_;
    std::string typed_;
    std::vector<uint32_t> rows_;
};

// The listing column: "White Pages", "Yellow Pages" or "White and Yellow Pages".
std::string listingText(const Match& m);

} // namespace find
