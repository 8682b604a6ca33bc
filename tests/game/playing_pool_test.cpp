// The pool of dishes each level may order.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <vector>

#include "playing_fixture.h"

namespace {

// Checks the list of dishes that a level may order, by id and in exact order. The expected lists
// are built from two base lists plus the dishes added at certain levels, and are compared with the
// ids read from the scene. One test walks through every level; the other edits the level record,
// to show that the record decides and not the level number.
std::vector<int> concat(std::vector<int> a, const std::vector<int>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// The pools by level, as the order screens should offer them.
std::vector<int> expectedPool(int level) {
    // Order matters in both lists, since the pools are compared item by item.
    const std::vector<int> early = {1, 5, 11, 19, 20, 21, 3, 7, 9, 22, 25, 26};
    const std::vector<int> late = {1,  5, 11, 12, 18, 14, 15, 16, 13, 17, 19, 20,
                                   21, 3, 7,  9,  4,  8,  2,  6,  10, 22, 25, 26};
    if (level <= 4) return early;
    if (level <= 19) return concat(early, {30});
    if (level <= 24) return concat(early, {30, 28});
    // Level 25 puts 4 and 8 in the middle of the list, right after 9, so it cannot be made by
    // adding to the end and is written out in full.
    if (level == 25) return {1, 5, 11, 19, 20, 21, 3, 7, 9, 4, 8, 22, 25, 26, 30, 28};
    if (level <= 30)
        return {1, 5, 11, 12, 18, 14, 15, 16, 19, 20, 21, 3, 7, 9, 4, 8, 22, 25, 26, 30, 28};
    if (level <= 35) return concat(late, {30, 28});
    if (level <= 39) return concat(late, {30, 28, 29});
    // Dish 27 goes before 30 and not at the end, so the additions are listed anew for each range
    // of levels.
    if (level <= 44) return concat(late, {27, 30, 28, 29});
    return concat(late, {27, 30, 28, 29, 31});
}

std::vector<int> poolOf(const PlayingScene& scene) {
    std::vector<int> ids;
    for (const auto& prototype : *scene.orderItemPool)
        ids.push_back(prototype->getTag());
    return ids;
}

using PlayingPoolTest = PlayingTest;

TEST_F(PlayingPoolTest, EveryLevelOffersItsPoolOfDishes) {
    for (int level = 1; level <= kLevelCount; ++level) {
        SCOPED_TRACE("level " + std::to_string(level));
        PlayingScene* scene = startLevel(level);
        ASSERT_NE(scene, nullptr);
        const std::vector<int> pool = poolOf(*scene);
        EXPECT_EQ(pool, expectedPool(level));
        // A set drops repeats, so equal sizes mean that no dish is listed twice and none is
        // favoured in the draw.
        EXPECT_EQ(std::set<int>(pool.begin(), pool.end()).size(), pool.size());
        EXPECT_EQ(
            std::count(pool.begin(), pool.end(), 23) + std::count(pool.begin(), pool.end(), 24), 0);
        // The prototypes only describe dishes: none of them is on screen.
        for (const auto& prototype : *scene->orderItemPool)
            EXPECT_EQ(prototype->getParent(), nullptr);
    }
}

TEST_F(PlayingPoolTest, PoolFollowsTheRecordRatherThanTheLevelNumber) {
    struct Case {
        int salads;
        bool sandwich;
        int cookingItems;
        std::vector<int> pool;
    };
    // The level stays 1 throughout, yet the pools differ. With 0 or 5 salads just 22, 25 and 26
    // remain, even where the sandwich is unlocked.
    const Case cases[] = {
        // clang-format off
        {1, false, 4, {1, 5, 11, 19, 20, 21, 22, 25, 26}},
        {1, true, 8, {1, 5, 11, 12, 18, 19, 20, 21, 22, 25, 26, 30, 28, 29, 31}},
        {0, true, 3, {22, 25, 26}},
        {5, false, 9, {22, 25, 26}},
        // clang-format on
    };
    for (const Case& c : cases) {
        // Starts each case from level 1's table row, so the edits of the case before do not carry
        // over.
        ASSERT_TRUE(resetLevelRecordFromTable(1));
        SelectionScene::levelInfo->setNumOfUnlockSalad(c.salads);
        SelectionScene::levelInfo->setIsSandwitchUnLock(c.sandwich);
        SelectionScene::levelInfo->setNumOfUnlockCookingFood(c.cookingItems);
        PlayingScene* scene = startWithCurrentRecord();
        ASSERT_NE(scene, nullptr);
        EXPECT_EQ(poolOf(*scene), c.pool) << "salads " << c.salads;
    }
}

} // namespace
