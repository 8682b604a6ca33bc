// A finger's reach in the kitchen: everything a finger takes answers a touch within 72 x 72
// points about its picture's centre (a machine's body takes its cup), the nearest centre taking a
// touch beside two of them; a drag that lifts a food leaves the tray where it is; a finger that
// takes nothing does not hold the kitchen.
#include <functional>

#include "engine/scene/touch_area.h"
#include "kitchen/node_names.h"
#include "playing_interaction_fixture.h"
#include "scenes/playing/playing_interaction.h"

namespace {

using engine::Vec2;

class ReachTest : public KitchenTest {
  protected:
    // What the gesture under way holds, as a word a test can compare; "" for nothing.
    std::string held() const {
        if (scene->selectedKetchup)
            return scene->selectedKetchup == scene->ketchupRed ? "red ketchup" : "yellow ketchup";
        if (scene->servingItem) return scene->servingItem->getName();
        if (scene->selectedSalad) return scene->selectedSalad->getName();
        if (scene->rawFoodForPane) return scene->rawFoodForPane->getName();
        if (scene->rawFoodForGrill) return scene->rawFoodForGrill->getName();
        if (scene->paneFoodPicked) return "pan food";
        return "";
    }
    // Down at `at`, what the kitchen took, then the finger cancelled (all goes back).
    std::string takenAt(Vec2 at) {
        touchDown(at.x, at.y);
        frames(1);
        const std::string taken = held();
        touchCancel();
        frames(1);
        return taken;
    }
};

// Each target answers a touch 35 points from its centre on at least one side where no other
// target stands nearer; and its picture still answers on its centre as before. The bun buttons
// take nothing along but put an empty dish on a plate.
TEST_F(ReachTest, EveryTargetAnswers35PointsFromItsCentre) {
    ASSERT_NE(play(45), nullptr);
    advance(0.5);
    Food* onPan = cookedOn(scene->pane1, "btnChickenPieceUnLock");
    ASSERT_NE(onPan, nullptr);
    struct Case {
        const char* name;
        const engine::Node* node;
        std::string takes;
        double settle = 0; // a cup handed back is poured again before the next touch
    };
    const engine::Node* coffeeCup = scene->coffeeMachine->getChildByName(node_names::kCoffeeCup);
    const engine::Node* iceCreamCup =
        scene->icecreamMachine->getChildByName(node_names::kIcecreamCup);
    // The cooked chicken first, before it burns; the cups last, as they take time to refill.
    const Case cases[] = {
        {"chicken on the pan", onPan, "pan food"},
        {"red ketchup", scene->ketchupRed, "red ketchup"},
        {"yellow ketchup", scene->ketchupYellow, "yellow ketchup"},
        {"fries", scene->fries1, node_names::kCarriedFries},
        {"onion bowl", scene->btnOnion, "onion"},
        {"leaves bowl", scene->btnLeave, "leave"},
        {"tray hot dog", trayItem("btnHotDogUnLock"), "hotDog"},
        {"coffee cup", coffeeCup, node_names::kCarriedCoffee, 6},
        {"ice-cream cup", iceCreamCup, node_names::kCarriedIcecream, 6},
    };
    const Vec2 sides[] = {{35, 0}, {-35, 0}, {0, 35}, {0, -35}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NE(c.node, nullptr);
        const Vec2 middle = centre(c.node);
        EXPECT_EQ(takenAt(middle).rfind(c.takes, 0), 0u);
        advance(c.settle);
        int answered = 0;
        for (Vec2 side : sides) {
            answered += takenAt(middle + side).rfind(c.takes, 0) == 0 ? 1 : 0;
            advance(c.settle);
        }
        EXPECT_GE(answered, 1);
    }
    // A bun button 35 points below its centre puts an empty burger on a plate.
    const size_t burgers = scene->burgerOnPlateArr->size();
    touch(centre(scene->btnBurger) + Vec2(0, -35));
    EXPECT_EQ(scene->burgerOnPlateArr->size(), burgers + 1);
}

TEST_F(ReachTest, AMachinesBodyTakesItsCupAndTheNearestOfTwoBottlesWins) {
    ASSERT_NE(play(45), nullptr);
    advance(0.5);
    const engine::Node* cup = scene->coffeeMachine->getChildByName(node_names::kCoffeeCup);
    const Vec2 body = centre(scene->coffeeMachine);
    ASSERT_FALSE(engine::worldBoxOf(cup).containsPoint(body));
    EXPECT_EQ(takenAt(body), node_names::kCarriedCoffee);

    // On the line between the two bottles, a little nearer one and on neither picture.
    const Vec2 red = centre(scene->ketchupRed), yellow = centre(scene->ketchupYellow);
    const Vec2 across(-(yellow.y - red.y), yellow.x - red.x); // square to the line
    const Vec2 beside = (red + yellow) * 0.5f + across * (30 / across.length());
    for (const auto& [towards, expected] :
         {std::pair{red, "red ketchup"}, std::pair{yellow, "yellow ketchup"}}) {
        const Vec2 p = beside + (towards - beside) * 0.1f;
        ASSERT_FALSE(engine::worldBoxOf(scene->ketchupRed).containsPoint(p));
        ASSERT_FALSE(engine::worldBoxOf(scene->ketchupYellow).containsPoint(p));
        EXPECT_EQ(takenAt(p), expected);
    }
}

// A food lifted off the tray: the strip stays put however the finger moves sideways. A drag
// that lifts nothing (on a locked item) still scrolls it.
TEST_F(ReachTest, TheTrayHoldsStillUnderADragThatLiftedAFood) {
    ASSERT_NE(play(1), nullptr);
    engine::ScrollView* tray = scene->cookingItemScrollView;
    const Vec2 before = tray->getInnerContainerPosition();
    const Vec2 from = centre(trayItem("btnChickenPieceUnLock"));
    lift(from);
    ASSERT_NE(scene->rawFoodForPane, nullptr);
    moveItem(from + Vec2(-120, 30));
    moveItem(from + Vec2(60, 90));
    EXPECT_EQ(tray->getInnerContainerPosition(), before);
    release();
    advance(1);
    EXPECT_EQ(tray->getInnerContainerPosition(), before);

    // Right of the unlocked items the strip holds only locked ones, which take nothing.
    const engine::Rect window = engine::worldBoxOf(tray);
    const Vec2 locked(window.getMaxX() - 20, window.getMidY());
    ASSERT_EQ(kitchen_gesture::nearbyTarget(*scene, locked), nullptr);
    lift(locked);
    EXPECT_EQ(held(), "");
    for (int i = 1; i <= 6; ++i) {
        touchMove(locked.x - 20.0f * float(i), locked.y, 0);
        frames(1);
    }
    EXPECT_LT(tray->getInnerContainerPosition().x, before.x - 60);
    letGo();
}

// A finger resting on the counter (the grip of a hand) takes nothing and holds nothing: another
// finger drags chicken onto a pan meanwhile, and the resting finger's lift changes nothing.
TEST_F(ReachTest, AFingerThatTakesNothingDoesNotHoldTheKitchen) {
    ASSERT_NE(play(1), nullptr);
    const Vec2 rest(480, 20);
    ASSERT_EQ(kitchen_gesture::nearbyTarget(*scene, rest), nullptr);
    touchDown(rest.x, rest.y, 5);
    frames(1);
    EXPECT_FALSE(scene->kitchenFinger);

    Food* food = cookOn(scene->pane1, "btnChickenPieceUnLock");
    EXPECT_NE(food, nullptr);
    touchMove(rest.x + 30, rest.y, 5);
    touchUp(rest.x + 30, rest.y, 5);
    frames(1);
    EXPECT_EQ(foodOn(scene->pane1), food);

    // Once a finger has taken something it owns the gesture: a second finger takes nothing.
    lift(centre(scene->fries1));
    ASSERT_EQ(held(), node_names::kCarriedFries);
    touchDown(centre(scene->ketchupRed).x, centre(scene->ketchupRed).y, 6);
    frames(1);
    EXPECT_EQ(scene->selectedKetchup, nullptr);
    EXPECT_EQ(held(), node_names::kCarriedFries);
    touchUp(centre(scene->ketchupRed).x, centre(scene->ketchupRed).y, 6);
    release();
}

} // namespace
