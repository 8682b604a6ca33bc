// The kitchen's answers beyond its rules, played through touches: a served dish pops and a served
// customer's window closes with a pop, a "+1" and the counter's bump; a dish a window does not
// want shakes it with its own sound; the ring around food on a pan fills as it cooks and nears
// burning, with a crackle two seconds before the burn and a sound of its own at it; the clock
// reddens and beats in its last ten seconds; serves, wrong dishes and burns are felt in the hand
// while the sound effects are on.
#include "playing_interaction_fixture.h"
#include "scenes/playing/playing_feedback.h"
#include "scenes/playing/playing_interaction.h"
#include "scenes/settings_menu.h"

namespace {

using engine::Vec2;
namespace feedback = kitchen_feedback;

class FeedbackTest : public KitchenTest {
  protected:
    void serveFries(int n) { carry(centre(scene->fries1), centre(window(n))); }

    engine::Node* sceneChild(const char* name) const { return scene->getChildByName(name); }

    static engine::Sprite* ringOf(const Food* food) {
        return dynamic_cast<engine::Sprite*>(food->getChildByName(feedback::kCookingRing));
    }
    static bool showsFrame(const engine::Sprite* sprite, const std::string& frame) {
        return sprite &&
               sprite->getSpriteFrame() ==
                   engine::Director::getInstance().getSpriteFrameCache().getSpriteFrameByName(
                       frame);
    }
};

TEST_F(FeedbackTest, AServedDishPopsAndAServedCustomersWindowClosesWithAPlusOne) {
    ASSERT_NE(play(2), nullptr); // five customers
    setOrder(3, {26, 26});
    serveFries(3);
    engine::Node* pop = sceneChild(feedback::kServedPop);
    ASSERT_NE(pop, nullptr) << "the served order item pops";
    const float startScale = pop->getScale();
    advance(0.12);
    pop = sceneChild(feedback::kServedPop);
    ASSERT_NE(pop, nullptr);
    EXPECT_GT(pop->getScale(), startScale) << "it grows";
    EXPECT_LT(pop->getOpacity(), 200) << "and fades";
    EXPECT_GT(pop->getOpacity(), 0);
    EXPECT_EQ(sceneChild(feedback::kPlusOne), nullptr) << "the customer still waits for a dish";
    advance(0.2);
    EXPECT_EQ(sceneChild(feedback::kServedPop), nullptr) << "gone after a quarter of a second";
    EXPECT_EQ(audio().vibrations(), std::vector<int>{feedback::kServeBuzz});

    OrderGrid* served = window(3);
    serveFries(3);
    EXPECT_FALSE(served->isVisible()) << "the window closes at once, as before";
    EXPECT_EQ(scene->servedCustomerLabel->getString(), "1");
    ASSERT_NE(sceneChild(feedback::kWindowPop), nullptr);
    engine::Node* plus = sceneChild(feedback::kPlusOne);
    ASSERT_NE(plus, nullptr);
    const float plusFrom = plus->getPositionY();
    advance(0.08);
    EXPECT_GT(scene->servedCustomerLabel->getScale(), 1.2f) << "the counter bumps";
    EXPECT_GT(plus->getPositionY(), plusFrom) << "the +1 rises";
    advance(0.9);
    EXPECT_EQ(scene->servedCustomerLabel->getScale(), 1.2f);
    EXPECT_EQ(sceneChild(feedback::kWindowPop), nullptr);
    EXPECT_EQ(sceneChild(feedback::kPlusOne), nullptr);
    EXPECT_EQ(scene->servedCustomers, 1);
}

TEST_F(FeedbackTest, AWrongDishShakesItsWindowWithItsOwnSoundAndIsThenLost) {
    ASSERT_NE(play(1), nullptr);
    setOrder(1, {9});
    const Vec2 rest = window(1)->getPosition();
    audio().clearCalls();
    serveFries(1);
    EXPECT_EQ(count("sound/not this.mp3"), 1);
    EXPECT_FALSE(effectPlayed("sound/small_decorative_bell_ring_version_4.mp3"));
    EXPECT_EQ(audio().vibrations(), std::vector<int>{feedback::kWrongDishBuzz});
    for (const auto& child : scene->getChildren())
        EXPECT_NE(child->getName(), "fries") << "the fries are lost, as before";
    advance(0.05);
    EXPECT_NE(window(1)->getPositionX(), rest.x) << "mid-shake";
    EXPECT_EQ(window(1)->getPositionY(), rest.y);
    advance(0.4);
    EXPECT_EQ(window(1)->getPosition(), rest);
    EXPECT_EQ(orderOf(1)->size(), 1u);

    // A burger the window does not want shakes it too, and goes back to its plate.
    Burger* burger = newBurger();
    const Vec2 spot = burger->getPosition();
    audio().clearCalls();
    carry(centre(burger), centre(window(1)));
    EXPECT_EQ(count("sound/not this.mp3"), 1);
    EXPECT_EQ(burger->getParent(), scene->unlockBurgerPlate1);
    EXPECT_EQ(burger->getPosition(), spot);

    // A closed window wants nothing and says nothing.
    setOrder(2, {});
    window(2)->setVisible(false);
    audio().clearCalls();
    serveFries(2);
    EXPECT_EQ(count("sound/not this.mp3"), 0);
}

TEST_F(FeedbackTest, TheRingShowsCookingAndTheCrackleComesTwoSecondsBeforeTheBurn) {
    ASSERT_NE(play(1), nullptr);
    Food* food = cookOn(scene->pane1, "btnChickenPieceUnLock");
    ASSERT_NE(food, nullptr);
    audio().clearCalls();
    engine::Sprite* ring = ringOf(food);
    ASSERT_NE(ring, nullptr);
    EXPECT_LT(ring->getLocalZOrder(), 0) << "behind the food it goes round";
    EXPECT_TRUE(showsFrame(ring, "cookRing1.png"));
    advance(2.75); // half way to cooked
    EXPECT_TRUE(showsFrame(ring, "cookRing9.png"));
    advance(2.9); // cooked at 5.5 s
    EXPECT_TRUE(food->getIsCoocked());
    EXPECT_TRUE(showsFrame(ring, "burnRing1.png"));
    advance(4); // half way to burnt
    EXPECT_TRUE(showsFrame(ring, "burnRing9.png"));

    const float scale = ring->getScale();
    advance(1.8); // 11.45 s after the drop
    EXPECT_EQ(count("sound/crackle.mp3"), 0);
    advance(0.1);
    EXPECT_EQ(count("sound/crackle.mp3"), 1) << "two seconds before the burn";
    advance(0.1);
    EXPECT_GT(ring->getScale(), scale) << "the ring pulses";
    EXPECT_FALSE(food->getIsBurned());

    advance(2.0); // 13.65 s
    EXPECT_TRUE(food->getIsBurned());
    EXPECT_EQ(ringOf(food), nullptr) << "a burnt food has no ring";
    EXPECT_EQ(count("sound/crackle.mp3"), 1) << "once";
    EXPECT_EQ(count("sound/food burnt.mp3"), 1);
    EXPECT_EQ(audio().vibrations(), std::vector<int>{feedback::kBurnBuzz});
    advance(5);
    EXPECT_EQ(count("sound/food burnt.mp3"), 1);
}

TEST_F(FeedbackTest, CarryingAFoodHoldsItsRingAndItsCrackle) {
    ASSERT_NE(play(1), nullptr);
    Food* food = cookedOn(scene->pane1, "btnChickenPieceUnLock"); // cooked at 5.5 s, now 5.6 s
    advance(0.9);                                                 // 1 s after cooking
    audio().clearCalls();
    lift(centre(food));
    moveItem({480, 330});
    engine::Sprite* ring = ringOf(food);
    ASSERT_NE(ring, nullptr);
    const engine::SpriteFrame* frame = ring->getSpriteFrame();
    advance(20);
    EXPECT_EQ(ring->getSpriteFrame(), frame) << "the ring stands still in the hand";
    EXPECT_EQ(count("sound/crackle.mp3"), 0);
    release();
    advance(4.9);
    EXPECT_EQ(count("sound/crackle.mp3"), 0);
    advance(0.2);
    EXPECT_EQ(count("sound/crackle.mp3"), 1) << "5 s after its return, 2 s before it burns";
}

TEST_F(FeedbackTest, TheClockReddensAndBeatsThroughItsLastTenSeconds) {
    ASSERT_NE(play(1), nullptr);
    scene->remainingTime = 12;
    auto waitForTick = [&] {
        const int before = scene->remainingTime;
        while (scene->remainingTime == before)
            frames(1);
    };
    waitForTick(); // 11
    EXPECT_EQ(scene->clock->getColor(), engine::Color3B::white());
    EXPECT_EQ(scene->levelTimeLabel->getScale(), 1.5f);
    waitForTick(); // 10: the ticking starts
    EXPECT_EQ(scene->levelTimeLabel->getString(), "10");
    EXPECT_NE(scene->clockTickingSoundId, 0u);
    EXPECT_NE(scene->clock->getColor(), engine::Color3B::white());
    advance(0.12);
    EXPECT_GT(scene->levelTimeLabel->getScale(), 1.5f) << "the figure beats";
    advance(0.5);
    EXPECT_EQ(scene->levelTimeLabel->getScale(), 1.5f);
    EXPECT_EQ(scene->levelTimeLabel->getTextColor(), (engine::Color4B{255, 0, 0, 255}));
    waitForTick(); // 9
    advance(0.12);
    EXPECT_GT(scene->levelTimeLabel->getScale(), 1.5f);
}

// The effects switch of the settings menu silences the buzz along with the sounds.
TEST_F(FeedbackTest, NothingIsFeltWhileTheSoundEffectsAreOff) {
    ASSERT_NE(play(1), nullptr);
    engine::Sprite* menu = scene->menuBtn;
    touch(centre(menu));
    advance(0.75);
    touch(menu->convertToWorldSpace(Vec2(SettingsMenu::kChildX, SettingsMenu::kVolumeUnfoldedY)));
    ASSERT_EQ(audio().getEffectsVolume(), 0.0f);
    touch(centre(menu)); // folds it again
    advance(0.75);
    audio().clearCalls();
    setOrder(1, {26});
    setOrder(2, {9});
    serveFries(1);
    serveFries(2);
    EXPECT_EQ(scene->servedCustomers, 1);
    EXPECT_TRUE(audio().vibrations().empty());
}

} // namespace
