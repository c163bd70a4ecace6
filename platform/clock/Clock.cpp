/*
 * Supplies the current local time as one double, from the system clock unless a replacement
 * function is set, whose value is then returned unchanged.
 */
#include "platform/clock/Clock.h"

#include "platform/rtl/DateTime.h"

#include <ctime>
#include <sys/time.h>

namespace orvclock {
namespace {

std::function<double()>& source() {
    static std::function<double()> s;
    return s;
}

} // namespace

double now() {
    if (source())
        return source()();
    timeval tv{};
    ::gettimeofday(&tv, nullptr);
    std::tm local{};
    const time_t secs = tv.tv_sec;
    ::localtime_r(&secs, &local);
    const double day = rtl::encodeDate(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday);
    // The time of day as a fraction of 86400 seconds: 18:00 is 64800 / 86400 = 0.75.
    const double time =
        (local.tm_hour * 3600.0 + local.tm_min * 60.0 + local.tm_sec + tv.tv_usec / 1e6) / 86400.0;
    return day + time;
}

void setNowForTesting(std::function<double()> s) {
    source() = std::move(s);
}

} // namespace orvclock
