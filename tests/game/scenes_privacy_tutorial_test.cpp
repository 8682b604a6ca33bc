// The first two scenes: the privacy notice's two buttons and the tutorial's page timeline and
// skip button.
#include <gtest/gtest.h>

#include "scenes/main_scene.h"
#include "scenes/privacy_policy.h"
#include "scenes/tutorial_scene.h"
#include "scenes_test_helpers.h"

namespace {

// Checks the privacy notice and the tutorial by moving the clock and tapping, then reading the
// running layer, the transition flag and the recorded calls. OK leads from the notice to the
// tutorial, which reaches the main menu either when its timeline ends, with a cross-fade, or
// through the skip button, with none. Both fixtures start a fresh scene for each test, so times
// count from its creation.
class PrivacyPolicyTest : public SceneTest {
  protected:
    void SetUp() override {
        SceneTest::SetUp();
        scene = start<PrivacyPolicy>();
        ASSERT_NE(scene, nullptr);
    }
    PrivacyPolicy* scene = nullptr;
};

TEST_F(PrivacyPolicyTest, HidesTheBannerAndPlaysNoSound) {
    EXPECT_EQ(host().callCount("hideAddBanner"), 1u);
    EXPECT_EQ(host().callCount("showAddBanner"), 0u);
    EXPECT_TRUE(music().empty());
    EXPECT_EQ(scene->okBtn->getScale(), 1.5f);
    EXPECT_EQ(scene->privacyBtn->getPosition(), engine::Vec2(630.18f, 201.20f));
}

// Two taps must give two openings: the button does not disarm itself after use. It is also silent,
// unlike the web buttons of the main menu.
TEST_F(PrivacyPolicyTest, PrivacyButtonOpensThePageEachTimeAndStays) {
    WebAddresses::setPrivacyUrl("https://example.net/privacy");
    tapNode(scene->privacyBtn);
    advance(0.3);
    tapNode(scene->privacyBtn);
    advance(0.3);
    EXPECT_EQ(urlsOpened(), (std::vector<std::string>{"https://example.net/privacy",
                                                      "https://example.net/privacy"}));
    EXPECT_EQ(runningLayer<PrivacyPolicy>(), scene);
    EXPECT_TRUE(effectsPlayed().empty());
}

TEST_F(PrivacyPolicyTest, ATapOutsideBothButtonsDoesNothing) {
    tap(480, 600);
    advance(0.5);
    EXPECT_EQ(runningLayer<PrivacyPolicy>(), scene);
    EXPECT_TRUE(urlsOpened().empty());
}

TEST_F(PrivacyPolicyTest, OkCrossFadesToTheTutorialInAFifthOfASecond) {
    tapNode(scene->okBtn);
    frames(1);
    EXPECT_NE(runningLayer<TutorialScene>(), nullptr);
    EXPECT_TRUE(director().isInTransition());
    // The two waits bracket the end of the fade: it is still running a little after 0.15 s and
    // finished a little after 0.25 s. The tutorial already counts as the running layer during it.
    advance(0.15);
    EXPECT_TRUE(director().isInTransition());
    advance(0.1);
    EXPECT_FALSE(director().isInTransition());
}

class TutorialTest : public SceneTest {
  protected:
    void SetUp() override {
        SceneTest::SetUp();
        // An effect is played before the tutorial exists, so its start has something to stop. The
        // audio log is not cleared afterwards, since the test of the start looks for the stop call
        // in it.
        director().getAudio().playEffect("sound/leftover.mp3");
        director().runWithScene(TutorialScene::createScene());
        scene = runningLayer<TutorialScene>();
        ASSERT_NE(scene, nullptr);
    }
    // Pages count from 1 to 4 here but are stored from 0; page 0 would wrap round to a huge index.
    int opacity(int page) const {
        return scene->tutorialPages[static_cast<size_t>(page - 1)]->getOpacity();
    }
    TutorialScene* scene = nullptr;
};

TEST_F(TutorialTest, StopsEffectsAndStartsItsMusic) {
    ASSERT_FALSE(audio().calls().empty());
    bool stopped = false;
    // The log also holds the leftover effect, so the stop call is searched for at any position.
    for (const auto& call : audio().calls())
        stopped = stopped || call.op == "stopAllEffects";
    EXPECT_TRUE(stopped);
    EXPECT_EQ(music(), "tutorials/bg.mp3");
    EXPECT_TRUE(audio().isMusicLooping());
    EXPECT_EQ(host().callCount("hideAddBanner"), 1u);
}

TEST_F(TutorialTest, PagesFollowTheirTimelineAndTheMainMenuComesAt28Point2Seconds) {
    // Real opacities run from 0 to 255, so -1 cannot be mistaken for one.
    constexpr int kFading = -1; // strictly between hidden and fully shown
    struct Moment {
        double at;
        int page[4];
        int showing;
    };
    // Seconds from creation: each page fades in 0.5 s, stays 6 s and fades out 0.5 s, one after
    // the other.
    const Moment moments[] = {
        // clang-format off
        {0.1, {255, 0, 0, 0}, 1},          {5.0, {255, 0, 0, 0}, 1},
        {6.95, {kFading, 0, 0, 0}, 1},     {7.45, {0, kFading, 0, 0}, 2},
        {10.0, {0, 255, 0, 0}, 2},         {17.0, {0, 0, 255, 0}, 3},
        {24.0, {0, 0, 0, 255}, 4},         {27.95, {0, 0, 0, kFading}, 4},
        // clang-format on
    };
    double now = 0;
    for (const Moment& m : moments) {
        // The table holds times from creation but advance takes a step, so the rows must stay in
        // rising order.
        advance(m.at - now);
        now = m.at;
        SCOPED_TRACE(m.at);
        for (int p = 1; p <= 4; ++p) {
            if (m.page[p - 1] == kFading) {
                EXPECT_GT(opacity(p), 0);
                EXPECT_LT(opacity(p), 255);
            } else {
                EXPECT_EQ(opacity(p), m.page[p - 1]) << "page " << p;
            }
        }
        EXPECT_EQ(scene->getPageShowing(), m.showing);
    }
    // Four pages end at 28 s, yet the tutorial must still be there at 28.15 s and gone by 28.25 s.
    // The later waits place the end of the cross-fade between 28.6 and 28.8 s.
    advance(28.15 - now);
    EXPECT_EQ(runningLayer<TutorialScene>(), scene);
    advance(0.1);
    EXPECT_NE(runningLayer<MainScene>(), nullptr);
    EXPECT_TRUE(director().isInTransition());
    advance(0.35);
    EXPECT_TRUE(director().isInTransition());
    advance(0.2);
    EXPECT_FALSE(director().isInTransition());
}

TEST_F(TutorialTest, SkipGoesToTheMainMenuAtOnceFromAnyMoment) {
    for (double when : {0.1, 12.0}) {
        SCOPED_TRACE(when);
        // Each round needs a new tutorial so that its clock starts at zero: 0.1 s falls in page 1
        // and 12 s in page 2. The replacement takes over on the next frame, and scene must then be
        // fetched again because it still points to the previous tutorial.
        director().replaceScene(TutorialScene::createScene());
        frames(1);
        scene = runningLayer<TutorialScene>();
        ASSERT_NE(scene, nullptr);
        advance(when);
        audio().clearCalls();
        tapNode(scene->skipBtn);
        frames(1);
        EXPECT_NE(runningLayer<MainScene>(), nullptr);
        EXPECT_FALSE(director().isInTransition());
        // The main menu's own sounds only: no click from the skip.
        EXPECT_EQ(countEffect("sound/click.mp3"), 0u);
    }
}

} // namespace
