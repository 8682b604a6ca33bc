// The level table, the start of a level from it, and the stored progress.
#include <gtest/gtest.h>

#include "app/game_application.h"
#include "engine_test.h"
#include "levels/level_stars.h"
#include "levels/level_table.h"
#include "levels/progress.h"
#include "scenes/level_start.h"
#include "scenes/loading_scene.h"
#include "scenes/playing/playing_scene.h"
#include "scenes/selection_scene.h"

namespace {

// Checks the level table's rows, the start of a level that copies a row into
// SelectionScene::levelInfo, and the progress number kept in the store. Each test begins with a
// fresh game and the record of level 1. The later tests win levels through a running playing
// scene, so record, scene and store are exercised together. Sound, log and flush counts are
// compared with a cleared or remembered state, which makes the order of the steps in a test
// matter.
class LevelsTest : public engine::testing::EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        GameApplication::prepareFreshGame();
        // A fatal failure in SetUp makes GoogleTest skip the test body, so no test runs on a
        // missing record.
        ASSERT_TRUE(resetLevelRecordFromTable(1));
    }
};

TEST_F(LevelsTest, LevelOneRecordHoldsItsRow) {
    LevelInfo info;
    ASSERT_TRUE(applyLevelRow(1, info));
    EXPECT_EQ(info.getLevelNum(), 1);
    EXPECT_EQ(info.getNumOfCustomer(), 4);
    EXPECT_EQ(info.getLevelTime(), 100.0f);
    EXPECT_EQ(info.getNumOfUnlockCookingFood(), 4);
    EXPECT_EQ(info.getNumOfUnlockGrill(), 2);
    EXPECT_EQ(info.getNumOfUnlockPane(), 2);
    EXPECT_EQ(info.getNumOfUnlockHotDogPlate(), 1);
    EXPECT_EQ(info.getNumOfUnlockBurgerPlate(), 1);
    EXPECT_EQ(info.getNumOfUnlockSalad(), 2);
    EXPECT_FALSE(info.isPizzaUnLock());
    EXPECT_TRUE(info.isFriesUnLock());
    EXPECT_FALSE(info.IsSandwitchUnLock());
    // Ice cream and coffee are not the table's; the playing scene sets them.
    EXPECT_EQ(info.getNumOfUnlockIcecream(), 0);
    EXPECT_EQ(info.getNumOfUnlockCoffee(), 0);
}

TEST_F(LevelsTest, UnlocksArriveAtTheirLevelsAndNeverGoBack) {
    const auto& table = levelTable();
    // Zero means "not met yet", which works because level numbers start at 1.
    int firstSandwich = 0, firstPizza = 0, levelsWithEightItems = 0;
    for (size_t i = 0; i < table.size(); ++i) {
        const LevelRow& row = table[i];
        // Row i holds level i + 1, so table[44] further down is level 45.
        EXPECT_EQ(row.levelNum, static_cast<int>(i) + 1);
        if (row.isSandwitchUnLock && !firstSandwich) firstSandwich = row.levelNum;
        if (row.pizzaUnLock && !firstPizza) firstPizza = row.levelNum;
        if (row.numOfUnlockCookingFood == 8) ++levelsWithEightItems;
        // The first row has no row before it, and i - 1 would wrap round, since size_t has no
        // negative values.
        if (i == 0) continue;
        const LevelRow& before = table[i - 1];
        EXPECT_GE(row.numOfCustomer, before.numOfCustomer) << "level " << row.levelNum;
        EXPECT_GE(row.levelTime, before.levelTime) << "level " << row.levelNum;
        EXPECT_GE(row.numOfUnlockCookingFood, before.numOfUnlockCookingFood);
        EXPECT_GE(row.numOfUnlockGrill, before.numOfUnlockGrill);
        EXPECT_GE(row.numOfUnlockPane, before.numOfUnlockPane);
        EXPECT_GE(row.numOfUnlockHotDogPlate, before.numOfUnlockHotDogPlate);
        EXPECT_GE(row.numOfUnlockBurgerPlate, before.numOfUnlockBurgerPlate);
        EXPECT_GE(row.numOfUnlockSalad, before.numOfUnlockSalad);
        // The flags compare as 0 and 1: locked to unlocked passes, unlocked to locked fails.
        EXPECT_GE(row.isSandwitchUnLock, before.isSandwitchUnLock);
        EXPECT_GE(row.pizzaUnLock, before.pizzaUnLock);
    }
    EXPECT_EQ(firstSandwich, 26);
    EXPECT_EQ(firstPizza, 40);
    EXPECT_EQ(levelsWithEightItems, 1);
    EXPECT_EQ(table[44].numOfCustomer, 52);
    EXPECT_EQ(table[44].levelTime, 900.0f);
}

TEST_F(LevelsTest, LevelsOutsideTheTableAreRefused) {
    LevelInfo info;
    // 99 is a marker: if a refused level wrote even part of a row, the check after the loop could
    // catch it.
    info.setNumOfCustomer(99);
    // 0 and 46 lie just outside the valid range of 1 to 45; -3 stands for negative numbers.
    for (int n : {0, 46, -3}) {
        // Cleared in every round, so that the count below belongs to this one call.
        logs().clear();
        EXPECT_FALSE(applyLevelRow(n, info));
        EXPECT_EQ(logs().count(engine::LogLevel::Error), 1u) << n;
    }
    EXPECT_EQ(info.getNumOfCustomer(), 99);

    LevelInfo* before = SelectionScene::levelInfo;
    startLevelFromTable(46);
    // The pointers are compared, not the contents: a refused start must leave the very same record
    // in place, and it must not click either.
    EXPECT_EQ(SelectionScene::levelInfo, before);
    EXPECT_TRUE(effectsPlayed().empty());
}

TEST_F(LevelsTest, StartingALevelClicksRefillsTheRecordAndFadesToThePlayingScene) {
    // A plain scene runs first, so that the level start has something to fade away from.
    director().runWithScene(engine::Scene::createWith(engine::Layer::create()));
    advance(0.1);

    startLevelFromTable(26);
    ASSERT_FALSE(effectsPlayed().empty());
    EXPECT_EQ(effectsPlayed().front(), "sound/click.mp3");
    LevelInfo* first = SelectionScene::levelInfo;
    EXPECT_EQ(first->getLevelNum(), 26);
    EXPECT_TRUE(first->IsSandwitchUnLock());
    advance(0.1);
    // The fade is still under way 0.1 s after the start; after 0.6 s the playing scene is the
    // running one.
    EXPECT_TRUE(director().isInTransition());
    advance(0.5);
    ASSERT_NE(runningLayer<PlayingScene>(), nullptr);
    EXPECT_EQ(first->getNumOfUnlockIcecream(), 1); // the playing scene's override

    // A second start builds a fresh record: nothing of the first one survives.
    first->setNumOfCustomer(1000);
    first->setNumOfUnlockPane(0);
    startLevelFromTable(26);
    LevelInfo* second = SelectionScene::levelInfo;
    // 30 and 3 are the values of row 26. Had the old record been reused without a refill, the 1000
    // and 0 written above would show here.
    EXPECT_EQ(second->getNumOfCustomer(), 30);
    EXPECT_EQ(second->getNumOfUnlockPane(), 3);
    advance(0.7);
    PlayingScene* scene = runningLayer<PlayingScene>();
    ASSERT_NE(scene, nullptr);
    EXPECT_EQ(scene->totalCustomerLabel->getString(), "30");
}

TEST_F(LevelsTest, OpenLevelsFollowTheStoredProgress) {
    EXPECT_EQ(storedProgress(), 0);
    // Each pair is stored progress and highest open level. The result is held between 1 and 45:
    // progress 0 still opens level 1, and 46, which a win of the last level stores, opens no level
    // beyond 45.
    const std::pair<int, int> cases[] = {{0, 1}, {1, 1}, {2, 2}, {16, 16}, {45, 45}, {46, 45}};
    for (auto [progress, open] : cases)
        EXPECT_EQ(highestOpenLevel(progress), open) << progress;
}

// One win to play: the progress stored before, the level won, the progress expected after, and
// whether the store is flushed. For example {7, 7, 8, true} wins the highest open level, which
// moves the progress to 8 and saves it.
struct WinCase {
    int stored; // -1: nothing stored yet
    int won;
    int expected;
    bool written;
    int bestStars = 0; // the won level's best before: a replay that betters nothing writes nothing
};

// Adds the case parameter to the plain fixture, so that these tests share its SetUp.
class ProgressTest : public LevelsTest, public ::testing::WithParamInterface<WinCase> {};

// Winning goes through the playing scene's own end of level, as a player's win does.
TEST_P(ProgressTest, WinningALevelAdvancesButNeverLowersTheProgress) {
    const WinCase c = GetParam();
    // With -1 the key stays absent, which is a different start from a stored 0; both must lead to
    // the same result.
    if (c.stored >= 0) store().setIntegerForKey(SelectionScene::UNLOCK_LEVEL_NUM, c.stored);
    if (c.bestStars > 0) store().setIntegerForKey(bestStarsKey(c.won), c.bestStars);
    ASSERT_TRUE(resetLevelRecordFromTable(c.won));
    director().runWithScene(PlayingScene::createScene());
    advance(3.5);
    PlayingScene* scene = runningLayer<PlayingScene>();
    ASSERT_NE(scene, nullptr);
    // Taken after the scene has started, so that only flushes caused by the win are counted.
    const int flushes = store().flushCount();

    scene->levelCompleted();
    // Read under the literal key rather than the constant, so that a changed constant, which would
    // orphan progress already stored, fails here.
    EXPECT_EQ(store().getIntegerForKey("1", 0), c.expected);
    EXPECT_EQ(store().flushCount(), flushes + (c.written ? 1 : 0));
    EXPECT_TRUE(effectPlayed("Ballon Popup Sounds/level completion.mp3"));
    EXPECT_EQ(LoadingScene::sceneNum, 2);

    // The clock has stopped: it cannot turn the win into a loss during the fade.
    const int remaining = scene->remainingTime;
    advance(0.3);
    EXPECT_EQ(scene->remainingTime, remaining);
    EXPECT_EQ(LoadingScene::sceneNum, 2);
}

// Replaying level 3 at progress 7 keeps 7, and with three stars already stored nothing is flushed.
// An absent progress and a stored 0 both become 2 after level 1. Winning level 45 stores 46, one
// past the table, and a replay then leaves it there.
INSTANTIATE_TEST_SUITE_P(Table, ProgressTest,
                         ::testing::Values(WinCase{7, 3, 7, false, 3}, WinCase{7, 7, 8, true},
                                           WinCase{-1, 1, 2, true}, WinCase{0, 1, 2, true},
                                           WinCase{44, 45, 46, true},
                                           WinCase{46, 45, 46, false, 3}));

// Progress 6 on a full disk, levels 6 to 8 won (not saved), the disk freed: the next save
// writes progress 9, whether a lower level is won next or the scene merely changes.
TEST_F(LevelsTest, AFailedSaveIsTriedAgainByTheNextWinOrSceneChange) {
    // Both ways to recover start again from progress 6, which overwrites the 9 left by the first
    // round.
    for (const bool byAWin : {true, false}) {
        store().setIntegerForKey(SelectionScene::UNLOCK_LEVEL_NUM, 6);
        store().failFlushes("disk full");
        auto play = [this](int level) -> PlayingScene* {
            // ASSERT macros cannot be used in a lambda that returns a value, so this only records
            // the failure and the caller asserts on the pointer.
            EXPECT_TRUE(resetLevelRecordFromTable(level));
            director().replaceScene(PlayingScene::createScene());
            advance(3.5);
            return runningLayer<PlayingScene>();
        };
        for (int level = 6; level <= 8; ++level) {
            PlayingScene* scene = play(level);
            ASSERT_NE(scene, nullptr);
            scene->levelCompleted();
        }
        EXPECT_EQ(progressSaveProblem(), "disk full");
        // Level 3 lies below the progress, so winning it cannot raise the number: the 9 at the end
        // must come from the three wins that failed to save.
        PlayingScene* scene = play(3);
        ASSERT_NE(scene, nullptr);
        // Freed only once level 3 is running, because bringing that scene up is itself a scene
        // change and could have saved too early.
        store().failFlushes("");
        const int flushes = store().flushCount();
        if (byAWin) {
            scene->levelCompleted();
        } else {
            advance(0.1);
            director().replaceScene(SelectionScene::createScene());
            advance(0.1);
        }
        EXPECT_GT(store().flushCount(), flushes) << (byAWin ? "a win" : "a scene change");
        EXPECT_EQ(progressSaveProblem(), "") << (byAWin ? "a win" : "a scene change");
        EXPECT_EQ(saveNoticeText(), "");
        EXPECT_EQ(store().getIntegerForKey("1", 0), 9);
    }
}

} // namespace
