// The frame driver that the desktop and browser loops share: which callbacks draw a frame, with
// what step, and the background/foreground sequence.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/frame_driver.h"
#include "engine_test.h"

namespace engine {
namespace {

// An application that records the life-cycle calls and stops and starts the animation the way a
// game does.
class LifeCycleApplication : public Application {
  public:
    bool applicationDidFinishLaunching() override { return true; }
    void applicationDidEnterBackground() override {
        calls.push_back("background");
        Director::getInstance().stopAnimation();
    }
    void applicationWillEnterForeground() override {
        calls.push_back("foreground");
        Director::getInstance().startAnimation();
    }
    std::vector<std::string> calls;
};

class FrameDriverTest : public testing::EngineTest {
  protected:
    // The steps `driver` takes at each time, 0 for a callback that draws nothing.
    static std::vector<double> steps(FrameDriver& driver, const std::vector<double>& times) {
        std::vector<double> out;
        for (double t : times)
            out.push_back(driver.due(t).value_or(0.0));
        return out;
    }
    static void expectSteps(const std::vector<double>& got, const std::vector<double>& want) {
        ASSERT_EQ(got.size(), want.size());
        for (size_t i = 0; i < got.size(); ++i)
            EXPECT_NEAR(got[i], want[i], 1e-9) << "callback " << i;
    }

    void SetUp() override {
        EngineTest::SetUp();
        director().setAnimationInterval(I); // a binary fraction: the times below are exact
    }

    static constexpr double I = 1.0 / 64;
    LifeCycleApplication application;
};

TEST_F(FrameDriverTest, PacesFramesToTheIntervalAndCapsAStall) {
    // The desktop loop waits for its time: a frame is due a whole interval after the last one.
    FrameDriver waiting(application, &audio());
    expectSteps(
        steps(waiting, {5, 5 + I / 2, 5 + I * 0.99, 5 + I, 5 + 2.5 * I, 5 + 3 * I, 9, 9 + I}),
        {I, 0, 0, I, 1.5 * I, 0, FrameDriver::kMaxFrameStep, I});
    EXPECT_DOUBLE_EQ(waiting.untilDue(9 + 1.25 * I), 0.75 * I);

    // The browser's display frames come at the display's rate: three quarters of an interval
    // will do, so a display twice as fast draws every other callback, one a little faster each.
    FrameDriver twice(application, &audio(), 0.75);
    expectSteps(steps(twice, {1, 1 + I / 2, 1 + I, 1 + 1.5 * I, 1 + 2 * I}), {I, 0, I, 0, I});
    FrameDriver faster(application, &audio(), 0.75);
    expectSteps(steps(faster, {2, 2 + 0.75 * I, 2 + 1.5 * I}), {I, 0.75 * I, 0.75 * I});
}

TEST_F(FrameDriverTest, TheGameIsAwayWhileAnyReasonHoldsAndTheTimeAwayDoesNotCount) {
    FrameDriver driver(application, &audio());
    ASSERT_TRUE(driver.due(1.0));
    audio().clearCalls();

    driver.setAway(1, true);
    driver.setAway(2, true); // a second reason: nothing more happens
    EXPECT_FALSE(driver.playing());
    EXPECT_FALSE(driver.due(1.5));
    driver.setAway(1, false);
    EXPECT_EQ(driver.away(), 2u);
    EXPECT_FALSE(driver.due(2.0));
    EXPECT_EQ(application.calls, std::vector<std::string>{"background"});

    driver.setAway(2, false); // the last reason gone: back, and the clock starts afresh
    EXPECT_EQ(application.calls, (std::vector<std::string>{"background", "foreground"}));
    ASSERT_TRUE(driver.playing());
    expectSteps(steps(driver, {60, 60 + I}), {I, I});

    std::vector<std::string> sound;
    for (const NullAudio::Call& call : audio().calls())
        sound.push_back(call.op);
    EXPECT_EQ(sound, (std::vector<std::string>{"pause", "resume"}));
}

TEST_F(FrameDriverTest, NoFramesWhileTheDirectorIsNotAnimatingAndAFreshClockAfter) {
    FrameDriver driver(application, nullptr); // no sound at all is fine
    ASSERT_TRUE(driver.due(1.0));
    director().stopAnimation();
    EXPECT_FALSE(driver.playing());
    EXPECT_FALSE(driver.due(1 + I));
    director().startAnimation();
    expectSteps(steps(driver, {30}), {I});

    // A loop that waited on its own (for events) restarts the clock.
    driver.restartClock();
    expectSteps(steps(driver, {45}), {I});
}

} // namespace
} // namespace engine
