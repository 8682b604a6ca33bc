// One kitchen gesture at a time: the first finger down owns it and the kitchen ignores every other
// finger until it lifts or is cancelled; and every gesture starts and ends with nothing
// highlighted, so that a drop only takes what its own moves pointed at.
#include "playing_interaction_fixture.h"

namespace {

using engine::Vec2;

class GestureTest : public KitchenTest {
  protected:
    // A second finger's whole gesture: down, a few moves to `to`, up.
    void otherFingerDrags(Vec2 from, Vec2 to, int id = 1) {
        touchDown(from.x, from.y, id);
        frames(1);
        for (int i = 1; i <= 4; ++i) {
            const float t = static_cast<float>(i) / 4;
            touchMove(from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t, id);
            frames(1);
        }
        touchUp(to.x, to.y, id);
        frames(1);
    }
    int foodsLooseInTheScene() const {
        int n = 0;
        for (const auto& child : scene->getChildren())
            n += dynamic_cast<const Food*>(child.get()) ? 1 : 0;
        return n;
    }
    // A free spot of floor between the counters, where nothing can be picked up.
    static constexpr Vec2 kFloor{480, 20};
};

TEST_F(GestureTest, OtherFingersCannotStartMoveOrEndTheKitchenGesture) {
    ASSERT_NE(play(1), nullptr);
    setOrder(1, {26});
    setOrder(2, {26});
    lift(centre(scene->fries1));
    moveItem(centre(window(1)));
    engine::Node* fries = scene->servingItem;
    ASSERT_NE(fries, nullptr);
    const Vec2 friesAt = fries->getPosition();

    // A second finger drags raw chicken onto a free pan: nothing is taken from the tray, nothing
    // lands on the pan, and the fries stay where the first finger holds them.
    otherFingerDrags(centre(trayItem("btnChickenPieceUnLock")),
                     centre(scene->pane1->getChildByName("rectForPane")) - Vec2(0, kRaise));
    EXPECT_EQ(scene->rawFoodForPane, nullptr);
    EXPECT_EQ(foodsLooseInTheScene(), 0);
    EXPECT_TRUE(scene->pane1->getIsEmpty());
    EXPECT_EQ(scene->pane1->getScale(), 1.0f);
    EXPECT_EQ(scene->servingItem, fries);
    EXPECT_EQ(fries->getPosition(), friesAt);

    // A tap on the floor or a cancelled second finger serves nothing.
    otherFingerDrags(kFloor, kFloor);
    touchDown(kFloor.x, kFloor.y, 2);
    touchCancel(2);
    frames(1);
    EXPECT_EQ(scene->servingItem, fries);
    EXPECT_EQ(orderOf(1)->size(), 1u);
    EXPECT_EQ(window(1)->getScaleY(), 1.1f);

    // A second finger's moves don't carry the fries to window 2 either.
    touchDown(kFloor.x, kFloor.y, 1);
    const Vec2 second = centre(window(2)) - Vec2(0, kRaise);
    touchMove(second.x, second.y, 1);
    frames(1);
    EXPECT_EQ(fries->getPosition(), friesAt);
    EXPECT_EQ(window(2)->getScaleY(), 1.0f);

    // The owner's release serves at window 1; the finger still down is not the kitchen's now.
    release();
    EXPECT_TRUE(orderOf(1)->empty());
    EXPECT_EQ(scene->servingItem, nullptr);
    touchUp(second.x, second.y, 1);
    frames(1);
    EXPECT_EQ(orderOf(2)->size(), 1u);
}

TEST_F(GestureTest, TheSettingsMenuStillAnswersAnotherFingerAndTheNextGestureIsAnyFingers) {
    ASSERT_NE(play(1), nullptr);
    lift(centre(scene->fries1));
    const Vec2 menu = centre(scene->menuBtn);
    touchDown(menu.x, menu.y, 1);
    touchUp(menu.x, menu.y, 1);
    frames(1);
    EXPECT_EQ(scene->menuBtn->getTag(), 2);
    EXPECT_NE(scene->servingItem, nullptr);
    release();

    // With the first finger off, another finger's gesture is the kitchen's.
    const Vec2 cup = centre(trayItem("btnChickenPieceUnLock"));
    otherFingerDrags(cup, centre(scene->pane2->getChildByName("rectForPane")) - Vec2(0, kRaise), 3);
    EXPECT_NE(foodOn(scene->pane2), nullptr);
    EXPECT_FALSE(scene->pane2->getIsEmpty());
}

// A flick of the bottle over two hot dogs leaves the one it passed first grown as well (the walk
// of a move stops at the hot dog it highlights). Whatever the next gesture drops, that leftover
// must not take it.
TEST_F(GestureTest, AHighlightLeftByAnEarlierGestureTakesNoDrop) {
    enum class Next { LeavesTap, BurntSausage, CookedChicken };
    const std::pair<const char*, Next> cases[] = {
        {"a bare tap on the leaves button", Next::LeavesTap},
        {"a burnt sausage lifted and let go", Next::BurntSausage},
        {"a cooked whole chicken let go over nothing", Next::CookedChicken},
    };
    for (const auto& [name, next] : cases) {
        SCOPED_TRACE(name);
        ASSERT_NE(play(45), nullptr);
        Food* sausage = cookOn(scene->grill1, "btnHotDogUnLock");
        advance(8.5);
        scrollTrayToEnd();
        Food* chicken = cookedOn(scene->grill2, "btnChickenFullUnLock");
        ASSERT_NE(sausage, nullptr);
        ASSERT_NE(chicken, nullptr);
        HotDog* first = newHotDog();
        HotDog* second = newHotDog();
        ASSERT_NE(second, nullptr);

        // The bottle over the second hot dog, then over the first (listed before it): both grow,
        // the first takes the ketchup.
        lift(centre(scene->ketchupYellow));
        moveItem(centre(second), 1);
        moveItem(centre(first), 1);
        ASSERT_EQ(first->getScale(), 1.3f);
        release();
        ASSERT_TRUE(first->getIsContainedKetchup());
        EXPECT_EQ(second->getScale(), 1.0f) << "the gesture ended with a hot dog grown";

        switch (next) {
        case Next::LeavesTap:
            touch(centre(scene->btnLeave));
            break;
        case Next::BurntSausage:
            ASSERT_TRUE(sausage->getIsBurned());
            touch(centre(sausage));
            break;
        case Next::CookedChicken:
            ASSERT_TRUE(chicken->getIsCoocked());
            carry(centre(chicken), kFloor + Vec2(0, kRaise));
            break;
        }
        EXPECT_FALSE(second->getIsContainedLeave());
        EXPECT_FALSE(second->getIsContainedHotDogCookingFood());
        EXPECT_FALSE(first->getIsContainedLeave());
        EXPECT_FALSE(first->getIsContainedHotDogCookingFood());
        EXPECT_TRUE(scene->grillFoodArr->contains(sausage));
        EXPECT_TRUE(scene->grillFoodArr->contains(chicken));
    }
}

TEST_F(GestureTest, AWindowHighlightedByABinnedItemServesNoLaterTap) {
    ASSERT_NE(play(1), nullptr);
    setOrder(3, {26});
    lift(centre(scene->fries1));
    moveItem(centre(window(3)));
    ASSERT_EQ(window(3)->getScaleY(), 1.1f);
    // A flick: from the window straight onto the lid in one move.
    moveItem(centre(scene->dustBin->getChildByName("dustBinCap")), 1);
    ASSERT_EQ(scene->servingItem, nullptr); // binned
    release();
    EXPECT_EQ(window(3)->getScaleY(), 1.0f);

    touch(centre(scene->fries1));
    EXPECT_EQ(orderOf(3)->size(), 1u);
    EXPECT_EQ(scene->servedCustomers, 0);
}

} // namespace
