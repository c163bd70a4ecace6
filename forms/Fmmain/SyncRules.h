#pragma once
// When the main window syncs with the account's CardDAV server, and what it
// offers meanwhile: Sync Now, the sync as the window opens and the one every
// N minutes (doc/sync.md, "The window's sync"). The window asks before each
// start, tells when a sync ends, and does as told.

#include <optional>
#include <string>

class SyncRules {
public:
    enum class Trigger { Now, AtStart, Timer };

    // The account as the settings file has it now: a server set or not, the
    // sync as the window opens, the minutes between syncs (0: none). An
    // account gone also drops a sync put off.
    void setAccount(bool serverSet, bool atStart, int everyMinutes);
    bool accountSet() const { return accountSet_; }
    bool syncAtStart() const { return accountSet_ && atStart_; }
    // Whether the window, opening, asks for the sync at start: once a run.
    bool takeSyncAtStart();
    // The timer's period in minutes; 0: no timer. A day at most.
    int timerMinutes() const;

    enum class Decision {
        Start, // the sync runs now: running() from here until finished()
        Defer, // a dialog is open: asked again by takeDeferred once it closes
        Skip,  // no account, or a sync runs already (it does the same work)
    };
    // dialogOpen: a dialog over the window (the editor, the preferences, a
    // message box); no sync ever runs under one, and none is asked for by
    // Sync Now, whose item a dialog covers.
    Decision request(Trigger trigger, bool dialogOpen);
    // The sync put off, once the window is free again: its trigger when it
    // starts now (running() then), none otherwise.
    std::optional<Trigger> takeDeferred(bool dialogOpen);
    bool running() const { return running_.has_value(); }
    std::optional<Trigger> runningTrigger() const { return running_; }

    // While a sync runs it writes the contacts: no command that writes, moves,
    // imports, restores or exports them is offered, nor another sync.
    bool writesOffered() const { return !running(); }
    bool syncNowOffered() const { return accountSet_ && !running(); }

    // The sync ended. error: what stopped it (empty when it ran through);
    // cardFailed, conflicts: a card failed, a contact changed on both sides.
    // Returns whether the end is shown in a box: always after Sync Now; after
    // the others only what needs the user, a conflict, a card failed, or an
    // error that is not the one the last sync of the window already showed
    // (a server down all day is told once, and in the status panel each time).
    bool finished(const std::string& error, bool cardFailed, bool conflicts);

    // A close asked for while a sync runs waits for its end: true then, and
    // closeDue() says so once it has ended.
    bool holdClose();
    bool closeDue() const { return closeHeld_ && !running(); }

private:
    bool accountSet_ = false;
    bool atStart_ = false;
    int everyMinutes_ = 0;
    std::optional<Trigger> running_;
    std::optional<Trigger> deferred_;
    std::string lastErrorShown_;
    bool closeHeld_ = false;
    bool startAsked_ = false;
};
