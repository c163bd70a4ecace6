#pragma once
// The one source of "now", so tests can fix today's date.

#include <functional>

namespace orvclock {

// Local date and time as a date value: whole days since 1 January of year 0
// plus one (1 January of year 1 is day 1), the fraction the time of day.
double now();

// Replaces the system clock; an empty function restores it.
void setNowForTesting(std::function<double()> source);

} // namespace orvclock
