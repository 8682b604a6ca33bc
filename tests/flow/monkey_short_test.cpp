// The monkey in short: three seeds of random gestures, with one to three fingers at once, through
// every scene hold every rule of the kitchen, a seed replays the same run, and the checks do catch
// a kitchen that breaks a rule.
#include <gtest/gtest.h>

#include "app/game_application.h"
#include "bot/kitchen_invariants.h"
#include "engine_test.h"
#include "kitchen/kitchen_objects.h"
#include "levels/level_table.h"
#include "program/monkey_runner.h"
#include "scenes/level_start.h"
#include "scenes/playing/playing_scene.h"

namespace {

ProgramOptions monkeyOptions() {
    ProgramOptions options;
    options.headless = true;
    options.assetsDir = TARVOLIN_TEST_ASSET_DIR;
    return options;
}

// Puts the seed and the gesture number first, so a failing run can be repeated, then the broken
// rules, then the gestures that led up to them, indented further.
std::string failureText(const autoplay::MonkeyResult& result) {
    std::string text = "seed " + std::to_string(result.seed) + " after gesture " +
                       std::to_string(result.failedAt) + " (" + result.failedGesture + "):";
    for (const std::string& failure : result.failures)
        text += "\n  " + failure;
    for (const std::string& gesture : result.lastGestures)
        text += "\n    before: " + gesture;
    return text;
}

TEST(Monkey, ThreeSeedsOfRandomGesturesHoldEveryRule) {
    // The seeds give the bot a tenth, a third and no share of the kitchen's gestures.
    for (uint64_t seed : {4, 5, 6}) {
        const autoplay::MonkeyResult result = autoplay::runMonkeySeed(monkeyOptions(), seed, 300);
        // An error stops the whole test, remaining seeds included, while the checks below let the
        // other seeds run.
        ASSERT_TRUE(result.error.empty()) << result.error;
        EXPECT_TRUE(result.failures.empty()) << failureText(result);
        // A run that did almost nothing would also break no rule, so these minimum counts make
        // sure that enough gestures, kitchen checks and gestures with several fingers took place.
        EXPECT_GT(result.gestures, 500u) << "seed " << seed;
        EXPECT_GT(result.checks, 100u) << "seed " << seed << " spent its time in the kitchen too";
        EXPECT_GT(result.severalFingerGestures, 50u) << "seed " << seed;
        EXPECT_NEAR(result.simulatedSeconds, 300, 0.02);
    }
}

// Compares two runs of seed 11 by their counts and by the time spent in each scene. Seed 12 must
// differ in those times; otherwise equal results could simply mean that the seed has no effect.
TEST(Monkey, TheSameSeedReplaysTheSameRun) {
    const autoplay::MonkeyResult first = autoplay::runMonkeySeed(monkeyOptions(), 11, 150);
    const autoplay::MonkeyResult again = autoplay::runMonkeySeed(monkeyOptions(), 11, 150);
    const autoplay::MonkeyResult other = autoplay::runMonkeySeed(monkeyOptions(), 12, 150);
    EXPECT_EQ(first.gestures, again.gestures);
    EXPECT_EQ(first.checks, again.checks);
    EXPECT_EQ(first.secondsInScene, again.secondsInScene);
    EXPECT_NE(first.secondsInScene, other.secondsInScene);
}

// A level's kitchen at the start of play, broken on purpose one rule at a time.
class KitchenRulesTest : public engine::testing::EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        GameApplication::prepareFreshGame();
    }

    // Starts `level` from its table record and lets 2.6 s pass before handing over the layer. The
    // result can be null, so callers assert on it; a function that returns a value cannot use
    // ASSERT itself.
    PlayingScene* play(int level) {
        EXPECT_TRUE(resetLevelRecordFromTable(level));
        director().runWithScene(PlayingScene::createScene());
        advance(2.6);
        return runningLayer<PlayingScene>();
    }
    // True when any reported line contains `part`, so an expected text may leave out the rest of
    // the line, such as the name of the node.
    static bool mentions(const std::vector<std::string>& broken, const std::string& part) {
        for (const std::string& line : broken)
            if (line.find(part) != std::string::npos) return true;
        return false;
    }
};

// Each case gets a new kitchen, which must pass the check before it is broken. Only the expected
// line has to appear; further lines caused by the same damage are allowed.
TEST_F(KitchenRulesTest, EachBrokenRuleIsReported) {
    struct Case {
        const char* name;
        // A plain function pointer, so the lambdas in the table cannot capture anything; all they
        // change is reached through the scene.
        void (*breakIt)(PlayingScene&);
        const char* reported;
    };
    const Case cases[] = {
        {"a window left stretched", [](PlayingScene& s) { s.orderGrid2->setScaleY(1.1f); },
         "\"orderGrid2\" is still stretched after the gesture"},
        {"a hot dog left grown",
         [](PlayingScene& s) {
             // The hot dog is placed properly, as a child of a plate marked as taken and as an
             // entry in the list, so that its scale of 1.3 is the only thing wrong.
             engine::Ref<HotDog> hotDog =
                 HotDog::createWithSpriteFrameName("playingScene/shelf/hotDog/1.png");
             s.unlockHotDogPlate1->addChild(hotDog);
             s.unlockHotDogPlate1->setIsEmpty(false);
             s.hotDogOnPlateArr->pushBack(hotDog);
             hotDog->setScale(1.3f);
         },
         "is still grown after the gesture"},
        {"a pan food standing still",
         [](PlayingScene& s) {
             // Placed as completely as the hot dog above, in the pan and in its list, so the pause
             // is the one fault.
             engine::Ref<Food> food =
                 Food::createWithSpriteFrameName("playingScene/cookingFood/fish/1.png");
             s.pane1->addChild(food);
             s.pane1->setIsEmpty(false);
             s.paneFoodArr->pushBack(food);
             food->pause();
         },
         "stands still: its cooking is paused"},
        {"a food dropped onto a plate",
         [](PlayingScene& s) {
             engine::Ref<Food> food =
                 Food::createWithSpriteFrameName("playingScene/cookingFood/fish/1.png");
             // The report quotes this name, so the expected text depends on it.
             food->setName("fish");
             s.unlockBurgerPlate2->addChild(food);
         },
         "a food \"fish\" stands on \"btnUnlockBurgerPlate2\""},
        {"a pan taken with nothing on it", [](PlayingScene& s) { s.pane1->setIsEmpty(false); },
         "\"pane1\" says it is taken but holds 0 foods"},
        {"a plate empty under a burger",
         [](PlayingScene& s) {
             // The burger is on the plate and in the list, but setIsEmpty(false) is left out on
             // purpose; the pan case above is the reverse, taken with nothing on it.
             engine::Ref<Burger> burger =
                 Burger::createWithSpriteFrameName("playingScene/shelf/burger/2.png");
             s.unlockBurgerPlate1->addChild(burger);
             s.burgerOnPlateArr->pushBack(burger);
         },
         "\"btnUnlockBurgerPlate1\" says it is empty but holds 1 dishes"},
        {"a hot dog nobody lists",
         [](PlayingScene& s) {
             // Here the plate is marked as taken and only the entry in hotDogOnPlateArr is
             // missing.
             engine::Ref<HotDog> hotDog =
                 HotDog::createWithSpriteFrameName("playingScene/shelf/hotDog/1.png");
             s.unlockHotDogPlate1->addChild(hotDog);
             s.unlockHotDogPlate1->setIsEmpty(false);
         },
         "is not in the hot-dog list"},
        {"a listed food that left the scene",
         [](PlayingScene& s) {
             // The food is put in the list without ever being added to a parent.
             engine::Ref<Food> food =
                 Food::createWithSpriteFrameName("playingScene/cookingFood/hotDog/1.png");
             s.grillFoodArr->pushBack(food);
         },
         "is in grillFoodArr but not in the scene"},
        {"too many served", [](PlayingScene& s) { s.servedCustomers = 5; },
         "servedCustomers is 5 of 4"},
        {"fries left in the hand",
         [](PlayingScene& s) {
             // The sprite is both in the scene and in servingItem, as in the middle of a drag, but
             // this check is for the time between gestures, when nothing may be held.
             engine::Ref<engine::Sprite> fries = engine::Sprite::create();
             fries->setName("fries");
             s.addChild(fries, 10);
             s.servingItem = fries;
         },
         "servingItem still holds \"fries\""},
        {"a bottle not put back", [](PlayingScene& s) { s.ketchupRed->setRotation(-140); },
         "\"ketchupRed\" was not put back"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PlayingScene* scene = play(1);
        ASSERT_NE(scene, nullptr);
        // Without this, a rule already broken in a fresh kitchen could pass for the effect of
        // breakIt.
        EXPECT_TRUE(autoplay::kitchenViolations(*scene).empty())
            << "a fresh kitchen breaks nothing";
        c.breakIt(*scene);
        const std::vector<std::string> broken = autoplay::kitchenViolations(*scene);
        EXPECT_TRUE(mentions(broken, c.reported))
            << (broken.empty() ? "nothing reported" : broken.front());
        // The fries case leaves its sprite in servingItem; it is cleared before the next round
        // replaces the scene.
        scene->servingItem = nullptr;
    }
}

// While a gesture is in progress only what it carries may stand loose or paused; between gestures
// neither the engine nor any node is paused.
TEST_F(KitchenRulesTest, LooseAndPausedThingsAreReported) {
    PlayingScene* scene = play(1);
    ASSERT_NE(scene, nullptr);
    // Both checks must start out empty, so that each later report comes from the change made just
    // before it.
    EXPECT_TRUE(autoplay::kitchenViolationsDuringGesture(*scene).empty());
    EXPECT_TRUE(autoplay::pauseViolations(runningScene()).empty());

    engine::Ref<engine::Sprite> held = engine::Sprite::create();
    held->setName("fries");
    scene->addChild(held, 10);
    // The same state is a fault in the table above; during a gesture it is allowed because
    // servingItem names the sprite.
    scene->servingItem = held;
    EXPECT_TRUE(autoplay::kitchenViolationsDuringGesture(*scene).empty()) << "it is in the hand";
    // Added just like the fries but not entered as carried, which is the only reason it is
    // reported.
    engine::Ref<engine::Sprite> orphan = engine::Sprite::create();
    orphan->setName("pizza");
    scene->addChild(orphan, 10);
    EXPECT_TRUE(mentions(autoplay::kitchenViolationsDuringGesture(*scene),
                         "a \"pizza\" stands loose in the kitchen, held by no gesture"));
    // Taken away again because a later check expects an empty list, which a leftover orphan would
    // spoil.
    orphan->removeFromParent();
    scene->ketchupRed->setRotation(-140);
    EXPECT_TRUE(mentions(autoplay::kitchenViolationsDuringGesture(*scene),
                         "\"ketchupRed\" is away from its place, held by no gesture"));
    // The bottle goes back for the same reason: the next check accepts no violation at all.
    scene->ketchupRed->setRotation(0);
    // Pausing is tested on the carried sprite first, where it is allowed, and then on the clock,
    // where it is not.
    held->pause();
    EXPECT_TRUE(autoplay::kitchenViolationsDuringGesture(*scene).empty())
        << "the carried item may stand still";
    scene->servingItem = nullptr;
    held->removeFromParent();

    // The clock is held by no gesture, so its pause must be reported by both checks, the one
    // during a gesture and the one between gestures.
    scene->clock->pause();
    EXPECT_TRUE(mentions(autoplay::kitchenViolationsDuringGesture(*scene),
                         "is paused while its scene runs"));
    EXPECT_TRUE(
        mentions(autoplay::pauseViolations(runningScene()), "is paused while its scene runs"));
    // The node runs again before the engine is paused, so that the two kinds of pause are tested
    // apart.
    scene->clock->resume();
    director().pause();
    EXPECT_TRUE(mentions(autoplay::pauseViolations(runningScene()),
                         "the engine is paused with no finger down"));
    // Undone at once, so that the pause does not outlast this check.
    director().resume();
}

} // namespace
