// The result scenes after a level: their three buttons, the fanfare of a won level, and that
// neither touches the level record or the progress.
#include <gtest/gtest.h>

#include "scenes/game_over.h"
#include "scenes/level_completed.h"
#include "scenes/main_scene.h"
#include "scenes/playing/playing_scene.h"
#include "scenes/selection_scene.h"
#include "scenes_test_helpers.h"

namespace {

// Starts either result scene after a level record and a stored progress value have been set up,
// then drives it with taps and a simulated clock. The button cases run through one parameterized
// test: a row names a scene, a button and the scene type expected one frame after the tap, and the
// record and progress are read again once the transition has ended. The other two tests look at a
// scene right after its start, at its sounds, banner call, title picture and nodes.
enum class Button { Replay, Next, Home };

// The scene name is compared as text, and any value other than "LevelCompleted" starts GameOver.
// The next name must match the running type name exactly.
struct ButtonCase {
    const char* scene;
    Button button;
    const char* next;
};

class ResultButtonsTest : public SceneTest, public ::testing::WithParamInterface<ButtonCase> {};

TEST_P(ResultButtonsTest, ButtonLeadsToItsSceneWithAClick) {
    const ButtonCase& c = GetParam();
    // Level 7 has 11 customers and the progress is 8, so a button that moved the record on or
    // stored a different progress would change a value checked at the end.
    ASSERT_TRUE(resetLevelRecordFromTable(7));
    store().setIntegerForKey(SelectionScene::UNLOCK_LEVEL_NUM, 8);
    // The casts give both branches one pointer type; two different derived pointers have no common
    // type in a conditional.
    ResultScene* scene = std::string(c.scene) == "LevelCompleted"
                             ? static_cast<ResultScene*>(start<LevelCompleted>())
                             : static_cast<ResultScene*>(start<GameOver>());
    ASSERT_NE(scene, nullptr);
    // Drops the sounds of the scene's own start, so that the first effect found after the tap is
    // the tap's.
    audio().clearCalls();
    engine::MenuItem* item = c.button == Button::Replay ? scene->replayItem
                             : c.button == Button::Next ? scene->nextItem
                                                        : scene->homeItem;
    tapNode(item);
    EXPECT_EQ(firstEffect(), "sound/click.mp3");
    // The new scene is already the running one after this frame, while the transition still goes
    // on.
    frames(1);
    EXPECT_STREQ(runningTypeName(), c.next);
    EXPECT_TRUE(director().isInTransition());
    advance(0.55);
    EXPECT_FALSE(director().isInTransition());
    // Replay plays the same level again: the record is as the level left it.
    EXPECT_EQ(SelectionScene::levelInfo->getLevelNum(), 7);
    EXPECT_EQ(SelectionScene::levelInfo->getNumOfCustomer(), 11);
    EXPECT_EQ(store().getIntegerForKey(SelectionScene::UNLOCK_LEVEL_NUM, 0), 8);
}

// The expected target depends on the button alone, not on the scene it is pressed in.
INSTANTIATE_TEST_SUITE_P(
    BothScenes, ResultButtonsTest,
    ::testing::Values(ButtonCase{"LevelCompleted", Button::Replay, "PlayingScene"},
                      ButtonCase{"LevelCompleted", Button::Next, "SelectionScene"},
                      ButtonCase{"LevelCompleted", Button::Home, "MainScene"},
                      ButtonCase{"GameOver", Button::Replay, "PlayingScene"},
                      ButtonCase{"GameOver", Button::Next, "SelectionScene"},
                      ButtonCase{"GameOver", Button::Home, "MainScene"}));

class ResultSceneTest : public SceneTest {};

TEST_F(ResultSceneTest, LevelCompletedSparklesAndBurstsAboveTheButtons) {
    auto* scene = start<LevelCompleted>();
    ASSERT_NE(scene, nullptr);
    EXPECT_EQ(effectsPlayed(), std::vector<std::string>{"sound/sparkle.mp3"});
    EXPECT_EQ(host().callCount("showAddBanner"), 1u);
    EXPECT_EQ(scene->titleSprite->getResourceName(), "LastScene/level-completed.png");
    EXPECT_EQ(scene->titleSprite->getPosition(), engine::Vec2(480, 250));
    ASSERT_NE(scene->starParticles, nullptr);
    EXPECT_EQ(scene->starParticles->getLocalZOrder(), 30);
    // Compared with the menu too, so raising the menu's order above 30 can't cover the burst
    // unnoticed.
    EXPECT_GT(scene->starParticles->getLocalZOrder(), scene->resultMenu->getLocalZOrder());
    EXPECT_EQ(scene->starParticles->getScale(), 3.0f);
    EXPECT_EQ(scene->starParticles->getDuration(), 1.0f);
    EXPECT_EQ(scene->starParticles->getPosition(), engine::Vec2(480, 320));
}

TEST_F(ResultSceneTest, GameOverIsQuiet) {
    auto* scene = start<GameOver>();
    ASSERT_NE(scene, nullptr);
    EXPECT_TRUE(effectsPlayed().empty());
    EXPECT_EQ(scene->titleSprite->getResourceName(), "LastScene/gameover.png");
    EXPECT_EQ(host().callCount("showAddBanner"), 1u);
    // The backdrop's thirteen nodes, the title, the buttons' menu and the settings menu.
    EXPECT_EQ(scene->getChildrenCount(), 16u);
}

} // namespace
