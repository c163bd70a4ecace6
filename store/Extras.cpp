#include "store/Extras.h"

#include <algorithm>

namespace store {

const TypedValue* mobileOf(const Extras& extras) {
    for (const TypedValue& p : extras.phones)
        if (std::find(p.types.begin(), p.types.end(), "cell") != p.types.end())
            return &p;
    return nullptr;
}

} // namespace store
