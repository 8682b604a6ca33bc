// The life of a level on the clock: the HUD at the start, the windows opening one by one, the
// kitchen waking up at 2.1 s, the ticking clock and the end by time.
#include <gtest/gtest.h>

#include <algorithm>

#include "playing_fixture.h"
#include "scenes/loading_scene.h"

namespace {

class PlayingTimelineTest : public PlayingTest {
  protected:
    // A level of level 1's kitchen with its own clock.
    PlayingScene* startWithTime(float seconds) {
        EXPECT_TRUE(resetLevelRecordFromTable(1));
        SelectionScene::levelInfo->setLevelTime(seconds);
        return startWithCurrentRecord();
    }

    // Counts exact file names over everything played so far, so a sound that is played twice by
    // mistake shows up as 2.
    size_t timesPlayed(const std::string& file) const {
        const auto played = effectsPlayed();
        return static_cast<size_t>(std::count(played.begin(), played.end(), file));
    }

    // Looks for a recorded stop call with this very id, so stopping some other sound does not
    // count.
    bool effectStopped(unsigned id) {
        for (const auto& call : audio().calls())
            if (call.op == "stopEffect" && call.id == id) return true;
        return false;
    }
};

TEST_F(PlayingTimelineTest, StartsWithTheFullClockAndNoCustomerServed) {
    ASSERT_TRUE(resetLevelRecordFromTable(3));
    SelectionScene::levelInfo->setNumOfUnlockIcecream(7);
    SelectionScene::levelInfo->setNumOfUnlockCoffee(0);
    // The fraction is cut off and not rounded: 140.9 starts the clock at 140.
    SelectionScene::levelInfo->setLevelTime(140.9f);
    PlayingScene* scene = startWithCurrentRecord();
    ASSERT_NE(scene, nullptr);

    // Starting the scene writes to the shared record: both 7 and 0 have become 1.
    EXPECT_EQ(SelectionScene::levelInfo->getNumOfUnlockIcecream(), 1);
    EXPECT_EQ(SelectionScene::levelInfo->getNumOfUnlockCoffee(), 1);
    EXPECT_EQ(scene->remainingTime, 140);
    EXPECT_EQ(scene->levelTimeLabel->getString(), "140");
    EXPECT_EQ(scene->levelTimeLabel->getParent(), scene->clock);
    EXPECT_EQ(scene->levelTimeLabel->getTextColor(), (engine::Color4B{255, 0, 0, 255}));
    EXPECT_EQ(scene->totalCustomerLabel->getString(), "6");
    EXPECT_EQ(scene->servedCustomerLabel->getString(), "0");
    EXPECT_EQ(scene->servedCustomerLabel->getParent(), scene->customerBox);
    EXPECT_EQ(host().callCount("hideAddBanner"), 1u);
    // Reading the first entry of an empty list is not allowed, so the list is checked before
    // front() is called.
    ASSERT_FALSE(effectsPlayed().empty());
    EXPECT_EQ(effectsPlayed().front(), "sound/sparkle.mp3");

    // The customer box sits in the top-right corner.
    const engine::Rect box = scene->customerBox->getBoundingBox();
    EXPECT_NEAR(box.getMaxX(), 960, 1e-3);
    EXPECT_NEAR(box.getMaxY(), 640, 1e-3);

    // The settings menu starts folded, its three buttons hidden under the menu button.
    EXPECT_EQ(scene->menuBtn->getTag(), 1);
    for (const engine::Sprite* button : {scene->volumeBtn, scene->soundBtn, scene->homeBtn}) {
        EXPECT_EQ(button->getParent(), scene->menuBtn);
        EXPECT_FALSE(button->isVisible());
        EXPECT_EQ(button->getPosition(), engine::Vec2(24.72078f, 26.529907f));
    }
    EXPECT_TRUE(scene->isSoundOn && scene->isVolumeOn);
}

TEST_F(PlayingTimelineTest, SettingsButtonsShowTheVolumesOfTheLastScene) {
    audio().setBackgroundMusicVolume(0.0f);
    // Half volume counts as off as well: both switches must be off and both buttons show their
    // second picture.
    audio().setEffectsVolume(0.5f);
    PlayingScene* scene = startLevel(1);
    ASSERT_NE(scene, nullptr);
    EXPECT_FALSE(scene->isSoundOn);
    EXPECT_FALSE(scene->isVolumeOn);
    EXPECT_EQ(scene->soundBtn->getResourceName(), "setting btns/sound/2.png");
    EXPECT_EQ(scene->volumeBtn->getResourceName(), "setting btns/volume/2.png");
}

TEST_F(PlayingTimelineTest, WindowsOpenOneAfterAnother) {
    PlayingScene* scene = startLevel(1);
    ASSERT_NE(scene, nullptr);
    const double opening[] = {0.5, 1.0, 1.5, 2.0};
    // Pointers to the members let the loop read each field at the moment of the check. Copying the
    // fields now would only keep the nulls from before the windows open.
    OrderGrid* PlayingScene::*fields[] = {&PlayingScene::orderGrid1, &PlayingScene::orderGrid2,
                                          &PlayingScene::orderGrid3, &PlayingScene::orderGrid4};
    // The level is taken to be 0.01 s old here. The first step is then 0.5 - 0.03 - 0.01 = 0.46 s,
    // which stops 0.03 s before the first window; the next 0.06 s lands just after it.
    double now = 0.01;
    for (int i = 0; i < 4; ++i) {
        advance(opening[i] - 0.03 - now);
        EXPECT_EQ(scene->*fields[i], nullptr) << "window " << i + 1 << " early";
        advance(0.06);
        now = opening[i] + 0.03;
        OrderGrid* grid = scene->*fields[i];
        ASSERT_NE(grid, nullptr) << "window " << i + 1;
        EXPECT_EQ(grid->getName(), "orderGrid" + std::to_string(i + 1));
        EXPECT_EQ(grid->getParent(), scene);
        EXPECT_EQ(grid->getLocalZOrder(), 1);
        EXPECT_LT(grid->getScaleY(), 1.0f); // still popping up
        // The sound plays once for each window, so the count rises by one every round.
        EXPECT_EQ(timesPlayed("sound/customer served - 3.mp3"), static_cast<size_t>(i + 1));
    }
    advance(0.6);
    EXPECT_EQ(scene->orderGrid4->getScaleY(), 1.0f);
    EXPECT_EQ(scene->orderGrid1->getScale(), 1.0f);
}

// A node drawn under the whole kitchen that records which touches reach it.
TEST_F(PlayingTimelineTest, KitchenTakesTouchesOnlyFromTwoPointOneSeconds) {
    PlayingScene* scene = startLevel(1);
    ASSERT_NE(scene, nullptr);
    engine::Ref<engine::Node> probe = engine::Node::create();
    // The very low order puts the probe beneath everything else, so it gets a touch only if
    // nothing above has kept it.
    scene->addChild(probe, -100);
    int reached = 0;
    engine::Ref<engine::TouchListener> listener = engine::TouchListener::create();
    listener->onTouchBegan = [&](engine::Touch*) {
        ++reached;
        return true;
    };
    director().getEventDispatcher().addTouchListener(listener, probe);

    advance(1.0);
    // The tray scrolls on its own from the start.
    const float trayX = scene->cookingItemScrollView->getInnerContainerPosition().x;
    drag({900, 40}, {700, 40});
    EXPECT_LT(scene->cookingItemScrollView->getInnerContainerPosition().x, trayX - 50);
    // The tray scrolls without keeping the touch, so the probe still sees the drag at this stage.
    EXPECT_EQ(reached, 1);

    advance(0.9);
    tap(480, 600);
    EXPECT_EQ(reached, 2);
    EXPECT_FALSE(effectPlayed("sound/game start.mp3"));
    EXPECT_EQ(scene->levelTimeLabel->getString(), "100");

    advance(0.15);
    EXPECT_TRUE(effectPlayed("sound/game start.mp3"));
    tap(480, 600);
    // The count stays at 2, because this second tap no longer gets down to the probe.
    EXPECT_EQ(reached, 2); // the kitchen claims and keeps every touch now
}

TEST_F(PlayingTimelineTest, ClockTicksOncePerSecondFromThreePointOne) {
    PlayingScene* scene = startLevel(1);
    ASSERT_NE(scene, nullptr);
    // Stops just short of the first tick at 3.1 s. The next step passes it, and the 5 s after that
    // take in the ticks from 4.1 to 8.1 s, so 99 becomes 94.
    advance(3.05);
    EXPECT_EQ(scene->remainingTime, 100);
    advance(0.1);
    EXPECT_EQ(scene->remainingTime, 99);
    EXPECT_EQ(scene->levelTimeLabel->getString(), "99");
    advance(5.0);
    EXPECT_EQ(scene->remainingTime, 94);
}

TEST_F(PlayingTimelineTest, TickingStartsAtTenAndTheLevelIsLostAtZero) {
    PlayingScene* scene = startWithTime(13);
    ASSERT_NE(scene, nullptr);
    // Sets a different value first, so the 3 found at the end must have been written by this
    // level.
    LoadingScene::sceneNum = 1;
    // Ticks at 3.1 (12), 4.1 (11), 5.1 (10).
    advance(5.05);
    EXPECT_EQ(scene->levelTimeLabel->getString(), "11");
    EXPECT_EQ(timesPlayed("sound/clock ticking.mp3"), 0u);
    advance(0.1);
    EXPECT_EQ(scene->levelTimeLabel->getString(), "10");
    EXPECT_EQ(timesPlayed("sound/clock ticking.mp3"), 1u);
    // The id is kept so that the end of the level can be shown to stop this sound and no other.
    const unsigned ticking = scene->clockTickingSoundId;
    EXPECT_NE(ticking, 0u);

    // Twelve ticks, from 3.1 to 14.1 s, have taken 13 down to 1. The ticking must go on and the
    // scene must stay until the next one.
    advance(9.0); // 14.15 s: the label shows 1
    EXPECT_EQ(scene->levelTimeLabel->getString(), "1");
    EXPECT_FALSE(effectStopped(ticking));
    EXPECT_FALSE(director().isInTransition());
    advance(1.0);
    EXPECT_EQ(scene->levelTimeLabel->getString(), "0");
    EXPECT_TRUE(effectStopped(ticking));
    EXPECT_EQ(LoadingScene::sceneNum, 3);
    EXPECT_TRUE(director().isInTransition());
    EXPECT_EQ(timesPlayed("sound/clock ticking.mp3"), 1u);
    // The -1 is the default handed back when nothing is stored under the key.
    EXPECT_EQ(store().getIntegerForKey("1", -1), -1); // a loss stores nothing

    // The change of scene needs a moment to finish, and only then is the loading scene the running
    // one.
    advance(0.6);
    ASSERT_NE(runningScene(), nullptr);
    EXPECT_STREQ(runningScene()->contentTypeName(), "LoadingScene");
}

// The ticking starts when a tick brings the clock to 10. Here the first tick already goes from 10
// to 9, so that moment never comes.
TEST_F(PlayingTimelineTest, ShortLevelNeverTicks) {
    PlayingScene* scene = startWithTime(10);
    ASSERT_NE(scene, nullptr);
    // Nine ticks, from 3.1 to 11.1 s, leave 1. The tick at 12.1 s, in the next step, ends the
    // level.
    advance(12.05);
    EXPECT_EQ(scene->remainingTime, 1);
    advance(0.1);
    EXPECT_EQ(scene->remainingTime, 0);
    EXPECT_EQ(timesPlayed("sound/clock ticking.mp3"), 0u);
    EXPECT_EQ(LoadingScene::sceneNum, 3);
    // Stopping the ticking that never started (id 0, "none") is harmless: no sound is stopped.
    for (const auto& call : audio().calls())
        EXPECT_NE(call.op, "stopEffect");
}

} // namespace
