#pragma once
// Waiting in a test for something another process does: the condition is
// asked again and again until it holds or the deadline passes, never for a
// fixed time (a loaded machine makes any fixed time too short).

#include <QThread>
#include <chrono>
#include <functional>

namespace testing_support {

// Whether done() held before timeout ran out; asked at least once.
inline bool waitUntil(const std::function<bool()>& done, std::chrono::milliseconds timeout) {
    const auto end = std::chrono::steady_clock::now() + timeout;
    while (!done()) {
        if (std::chrono::steady_clock::now() >= end)
            return false;
        QThread::msleep(10); // the other process's turn
    }
    return true;
}

} // namespace testing_support
