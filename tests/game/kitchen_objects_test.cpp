// The kitchen object classes: their factories and the flags they start with.
#include <gtest/gtest.h>

#include "engine_test.h"
#include "kitchen/kitchen_objects.h"

namespace {

using KitchenObjectsTest = engine::testing::EngineTest;

// One expectation covers several flags joined by "or", so it fails if a single one starts set,
// without telling which. Each object is asserted non-null before its flags are read.
TEST_F(KitchenObjectsTest, ObjectsStartEmptyWithEveryFlagClear) {
    auto food = Food::createWithSpriteFrameName("playingScene/cookingFood/hotDog/1.png");
    ASSERT_TRUE(food);
    EXPECT_FALSE(food->getIsDirectFood() || food->getCanDrag() || food->getIsCoocked() ||
                 food->getIsBurned() || food->getIsBurgerFood() || food->getIsHotDogFood() ||
                 food->getIsSandwitchFood());

    auto burger = Burger::createWithSpriteFrameName("playingScene/shelf/burger/2.png");
    ASSERT_TRUE(burger);
    EXPECT_FALSE(burger->getIsContainedSalad() || burger->getIsContainedCookingFood());

    auto hotDog = HotDog::createWithSpriteFrameName("playingScene/shelf/hotDog/1.png");
    ASSERT_TRUE(hotDog);
    EXPECT_FALSE(hotDog->getIsContainedLeave() || hotDog->getIsContainedHotDogCookingFood() ||
                 hotDog->getIsContainedKetchup());

    auto plate = Plate::createWithSpriteFrameName("playingScene/plates/1.png");
    auto pane = PaneAndGrill::createWithSpriteFrameName("playingScene/pane/1.png");
    ASSERT_TRUE(plate && pane);
    // Plates and panes start with this flag set, unlike the food, burger and hot dog flags above.
    EXPECT_TRUE(plate->getIsEmpty());
    EXPECT_TRUE(pane->getIsEmpty());
}

// The kitchen derives a food's cooked and burnt pictures from the file it was made from, and
// copies an item from the same file: the object must report that file, whatever it shows now.
TEST_F(KitchenObjectsTest, ObjectsRememberTheFileTheyWereMadeFrom) {
    const char* raw = "playingScene/cookingFood/hotDog/1.png";
    auto food = Food::createWithSpriteFrameName(raw);
    ASSERT_TRUE(food);
    EXPECT_EQ(food->getResourceName(), raw);
    // Changes the picture shown but not the remembered name: after the switch to 2.png the food
    // still reports 1.png, so names derived from it keep the same starting point.
    ASSERT_TRUE(food->setTexture("playingScene/cookingFood/hotDog/2.png"));
    EXPECT_EQ(food->getResourceName(), raw);
    EXPECT_GT(food->getContentSize().width, 0);
}

// A failed load gives back a null reference, so callers have to test the result before using it.
TEST_F(KitchenObjectsTest, FactoriesYieldNullForAPictureThatCannotLoad) {
    EXPECT_FALSE(Food::createWithSpriteFrameName("playingScene/no such food.png"));
    // Counted before the other factories run, so it pins one error for the one missing picture and
    // says nothing of what the later cases log.
    EXPECT_EQ(logs().count(engine::LogLevel::Error), 1u);
    EXPECT_FALSE(Plate::createWithSpriteFrameName(nullptr));
    EXPECT_FALSE(OrderGrid::createWithSpriteFrameName(""));
    EXPECT_FALSE(CoffeeMachine::createWithSpriteFrameName("playingScene/coffee"));
}

TEST_F(KitchenObjectsTest, FlagsAreIndependentOfEachOther) {
    auto food = Food::createWithSpriteFrameName("playingScene/cookingFood/fish/1.png");
    ASSERT_TRUE(food);
    food->SetIsCoocked(true);
    // Set twice on purpose: the single clear below must be enough, which would fail if the setter
    // counted its calls.
    food->SetIsCoocked(true);
    food->SetCanDrag(true);
    EXPECT_TRUE(food->getIsCoocked());
    EXPECT_TRUE(food->getCanDrag());
    EXPECT_FALSE(food->getIsBurned());
    food->SetIsCoocked(false);
    // Clearing one flag must leave the other as it was set.
    EXPECT_TRUE(food->getCanDrag());
    EXPECT_FALSE(food->getIsCoocked());
}

} // namespace
