#pragma once
// What a contact has beyond its 890-byte record: the values the contact store
// (store/ContactStore.h) keeps beside the data file, the editor's "More" page
// shows, and import, export and sync carry. Plain values, free of SQLite.

#include "platform/i18n/Translate.h"

#include <map>
#include <string>
#include <string_view>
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

// The vCard types Orvandy names, in the order it offers them, each with its
// name in English (translated in the context "store"), as the editor's page
// and the contact sheet show them.
struct TypeName {
    std::string_view type;
    const char* name;
};
inline constexpr TypeName kTypeNames[] = {
    {"home", I18N_NOOP("store", "home")},
    {"work", I18N_NOOP("store", "work")},
    {"cell", I18N_NOOP("store", "mobile")},
    {"voice", I18N_NOOP("store", "voice")},
    {"fax", I18N_NOOP("store", "fax")},
    {"pager", I18N_NOOP("store", "pager")},
    {"text", I18N_NOOP("store", "text messages")},
    {"video", I18N_NOOP("store", "video")},
    {"internet", I18N_NOOP("store", "internet")},
    {"pref", I18N_NOOP("store", "preferred")},
};
// A type's name in the user's language (UTF-8); a type of no name as it came.
std::string typeName(std::string_view type);

} // namespace store
