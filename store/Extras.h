#pragma once
// What a contact has beyond its 890-byte record: the values the contact store
// (store/ContactStore.h) keeps beside the data file, the editor's "More" page
// shows, and import, export and sync carry. Plain values, free of SQLite.

#include <map>
#include <string>
#include <vector>

namespace store {

// One of a contact's phones, e-mail addresses, web sites or IM addresses, with
// its vCard TYPE values in lower case ("cell", "home", "work", "fax", "pager",
// "voice", "text", "pref", ...), in order.
struct TypedValue {
    std::string value;
    std::vector<std::string> types;
    bool operator==(const TypedValue&) const = default;
};

// Everything of a contact beyond its record. Texts are UTF-8; an empty text is
// no value.
struct Extras {
    std::vector<TypedValue> phones; // the mobile is the first with type "cell"
    std::vector<TypedValue> emails;
    std::vector<TypedValue> webSites;
    std::vector<TypedValue> imAddresses;
    std::string title, role, orgUnit, nickname, anniversary, poBox;
    std::string photo;          // the image's bytes
    std::string photoMediaType; // "image/jpeg", ...
    // The whole text of a record field's value that was cut to fit, by the
    // field's index number.
    std::map<int, std::string> wholeTexts;
    // The other properties of an imported card, each as its vCard text
    // (unfolded), in the card's order.
    std::vector<std::string> keptProperties;

    bool operator==(const Extras&) const = default;
};

// The contact's mobile: the first phone whose types hold "cell"; null when none.
const TypedValue* mobileOf(const Extras& extras);

} // namespace store
