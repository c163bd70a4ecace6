#include "forms/Fminput/CountryMasks.h"

const std::array<const char*, 11> kCountryNames = {
    "Canada", "Denmark", "France", "Germany",        "Italy",         "Netherlands",
    "Norway", "Spain",   "Sweden", "United Kingdom", "United States",
};

const std::array<const char*, 11> PhoneMasks = {
    "!\\(999\\) 000-0000;1;_",  // Canada
    "00 09 99 99;1;_",          // Denmark
    "!00\\-00\\-00\\-00;1;_",   // France
    "!\\(999 99\\) 99999;1;_",  // Germany
    "!\\(9999\\) 00000000;1;_", // Italy
    "!\\00099\\-0000999;1;_",   // Netherlands
    "00 09 99 99;1;_",          // Norway
    "!\\(999\\)0000000;1;_",    // Spain
    "000000\\-0000;1;_",        // Sweden
    "!\\00009 0000099;1;_",     // United Kingdom
    "!\\(999\\) 000-0000;1;_",  // United States
};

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
