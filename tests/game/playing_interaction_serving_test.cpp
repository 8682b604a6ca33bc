// Serving at the order windows: a dish on the order is crossed off and the customer reacts; a
// wrong dish is not taken; the last dish of an order serves the customer; the last customer wins
// the level, also when the clock would run out in the half second before the win.
#include <functional>

#include "app/state_dump.h"
#include "json_reader.h"
#include "playing_interaction_fixture.h"
#include "scenes/level_completed.h"
#include "scenes/loading_scene.h"
#include "scenes/settings_menu.h"

namespace {

using engine::Vec2;

class ServingTest : public KitchenTest {
  protected:
    // Fries carried from the counter onto window n.
    void serveFries(int n) { carry(centre(scene->fries1), centre(window(n))); }

    bool served(int n) const { return !window(n)->isVisible(); }

    // A burger with leaves and a cooked chicken piece (order id 1) on plate 1.
    Burger* chickenBurger() {
        Burger* burger = newBurger();
        carry(centre(scene->btnLeave), centre(burger));
        Food* chicken = cookedOn(scene->pane1, "btnChickenPieceUnLock");
        carry(centre(chicken), centre(burger));
        return burger;
    }

    int storedProgress() { return store().getIntegerForKey(SelectionScene::UNLOCK_LEVEL_NUM, 0); }
};

TEST_F(ServingTest, DishOnTheOrderIsCrossedOffAndTheCustomerReacts) {
    ASSERT_NE(play(1), nullptr);
    setOrder(2, {1, 26});
    Burger* burger = chickenBurger();
    engine::Ref<Burger> held(burger);
    Plate* plate = scene->unlockBurgerPlate1;
    audio().clearCalls();
    carry(centre(burger), centre(window(2)));

    EXPECT_EQ(held->getParent(), nullptr);
    EXPECT_TRUE(scene->burgerOnPlateArr->empty());
    EXPECT_TRUE(plate->getIsEmpty());
    EXPECT_EQ(scene->servingItem, nullptr);
    EXPECT_EQ(window(2)->getScaleY(), 1.0f);
    ASSERT_EQ(orderOf(2)->size(), 1u);
    EXPECT_EQ(orderOf(2)->at(0)->getTag(), 26);
    EXPECT_EQ(scene->servedCustomers, 0);
    EXPECT_TRUE(window(2)->isVisible());

    // The bell, then a voice of the customer's kind.
    const std::vector<std::string> played = effectsPlayed();
    ASSERT_GE(played.size(), 2u);
    EXPECT_EQ(played[played.size() - 2], "sound/small_decorative_bell_ring_version_4.mp3");
    const int kind = window(2)->getChildByName("character")->getTag();
    const bool child = kind == 1 || kind == 2 || kind == 6 || kind == 7 || kind == 9;
    EXPECT_EQ(played.back().rfind(child ? "sound/child/" : "sound/untitled folder/", 0), 0u)
        << played.back();

    // The sad face hides for one to two seconds.
    engine::Node* sad = window(2)->getChildByName("character")->getChildByName("sad");
    EXPECT_EQ(sad->getOpacity(), 0);
    advance(2.05);
    EXPECT_EQ(sad->getOpacity(), 255);
}

TEST_F(ServingTest, WrongDishIsNotServedAndGoesBackOrIsLost) {
    ASSERT_NE(play(1), nullptr);
    setOrder(1, {9});
    Burger* burger = chickenBurger();
    const Vec2 spot = burger->getPosition();
    carry(centre(burger), centre(window(1)));
    EXPECT_EQ(burger->getParent(), scene->unlockBurgerPlate1);
    EXPECT_EQ(burger->getPosition(), spot);
    EXPECT_FALSE(scene->unlockBurgerPlate1->getIsEmpty());
    EXPECT_EQ(window(1)->getScaleY(), 1.0f);
    EXPECT_EQ(orderOf(1)->size(), 1u);

    serveFries(1);
    for (const auto& child : scene->getChildren())
        EXPECT_NE(child->getName(), "fries");
    EXPECT_EQ(orderOf(1)->size(), 1u);
    EXPECT_FALSE(effectPlayed("sound/small_decorative_bell_ring_version_4.mp3"));
}

TEST_F(ServingTest, OrderHoldingOneDishTwiceNeedsTwoServes) {
    ASSERT_NE(play(2), nullptr); // five customers: a served window gets a new one
    setOrder(3, {26, 26});
    serveFries(3);
    EXPECT_EQ(orderOf(3)->size(), 1u);
    EXPECT_EQ(scene->servedCustomers, 0);
    EXPECT_EQ(scene->servedCustomerLabel->getString(), "0");

    OrderGrid* first = window(3);
    serveFries(3);
    EXPECT_EQ(scene->servedCustomers, 1);
    EXPECT_EQ(scene->servedCustomerLabel->getString(), "1");
    EXPECT_FALSE(first->isVisible());
    EXPECT_EQ(count("sound/small_decorative_bell_ring_version_4.mp3"), 2);

    // One second later a new customer sits at the same window.
    advance(0.9);
    EXPECT_EQ(window(3), first);
    advance(0.2);
    ASSERT_NE(window(3), first);
    EXPECT_TRUE(window(3)->isVisible());
    EXPECT_EQ(window(3)->getName(), "orderGrid3");
    EXPECT_FALSE(orderOf(3)->empty());
}

TEST_F(ServingTest, FourthCustomerOfTheFirstLevelWinsItHalfASecondLater) {
    ASSERT_NE(play(1), nullptr);
    for (int n = 1; n <= 4; ++n)
        setOrder(n, {26});
    for (int n = 1; n <= 3; ++n)
        serveFries(n);
    EXPECT_EQ(scene->servedCustomers, 3);
    advance(1.5);
    for (int n = 1; n <= 3; ++n)
        EXPECT_FALSE(window(n)->isVisible()) << "no new customer in a level of four";

    serveFries(4);
    EXPECT_EQ(scene->servedCustomers, 4);
    EXPECT_EQ(scene->servedCustomerLabel->getString(), "4");
    EXPECT_FALSE(scene->isScheduled("decreaseTime")) << "the clock stops with the last serve";
    EXPECT_EQ(storedProgress(), 2) << "the win is stored with the last serve";
    advance(0.4);
    EXPECT_FALSE(effectPlayed("Ballon Popup Sounds/level completion.mp3"));
    advance(0.2);
    EXPECT_EQ(LoadingScene::sceneNum, 2);
    EXPECT_TRUE(effectPlayed("Ballon Popup Sounds/level completion.mp3"));
    advance(1);
    EXPECT_NE(runningLayer<LoadingScene>(), nullptr);
}

// Home tapped in the half second between the last serve and the win's announcement leaves the
// kitchen with the win kept.
TEST_F(ServingTest, HomeRightAfterTheWinningServeKeepsTheWin) {
    ASSERT_NE(play(1), nullptr);
    for (int n = 1; n <= 4; ++n)
        setOrder(n, {26});
    for (int n = 1; n <= 3; ++n)
        serveFries(n);
    const Vec2 menu = centre(scene->menuBtn);
    tap(menu.x, menu.y);
    advance(1.0);
    ASSERT_TRUE(scene->homeBtn->isVisible());
    serveFries(4);
    advance(0.3);
    const Vec2 home = scene->menuBtn->convertToWorldSpace(
        Vec2(SettingsMenu::kChildX, SettingsMenu::kThirdUnfoldedY));
    tap(home.x, home.y);
    advance(1.0);
    EXPECT_EQ(runningLayer<PlayingScene>(), nullptr) << "left the kitchen";
    EXPECT_EQ(storedProgress(), 2);
    EXPECT_EQ(store().saveProblem(), "");
}

// A win whose save fails still opens the next level for this run, and the player, the state dump
// and the log hear of it; the notice keeps clear of the buttons along the top.
TEST_F(ServingTest, AWinThatCannotBeSavedSaysSoInTheScenesThatFollow) {
    ASSERT_NE(play(1), nullptr);
    EXPECT_EQ(scene->getChildByName("saveNotice"), nullptr);
    store().failFlushes("disk full");
    for (int n = 1; n <= 4; ++n) {
        setOrder(n, {26});
        serveFries(n);
    }
    advance(1.5);
    EXPECT_EQ(storedProgress(), 2);
    const engine::testing::JsonValue dump = engine::testing::JsonValue::parse(buildStateDump({}));
    EXPECT_EQ(dump["progress"].asInt(), 2) << dump.str();
    EXPECT_EQ(dump["saved"].kind(), engine::testing::JsonValue::Kind::Bool);
    EXPECT_FALSE(dump["saved"].asBool());
    EXPECT_EQ(dump["saveError"].asString(), "disk full");
    EXPECT_TRUE(logs().contains("cannot save the store: disk full"));
    auto noticeOf = [](engine::Node* layer) -> std::string {
        engine::Node* strip = layer ? layer->getChildByName("saveNotice") : nullptr;
        if (!strip || strip->getChildren().empty()) return "(none)";
        const auto* label = dynamic_cast<const engine::Label*>(strip->getChildren()[0].get());
        const engine::Rect box = strip->getBoundingBox();
        EXPECT_GE(box.getMinY(), 600.0f) << "a strip along the top edge";
        EXPECT_LE(box.getMaxX(), 850.0f) << "clear of the settings button";
        return label ? label->getString() : "(no text)";
    };
    EXPECT_EQ(noticeOf(runningLayer<LoadingScene>()), "Progress could not be saved: disk full");
    advance(13);
    ASSERT_NE(runningLayer<LevelCompleted>(), nullptr);
    EXPECT_EQ(noticeOf(runningLayer<LevelCompleted>()), "Progress could not be saved: disk full");

    // Once a save works again the notice goes.
    store().failFlushes("");
    ASSERT_TRUE(store().flush());
    EXPECT_TRUE(engine::testing::JsonValue::parse(buildStateDump({}))["saved"].asBool());
}

TEST_F(ServingTest, ClockRunningOutJustAfterTheLastServeDoesNotLoseTheWonLevel) {
    ASSERT_NE(play(1), nullptr);
    for (int n = 1; n <= 4; ++n)
        setOrder(n, {26});
    for (int n = 1; n <= 3; ++n)
        serveFries(n);

    // The clock will reach 0 at its next tick, a few tenths of a second after the last serve.
    scene->remainingTime = 2;
    while (scene->remainingTime == 2)
        frames(1);
    advance(0.75);
    LoadingScene::sceneNum = 0;
    serveFries(4);
    advance(0.3);
    EXPECT_EQ(scene->remainingTime, 1);
    EXPECT_NE(LoadingScene::sceneNum, 3);
    advance(0.3);
    EXPECT_EQ(LoadingScene::sceneNum, 2);
    EXPECT_EQ(storedProgress(), 2);
    advance(1);
    EXPECT_EQ(LoadingScene::sceneNum, 2);
}

TEST_F(ServingTest, DirectFoodServedFreesItsPanAndAHiddenWindowTakesNothing) {
    ASSERT_NE(play(5), nullptr); // the fish is open from level 5
    scrollTrayToEnd();
    Food* fish = cookedOn(scene->pane1, "btnFishUnLock");
    ASSERT_NE(fish, nullptr);
    setOrder(2, {30});
    setOrder(1, {});
    window(1)->setVisible(false);

    // Over the hidden window it still stretches, but its empty order takes nothing.
    carry(centre(fish), centre(window(1)));
    EXPECT_EQ(fish->getParent(), scene->pane1);
    EXPECT_TRUE(scene->paneFoodArr->contains(fish));

    engine::Ref<Food> held(fish);
    carry(centre(fish), centre(window(2)));
    EXPECT_EQ(held->getParent(), nullptr);
    EXPECT_TRUE(scene->paneFoodArr->empty());
    EXPECT_TRUE(scene->pane1->getIsEmpty());
    EXPECT_TRUE(orderOf(2)->empty());
}

// A window opens from a timed call-back; the frame it first appears in must already show it
// shrunk to nothing, its customer with open eyes, both at the first opening and on reopening.
TEST_F(ServingTest, WindowPopsUpFromNothingInTheFrameItOpens) {
    scene = startLevel(2); // five customers: a served window reopens once
    ASSERT_NE(scene, nullptr);
    auto firstFrameOf = [&](int n, const OrderGrid* old) {
        for (int i = 0; i < 200 && window(n) == old; ++i)
            frames(1);
        OrderGrid* grid = window(n);
        ASSERT_NE(grid, old);
        EXPECT_EQ(grid->getScaleX(), 0.0f);
        EXPECT_EQ(grid->getScaleY(), 0.0f);
        const engine::Node* eyes = grid->getChildByName("character")->getChildByName("eyeClose");
        EXPECT_EQ(eyes->getOpacity(), 0);
    };
    for (int n = 1; n <= 4; ++n) {
        SCOPED_TRACE(n);
        firstFrameOf(n, nullptr);
    }
    advance(kStartOfPlay - 2.0);
    setOrder(3, {26});
    OrderGrid* served = window(3);
    serveFries(3);
    firstFrameOf(3, served);
}

// A served window stays in the tree, hidden; once a new customer has taken its place, nothing of
// it may go on animating.
TEST_F(ServingTest, AReplacedWindowStopsAnimatingAndStaysInTheTree) {
    ASSERT_NE(play(2), nullptr);
    setOrder(2, {26});
    engine::Ref<OrderGrid> served(window(2));
    const std::function<size_t(const engine::Node*)> actionsIn = [&](const engine::Node* node) {
        size_t n = node->getNumberOfRunningActions();
        for (const auto& child : node->getChildren())
            n += actionsIn(child.get());
        return n;
    };
    ASSERT_GT(actionsIn(served), 0u); // the customer blinks and glances
    serveFries(2);
    advance(1.1);
    ASSERT_NE(window(2), served.get());
    EXPECT_EQ(actionsIn(served), 0u);
    EXPECT_EQ(served->getParent(), scene);
    EXPECT_FALSE(served->isVisible());
    EXPECT_GT(actionsIn(window(2)), 0u);
}

} // namespace
