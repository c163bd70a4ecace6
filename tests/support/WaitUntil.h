#pragma once
// Waiting in a test for something another process does: the condition is
// asked again and again until it holds or the deadline passes, never for a
// fixed time (a loaded machine makes any fixed time too short).

#include <algorithm>
#include <chrono>
#include <functional>
#include <thread>

namespace testing_support {

// Whether done() held before timeout ran out; asked at least once.
inline bool waitUntil(const std::function<bool()>& done, std::chrono::milliseconds timeout) {
    using namespace std::chrono;
    const auto end = steady_clock::now() + timeout;
    while (!done()) {
        const auto now = steady_clock::now();
        if (now >= end)
            return false;
        // The next asking comes 10 ms on, or at the deadline if that is
        // sooner; in between the other process has the processor.
        std::this_thread::sleep_until(std::min(end, now + milliseconds(10)));
    }
    return true;
}

} // namespace testing_support
