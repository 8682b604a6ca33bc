// Cooking on pans and grills: a food cooks 5.5 s after it lands and burns 13.5 s after, counting
// only the time it lies on its station; smoke over pans, flames over burnt food.
#include <algorithm>

#include "playing_interaction_fixture.h"

namespace {

using engine::Vec2;

// Puts food on a pan or grill and steps the time by hand through raw, cooked and burnt, checking
// flags, picture, smoke, flames and sound. Most waits stop just short of a change and then step
// just past it, so a shifted duration fails on one side or the other. The last two tests cover
// food that leaves its station, carried in the hand or copied into a dish.
class CookingTest : public KitchenTest {
  protected:
    static bool hasFlames(const Food* food) {
        // Flames are known only by their empty name. Naming them, or giving food another nameless
        // child, would mislead this check.
        for (const auto& child : food->getChildren())
            if (child->getName().empty()) return true;
        return false;
    }
};

TEST_F(CookingTest, FoodCooksAtFiveAndAHalfSecondsAndBurnsAtThirteenAndAHalf) {
    ASSERT_NE(play(1), nullptr);
    Food* food = cookOn(scene->pane1, "btnChickenPieceUnLock");
    ASSERT_NE(food, nullptr);
    // Drops the sounds of the landing, so that the list compared below holds the cooked sound
    // alone.
    audio().clearCalls();
    advance(5.45);
    EXPECT_FALSE(food->getCanDrag());
    EXPECT_FALSE(food->getIsCoocked());
    EXPECT_EQ(food->getTextureFile(), "playingScene/cookingFood/chickenPiece/1.png");
    EXPECT_NE(food->getChildByName("whiteSmoke"), nullptr);

    advance(0.1);
    EXPECT_TRUE(food->getCanDrag());
    EXPECT_TRUE(food->getIsCoocked());
    EXPECT_FALSE(food->getIsBurned());
    EXPECT_EQ(food->getTextureFile(), "playingScene/cookingFood/chickenPiece/2.png");
    // The resource name keeps the raw picture while the texture moves on, so it cannot tell
    // whether the food is cooked.
    EXPECT_EQ(food->getResourceName(), "playingScene/cookingFood/chickenPiece/1.png");
    EXPECT_EQ(effectsPlayed(), std::vector<std::string>{"sound/right item served.wav"});
    // It bounces three points up and back.
    float highest = 0, lowest = 100;
    for (int i = 0; i < 30; ++i) {
        frames(1);
        highest = std::max(highest, food->getPositionY());
        lowest = std::min(lowest, food->getPositionY());
    }
    EXPECT_NEAR(highest, 24.04f + 3, 0.1f);
    EXPECT_NEAR(lowest, 24.04f, 0.1f);

    advance(7.58); // 13.44 s after the drop
    EXPECT_FALSE(food->getIsBurned());
    advance(0.1);
    EXPECT_TRUE(food->getIsBurned());
    // Burning clears the cooked flag, so code that asks for cooked food passes over burnt food.
    EXPECT_FALSE(food->getIsCoocked());
    EXPECT_TRUE(food->getCanDrag());
    EXPECT_EQ(food->getTextureFile(), "playingScene/cookingFood/chickenPiece/3.png");
    EXPECT_EQ(food->getChildByName("whiteSmoke"), nullptr);
    frames(1);
    EXPECT_TRUE(hasFlames(food));
    EXPECT_GT(food->getNumberOfRunningActions(), 0u) << "it keeps bouncing under the flames";
}

TEST_F(CookingTest, GrillFoodHasNoSmokeButFlamesWhenBurnt) {
    ASSERT_NE(play(1), nullptr);
    Food* food = cookOn(scene->grill1, "btnHotDogUnLock");
    ASSERT_NE(food, nullptr);
    // Raw, cooked, burnt: never any smoke.
    for (double wait : {0.5, 5.1, 8.0}) {
        // The waits add up to 0.5 s, 5.6 s and 13.6 s: raw, just past cooked, just past burnt.
        advance(wait);
        EXPECT_EQ(food->getChildByName("whiteSmoke"), nullptr);
    }
    EXPECT_TRUE(food->getIsBurned());
    EXPECT_TRUE(hasFlames(food));
}

TEST_F(CookingTest, CarryingAFoodHoldsItsTimeline) {
    ASSERT_NE(play(1), nullptr);
    Food* food = cookedOn(scene->pane1, "btnChickenPieceUnLock"); // cooked at 5.5 s, now 5.6 s
    advance(0.9);                                                 // 1 s after cooking
    const Vec2 from = centre(food);
    lift(from);
    EXPECT_TRUE(food->isPaused());
    moveItem({480, 330});
    advance(20);
    EXPECT_FALSE(food->getIsBurned());
    release();
    EXPECT_FALSE(food->isPaused());
    // The food had lain 6.5 s when lifted, so 7 s remain of its 13.5. The 20 s in the hand do not
    // count: 6.8 s is still short of the burn, 7.1 s is past it.
    advance(6.8);
    EXPECT_FALSE(food->getIsBurned());
    advance(0.3);
    EXPECT_TRUE(food->getIsBurned()) << "7 s after its return";
}

TEST_F(CookingTest, CookedCopyInADishNeverBurns) {
    ASSERT_NE(play(1), nullptr);
    Burger* burger = newBurger();
    Food* food = cookedOn(scene->pane1, "btnChickenPieceUnLock");
    carry(centre(food), centre(burger));
    auto* copy = dynamic_cast<Food*>(burger->getChildByTag(2));
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->getResourceName(), "playingScene/cookingFood/chickenPiece/2.png");
    // The dish holds a new Food, so the pan and its list must both let go of the original, or the
    // pan would stay taken.
    EXPECT_TRUE(scene->pane1->getIsEmpty());
    EXPECT_TRUE(scene->paneFoodArr->empty());
    // Longer than the whole 13.5 s, so a copy that still had a running timeline would be burnt by
    // now.
    advance(20);
    EXPECT_EQ(copy->getTextureFile(), "playingScene/cookingFood/chickenPiece/2.png");
    // No children means neither smoke nor flames.
    EXPECT_EQ(copy->getChildrenCount(), 0u);
}

} // namespace
