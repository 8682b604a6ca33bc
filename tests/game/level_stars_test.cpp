// Stars: a win earns one to three from the share of its clock still left, the level-completed
// scene lights them, and each level's best is kept under a key of its own beside the progress:
// never lowered, shown on the level selection's tiles and in the state dump.
#include <algorithm>
#include <iterator>
#include <map>

#include "app/state_dump.h"
#include "json_reader.h"
#include "levels/level_stars.h"
#include "playing_interaction_fixture.h"
#include "scenes/level_completed.h"
#include "scenes/loading_scene.h"

namespace {

using engine::testing::JsonValue;

class StarsTest : public KitchenTest {
  protected:
    void SetUp() override {
        KitchenTest::SetUp();
        LoadingScene::sceneNum = 1;
        setLastEarnedStars(0);
    }
    void TearDown() override {
        setLastEarnedStars(0);
        KitchenTest::TearDown();
    }

    // Wins level 1 (100 s, four customers) through touches with `secondsLeft` on its clock at
    // the last serve, and waits for the level-completed scene that follows.
    LevelCompleted* winLevel1With(int secondsLeft) {
        if (!play(1)) return nullptr;
        for (int n = 1; n <= 4; ++n)
            setOrder(n, {26});
        for (int n = 1; n <= 3; ++n)
            carry(centre(scene->fries1), centre(window(n)));
        // Right after a tick, so that the last serve comes before the next one.
        const int before = scene->remainingTime;
        while (scene->remainingTime == before)
            frames(1);
        scene->remainingTime = secondsLeft;
        carry(centre(scene->fries1), centre(window(4)));
        EXPECT_EQ(scene->remainingTime, secondsLeft);
        // Stored with the last serve, before the win is announced, as the progress is.
        EXPECT_TRUE(store().hasKey(bestStarsKey(1)));
        for (int frame = 0; frame < 1500 && !runningLayer<LevelCompleted>(); ++frame)
            frames(1);
        return runningLayer<LevelCompleted>();
    }

    static int litStars(const LevelCompleted* completed) {
        int lit = 0;
        for (const engine::Sprite* star : completed->earnedStarSprites)
            lit += star && star->isVisible() && star->getScale() > 0.5f ? 1 : 0;
        return lit;
    }
};

struct EarnedCase {
    int secondsLeft;
    int stars;
};

class EarnedStarsTest : public StarsTest, public ::testing::WithParamInterface<EarnedCase> {};

TEST_P(EarnedStarsTest, AWinEarnsStarsByTheShareOfTheClockLeft) {
    const EarnedCase c = GetParam();
    LevelCompleted* completed = winLevel1With(c.secondsLeft);
    ASSERT_NE(completed, nullptr);
    EXPECT_EQ(completed->earnedStars, c.stars);
    EXPECT_EQ(store().getIntegerForKey(bestStarsKey(1), 0), c.stars);
    EXPECT_EQ(store().getIntegerForKey(SelectionScene::UNLOCK_LEVEL_NUM, 0), 2);
    // The earned stars spring out of their sockets one after another; the rest stay empty.
    EXPECT_EQ(litStars(completed), 0) << "the stars wait for the cross-fade";
    advance(2);
    EXPECT_EQ(litStars(completed), c.stars);
    for (int i = 0; i < 3; ++i) {
        const engine::Sprite* star = completed->earnedStarSprites[static_cast<size_t>(i)];
        ASSERT_NE(star, nullptr);
        EXPECT_EQ(star->getParent(), completed->titleSprite);
        EXPECT_EQ(star->getName(), "earnedStar" + std::to_string(i + 1));
    }
    const JsonValue dump = JsonValue::parse(buildStateDump({}));
    EXPECT_EQ(dump["scene"].asString(), "LevelCompleted");
    EXPECT_EQ(dump["stars"].asInt(), c.stars) << dump.str();
    ASSERT_EQ(dump["bestStars"].asInts().size(), 45u);
    EXPECT_EQ(dump["bestStars"].asInts()[0], c.stars);
}

// Level 1's clock is 100 s: half of it left or more earns three stars, a quarter two.
INSTANTIATE_TEST_SUITE_P(Level1, EarnedStarsTest,
                         ::testing::Values(EarnedCase{97, 3}, EarnedCase{50, 3}, EarnedCase{49, 2},
                                           EarnedCase{25, 2}, EarnedCase{24, 1}, EarnedCase{1, 1}));

TEST_F(StarsTest, TheBestIsKeptAndAWorseRunStillShowsWhatItEarned) {
    store().setIntegerForKey(SelectionScene::UNLOCK_LEVEL_NUM, 5);
    store().setIntegerForKey(bestStarsKey(1), 2);
    const int flushes = store().flushCount();
    LevelCompleted* completed = winLevel1With(10);
    ASSERT_NE(completed, nullptr);
    EXPECT_EQ(completed->earnedStars, 1);
    EXPECT_EQ(store().getIntegerForKey(bestStarsKey(1), 0), 2);
    EXPECT_EQ(store().getIntegerForKey(SelectionScene::UNLOCK_LEVEL_NUM, 0), 5);
    EXPECT_EQ(store().flushCount(), flushes) << "nothing bettered, nothing written";

    // Replay from the result scene, this time quick enough for three.
    setLastEarnedStars(0);
    completed = winLevel1With(80);
    ASSERT_NE(completed, nullptr);
    EXPECT_EQ(completed->earnedStars, 3);
    EXPECT_EQ(store().getIntegerForKey(bestStarsKey(1), 0), 3);
    EXPECT_EQ(store().flushCount(), flushes + 1);
    EXPECT_EQ(store().getIntegerForKey(SelectionScene::UNLOCK_LEVEL_NUM, 0), 5)
        << "the progress is not lowered";
    // The progress key keeps its one integer; the stars sit under keys of their own.
    const std::map<std::string, int> expected = {{"1", 5}, {"stars.1", 3}};
    EXPECT_EQ(store().values(), expected);
}

TEST_F(StarsTest, ALostLevelEarnsNoStars) {
    ASSERT_NE(play(1), nullptr);
    scene->remainingTime = 1;
    advance(1.6);
    EXPECT_EQ(LoadingScene::sceneNum, 3);
    EXPECT_FALSE(store().hasKey(bestStarsKey(1)));
    EXPECT_EQ(lastEarnedStars(), 0);
}

// A store from before stars has the progress alone: its open levels show three empty stars.
// Values edited outside the game show as what they can mean.
TEST_F(StarsTest, TheSelectionTilesShowEachLevelsBest) {
    store().setIntegerForKey(SelectionScene::UNLOCK_LEVEL_NUM, 4);
    store().setIntegerForKey(bestStarsKey(1), 3);
    store().setIntegerForKey(bestStarsKey(2), 1);
    store().setIntegerForKey(bestStarsKey(4), 9);
    director().runWithScene(SelectionScene::createScene());
    frames(1);
    SelectionScene* selection = runningLayer<SelectionScene>();
    ASSERT_NE(selection, nullptr);
    const int expected[] = {3, 1, 0, 3, 0};
    for (int n = 1; n <= 5; ++n) {
        SCOPED_TRACE("level " + std::to_string(n));
        const engine::Sprite* number = selection->levelButton(n);
        EXPECT_EQ(number->isVisible(), n <= 4);
        int lit = 0;
        for (int i = 1; i <= 3; ++i) {
            const auto* star = dynamic_cast<const engine::Sprite*>(
                number->getChildByName("star" + std::to_string(i)));
            ASSERT_NE(star, nullptr);
            const bool isLit = star->getResourceName() == "selection/star.png";
            EXPECT_TRUE(isLit || star->getResourceName() == "selection/starSlot.png");
            // Lit stars come first, from the left.
            EXPECT_EQ(isLit, i <= expected[n - 1]);
            lit += isLit ? 1 : 0;
        }
        EXPECT_EQ(lit, expected[n - 1]);
    }
    const JsonValue dump = JsonValue::parse(buildStateDump({}));
    std::vector<int> best(45, 0);
    std::copy(std::begin(expected), std::end(expected), best.begin());
    EXPECT_EQ(dump["bestStars"].asInts(), best) << dump.str();
    EXPECT_EQ(dump["progress"].asInt(), 4);
}

} // namespace
