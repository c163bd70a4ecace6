/*
 * Serves the editor's country boxes from the store's two parallel lists: a position in the names
 * picks the mask at the same place, and anything outside them gives an empty mask or -1.
 */
#include "forms/Fminput/CountryMasks.h"

#include "store/Countries.h"

const std::array<const char*, 11> kCountryNames = store::kCountryNames;
const std::array<const char*, 11> PhoneMasks = store::kPhoneMasks;

QString phoneMask(int position) {
    if (position < 0 || position >= static_cast<int>(PhoneMasks.size()))
        return {};
    return QString::fromLatin1(PhoneMasks[static_cast<size_t>(position)]);
}

int countryPosition(const QString& exactText) {
    for (size_t i = 0; i < kCountryNames.size(); ++i)
        if (exactText == QLatin1String(kCountryNames[i]))
            return static_cast<int>(i);
    return -1;
}
