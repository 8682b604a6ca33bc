// What each level unlocks in the kitchen: plates, pans, grills, tray items and shelf buttons.
#include <gtest/gtest.h>

#include "playing_fixture.h"

namespace {

// Starts a level and checks what its kitchen shows against counts written down by hand. Each row
// of cases names a level and how much of every group it unlocks. The helpers turn a group of nodes
// into a list of flags, one per node, and build the list that the count predicts, so one
// comparison covers a whole group. The other tests start from an edited level record, or look at
// how stations, arrays and child nodes are wired together.
struct LockCase {
    int level;
    // Each count means that many from the front of its group: pans 2 expects pane1 and pane2
    // shown, pane3 and pane4 hidden.
    int burgerPlates, hotDogPlates, pans, grills, trayItems, salads;
    bool sandwich, pizza;
};

// GoogleTest prints a parameter through this operator, so a failing case reads as "level 25". It
// has to stay in the namespace of LockCase to be found.
std::ostream& operator<<(std::ostream& os, const LockCase& c) { return os << "level " << c.level; }

// PlayingTest already brings the test base class, so only the parameter interface is added.
// TestWithParam would bring in that base a second time.
class PlayingLockingTest : public PlayingTest, public ::testing::WithParamInterface<LockCase> {};

// Keeps the order of the arguments, so the position of a wrong flag tells which node is at fault.
// Every pointer is followed, so none may be null.
std::vector<bool> visibility(std::initializer_list<const engine::Node*> nodes) {
    std::vector<bool> out;
    for (const engine::Node* node : nodes)
        out.push_back(node->isVisible());
    return out;
}

// prefix(2, 3) gives true, true, false. A count above the total gives all true, and zero or less
// gives all false.
std::vector<bool> prefix(int shown, int total) {
    std::vector<bool> out;
    for (int i = 0; i < total; ++i)
        out.push_back(i < shown);
    return out;
}

// Works on its own copy, so the caller's list keeps its values: true, false, false comes back as
// false, true, true.
std::vector<bool> negate(std::vector<bool> v) {
    for (size_t i = 0; i < v.size(); ++i)
        v[i] = !v[i];
    return v;
}

TEST_P(PlayingLockingTest, KitchenShowsWhatTheLevelUnlocks) {
    const LockCase c = GetParam();
    PlayingScene* s = startLevel(c.level);
    ASSERT_NE(s, nullptr);

    EXPECT_EQ(visibility({s->unlockBurgerPlate1, s->unlockBurgerPlate2, s->unlockBurgerPlate3}),
              prefix(c.burgerPlates, 3));
    // A plate has two pictures, and just one of them may show: with one burger plate unlocked, the
    // lock pictures must read hidden, shown, shown.
    EXPECT_EQ(visibility({s->lockBurgerPlate1, s->lockBurgerPlate2, s->lockBurgerPlate3}),
              negate(prefix(c.burgerPlates, 3)));
    EXPECT_EQ(visibility({s->unlockHotDogPlate1, s->unlockHotDogPlate2, s->unlockHotDogPlate3}),
              prefix(c.hotDogPlates, 3));
    EXPECT_EQ(visibility({s->lockHotDogPlate1, s->lockHotDogPlate2, s->lockHotDogPlate3}),
              negate(prefix(c.hotDogPlates, 3)));
    EXPECT_EQ(visibility({s->pane1, s->pane2, s->pane3, s->pane4}), prefix(c.pans, 4));
    EXPECT_EQ(visibility({s->grill1, s->grill2, s->grill3, s->grill4}), prefix(c.grills, 4));

    // The list grows with the array itself, so the comparison with eight flags also fails if the
    // array holds more or fewer items.
    std::vector<bool> tray;
    for (const auto& item : *s->unlockCookingItemArr)
        tray.push_back(item->isVisible());
    EXPECT_EQ(tray, prefix(c.trayItems, 8));
    // The locked look stays under every item; the usable one covers it when unlocked.
    for (const engine::Node* locked :
         {s->hotDogLock, s->chickenPieceLock, s->fishPeiceLock, s->seaFood1Lock, s->fishLock,
          s->chickenLegLock, s->chickenFullLock, s->seaFood2Lock})
        EXPECT_TRUE(locked->isVisible());

    // The order here is the order of unlocking: a count of 2 shows btnLeave and btnCucumber and
    // hides the other two.
    EXPECT_EQ(visibility({s->btnLeave, s->btnCucumber, s->btnTomato, s->btnOnion}),
              prefix(c.salads, 4));
    // These five are shown in every case. For sandwich and pizza the locked state is told by
    // opacity alone: 130 when locked, 255 when unlocked.
    EXPECT_EQ(visibility({s->btnCheez, s->btnBurger, s->btnHotDog, s->btnPizza, s->btnSandwitch}),
              std::vector<bool>(5, true));
    EXPECT_EQ(s->btnSandwitch->getOpacity(), c.sandwich ? 255 : 130);
    EXPECT_EQ(s->btnPizza->getOpacity(), c.pizza ? 255 : 130);
}

// The values follow the field order of LockCase. Each row differs from the one before in at least
// one unlock; from level 25 to 26, for example, only the sandwich changes.
INSTANTIATE_TEST_SUITE_P(Levels, PlayingLockingTest,
                         ::testing::Values(LockCase{1, 1, 1, 2, 2, 4, 2, false, false},
                                           LockCase{5, 2, 2, 2, 2, 5, 2, false, false},
                                           LockCase{20, 3, 2, 3, 3, 6, 2, false, false},
                                           LockCase{25, 3, 3, 3, 3, 6, 3, false, false},
                                           LockCase{26, 3, 3, 3, 3, 6, 3, true, false},
                                           LockCase{30, 3, 3, 4, 4, 6, 3, true, false},
                                           LockCase{31, 3, 3, 4, 4, 6, 4, true, false},
                                           LockCase{40, 3, 3, 4, 4, 7, 4, true, true},
                                           LockCase{45, 3, 3, 4, 4, 8, 4, true, true}));

using PlayingKitchenTest = PlayingTest;

// A count past the end of a group shows all of it, 9 pans giving four, while 0 grills or -1 hot
// dog plates show none.
TEST_F(PlayingKitchenTest, CountsBeyondTheKitchenShowAllOrNothing) {
    ASSERT_TRUE(resetLevelRecordFromTable(1));
    // This refers to the shared record that the scene is built from, so the edits must come before
    // startWithCurrentRecord().
    LevelInfo& level = *SelectionScene::levelInfo;
    level.setNumOfUnlockPane(9);
    level.setNumOfUnlockGrill(0);
    level.setNumOfUnlockBurgerPlate(5);
    level.setNumOfUnlockHotDogPlate(-1);
    level.setNumOfUnlockSalad(0);
    PlayingScene* s = startWithCurrentRecord();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(visibility({s->pane1, s->pane2, s->pane3, s->pane4}), std::vector<bool>(4, true));
    EXPECT_EQ(visibility({s->grill1, s->grill2, s->grill3, s->grill4}),
              std::vector<bool>(4, false));
    EXPECT_EQ(visibility({s->unlockBurgerPlate1, s->unlockBurgerPlate2, s->unlockBurgerPlate3}),
              std::vector<bool>(3, true));
    EXPECT_EQ(visibility({s->lockHotDogPlate1, s->lockHotDogPlate2, s->lockHotDogPlate3}),
              std::vector<bool>(3, true));
    // Salads differ from grills here: a count of 0 leaves all four buttons visible instead of
    // hiding them.
    EXPECT_EQ(visibility({s->btnLeave, s->btnCucumber, s->btnTomato, s->btnOnion}),
              std::vector<bool>(4, true));
}

// Stations are found again by name and kept front to back in their arrays; a station's hit area
// moves and hides with it.
TEST_F(PlayingKitchenTest, StationsArraysAndHitAreasAreInPlace) {
    PlayingScene* s = startLevel(1);
    ASSERT_NE(s, nullptr);
    const PaneAndGrill* panes[] = {s->pane1, s->pane2, s->pane3, s->pane4};
    const PaneAndGrill* grills[] = {s->grill1, s->grill2, s->grill3, s->grill4};
    // Array positions count from 0 and names from 1, so position 0 must hold the node named
    // "pane1".
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(s->paneArr->at(i), panes[i]);
        EXPECT_EQ(s->grillArr->at(i), grills[i]);
        EXPECT_EQ(panes[i]->getName(), "pane" + std::to_string(i + 1));
        EXPECT_EQ(s->getChildByName("grill" + std::to_string(i + 1)), grills[i]);
        const engine::Node* hit = panes[i]->getChildByName("rectForPane");
        ASSERT_NE(hit, nullptr);
        EXPECT_FALSE(hit->isVisible());
        EXPECT_EQ(hit->getLocalZOrder(), 3);
        EXPECT_NE(grills[i]->getChildByName("rectForGrill"), nullptr);
    }
    // The front pan's hit area is 70 x 42 around (39.94, 27.00) in the pan.
    const engine::Rect hit = s->pane1->getChildByName("rectForPane")->getBoundingBox();
    // With these numbers the area runs from 4.94 to 74.94 across and from 6 to 48 upwards.
    EXPECT_NEAR(hit.size.width, 70, 1e-3);
    EXPECT_NEAR(hit.size.height, 42, 1e-3);
    EXPECT_NEAR(hit.getMidX(), 39.94f, 1e-3);
    EXPECT_NEAR(hit.getMidY(), 27.00f, 1e-3);

    EXPECT_EQ(s->unlockBurgerPlateArr->at(0), s->unlockBurgerPlate1);
    EXPECT_EQ(s->unlockBurgerPlateArr->at(2), s->unlockBurgerPlate3);
    // The nine are the four salad buttons plus cheese, burger, hot dog, pizza and sandwich.
    EXPECT_EQ(s->shelfBtnArr->size(), 9u);
    EXPECT_EQ(s->shelfBtnArr->at(0), s->btnOnion);
    EXPECT_EQ(s->shelfBtnArr->at(8), s->btnSandwitch);

    // The hint hand is hidden though it already moves.
    const engine::Node* hand = s->dustBin->getChildByName("hand");
    ASSERT_NE(hand, nullptr);
    EXPECT_FALSE(hand->isVisible());
    // Half a second is enough for the hand to drop below 129.80, which shows that its movement
    // runs while it is hidden.
    advance(0.5);
    EXPECT_LT(hand->getPositionY(), 129.80f);
    EXPECT_NE(s->dustBin->getChildByName("dustBinCap"), nullptr);

    // Side stations are there in every level, with the children the kitchen finds by name.
    const engine::Node* coffeeCup = s->coffeeMachine->getChildByName("cup1ForCoffeeMachine1");
    ASSERT_NE(coffeeCup, nullptr);
    EXPECT_LT(coffeeCup->getPositionX(), 0);
    EXPECT_TRUE(coffeeCup->getChildByName("coffeTop")->isVisible());
    const engine::Node* icecreamCup = s->icecreamMachine->getChildByName("cup1ForIcecreamMachine1");
    ASSERT_NE(icecreamCup, nullptr);
    EXPECT_EQ(icecreamCup->getLocalZOrder(), 2);
    EXPECT_NE(icecreamCup->getChildByName("vanela"), nullptr);
    EXPECT_NE(s->icecreamMachine->getChildByName("handl1ForIcreameMachine1"), nullptr);
    EXPECT_EQ(s->getChildByName("btnFries1"), s->fries1);
    EXPECT_EQ(s->getChildByName("ketchupRed"), s->ketchupRed);
    // The sizes are unsigned, so a sum of zero means that each of the five arrays starts empty.
    EXPECT_EQ(s->burgerOnPlateArr->size() + s->hotDogOnPlateArr->size() + s->grillFoodArr->size() +
                  s->paneFoodArr->size() + s->sandwitchOnPlateArr->size(),
              0u);
}

} // namespace
