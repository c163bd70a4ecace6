/*
 * Decides when a sync starts and whether its end is shown in a box, from a few members and without
 * timers, threads or widgets of its own. request and takeDeferred mark a run in running_, and
 * finished clears it; a start without its finished makes every later request a Skip. A trigger
 * that meets an open dialog waits in deferred_ for takeDeferred.
 */
#include "forms/Fmmain/SyncRules.h"

#include <algorithm>

namespace {
// As Preferences offers: once a day at the longest.
constexpr int kMaxMinutes = 24 * 60;
} // namespace

void SyncRules::setAccount(bool serverSet, bool atStart, int everyMinutes) {
    accountSet_ = serverSet;
    atStart_ = atStart;
    // -5 becomes 0, which means no timer, and 2000 becomes 1440.
    everyMinutes_ = std::clamp(everyMinutes, 0, kMaxMinutes);
    if (!accountSet_)
        deferred_.reset();
}

bool SyncRules::takeSyncAtStart() {
    if (startAsked_ || !syncAtStart())
        return false;
    startAsked_ = true;
    return true;
}

int SyncRules::timerMinutes() const {
    return accountSet_ ? everyMinutes_ : 0;
}

SyncRules::Decision SyncRules::request(Trigger trigger, bool dialogOpen) {
    if (!accountSet_ || running())
        return Decision::Skip;
    if (dialogOpen && trigger != Trigger::Now) {
        // One put off is enough; Sync Now's end shows more than the others'.
        if (!deferred_ || trigger == Trigger::AtStart)
            deferred_ = trigger;
        return Decision::Defer;
    }
    deferred_.reset();
    running_ = trigger;
    return Decision::Start;
}

std::optional<SyncRules::Trigger> SyncRules::takeDeferred(bool dialogOpen) {
    if (!deferred_ || dialogOpen || running() || !accountSet_)
        return std::nullopt;
    running_ = deferred_;
    deferred_.reset();
    return running_;
}

bool SyncRules::finished(const std::string& error, bool cardFailed, bool conflicts) {
    const bool now = running_ == Trigger::Now;
    running_.reset();
    const bool newError = !error.empty() && error != lastErrorShown_;
    // An empty error is remembered too, so a good sync in between makes the same error new again:
    // of down, down, good, down, the first and the last are shown.
    lastErrorShown_ = error;
    return now || newError || cardFailed || conflicts;
}

bool SyncRules::holdClose() {
    if (!running())
        return false;
    closeHeld_ = true;
    return true;
}
