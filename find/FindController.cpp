/*
 * Both search and reload run the query at once and keep the result, so rows_ holds positions in
 * the current index_ and the getters only read.
 */
#include "find/FindController.h"

#include "platform/i18n/Translate.h"

namespace find {

void FindController::search(std::string_view typed) {
    typed_ = typed;
    rows_ = index_.find(typed_);
}

void FindController::reload(FindIndex index) {
    index_ = std::move(index);
    // Positions from the old index mean nothing in the new one, so the kept text is searched
    // again.
    rows_ = index_.find(typed_);
}

std::string FindController::status() const {
    // Blanks alone give no words, so they get the prompt too.
    if (parseQuery(typed_).words.empty())
        return i18n::translate("find",
                               "Type a name, company, city, e-mail address or phone number");
    if (rows_.empty())
        return i18n::translate("find", "No contact found");
    return i18n::arg(rows_.size() == 1 ? i18n::translate("find", "%1 contact found")
                                       : i18n::translate("find", "%1 contacts found"),
                     {std::to_string(rows_.size())});
}

std::string listingText(const Match& m) {
    if (m.whitePages && m.yellowPages)
        return i18n::translate("find", "White and Yellow Pages");
    return m.whitePages ? i18n::translate("find", "White Pages")
                        : i18n::translate("find", "Yellow Pages");
}

} // namespace find
