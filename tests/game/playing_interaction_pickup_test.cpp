// What a touch in the kitchen picks up or creates: tray food, salad, shelf dishes on their plates,
// side-station items, food on pans, and the order id a finished dish takes when it is lifted.
#include "playing_interaction_fixture.h"
#include "scenes/main_scene.h"

namespace {

using engine::Vec2;

// In the tables below this marks raw food that is not an order item by itself, and dishes whose
// contents match no order.
constexpr int kNoTag = engine::Node::kInvalidTag;

// --- the settings menu ---

TEST_F(KitchenTest, SettingsMenuUnfoldsSwitchesMusicAndGoesHome) {
    // play returns null when the level does not start; everything after this line goes through
    // scene, so the test has to stop here.
    ASSERT_NE(play(1), nullptr);
    engine::Sprite* menu = scene->menuBtn;
    // Turns a height in the menu's own coordinates into a design point at the time of the call, so
    // the point follows the menu sprite wherever it stands.
    auto inMenu = [&](float y) {
        return menu->convertToWorldSpace(Vec2(SettingsMenu::kChildX, y));
    };
    // touch lets only two frames pass, one after the press and one after the release, so the menu
    // is still unfolding when the next touch comes.
    touch(centre(menu));
    EXPECT_EQ(menu->getTag(), 2);
    EXPECT_TRUE(scene->homeBtn->isVisible());
    // Still moving: the home button does not answer yet.
    touch(inMenu(SettingsMenu::kThirdUnfoldedY));
    EXPECT_EQ(runningLayer<PlayingScene>(), scene);
    // Waits until the unfolding is over; from here the buttons stand at their unfolded heights and
    // answer touches.
    advance(0.75);

    // Kept only to compare addresses: the switch puts another sprite into soundBtn, and nothing
    // here keeps the old one alive, so it must not be dereferenced later.
    engine::Sprite* oldSound = scene->soundBtn;
    touch(inMenu(SettingsMenu::kSoundUnfoldedY));
    EXPECT_FALSE(scene->isSoundOn);
    EXPECT_NE(scene->soundBtn, oldSound);
    EXPECT_EQ(scene->soundBtn->getResourceName(), "setting btns/sound/2.png");
    EXPECT_EQ(audio().getBackgroundMusicVolume(), 0.0f);

    // Plants a known id for the ticking clock, so that the loop below can tell the stop of this
    // very sound from other stopEffect calls.
    scene->clockTickingSoundId = 77;
    // Drops what was recorded so far, since the next check compares the whole list of effects and
    // expects the click alone.
    audio().clearCalls();
    touch(inMenu(SettingsMenu::kThirdUnfoldedY));
    EXPECT_EQ(effectsPlayed(), std::vector<std::string>{"sound/click.mp3"});
    bool tickingStopped = false;
    for (const auto& call : audio().calls())
        tickingStopped |= call.op == "stopEffect" && call.id == 77;
    EXPECT_TRUE(tickingStopped);
    // Gives the change of scene time to finish. The scene pointer belongs to the level being left
    // and is not used after this.
    advance(0.6);
    EXPECT_NE(runningLayer<MainScene>(), nullptr);
}

// --- the tray ---

struct TrayCase {
    // Name of the item in the tray, as trayItem looks it up.
    const char* trayName;
    // Node name of the raw food that appears. It also names the test case, so it must be unique in
    // the table and hold only letters, digits and underscores.
    const char* food;
    bool grill; // rawFoodForGrill, else rawFoodForPane
    // What the cooked food may go into; direct means it is served as it is, without a dish.
    bool burger, sandwich, hotDog, direct;
    // For a direct food this is the order id a window compares, for example 30 for the fish; the
    // others carry kNoTag.
    int tag;
};

// In this table the direct foods, and only they, have a tag, and none of them fits a burger,
// sandwich or hot dog. Keep that pairing when adding a row.
const TrayCase kTrayCases[] = {
    // clang-format off
    {"btnHotDogUnLock", "hotDog", true, false, false, true, false, kNoTag},
    {"btnChickenPieceUnLock", "chickenPiece", false, true, true, false, false, kNoTag},
    {"btnFishPeiceUnLock", "fishPeice", false, true, false, false, false, kNoTag},
    {"btnSeaFood1UnLock", "seaFood1", true, true, true, false, false, kNoTag},
    {"btnFishUnLock", "fish", false, false, false, false, true, 30},
    {"btnChickenLegUnLock", "chickenLeg", false, false, false, false, true, 28},
    {"btnChickenFullUnLock", "chickenFull", true, false, false, false, true, 29},
    {"btnSeaFood2UnLock", "seaFood2", false, false, false, false, true, 31},
    // clang-format on
};

class TrayPickUpTest : public KitchenTest, public ::testing::WithParamInterface<TrayCase> {};

// Lifts one tray item and checks the raw food that comes of it: its slot, picture, flags, tag and
// place. Then it lets go without moving, which must lose the food.
TEST_P(TrayPickUpTest, TrayItemBecomesRawFoodAboveTheFinger) {
    const TrayCase& c = GetParam();
    ASSERT_NE(play(45), nullptr);
    // These four are the last items of the tray and need scrolling into view. The scroll has to
    // come before the point is computed, because centre reads the item's current position.
    if (std::string(c.food) == "fish" || std::string(c.food) == "chickenLeg" ||
        std::string(c.food) == "chickenFull" || std::string(c.food) == "seaFood2")
        scrollTrayToEnd();
    const Vec2 p = centre(trayItem(c.trayName));
    lift(p);
    // Raw food goes into one of two slots according to where it cooks, and the other stays null:
    // the hot dog sausage sets rawFoodForGrill and leaves rawFoodForPane empty.
    Food* food = c.grill ? scene->rawFoodForGrill : scene->rawFoodForPane;
    ASSERT_NE(food, nullptr);
    EXPECT_EQ(c.grill ? scene->rawFoodForPane : scene->rawFoodForGrill, nullptr);
    EXPECT_EQ(food->getName(), c.food);
    // The folder is the food's name except for the two sea foods, which share one: seaFood1 gives
    // playingScene/cookingFood/seaFood/1/1.png, while fish gives
    // playingScene/cookingFood/fish/1.png.
    EXPECT_EQ(food->getResourceName(),
              "playingScene/cookingFood/" +
                  std::string(std::string(c.food) == "seaFood1"   ? "seaFood/1"
                              : std::string(c.food) == "seaFood2" ? "seaFood/2"
                                                                  : c.food) +
                  "/1.png");
    EXPECT_EQ(food->getIsBurgerFood(), c.burger);
    EXPECT_EQ(food->getIsSandwitchFood(), c.sandwich);
    EXPECT_EQ(food->getIsHotDogFood(), c.hotDog);
    EXPECT_EQ(food->getIsDirectFood(), c.direct);
    EXPECT_EQ(food->getTag(), c.tag);
    // The food hangs on the scene and not on the tray, so its position can be compared directly
    // with the touch point raised by 35.
    EXPECT_EQ(food->getParent(), scene);
    EXPECT_EQ(food->getLocalZOrder(), 10);
    EXPECT_EQ(food->getPosition(), Vec2(p.x, p.y + kRaise));
    EXPECT_TRUE(effectPlayed("sound/cooking food pick.mp3"));

    // Let go over nothing: the raw food is lost.
    engine::Ref<Food> held(food);
    // The reference taken just above keeps the food alive after the scene drops it; without it,
    // reading the parent below could touch a destroyed node.
    release();
    EXPECT_EQ(held->getParent(), nullptr);
    EXPECT_EQ(scene->rawFoodForPane, nullptr);
    EXPECT_EQ(scene->rawFoodForGrill, nullptr);
}

INSTANTIATE_TEST_SUITE_P(EveryItem, TrayPickUpTest, ::testing::ValuesIn(kTrayCases),
                         [](const auto& test) { return std::string(test.param.food); });

// Two touches that must create nothing: one on an unlocked item whose centre is scrolled past the
// edge, and one on a locked item.
TEST_F(KitchenTest, TrayReactsOnlyRightOfItsWindowEdge) {
    ASSERT_NE(play(1), nullptr);
    // Scrolled so that the hot dog sits across the window's left edge, centred left of x 552.
    scene->cookingItemScrollView->setInnerContainerPosition({-50, 0});
    // Lets the new scroll position take effect before the item's point is read.
    frames(1);
    const Vec2 p = centre(trayItem("btnHotDogUnLock"));
    // Guards the premise: were the centre right of 552, the touch would be a normal pick-up and
    // the check below would say nothing about the edge.
    ASSERT_LE(p.x, 552);
    lift(p);
    EXPECT_EQ(scene->rawFoodForGrill, nullptr);
    release();
    // A locked item (level 1 has four) does not react either.
    scene->cookingItemScrollView->setInnerContainerPosition({0, 0});
    frames(1);
    lift(centre(trayItem("btnFishUnLock")));
    EXPECT_EQ(scene->rawFoodForPane, nullptr);
    // Covers both touches, since the recorded effects are not cleared between them.
    EXPECT_FALSE(effectPlayed("sound/cooking food pick.mp3"));
}

// --- the shelf and the plates ---

struct PlateCase {
    const char* name;
    // sandwich is looked at only when hotDog is false; with both false the dish is a burger.
    bool hotDog, sandwich;
    // Plates in the order they must fill; spots[i] is where the dish has to lie on plates[i], in
    // that plate's coordinates.
    const char* plates[3];
    Vec2 spots[3];
};

// Burgers and sandwiches have equal plates and spots because both are laid on the burger plates,
// though the scene lists them in separate arrays.
const PlateCase kPlateCases[] = {
    // clang-format off
    {"burger", false, false, {"btnUnlockBurgerPlate1", "btnUnlockBurgerPlate2", "btnUnlockBurgerPlate3"},
     {{46.63f, 61.98f}, {43.25f, 61.98f}, {41.56f, 59.98f}}},
    {"sandwich", false, true, {"btnUnlockBurgerPlate1", "btnUnlockBurgerPlate2", "btnUnlockBurgerPlate3"},
     {{46.63f, 61.98f}, {43.25f, 61.98f}, {41.56f, 59.98f}}},
    {"hotDog", true, false, {"btnUnlockHotDogPlate1", "btnUnlockHotDogPlate2", "btnUnlockHotDogPlate3"},
     {{50.00f, 42.01f}, {46.63f, 38.02f}, {44.94f, 38.02f}}},
    // clang-format on
};

class ShelfPlateTest : public KitchenTest, public ::testing::WithParamInterface<PlateCase> {
  protected:
    // Presses the shelf button and returns the last dish in its list. With all plates taken that
    // is the dish added earlier, so a non-null result does not prove that something new was made.
    engine::Sprite* add(const PlateCase& c) {
        if (c.hotDog) return newHotDog();
        return newBurger(c.sandwich);
    }
};

// Fills all three plates, presses once more, then bins the middle dish and adds another. The list
// size and the plate names tell whether a dish was really added and where.
TEST_P(ShelfPlateTest, ButtonFillsTheLowestFreePlateAndNothingWhenAllAreTaken) {
    const PlateCase& c = GetParam();
    ASSERT_NE(play(45), nullptr);
    engine::Sprite* dishes[3] = {};
    for (int i = 0; i < 3; ++i) {
        dishes[i] = add(c);
        ASSERT_NE(dishes[i], nullptr);
        auto* plate = dynamic_cast<Plate*>(dishes[i]->getParent());
        ASSERT_NE(plate, nullptr);
        EXPECT_EQ(plate->getName(), c.plates[i]);
        EXPECT_FALSE(plate->getIsEmpty());
        EXPECT_EQ(dishes[i]->getPosition(), c.spots[i]);
    }
    if (!c.hotDog) {
        // The bottom layer lies under the top one; on the front plate under the cooked food too.
        for (int i = 0; i < 3; ++i) {
            engine::Node* bottom = dishes[i]->getChildByName("downLayer");
            ASSERT_NE(bottom, nullptr);
            EXPECT_EQ(bottom->getTag(), 1122);
            // The first plate needs one level more below the dish than the other two, hence -3
            // there and -2 elsewhere.
            EXPECT_EQ(bottom->getLocalZOrder(), i == 0 ? -3 : -2);
            EXPECT_EQ(bottom->getPosition(), Vec2(24.69f, -9.90f));
        }
        EXPECT_EQ(dishes[0]->getResourceName(), c.sandwich ? "playingScene/shelf/sandwitch/2.png"
                                                           : "playingScene/shelf/burger/2.png");
    }
    // Picks the array this kind of dish is kept in; the size checks below would be meaningless on
    // another kind's array.
    engine::NodeArray* list = c.hotDog     ? scene->hotDogOnPlateArr
                              : c.sandwich ? scene->sandwitchOnPlateArr
                                           : scene->burgerOnPlateArr;
    EXPECT_EQ(list->size(), 3u);

    // All taken: the click, and nothing new.
    audio().clearCalls();
    // The result is ignored on purpose: it would be the third dish again. The size of the list
    // shows that nothing was added.
    add(c);
    EXPECT_EQ(list->size(), 3u);
    EXPECT_EQ(effectsPlayed(), std::vector<std::string>{"sound/shelf btn.mp3"});

    // Binning the middle one frees its plate for the next.
    carry(centre(dishes[1]), centre(scene->dustBin->getChildByName("dustBinCap")));
    // The name check below also catches a press that added nothing: again would then be the dish
    // on the third plate, not one on the second.
    engine::Sprite* again = add(c);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->getParent()->getName(), c.plates[1]);
}

INSTANTIATE_TEST_SUITE_P(EveryDish, ShelfPlateTest, ::testing::ValuesIn(kPlateCases),
                         [](const auto& test) { return std::string(test.param.name); });

TEST_F(KitchenTest, LockedPizzaAndSandwichButtonsAndTheCheeseDoNothing) {
    ASSERT_NE(play(1), nullptr);
    // Confirms the premise that the pizza button is still dimmed at this level.
    ASSERT_EQ(scene->btnPizza->getOpacity(), 130);
    audio().clearCalls();
    touch(centre(scene->btnPizza));
    touch(centre(scene->btnSandwitch));
    touch(centre(scene->btnCheez));
    // Each touch also lets go, so a pizza made and lost at once might no longer be in the scene;
    // the sound of the shelf button would still give it away.
    EXPECT_TRUE(effectsPlayed().empty());
    EXPECT_TRUE(scene->sandwitchOnPlateArr->empty());
    for (const auto& child : scene->getChildren())
        EXPECT_NE(child->getName(), "pizza");
}

TEST_F(KitchenTest, PizzaAndSaladPiecesAreCreatedWhereTheFingerIs) {
    ASSERT_NE(play(45), nullptr);
    const Vec2 pizzaAt = centre(scene->btnPizza);
    lift(pizzaAt);
    ASSERT_NE(scene->servingItem, nullptr);
    EXPECT_EQ(scene->servingItem->getName(), "pizza");
    // A pizza needs nothing added, so it carries its order id from the moment it is picked up.
    EXPECT_EQ(scene->servingItem->getTag(), 27);
    EXPECT_EQ(scene->servingItem->getPosition(), pizzaAt + Vec2(0, kRaise));
    EXPECT_TRUE(effectPlayed("sound/shelf btn.mp3"));
    release();

    // Leaves lie under the finger; the other pieces float above it.
    for (const char* salad : {"leave", "cucumber", "tomato", "onion"}) {
        // Read before the press, as the expected place is worked out from where the finger goes
        // down.
        const Vec2 at = centre(saladButton(salad));
        lift(at);
        ASSERT_NE(scene->selectedSalad, nullptr) << salad;
        EXPECT_EQ(scene->selectedSalad->getName(), salad);
        EXPECT_EQ(scene->selectedSalad->getPosition(),
                  std::string(salad) == "leave" ? at : at + Vec2(0, kRaise));
        release();
        EXPECT_EQ(scene->selectedSalad, nullptr);
    }
    // One sound for each of the four pieces; the pizza before them plays the shelf sound and does
    // not count here.
    EXPECT_EQ(count("sound/salad btn.mp3"), 4);
}

// --- side stations ---

TEST_F(KitchenTest, KetchupBottleTurnsAndFollowsTheFingerThenGoesHome) {
    ASSERT_NE(play(1), nullptr);
    // Must be read before the lift, which moves and turns the bottle.
    const Vec2 home = scene->ketchupRed->getPosition();
    const Vec2 p = centre(scene->ketchupRed);
    lift(p);
    EXPECT_EQ(scene->selectedKetchup, scene->ketchupRed);
    EXPECT_EQ(scene->ketchupRed->getRotation(), -140);
    // The finger ends at (600, 265) and the bottle 35 above it, at (600, 300).
    moveItem({600, 300});
    EXPECT_EQ(scene->ketchupRed->getPosition(), Vec2(600, 300));
    release();
    EXPECT_EQ(scene->selectedKetchup, nullptr);
    EXPECT_EQ(scene->ketchupRed->getPosition(), home);
    EXPECT_EQ(scene->ketchupRed->getRotation(), 0);
    // The comparison above only shows that the bottle came back to where it started; this one pins
    // the starting place itself.
    EXPECT_EQ(home, Vec2(279.73f, 218.65f));
}

// Takes a cup from each machine, loses it, tries again just before the refill ends and once more
// just after it. The visibility of the cup and of its contents tells the state of the machine.
TEST_F(KitchenTest, MachinesRefillInThreeSecondsAndRefuseACupMeanwhile) {
    struct Machine {
        engine::Sprite* machine;
        // Child of the machine that stands for the cup; it is hidden while a cup is carried and
        // shown again on release.
        const char* cup;
        // Child of the cup that shows its contents, visible only once the cup can be taken.
        const char* full;
        // Name and tag of the separate node that the finger carries; the tag is the id an order is
        // matched by.
        const char* carried;
        int tag;
        const char* refillSound;
    };
    ASSERT_NE(play(1), nullptr);
    // Built after play, because the rows copy machine pointers out of the running scene.
    const Machine machines[] = {
        {scene->coffeeMachine, "cup1ForCoffeeMachine1", "coffeTop", "coffeeCup", 25,
         "sound/toilet_basin_tap_on_water_run_and_switch_off.mp3"},
        {scene->icecreamMachine, "cup1ForIcecreamMachine1", "vanela", "icecream", 22,
         "sound/sports_drinking_bottle_fill_with_water_from_tap.mp3"},
    };
    for (const Machine& m : machines) {
        SCOPED_TRACE(m.carried);
        engine::Node* cup = m.machine->getChildByName(m.cup);
        // Used for all three lifts, since the cup is hidden and shown in place.
        const Vec2 p = centre(cup);
        lift(p);
        ASSERT_NE(scene->servingItem, nullptr);
        EXPECT_EQ(scene->servingItem->getName(), m.carried);
        EXPECT_EQ(scene->servingItem->getTag(), m.tag);
        EXPECT_FALSE(cup->isVisible());
        EXPECT_FALSE(cup->getChildByName(m.full)->isVisible());
        // Released over nothing: the cup is lost and the machine starts refilling.
        engine::Ref<engine::Node> carried(scene->servingItem);
        release();
        EXPECT_EQ(carried->getParent(), nullptr);
        EXPECT_TRUE(effectPlayed(m.refillSound));
        EXPECT_TRUE(cup->isVisible());

        // Together with the frame of the release this stays just short of three seconds, so the
        // next lift finds the cup visible but still empty.
        advance(2.9);
        lift(p);
        EXPECT_EQ(scene->servingItem, nullptr) << "a cup still filling cannot be taken";
        release();
        // 2.9 and 0.2 seconds add up to more than three, so the refill is due now. It also shows
        // that the refused touch did not start the wait again.
        advance(0.2);
        EXPECT_TRUE(cup->getChildByName(m.full)->isVisible());
        EXPECT_TRUE(effectPlayed("sound/right item served.wav"));
        lift(p);
        EXPECT_NE(scene->servingItem, nullptr);
        release();
        // The last release started another refill; this outlasts it, so that the machine is at
        // rest before the next one is tried and before the handle is checked.
        advance(3.2);
    }
    EXPECT_EQ(scene->icecreamMachine->getChildByName("handl1ForIcreameMachine1")->getRotation(), 0);
}

TEST_F(KitchenTest, FriesNeverRunOut) {
    ASSERT_NE(play(1), nullptr);
    // Each portion stays visible after its fries are taken, because what is carried is the serving
    // item and not the portion.
    for (engine::Sprite* portion : {scene->fries1, scene->fries2, scene->fries3}) {
        lift(centre(portion));
        ASSERT_NE(scene->servingItem, nullptr);
        EXPECT_EQ(scene->servingItem->getName(), "fries");
        EXPECT_EQ(scene->servingItem->getTag(), 26);
        release();
        EXPECT_TRUE(portion->isVisible());
    }
}

// --- food on pans ---

TEST_F(KitchenTest, RawFoodOnAPanCannotBeLiftedButBurntFoodPointsAtTheBin) {
    ASSERT_NE(play(1), nullptr);
    Food* food = cookOn(scene->pane1, "btnChickenPieceUnLock");
    ASSERT_NE(food, nullptr);
    lift(centre(food));
    // Even a touch that lifts nothing raises the food's global order, so that value is no sign of
    // a pick-up; paneFoodPicked is.
    EXPECT_EQ(food->getGlobalZOrder(), 100);
    EXPECT_EQ(scene->paneFoodPicked, nullptr);
    EXPECT_FALSE(scene->isPaneFoodTouched);
    release();

    // Food is cooked 5.5 s after landing; 14 s more leave it burnt.
    advance(14);
    ASSERT_TRUE(food->getIsBurned());
    engine::Node* hand = scene->dustBin->getChildByName("hand");
    // The hand has to be hidden beforehand, or seeing it after the lift would prove nothing.
    ASSERT_FALSE(hand->isVisible());
    lift(centre(food));
    EXPECT_EQ(scene->paneFoodPicked, food);
    EXPECT_TRUE(scene->isPaneFoodTouched);
    EXPECT_TRUE(hand->isVisible());
    release();
}

// After any gesture that lifted food from a pan or grill, nothing is carried any more, whether
// the food was binned, served or laid back.
struct LiftedFoodCase {
    const char* name;
    int level;
    const char* trayItem;
    bool grill;
    bool serve; // serve it (a direct-serve food) instead of binning it
};

class LiftedStationFoodTest : public KitchenTest,
                              public ::testing::WithParamInterface<LiftedFoodCase> {};

// Cooks one food, then bins or serves it in a single gesture. All the slots and flags are checked
// in every case, because direct food travels as servingItem and the rest as the picked food of its
// station.
TEST_P(LiftedStationFoodTest, LeavesNothingCarriedAfterTheGesture) {
    const LiftedFoodCase& c = GetParam();
    ASSERT_NE(play(c.level), nullptr);
    // The level stands for the item's place in the tray: the only case at level 5 uses one of the
    // last items. A case at that level with an item from the front would need another condition.
    if (c.level >= 5) scrollTrayToEnd();
    PaneAndGrill* station = c.grill ? scene->grill1 : scene->pane1;
    Food* food = cookedOn(station, c.trayItem);
    ASSERT_NE(food, nullptr);
    if (c.serve) {
        // Makes the order ask for exactly this food by its tag. That works only for direct food;
        // other food has no order id of its own.
        setOrder(3, {food->getTag()});
        carry(centre(food), centre(window(3)));
        EXPECT_TRUE(orderOf(3)->empty());
    } else {
        carry(centre(food), centre(scene->dustBin->getChildByName("dustBinCap")));
    }
    // Binning and serving must both free the station, or nothing more could be cooked there.
    EXPECT_TRUE(station->getIsEmpty());
    EXPECT_FALSE(scene->isPaneFoodTouched);
    EXPECT_FALSE(scene->isGrillFoodTouched);
    EXPECT_EQ(scene->paneFoodPicked, nullptr);
    EXPECT_EQ(scene->grillFoodPicked, nullptr);
    EXPECT_EQ(scene->servingItem, nullptr);
}

INSTANTIATE_TEST_SUITE_P(
    Gestures, LiftedStationFoodTest,
    ::testing::Values(LiftedFoodCase{"BinnedFromAPan", 1, "btnChickenPieceUnLock", false, false},
                      LiftedFoodCase{"BinnedFromAGrill", 1, "btnHotDogUnLock", true, false},
                      LiftedFoodCase{"ServedFromAPan", 5, "btnFishUnLock", false, true}),
    [](const ::testing::TestParamInfo<LiftedFoodCase>& param) { return param.param.name; });

// --- the order id of a finished dish ---

struct DishCase {
    const char* kind; // "burger", "sandwich"
    // An empty string in salad or food means that the part is left out of the dish.
    const char* salad;
    const char* food;
    int id; // kNoTag: matches no order
};

// Ids 1 to 11 are burgers and 12 to 18 sandwiches, each listed once. The rows with kNoTag are
// tomato with sea food, and burgers lacking either the salad or the cooked food.
const DishCase kDishCases[] = {
    // clang-format off
    {"burger", "leave", "chickenPiece", 1},     {"burger", "onion", "chickenPiece", 2},
    {"burger", "cucumber", "chickenPiece", 3},  {"burger", "tomato", "chickenPiece", 4},
    {"burger", "leave", "fishPeice", 5},        {"burger", "onion", "fishPeice", 6},
    {"burger", "cucumber", "fishPeice", 7},     {"burger", "tomato", "fishPeice", 8},
    {"burger", "cucumber", "seaFood1", 9},      {"burger", "onion", "seaFood1", 10},
    {"burger", "leave", "seaFood1", 11},        {"burger", "tomato", "seaFood1", kNoTag},
    {"sandwich", "leave", "seaFood1", 12},      {"sandwich", "onion", "seaFood1", 13},
    {"sandwich", "cucumber", "seaFood1", 14},   {"sandwich", "cucumber", "chickenPiece", 15},
    {"sandwich", "tomato", "chickenPiece", 16}, {"sandwich", "onion", "chickenPiece", 17},
    {"sandwich", "leave", "chickenPiece", 18},  {"sandwich", "tomato", "seaFood1", kNoTag},
    {"burger", "leave", "", kNoTag},            {"burger", "", "chickenPiece", kNoTag},
    // clang-format on
};

// Any name but the first two gives the sea food, so a new food in the table needs its own line
// here.
const char* trayNameOf(const std::string& food) {
    if (food == "chickenPiece") return "btnChickenPieceUnLock";
    if (food == "fishPeice") return "btnFishPeiceUnLock";
    return "btnSeaFood1UnLock";
}

class DishIdTest : public KitchenTest, public ::testing::WithParamInterface<DishCase> {};

// Builds the dish through real gestures, salad first and then cooked food, and reads the id only
// once the dish is lifted, when it is set from the contents.
TEST_P(DishIdTest, LiftedDishTakesTheIdOfWhatItHolds) {
    const DishCase& c = GetParam();
    ASSERT_NE(play(45), nullptr);
    Burger* dish = newBurger(std::string(c.kind) == "sandwich");
    ASSERT_NE(dish, nullptr);
    if (*c.salad) carry(centre(saladButton(c.salad)), centre(dish));
    if (*c.food) {
        // Sea food cooks on a grill and the other two foods on a pan; the wrong station would not
        // take the food.
        const bool grill = std::string(c.food) == "seaFood1";
        Food* cooked = cookedOn(grill ? scene->grill1 : scene->pane1, trayNameOf(c.food));
        ASSERT_NE(cooked, nullptr);
        carry(centre(cooked), centre(dish));
    }
    EXPECT_EQ(dish->getIsContainedSalad(), *c.salad != 0);
    EXPECT_EQ(dish->getIsContainedCookingFood(), *c.food != 0);

    lift(centre(dish));
    EXPECT_EQ(scene->servingItem, dish);
    EXPECT_EQ(dish->getTag(), c.id);
    EXPECT_EQ(dish->getGlobalZOrder(), 100);
    // The parts are checked one by one as well, since a part left at a lower global order would be
    // drawn apart from its dish.
    for (const auto& part : dish->getChildren())
        EXPECT_EQ(part->getGlobalZOrder(), 100) << part->getName();
    // The finger has not moved, so the dish is let go near its plate and away from any window, and
    // must return to plate 1.
    release();
    EXPECT_EQ(dish->getParent()->getName(), "btnUnlockBurgerPlate1");
}

// An empty part gets a word of its own in the name, as in burger_leave_noFood, so that each case
// stays unique and readable.
INSTANTIATE_TEST_SUITE_P(EveryRecipe, DishIdTest, ::testing::ValuesIn(kDishCases),
                         [](const auto& test) {
                             return std::string(test.param.kind) + "_" +
                                    (*test.param.salad ? test.param.salad : "noSalad") + "_" +
                                    (*test.param.food ? test.param.food : "noFood");
                         });

struct HotDogCase {
    const char* name;
    bool leaves;
    const char* ketchup; // "" for none
    // With leaves the ketchup decides: 19 for none, 20 for yellow, 21 for red. Without leaves
    // there is no id, whatever the ketchup.
    int id;
    // Picture of the hot dog itself, which shows sausage and leaves. Ketchup does not change it,
    // being a layer on top, so the three rows with leaves share one picture.
    const char* picture;
};

const HotDogCase kHotDogCases[] = {
    // clang-format off
    {"plain", true, "", 19, "playingScene/shelf/hotDog/3.png"},
    {"yellow", true, "ketchupYellow", 20, "playingScene/shelf/hotDog/3.png"},
    {"red", true, "ketchupRed", 21, "playingScene/shelf/hotDog/3.png"},
    {"noLeaves", false, "ketchupRed", kNoTag, "playingScene/shelf/hotDog/4.png"},
    // clang-format on
};

class HotDogIdTest : public KitchenTest, public ::testing::WithParamInterface<HotDogCase> {};

// The sausage goes in first in every case, then leaves and ketchup if the row asks for them; the
// id is read after the lift.
TEST_P(HotDogIdTest, LiftedHotDogTakesTheIdOfItsKetchup) {
    const HotDogCase& c = GetParam();
    ASSERT_NE(play(1), nullptr);
    HotDog* hotDog = newHotDog();
    ASSERT_NE(hotDog, nullptr);
    Food* sausage = cookedOn(scene->grill1, "btnHotDogUnLock");
    ASSERT_NE(sausage, nullptr);
    carry(centre(sausage), centre(hotDog));
    EXPECT_TRUE(hotDog->getIsContainedHotDogCookingFood());
    // Moving the sausage into the bun must also free the grill it came from.
    EXPECT_TRUE(scene->grill1->getIsEmpty());
    if (c.leaves) carry(centre(scene->btnLeave), centre(hotDog));
    if (*c.ketchup) {
        Ketchup* bottle =
            std::string(c.ketchup) == "ketchupRed" ? scene->ketchupRed : scene->ketchupYellow;
        carry(centre(bottle), centre(hotDog));
        // The ketchup is a child of the hot dog with tag 1, named after the bottle it came from.
        engine::Node* layer = hotDog->getChildByTag(1);
        ASSERT_NE(layer, nullptr);
        EXPECT_EQ(layer->getName(), c.ketchup);
        EXPECT_EQ(layer->getPosition(), Vec2(23.94f, 20.97f));
    }
    EXPECT_EQ(hotDog->getTextureFile(), c.picture);
    lift(centre(hotDog));
    EXPECT_EQ(scene->servingItem, hotDog);
    EXPECT_EQ(hotDog->getTag(), c.id);
    release();
}

INSTANTIATE_TEST_SUITE_P(EveryKetchup, HotDogIdTest, ::testing::ValuesIn(kHotDogCases),
                         [](const auto& test) { return std::string(test.param.name); });

} // namespace
