// Scheduler: firing times, catch-up, repeats and delays, changes made from inside call-backs.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/base/log.h"
#include "engine/time/scheduler.h"

namespace engine {
namespace {

// A reference-counted object to hang timers on. Given a flag, it sets it on destruction, so a test
// can see exactly when the last reference goes. The flag belongs to the caller and must outlive
// the target.
struct Target : RefCounted {
    explicit Target(bool* destroyed = nullptr) : destroyed_(destroyed) {}
    ~Target() override {
        if (destroyed_) *destroyed_ = true;
    }
    bool* destroyed_;
};

// Runs a scheduler frame by frame and records, for each firing, the frame it came in and the
// time it was handed.
class SchedulerTest : public ::testing::Test {
  protected:
    struct Firing {
        int frame;
        float elapsed;
    };

    // The call-back keeps a reference to the vector and a pointer to the fixture, so both must be
    // alive whenever the scheduler runs it.
    Scheduler::Callback recorder(std::vector<Firing>& into) {
        return [this, &into](float elapsed) { into.push_back({frame_, elapsed}); };
    }
    // The counter goes up before the update, so the first frame is number 1 and a firing is
    // recorded under the frame that caused it. Numbering continues over successive calls within
    // one test.
    void frames(int count, float dt) {
        for (int i = 0; i < count; ++i) {
            ++frame_;
            scheduler_.update(dt);
        }
    }

    Scheduler scheduler_;
    Ref<Target> target_ = makeRef<Target>();
    int frame_ = 0;
};

TEST_F(SchedulerTest, FiresOncePerElapsedIntervalCatchingUpWithinAFrame) {
    // The two vectors run in parallel: firingsPerFrame[f] is what the update with dts[f] must
    // produce. Repeat counts the firings after the first, so 2 means three in all. For the frame
    // of 0.35 s at an interval of 0.1 s, three firings leave 0.05 s over, and the next frame of
    // 0.05 s completes the fourth.
    struct Case {
        const char* name;
        float interval, delay;
        unsigned repeat;
        std::vector<float> dts;
        std::vector<int> firingsPerFrame;
    };
    const Case cases[] = {
        {"one interval per frame",
         0.1f,
         0,
         Scheduler::kRepeatForever,
         {0.1f, 0.1f, 0.1f},
         {1, 1, 1}},
        {"frame spanning three intervals",
         0.1f,
         0,
         Scheduler::kRepeatForever,
         {0.35f, 0.05f, 0.1f},
         {3, 1, 1}},
        {"frames shorter than the interval",
         0.25f,
         0,
         Scheduler::kRepeatForever,
         {0.1f, 0.1f, 0.1f, 0.1f, 0.1f},
         {0, 0, 1, 0, 1}},
        {"delay before the first interval",
         0.5f,
         1.0f,
         Scheduler::kRepeatForever,
         // clang-format off
         {1.0f, 0.4f, 0.1f, 0.5f}, {0, 0, 1, 1}},
        {"repeat 2 fires three times, even in one frame", 0.1f, 0, 2, {1.0f, 1.0f}, {3, 0}},
        {"one-shot after a delay", 0, 0.2f, 0, {0.1f, 0.1f, 0.1f}, {0, 1, 0}},
        {"interval 0 fires once every frame", 0, 0, Scheduler::kRepeatForever, {0.5f, 0.01f, 2.0f}, {1, 1, 1}},
        // clang-format on
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh scheduler for each row. With a shared one, the key "tick" on the same target
        // would already exist, and scheduling it again would change its interval alone.
        Scheduler scheduler;
        int fired = 0;
        std::vector<float> handed;
        scheduler.schedule(
            [&](float e) {
                ++fired;
                handed.push_back(e);
            },
            target_, c.interval, c.repeat, c.delay, false, "tick");
        for (size_t f = 0; f < c.dts.size(); ++f) {
            // The count before the update is also the index of the first entry this frame adds to
            // handed, since both grow together in the call-back.
            const int before = fired;
            scheduler.update(c.dts[f]);
            EXPECT_EQ(fired - before, c.firingsPerFrame[f]) << "frame " << f;
            // Each call gets the interval, or the frame's time when the interval is 0.
            for (size_t k = size_t(before); k < handed.size(); ++k)
                EXPECT_EQ(handed[k], c.interval > 0 ? c.interval : c.dts[f]);
        }
    }
}

TEST_F(SchedulerTest, TimerOfTheFrameTimeFiresExactlyOnceAFrameFor1200Frames) {
    std::vector<Firing> firings;
    scheduler_.schedule(recorder(firings), target_, 0.01f, Scheduler::kRepeatForever, 0, false,
                        "tick");
    frames(1200, 0.01f);
    ASSERT_EQ(firings.size(), 1200u);
    // Checking the frame of each firing matters as well as the total: a skipped frame followed by
    // a double firing would still add up to 1200.
    for (int i = 0; i < 1200; ++i)
        ASSERT_EQ(firings[size_t(i)].frame, i + 1);
}

TEST_F(SchedulerTest, SecondTimerUnderFloatFramesTicksEveryHundredFramesWithoutSlipping) {
    // A hundred float 0.01 s frames sum to a little under one second; the clock must still tick on
    // frame 100, 200, ... for the whole length of a long level.
    std::vector<Firing> firings;
    scheduler_.schedule(recorder(firings), target_, 1.0f, Scheduler::kRepeatForever, 0, false,
                        "clock");
    frames(40000, 0.01f);
    ASSERT_EQ(firings.size(), 400u);
    for (int i = 0; i < 400; ++i)
        ASSERT_EQ(firings[size_t(i)].frame, 100 * (i + 1)) << "tick " << i;
    // A tolerance is needed because 0.01f is slightly less than 0.01, so 40000 frames add up to a
    // little under 400 s.
    EXPECT_NEAR(scheduler_.getElapsed(), 400.0, 1e-3);
}

TEST_F(SchedulerTest, CallbackMayUnscheduleItselfEvenDuringCatchUp) {
    int fired = 0;
    scheduler_.schedule(
        [&](float) {
            ++fired;
            // The timer must count as gone at once, while its own call is still running, and not
            // just from the next frame.
            scheduler_.unschedule("tick", target_);
            EXPECT_FALSE(scheduler_.isScheduled("tick", target_));
        },
        target_, 0.1f, Scheduler::kRepeatForever, 0, false, "tick");
    frames(1, 0.55f); // five intervals due, but the first call ends the timer
    frames(3, 0.1f);
    EXPECT_EQ(fired, 1);
}

TEST_F(SchedulerTest, UnscheduleAllAndPerTarget) {
    // A timer is identified by its key and its target together. Both targets use "a", and removing
    // the timers of one must leave the other's alone.
    Ref<Target> other = makeRef<Target>();
    int mine = 0, theirs = 0;
    scheduler_.schedule([&](float) { ++mine; }, target_, 0, Scheduler::kRepeatForever, 0, false,
                        "a");
    scheduler_.schedule([&](float) { ++mine; }, target_, 0, Scheduler::kRepeatForever, 0, false,
                        "b");
    scheduler_.schedule([&](float) { ++theirs; }, other, 0, Scheduler::kRepeatForever, 0, false,
                        "a");
    frames(1, 0.01f);
    scheduler_.unscheduleAllForTarget(target_);
    EXPECT_FALSE(scheduler_.isScheduled("a", target_));
    EXPECT_TRUE(scheduler_.isScheduled("a", other));
    frames(1, 0.01f);
    // The first frame fired all three timers; the second fired the other target's alone. That
    // makes two for each counter.
    EXPECT_EQ(mine, 2);
    EXPECT_EQ(theirs, 2);
    scheduler_.unscheduleAll();
    frames(1, 0.01f);
    EXPECT_EQ(theirs, 2);
    EXPECT_FALSE(scheduler_.isScheduled("a", other));
}

TEST_F(SchedulerTest, PausedTargetKeepsItsTimeUntilResumed) {
    std::vector<Firing> firings;
    scheduler_.schedule(recorder(firings), target_, 0.1f, Scheduler::kRepeatForever, 0, false,
                        "tick");
    frames(5, 0.01f); // half an interval
    scheduler_.pauseTarget(target_);
    EXPECT_TRUE(scheduler_.isTargetPaused(target_));
    // These 100 frames are a full second, ten intervals long, so a pause that merely postponed the
    // firings would show up as a burst after the resume.
    frames(100, 0.01f);
    EXPECT_TRUE(firings.empty());
    scheduler_.resumeTarget(target_);
    frames(5, 0.01f);
    ASSERT_EQ(firings.size(), 1u);
    // 5 + 100 + 5 frames: the test's own count includes the paused frames, while the timer saw
    // just the ten that add up to its 0.1 s.
    EXPECT_EQ(firings[0].frame, 110);
    // A timer scheduled on a paused target starts paused, whatever its own flag says.
    scheduler_.pauseTarget(target_);
    // With an interval of 0 this timer would fire on each running frame, so a count of zero after
    // three frames means that it never ran.
    int late = 0;
    scheduler_.schedule([&](float) { ++late; }, target_, 0, Scheduler::kRepeatForever, 0, false,
                        "late");
    frames(3, 0.01f);
    EXPECT_EQ(late, 0);
}

TEST_F(SchedulerTest, TimerScheduledDuringUpdateStartsCountingNextFrame) {
    std::vector<Firing> firings;
    // The parent is a one-shot, so the child is scheduled once. With an interval of 0 the child
    // would fire in frame 1 if the running update already visited it; its first firing has to come
    // in frame 2.
    scheduler_.schedule(
        [&](float) {
            scheduler_.schedule(recorder(firings), target_, 0, Scheduler::kRepeatForever, 0, false,
                                "child");
        },
        target_, 0, 0, 0, false, "parent");
    frames(1, 0.01f);
    EXPECT_TRUE(firings.empty());
    frames(1, 0.01f);
    ASSERT_EQ(firings.size(), 1u);
    EXPECT_EQ(firings[0].frame, 2);
}

TEST_F(SchedulerTest, SchedulingAnExistingKeyChangesOnlyTheInterval) {
    std::vector<Firing> firings;
    // A repeat of 3 allows four firings, the first of which comes in frame 50.
    scheduler_.schedule(recorder(firings), target_, 0.5f, 3, 0, false, "tick");
    frames(60, 0.01f); // fired at 0.5 s, 0.1 s into the next interval
    ASSERT_EQ(firings.size(), 1u);
    int other = 0;
    scheduler_.schedule([&](float) { ++other; }, target_, 0.2f, Scheduler::kRepeatForever, 0, false,
                        "tick");
    // The 0.1 s already counted is kept: ten more frames bring it to the new interval of 0.2 s, so
    // the second firing comes in frame 70. Starting over would have put it in frame 80. The last
    // two follow 20 frames apart, well within the 100 frames below.
    frames(10, 0.01f); // 0.2 s since the last firing
    frames(100, 0.01f);
    EXPECT_EQ(other, 0);           // the first call-back stays
    ASSERT_EQ(firings.size(), 4u); // and so does the repeat count: 3 + 1 in all
    EXPECT_EQ(firings[1].frame, 70);
    EXPECT_EQ(firings[1].elapsed, 0.2f);
    EXPECT_FALSE(scheduler_.isScheduled("tick", target_));
}

TEST_F(SchedulerTest, LastCallOfAOneShotMayScheduleItsKeyAgain) {
    int fired = 0;
    // A named std::function captured by reference lets the call-back pass itself to schedule. It
    // has to outlive the frames run below.
    std::function<void(float)> again = [&](float) {
        // During its last call a one-shot must no longer count as an existing key. If it did, this
        // would merely change the interval of a timer about to end, and fired would stay at 1.
        if (++fired < 3) scheduler_.schedule(again, target_, 0, 0, 0.05f, false, "once");
    };
    scheduler_.schedule(again, target_, 0, 0, 0.05f, false, "once");
    frames(30, 0.01f);
    EXPECT_EQ(fired, 3);
    EXPECT_FALSE(scheduler_.isScheduled("once", target_));
}

TEST_F(SchedulerTest, CallbackMayReleaseItsOwnTarget) {
    bool destroyed = false;
    bool aliveAtEndOfCall = false;
    Ref<Target> owner = makeRef<Target>(&destroyed);
    // The call-back empties owner, so it needs a plain pointer to name its target afterwards. The
    // pointer holds no reference and is valid just as long as something else keeps the target
    // alive.
    Target* raw = owner;
    scheduler_.schedule(
        [&](float) {
            owner.reset();
            scheduler_.unscheduleAllForTarget(raw);
            // With the test's own reference gone and the timers removed, the target must still
            // live until the call returns. The flag is read here, inside the call, because after
            // the update the target has to be destroyed.
            aliveAtEndOfCall = !destroyed;
        },
        raw, 0, Scheduler::kRepeatForever, 0, false, "drop");
    frames(1, 0.01f);
    EXPECT_TRUE(aliveAtEndOfCall);
    EXPECT_TRUE(destroyed);
    // No timer may be left by now: another call would use raw, which points to a destroyed object.
    frames(2, 0.01f);
}

TEST_F(SchedulerTest, EmptyCallbackIsRefusedWithALoggedError) {
    LogCapture log;
    // Calling an empty std::function throws, so it has to be turned away here and not at the first
    // firing. The log capture is set up beforehand to catch the message.
    scheduler_.schedule(Scheduler::Callback(), target_, 0, 0, 0, false, "nothing");
    EXPECT_TRUE(log.contains("Scheduler::schedule: empty call-back for 'nothing'"));
    EXPECT_FALSE(scheduler_.isScheduled("nothing", target_));
    frames(1, 0.01f);
}

} // namespace
} // namespace engine
