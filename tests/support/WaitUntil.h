#pragma once
// Waiting in a test for something another process does: the condition is
// asked again and again until it holds or the deadline passes, never for a
// fixed time (a loaded machine makes any fixed time too short).

#include <QThread>
#include <algorithm>
#include <chrono>
#include <functional>

namespace testing_support {

// Whether done() held before timeout ran out; asked at least once.
inline bool waitUntil(const std::function<bool()>& done, std::chrono::milliseconds timeout) {
    using namespace std::chrono;
    const auto end = steady_clock::now() + timeout;
    while (!done()) {
        const auto now = steady_clock::now();
        if (now >= end)
            return false;
        // Between two askings the other process gets the processor; the
        // deadline alone decides how long the wait may last.
        QThread::usleep(static_cast<unsigned long>(
            std::min(duration_cast<microseconds>(end - now), microseconds(10'000)).count()));
    }
    return true;
}

} // namespace testing_support
