#include "find/FindController.h"

namespace find {

void FindController::search(std::string_view typed) {
    typed_ = typed;
    rows_ = index_.find(typed_);
}

void FindController::reload(FindIndex index) {
    index_ = std::move(index);
    rows_ = index_.find(typed_);
}

std::string FindController::status() const {
    if (parseQuery(typed_).words.empty())
        return "Type a name, company, city, e-mail address or phone number";
    if (rows_.empty())
        return "No contact found";
    return std::to_string(rows_.size()) +
           (rows_.size() == 1 ? " contact found" : " contacts found");
}

std::string listingText(const Match& m) {
    if (m.whitePages && m.yellowPages)
        return "White and Yellow Pages";
    return m.whitePages ? "White Pages" : "Yellow Pages";
}

} // namespace find
