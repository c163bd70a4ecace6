/*
 * Finds a contact's mobile phone and a type's display name, each by a linear search in which the
 * first match wins.
 */
#include "store/Extras.h"

#include <algorithm>

namespace store {

// The result points into extras.phones and lasts only as long as that vector stays unchanged.
const TypedValue* mobileOf(const Extras& extras) {
    for (const TypedValue& p : extras.phones)
        if (std::find(p.types.begin(), p.types.end(), "cell") != p.types.end())
            return &p;
    return nullptr;
}

std::string typeName(std::string_view type) {
    for (const TypeName& t : kTypeNames)
        if (t.type == type)
            return i18n::translate("store", t.name);
    return std::string(type);
}

} // namespace store
