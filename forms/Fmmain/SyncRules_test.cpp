// When the window's sync runs: Sync Now, at start, the timer; what a sync
// holds back; when its end is a box; a close during a sync.

#include "forms/Fmmain/SyncRules.h"

#include <gtest/gtest.h>

using Trigger = SyncRules::Trigger;
using Decision = SyncRules::Decision;

// One rules object carries its state through the whole test, so the order of the steps matters:
// each finished() ends the sync that an earlier step started, and without it the next request()
// would be a Skip.
TEST(SyncRules, ASyncStartsOnlyWithAnAccountOneAtATimeAndNeverUnderADialog) {
    SyncRules rules;
    EXPECT_EQ(rules.request(Trigger::Now, false), Decision::Skip) << "no account";
    EXPECT_FALSE(rules.syncNowOffered());
    EXPECT_FALSE(rules.syncAtStart());
    EXPECT_EQ(rules.timerMinutes(), 0);

    // Asking for the start sync without an account does not use up the once-a-run chance: the same
    // call still answers true after setAccount() below.
    EXPECT_FALSE(rules.takeSyncAtStart());
    // The arguments are whether there is an account, whether to sync at start, and the timer's
    // minutes.
    rules.setAccount(true, true, 15);
    EXPECT_TRUE(rules.syncAtStart());
    EXPECT_TRUE(rules.takeSyncAtStart());
    EXPECT_FALSE(rules.takeSyncAtStart()) << "once a run";
    EXPECT_EQ(rules.timerMinutes(), 15);
    EXPECT_TRUE(rules.syncNowOffered() && rules.writesOffered());

    ASSERT_EQ(rules.request(Trigger::Now, false), Decision::Start);
    EXPECT_TRUE(rules.running());
    EXPECT_FALSE(rules.writesOffered()) << "the sync writes the contacts";
    EXPECT_FALSE(rules.syncNowOffered());
    EXPECT_EQ(rules.request(Trigger::Timer, false), Decision::Skip) << "a tick during a sync";
    // With a sync running the answer is Skip, not Defer, even under a dialog. That is why
    // takeDeferred() finds nothing after finished().
    EXPECT_EQ(rules.request(Trigger::Timer, true), Decision::Skip);
    rules.finished({}, false, false);
    EXPECT_FALSE(rules.takeDeferred(false)) << "nothing was put off";

    // A tick under an open dialog waits for it to close, and runs once.
    EXPECT_EQ(rules.request(Trigger::Timer, true), Decision::Defer);
    // Two ticks put off leave one run behind, not two: the second Defer adds nothing to the first.
    EXPECT_EQ(rules.request(Trigger::Timer, true), Decision::Defer);
    EXPECT_FALSE(rules.running());
    EXPECT_FALSE(rules.takeDeferred(true)) << "a dialog is still open";
    // takeDeferred() hands back the trigger and starts the sync itself, so running() is true with
    // no request() in between.
    EXPECT_EQ(rules.takeDeferred(false), Trigger::Timer);
    EXPECT_TRUE(rules.running());
    EXPECT_FALSE(rules.takeDeferred(false));
    rules.finished({}, false, false);
    EXPECT_FALSE(rules.takeDeferred(false)) << "it ran once";

    // The sync at start put off is still the one at start; an account gone drops it.
    EXPECT_EQ(rules.request(Trigger::AtStart, true), Decision::Defer);
    // A later tick does not replace the start sync already waiting, so takeDeferred() gives
    // AtStart.
    EXPECT_EQ(rules.request(Trigger::Timer, true), Decision::Defer);
    EXPECT_EQ(rules.takeDeferred(false), Trigger::AtStart);
    rules.finished({}, false, false);
    EXPECT_EQ(rules.request(Trigger::Timer, true), Decision::Defer);
    rules.setAccount(false, true, 15);
    EXPECT_FALSE(rules.takeDeferred(false));
    EXPECT_EQ(rules.timerMinutes(), 0) << "no timer without an account";
    EXPECT_FALSE(rules.syncAtStart());

    rules.setAccount(true, false, 1'000'000);
    // 1'000'000 minutes are cut to 24 * 60 = 1,440, and the -5 below becomes 0, the same answer as
    // without an account.
    EXPECT_EQ(rules.timerMinutes(), 24 * 60) << "a day at most";
    rules.setAccount(true, false, -5);
    EXPECT_EQ(rules.timerMinutes(), 0);
}

TEST(SyncRules, SyncNowAlwaysEndsInABoxTheOthersOnlyWhenTheUserIsNeeded) {
    struct Case {
        Trigger trigger;
        std::string error;
        bool cardFailed, conflicts, box;
    };
    // The rows run in this order against one object, as the box depends on the failure before.
    // "server down" is told at start and then kept quiet for the timer, "password refused" differs
    // and is told, and the clean run near the end makes the same refusal news again.
    const Case cases[] = {
        {Trigger::Now, "", false, false, true},
        {Trigger::Timer, "", false, false, false},
        {Trigger::AtStart, "", false, false, false},
        {Trigger::Timer, "", true, false, true},
        {Trigger::Timer, "", false, true, true},
        {Trigger::AtStart, "server down", false, false, true},
        {Trigger::Timer, "server down", false, false, false}, // told once
        {Trigger::Timer, "password refused", false, false, true},
        {Trigger::Now, "password refused", false, false, true}, // asked for
        {Trigger::Timer, "", false, false, false},
        {Trigger::Timer, "password refused", false, false, true}, // again after a good one
    };
    SyncRules rules;
    rules.setAccount(true, true, 5);
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.trigger));
        SCOPED_TRACE(c.error);
        // No dialog is open, so each row has to start. finished() then both answers whether a box
        // is due and frees the object for the next row.
        ASSERT_EQ(rules.request(c.trigger, false), Decision::Start);
        EXPECT_EQ(rules.finished(c.error, c.cardFailed, c.conflicts), c.box);
        EXPECT_FALSE(rules.running());
    }
}

TEST(SyncRules, AClosingWindowWaitsForTheSyncToEnd) {
    SyncRules rules;
    rules.setAccount(true, false, 0);
    EXPECT_FALSE(rules.holdClose()) << "no sync: the window closes";
    // Zero minutes only stop timerMinutes() from asking for ticks; a Timer request that does come
    // is still served.
    ASSERT_EQ(rules.request(Trigger::Timer, false), Decision::Start);
    // Being held is remembered: closeDue() stays false while the sync runs and turns true once
    // finished() is called.
    EXPECT_TRUE(rules.holdClose());
    EXPECT_FALSE(rules.closeDue());
    rules.finished({}, false, false);
    EXPECT_TRUE(rules.closeDue());
    EXPECT_FALSE(rules.holdClose());
}
