// Dates as the user types and sees them, in the short date formats of several
// locales: no text or stored value crashes them, and every date shown reads
// back as the same day.

#include "fuzz/FuzzInput.h"
#include "platform/clock/Clock.h"
#include "platform/intl/DateFormat.h"
#include "platform/intl/Intl.h"
#include "platform/rtl/DateTime.h"

#include <cmath>

namespace {

struct Format {
    const char* pattern;
    char separator;
};
constexpr Format kFormats[] = {
    {"M/d/yyyy", '/'}, {"dd.MM.yyyy", '.'}, {"yyyy-MM-dd", '-'},
    {"d/M/yyyy", '/'}, {"yyyy/MM/dd", '/'}, {"MM/dd/yy", '/'},
};

// The last day a four-digit year can show.
const double kLastDay = rtl::encodeDate(9999, 12, 31);

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool clockFixed = [] {
        orvclock::setNowForTesting([] { return rtl::encodeDate(2026, 12, 24) + 0.5; });
        return true;
    }();
    (void)clockFixed;
    fuzz::Input in(data, size);
    const Format& f = kFormats[in.byte() % std::size(kFormats)];
    intl::formats().shortDateFormat = f.pattern;
    intl::formats().dateSeparator = f.separator;
    const double stored = in.raw<double>();
    const std::string typed(in.rest());

    // A stored value of any bits (a damaged file) is shown without a crash.
    const std::string shown = intl::formatShortDate(stored);
    (void)intl::formatLongTime(stored);
    (void)intl::formatTimeStamp(stored);
    if (std::isfinite(stored) && stored >= 1 && stored < kLastDay + 1) {
        const auto back = intl::tryParseShortDate(shown);
        FUZZ_CHECK(back.has_value());
        FUZZ_CHECK(*back == std::floor(stored));
    }

    // Typed text is a date or refused; a date taken shows and reads back.
    if (const auto date = intl::tryParseShortDate(typed)) {
        FUZZ_CHECK(*date >= 1 && *date <= kLastDay);
        FUZZ_CHECK(*date == std::floor(*date));
        const auto again = intl::tryParseShortDate(intl::formatShortDate(*date));
        FUZZ_CHECK(again && *again == *date);
    }
    return 0;
}
