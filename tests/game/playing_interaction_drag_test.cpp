// Dragging: the carried item follows the finger, the places that would take it show so by their
// scale with one beep as the highlight starts, and the dustbin's lid takes an item at once.
#include "playing_interaction_fixture.h"

namespace {

using engine::Vec2;

// Drives the kitchen by lift, moveItem and release, and reads back how the places under the finger
// answer. During a move a place that would take the item grows and one beep sounds; the release
// then hands the item over or sends it back. The dustbin differs by taking the item during the
// move, before any release. Sounds are cleared after the lift and before the move, so that the
// counts cover the move alone.
constexpr const char* kBeep = "sound/multimedia_beep.mp3";

TEST_F(KitchenTest, WindowStretchesWithOneBeepAndOnlyTheLowerNumberedOneAtATime) {
    ASSERT_NE(play(1), nullptr);
    const Vec2 from = centre(scene->fries1);
    lift(from);
    audio().clearCalls();
    // Jumps, so that the item passes over no other window on its way.
    moveItem(centre(window(2)), 1);
    // A small move inside the same window keeps the highlight and must not beep again.
    moveItem(centre(window(2)) + Vec2(5, 5), 3);
    EXPECT_EQ(window(2)->getScaleY(), 1.1f);
    // Windows stretch in height only, whereas pans and dishes grow as a whole.
    EXPECT_EQ(window(2)->getScaleX(), 1.0f);
    EXPECT_EQ(count(kBeep), 1) << "the beep comes with the start of the highlight only";

    moveItem(centre(window(3)), 1);
    EXPECT_EQ(window(2)->getScaleY(), 1.0f);
    EXPECT_EQ(window(3)->getScaleY(), 1.1f);
    EXPECT_EQ(count(kBeep), 2);

    // A window whose customer has gone still stretches over its place.
    window(4)->setVisible(false);
    moveItem(centre(window(4)), 1);
    EXPECT_EQ(window(4)->getScaleY(), 1.1f);
    EXPECT_EQ(window(3)->getScaleY(), 1.0f);

    // A spot away from every window: the last highlight must be undone by the move itself, before
    // the release.
    moveItem({480, 200}, 1);
    for (int n = 1; n <= 4; ++n)
        EXPECT_EQ(window(n)->getScaleY(), 1.0f);
    release();
}

TEST_F(KitchenTest, RawFoodHighlightsOnlyAFreePan) {
    ASSERT_NE(play(1), nullptr);
    // Occupies the first pan, so that the fish lifted next finds one taken pan and one free one.
    ASSERT_NE(cookOn(scene->pane1, "btnChickenPieceUnLock"), nullptr);
    const Vec2 from = centre(trayItem("btnFishPeiceUnLock"));
    lift(from);
    audio().clearCalls();
    moveItem(centre(scene->pane1->getChildByName("rectForPane")));
    EXPECT_EQ(scene->pane1->getScale(), 1.0f);
    EXPECT_EQ(count(kBeep), 0);

    const Vec2 free = centre(scene->pane2->getChildByName("rectForPane"));
    moveItem(free);
    // A second, tiny move over the same pan shows that the beep marks the start of the highlight,
    // not each move.
    moveItem(free + Vec2(2, 1), 3);
    EXPECT_EQ(scene->pane2->getScale(), 1.1f);
    EXPECT_EQ(count(kBeep), 1);
    release();
    // Landing must also undo the highlight, or the pan would stay enlarged with food on it.
    EXPECT_EQ(scene->pane2->getScale(), 1.0f);
    Food* landed = foodOn(scene->pane2);
    ASSERT_NE(landed, nullptr);
    EXPECT_EQ(landed->getName(), "fishPeice");
    EXPECT_FALSE(scene->pane2->getIsEmpty());
    EXPECT_TRUE(effectPlayed("sound/burning item.mp3"));
}

// --- the dustbin ---

struct BinCase {
    // Picks the branch in prepare and also names the generated test, so it must be unique and a
    // valid GoogleTest name: no spaces or dashes.
    const char* name;
    int level;
    // Whether the plate or pan becomes empty again. It is read only when prepare reports a
    // station, so the false of the other items is never compared.
    bool freesStation;
};

// The pizza needs a high level because the table unlocks it only from level 40 on.
const BinCase kBinCases[] = {
    {"burger", 1, true}, {"hotDog", 1, true},     {"directFood", 5, true}, {"panFood", 1, true},
    {"fries", 1, false}, {"coffeeCup", 1, false}, {"icecream", 1, false},  {"pizza", 45, false},
};

// Runs one test body for every row of the table above; prepare hides how differently the items
// come about.
class BinningTest : public KitchenTest, public ::testing::WithParamInterface<BinCase> {
  protected:
    // Puts the item of the case where it can be lifted; returns where to touch it and the station
    // it stands on (or null).
    engine::Node* prepare(const std::string& name, engine::Node*& station) {
        station = nullptr;
        if (name == "burger") {
            Burger* burger = newBurger();
            station = burger->getParent();
            return burger;
        }
        if (name == "hotDog") {
            HotDog* hotDog = newHotDog();
            station = hotDog->getParent();
            return hotDog;
        }
        if (name == "directFood" || name == "panFood") {
            // The tray is scrolled before the fish is taken from it; the chicken needs no
            // scrolling.
            if (name == "directFood") scrollTrayToEnd();
            Food* food = cookedOn(scene->pane1,
                                  name == "directFood" ? "btnFishUnLock" : "btnChickenPieceUnLock");
            station = scene->pane1;
            return food;
        }
        if (name == "fries") return scene->fries2;
        if (name == "coffeeCup")
            return scene->coffeeMachine->getChildByName("cup1ForCoffeeMachine1");
        if (name == "icecream")
            return scene->icecreamMachine->getChildByName("cup1ForIcecreamMachine1");
        // The fall-through is the pizza: a new name in the table without a branch of its own would
        // quietly test the pizza again.
        return scene->btnPizza;
    }
};

TEST_P(BinningTest, LidTakesTheItemDuringTheMove) {
    const BinCase& c = GetParam();
    ASSERT_NE(play(c.level), nullptr);
    engine::Node* station = nullptr;
    engine::Node* source = prepare(c.name, station);
    ASSERT_NE(source, nullptr);
    const Vec2 from = centre(source);
    lift(from);
    // A lifted item is held in one of two fields: servingItem for what may go to a window,
    // paneFoodPicked for food that may not.
    engine::Node* carried = scene->servingItem ? scene->servingItem : scene->paneFoodPicked;
    ASSERT_NE(carried, nullptr);
    // Keeps the node alive after the bin has removed it from the scene; without this reference the
    // checks on it below could read a destroyed object.
    engine::Ref<engine::Node> held(carried);

    engine::Node* lid = scene->dustBin->getChildByName("dustBinCap");
    audio().clearCalls();
    moveItem(centre(lid));
    // There has been no release yet: reaching the lid is enough to lose the item.
    EXPECT_EQ(held->getParent(), nullptr);
    EXPECT_EQ(count("sound/metal_bin_lid_close.mp3"), 1);
    EXPECT_GT(lid->getNumberOfRunningActions(), 0u) << "the lid opens and closes";
    EXPECT_EQ(scene->servingItem, nullptr);
    EXPECT_EQ(scene->paneFoodPicked, nullptr);
    // None of the lists may keep the item, or the scene would go on treating it as standing in the
    // kitchen.
    for (engine::NodeArray* list :
         {scene->burgerOnPlateArr.get(), scene->hotDogOnPlateArr.get(), scene->paneFoodArr.get(),
          scene->grillFoodArr.get(), scene->sandwitchOnPlateArr.get()})
        EXPECT_FALSE(list->contains(held));
    // The cast finds out which kind of station it is. A null station fails both casts, so items
    // without one skip these two checks.
    if (auto* plate = dynamic_cast<Plate*>(station)) {
        EXPECT_EQ(plate->getIsEmpty(), c.freesStation);
    }
    if (auto* pan = dynamic_cast<PaneAndGrill*>(station)) {
        EXPECT_EQ(pan->getIsEmpty(), c.freesStation);
    }
    // Fries, cups and pizza come from no plate or pan, so throwing them away must leave those
    // places as empty as they were.
    if (!station) {
        for (PaneAndGrill* pan : {scene->pane1, scene->pane2})
            EXPECT_TRUE(pan->getIsEmpty());
        for (Plate* plate : {scene->unlockBurgerPlate1, scene->unlockHotDogPlate1})
            EXPECT_TRUE(plate->getIsEmpty());
    }

    // Lifting the finger afterwards changes nothing more.
    const size_t sounds = effectsPlayed().size();
    // The finger moves on over the lid with an empty hand, which must not close the lid a second
    // time.
    moveItem(centre(lid) + Vec2(0, 3), 2);
    release();
    EXPECT_EQ(count("sound/metal_bin_lid_close.mp3"), 1);
    EXPECT_LE(effectsPlayed().size(), sounds + 1); // at most the refill of a machine
}

// The tests come straight from the table and carry its names, so a new row there is a new test.
INSTANTIATE_TEST_SUITE_P(EveryKind, BinningTest, ::testing::ValuesIn(kBinCases),
                         [](const auto& test) { return std::string(test.param.name); });

// --- dishes that would take the item ---

TEST_F(KitchenTest, BurntFoodNeverHighlightsADishButBurntDirectFoodStillFindsAWindow) {
    ASSERT_NE(play(5), nullptr);
    Burger* burger = newBurger();
    Food* chicken = cookOn(scene->pane1, "btnChickenPieceUnLock");
    scrollTrayToEnd();
    Food* fish = cookOn(scene->pane2, "btnFishUnLock");
    // Both foods pass their 13.5 s in this one wait; the chicken, put down first, is merely burnt
    // a little longer.
    advance(14);
    ASSERT_TRUE(chicken->getIsBurned());
    ASSERT_TRUE(fish->getIsBurned());

    lift(centre(chicken));
    moveItem(centre(burger));
    EXPECT_EQ(burger->getScale(), 1.0f);
    release();
    // The chicken can only go into a dish, and burnt it fits none, so the release returns it.
    EXPECT_EQ(chicken->getParent(), scene->pane1) << "a burnt food goes back to its pan";
    EXPECT_FALSE(burger->getIsContainedCookingFood());

    lift(centre(fish));
    // Fish is served directly, without a dish, and even burnt it is held as a serving item. That
    // is why the windows still answer to it.
    EXPECT_EQ(scene->servingItem, fish);
    moveItem(centre(window(2)));
    EXPECT_EQ(window(2)->getScaleY(), 1.1f);
    release();
}

TEST_F(KitchenTest, HotDogHighlightsOnlyForWhatItStillLacks) {
    ASSERT_NE(play(1), nullptr);
    HotDog* hotDog = newHotDog();
    const Vec2 at = centre(hotDog);

    // Without leaves it grows for leaves but not for cucumber.
    lift(centre(scene->btnCucumber));
    moveItem(at);
    // Cucumber needs leaves underneath, so the hot dog stays at its normal size until they are on.
    EXPECT_EQ(hotDog->getScale(), 1.0f);
    release();
    lift(centre(scene->btnLeave));
    moveItem(at);
    EXPECT_EQ(hotDog->getScale(), 1.3f);
    release();
    EXPECT_EQ(hotDog->getScale(), 1.0f);
    EXPECT_TRUE(hotDog->getIsContainedLeave());
    // Leaves change the hot dog's own picture, while ketchup is added as a child, found by tag 1
    // below.
    EXPECT_EQ(hotDog->getTextureFile(), "playingScene/shelf/hotDog/2.png");

    // With ketchup already on, a bottle leaves it alone.
    carry(centre(scene->ketchupYellow), at);
    // Must hold for the next step to mean anything: without ketchup on it, the hot dog would
    // rightly grow for the second bottle.
    ASSERT_TRUE(hotDog->getIsContainedKetchup());
    audio().clearCalls();
    lift(centre(scene->ketchupRed));
    moveItem(at);
    EXPECT_EQ(hotDog->getScale(), 1.0f);
    EXPECT_EQ(count(kBeep), 0);
    release();
    // Still the yellow one, so the red bottle neither replaced it nor was added in its place.
    EXPECT_EQ(hotDog->getChildByTag(1)->getName(), "ketchupYellow");
    // A bottle is never used up: after the release it stands at its place again.
    EXPECT_EQ(scene->ketchupRed->getPosition(), Vec2(279.73f, 218.65f));
}

TEST_F(KitchenTest, OnlyTheSeaFoodOfTheGrillGoesIntoBurgers) {
    ASSERT_NE(play(1), nullptr);
    Burger* burger = newBurger();
    Food* sausage = cookedOn(scene->grill1, "btnHotDogUnLock");
    carry(centre(sausage), centre(burger));
    // The refused sausage must not mark the burger as filled, or the sea food below could not go
    // in.
    EXPECT_FALSE(burger->getIsContainedCookingFood());
    EXPECT_EQ(sausage->getParent(), scene->grill1);

    Food* seaFood = cookedOn(scene->grill2, "btnSeaFood1UnLock");
    carry(centre(seaFood), centre(burger));
    EXPECT_TRUE(burger->getIsContainedCookingFood());
    // Tag 2 is the same slot that food from a pan takes, so a burger holds one cooked food
    // whatever its station.
    engine::Node* cooked = burger->getChildByTag(2);
    ASSERT_NE(cooked, nullptr);
    EXPECT_EQ(cooked->getName(), "seaFood1");
    // A negative z-order draws the food behind the burger's own picture.
    EXPECT_EQ(cooked->getLocalZOrder(), -2);
    EXPECT_EQ(cooked->getPosition(), Vec2(24.69f, 0.08f));
    // The grill and its food list are separate records of the same food, and both must be cleared
    // when it moves into the burger.
    EXPECT_TRUE(scene->grill2->getIsEmpty());
    EXPECT_FALSE(scene->grillFoodArr->contains(seaFood));
}

} // namespace
