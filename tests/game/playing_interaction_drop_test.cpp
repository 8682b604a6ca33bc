// The end of a gesture: raw food lands on a highlighted station or is lost; what was lifted and
// not used goes back; a gesture the system cancels leaves nothing floating; and a food put back
// on its station stays out of later gestures.
#include "playing_interaction_fixture.h"
#include "scenes/loading_scene.h"

namespace {

using engine::Vec2;

struct SpotCase {
    const char* station;
    Vec2 spot;
};

const SpotCase kSpotCases[] = {
    // clang-format off
    {"pane1", {39.88f, 24.04f}},  {"pane2", {38.19f, 24.04f}},  {"pane3", {36.50f, 24.04f}},
    {"pane4", {34.81f, 24.04f}},  {"grill1", {39.88f, 34.03f}}, {"grill2", {36.50f, 34.03f}},
    {"grill3", {34.81f, 32.03f}}, {"grill4", {31.44f, 32.03f}},
    // clang-format on
};

class StationSpotTest : public KitchenTest, public ::testing::WithParamInterface<SpotCase> {};

TEST_P(StationSpotTest, FoodLandsOnItsSpotAndGoesBackToIt) {
    const SpotCase& c = GetParam();
    ASSERT_NE(play(45), nullptr);
    const bool grill = std::string(c.station).rfind("grill", 0) == 0;
    auto* station = scene->getChildByName<PaneAndGrill>(c.station);
    ASSERT_NE(station, nullptr);
    Food* food = cookOn(station, grill ? "btnHotDogUnLock" : "btnChickenPieceUnLock");
    ASSERT_NE(food, nullptr);
    EXPECT_EQ(food->getPosition(), c.spot);
    EXPECT_EQ((grill ? scene->grillFoodArr : scene->paneFoodArr)->size(), 1u);
    EXPECT_FALSE(station->getIsEmpty());
    frames(1);
    EXPECT_EQ(food->getChildByName("whiteSmoke") != nullptr, !grill);

    // Cooked, lifted, let go over nothing: back on the same spot.
    advance(5.6);
    ASSERT_TRUE(food->getCanDrag());
    lift(centre(food));
    moveItem({480, 330});
    letGo();
    EXPECT_EQ(food->getParent(), station);
    EXPECT_EQ(food->getPosition(), c.spot);
    frames(1);
}

INSTANTIATE_TEST_SUITE_P(EveryStation, StationSpotTest, ::testing::ValuesIn(kSpotCases),
                         [](const auto& test) { return std::string(test.param.station); });

TEST_F(KitchenTest, RawFoodLetGoAwayFromAFreePanIsLost) {
    ASSERT_NE(play(1), nullptr);
    ASSERT_NE(cookOn(scene->pane1, "btnChickenPieceUnLock"), nullptr);
    // Over the occupied pan, and over the table: lost both times.
    for (Vec2 to : {centre(scene->pane1->getChildByName("rectForPane")), Vec2(480, 330)}) {
        carry(centre(trayItem("btnFishPeiceUnLock")), to);
        EXPECT_EQ(scene->rawFoodForPane, nullptr);
        EXPECT_EQ(scene->paneFoodArr->size(), 1u);
        EXPECT_TRUE(scene->pane2->getIsEmpty());
        for (const auto& child : scene->getChildren())
            EXPECT_NE(child->getName(), "fishPeice");
    }
}

TEST_F(KitchenTest, LiftedBurgerLetGoAwayFromAWindowReturnsToItsPlate) {
    ASSERT_NE(play(45), nullptr);
    newBurger();
    Burger* burger = newBurger(); // plate 2
    ASSERT_EQ(burger->getParent()->getName(), "btnUnlockBurgerPlate2");
    carry(centre(burger), {480, 330});
    EXPECT_EQ(burger->getParent(), scene->unlockBurgerPlate2);
    EXPECT_EQ(burger->getPosition(), Vec2(43.25f, 61.98f));
    EXPECT_TRUE(scene->burgerOnPlateArr->contains(burger));
    EXPECT_EQ(scene->servingItem, nullptr);
}

TEST_F(KitchenTest, SaladGoesIntoEveryHighlightedDishOnce) {
    ASSERT_NE(play(1), nullptr);
    Burger* burger = newBurger();
    carry(centre(scene->btnCucumber), centre(burger));
    engine::Node* salad = burger->getChildByTag(1);
    ASSERT_NE(salad, nullptr);
    EXPECT_EQ(salad->getName(), "cucumber");
    EXPECT_EQ(salad->getLocalZOrder(), -1);
    EXPECT_EQ(salad->getPosition(), Vec2(24.69f, 6.07f));
    EXPECT_EQ(burger->getScale(), 1.0f);

    // A burger with salad takes no second piece; the piece is lost.
    carry(centre(scene->btnLeave), centre(burger));
    EXPECT_EQ(burger->getChildrenCount(), 2u);
    EXPECT_EQ(scene->selectedSalad, nullptr);
    for (const auto& child : scene->getChildren())
        EXPECT_NE(child->getName(), "leave");
}

// --- a gesture the system cancels ---

// A finger still down when the clock runs out: the kitchen settles it as cancelled as it stops
// (what it carried goes back or is lost), and whatever the finger does later reaches nothing of
// the kitchen: no bin lid, no bell, no voice in the loading scene.
TEST_F(KitchenTest, AFingerHeldAcrossTheEndOfTheLevelDrivesNothing) {
    struct Case {
        const char* name;
        bool burger; // else fries
        const char* unwantedSound;
    } cases[] = {
        {"a burger moved over the bin", true, "sound/metal_bin_lid_close.mp3"},
        {"fries released over their window", false,
         "sound/small_decorative_bell_ring_version_4.mp3"},
    };
    for (const Case& c : cases) {
        ASSERT_NE(play(1), nullptr) << c.name;
        engine::Ref<engine::Scene> kitchen(runningScene()); // kept to look at after the switch
        setOrder(1, {26});
        Burger* burger = c.burger ? newBurger() : nullptr;
        engine::Ref<engine::Node> held(burger ? static_cast<engine::Node*>(burger)
                                              : static_cast<engine::Node*>(scene->fries1));
        const Vec2 target =
            c.burger ? centre(scene->dustBin->getChildByName("dustBinCap")) : centre(window(1));
        engine::Node* plate = scene->unlockBurgerPlate1;
        lift(centre(held.get()));
        engine::Ref<engine::Node> carried(c.burger ? held.get() : scene->servingItem);
        ASSERT_NE(carried, nullptr) << c.name;
        moveItem(Vec2(480, 330), 2);

        scene->remainingTime = 1;
        advance(1.2);
        ASSERT_NE(runningLayer<LoadingScene>(), nullptr) << c.name;
        if (c.burger) {
            EXPECT_EQ(carried->getParent(), plate) << c.name << ": back on its plate";
        } else {
            EXPECT_EQ(carried->getParent(), nullptr) << c.name << ": lost";
        }
        audio().clearCalls();
        moveItem(target);
        release();
        advance(0.5);
        EXPECT_FALSE(effectPlayed(c.unwantedSound)) << c.name;
        EXPECT_EQ(effectsPlayed(), std::vector<std::string>{}) << c.name;
    }
}

TEST_F(KitchenTest, CancelledGestureLeavesNothingFloating) {
    ASSERT_NE(play(1), nullptr);
    setOrder(1, {26});

    // Fries over a window: not served, lost; the window is back to normal.
    lift(centre(scene->fries1));
    moveItem(centre(window(1)));
    ASSERT_EQ(window(1)->getScaleY(), 1.1f);
    engine::Ref<engine::Node> fries(scene->servingItem);
    touchCancel();
    frames(1);
    EXPECT_EQ(fries->getParent(), nullptr);
    EXPECT_EQ(window(1)->getScaleY(), 1.0f);
    EXPECT_EQ(orderOf(1)->size(), 1u);
    EXPECT_EQ(scene->servingItem, nullptr);

    // Raw food over a free pan: lost, the pan keeps nothing.
    const Vec2 tray = centre(trayItem("btnChickenPieceUnLock"));
    lift(tray);
    moveItem(centre(scene->pane1->getChildByName("rectForPane")));
    ASSERT_EQ(scene->pane1->getScale(), 1.1f);
    touchCancel();
    frames(1);
    EXPECT_EQ(scene->rawFoodForPane, nullptr);
    EXPECT_TRUE(scene->pane1->getIsEmpty());
    EXPECT_EQ(scene->pane1->getScale(), 1.0f);

    // A bottle over a hot dog: home again, no ketchup.
    HotDog* hotDog = newHotDog();
    lift(centre(scene->ketchupYellow));
    moveItem(centre(hotDog));
    ASSERT_EQ(hotDog->getScale(), 1.3f);
    touchCancel();
    frames(1);
    EXPECT_EQ(scene->selectedKetchup, nullptr);
    EXPECT_EQ(scene->ketchupYellow->getPosition(), Vec2(310.10f, 244.60f));
    EXPECT_EQ(scene->ketchupYellow->getRotation(), 0);
    EXPECT_FALSE(hotDog->getIsContainedKetchup());
    EXPECT_EQ(hotDog->getScale(), 1.0f);

    // Cooked food over a dish: back on its pan, cooking on.
    Burger* burger = newBurger();
    Food* chicken = cookedOn(scene->pane1, "btnChickenPieceUnLock");
    lift(centre(chicken));
    moveItem(centre(burger));
    ASSERT_EQ(burger->getScale(), 1.3f);
    touchCancel();
    EXPECT_EQ(chicken->getParent(), scene->pane1);
    EXPECT_EQ(chicken->getPosition(), Vec2(39.88f, 24.04f));
    frames(1);
    EXPECT_FALSE(burger->getIsContainedCookingFood());
    EXPECT_FALSE(chicken->isPaused());
    EXPECT_FALSE(scene->isPaneFoodTouched);

    // A burger over a window: back on its plate, not served.
    setOrder(2, {});
    lift(centre(burger));
    moveItem(centre(window(2)));
    touchCancel();
    frames(1);
    EXPECT_EQ(burger->getParent(), scene->unlockBurgerPlate1);
    EXPECT_EQ(burger->getPosition(), Vec2(46.63f, 61.98f));

    // And the next gesture of a kind starts clean.
    carry(centre(scene->ketchupYellow), centre(hotDog));
    EXPECT_TRUE(hotDog->getIsContainedKetchup());
}

// --- a food put back stays out of later gestures ---

TEST_F(KitchenTest, SausagePutBackIsNotMovedIntoAHotDogByALaterGesture) {
    ASSERT_NE(play(1), nullptr);
    HotDog* hotDog = newHotDog();
    Food* sausage = cookedOn(scene->grill1, "btnHotDogUnLock");
    carry(centre(sausage), {480, 330});
    ASSERT_EQ(sausage->getParent(), scene->grill1);
    EXPECT_EQ(scene->grillFoodPicked, nullptr);
    EXPECT_FALSE(scene->isGrillFoodTouched);

    // Ketchup onto the empty bun: the bun gets ketchup and nothing else.
    carry(centre(scene->ketchupRed), centre(hotDog));
    EXPECT_TRUE(hotDog->getIsContainedKetchup());
    EXPECT_FALSE(hotDog->getIsContainedHotDogCookingFood());
    EXPECT_EQ(hotDog->getTextureFile(), "playingScene/shelf/hotDog/1.png");
    EXPECT_EQ(sausage->getParent(), scene->grill1);
    EXPECT_FALSE(scene->grill1->getIsEmpty());

    // The same for a chicken piece put back and a later salad onto a burger.
    Burger* burger = newBurger();
    Food* chicken = cookedOn(scene->pane1, "btnChickenPieceUnLock");
    carry(centre(chicken), {480, 330});
    EXPECT_EQ(scene->paneFoodPicked, nullptr);
    carry(centre(scene->btnLeave), centre(burger));
    EXPECT_TRUE(burger->getIsContainedSalad());
    EXPECT_FALSE(burger->getIsContainedCookingFood());
    EXPECT_EQ(chicken->getParent(), scene->pane1);
}

TEST_F(KitchenTest, LiftedDirectFoodIsCarriedOnlyAsTheServingItem) {
    ASSERT_NE(play(5), nullptr);
    scrollTrayToEnd();
    Food* fish = cookedOn(scene->pane1, "btnFishUnLock");
    lift(centre(fish));
    EXPECT_EQ(scene->servingItem, fish);
    EXPECT_EQ(scene->paneFoodPicked, nullptr);
    EXPECT_TRUE(scene->isPaneFoodTouched);
    moveItem({480, 330});
    const Vec2 carriedAt = fish->getParent()->convertToWorldSpace(fish->getPosition());
    EXPECT_NEAR(carriedAt.x, 480, 1e-3);
    EXPECT_NEAR(carriedAt.y, 330, 1e-3);
    letGo();
    EXPECT_EQ(fish->getParent(), scene->pane1);
    EXPECT_EQ(fish->getPosition(), Vec2(39.88f, 24.04f));
    frames(1);
    EXPECT_FALSE(scene->isPaneFoodTouched);
    EXPECT_FALSE(fish->isPaused());

    // Served; later gestures carry on without a food to move.
    setOrder(3, {30});
    carry(centre(fish), centre(window(3)));
    EXPECT_TRUE(orderOf(3)->empty());
    carry(centre(scene->fries1), {480, 330});
    carry(centre(scene->btnLeave), {300, 330});
    EXPECT_EQ(scene->paneFoodPicked, nullptr);
}

} // namespace
