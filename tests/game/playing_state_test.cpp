// The playing scene's part of the state dump, and a level built without any asset files.
#include <gtest/gtest.h>

#include <vector>

#include "json_reader.h"
#include "playing_fixture.h"

namespace {

using engine::testing::JsonValue;

// The scene's part of the dump, read back.
JsonValue dumpOf(const PlayingScene& scene) {
    // writeState() adds its part to an object that is already open, so the object is opened and
    // closed here. The text is then parsed, and only the value under "playing" is returned.
    engine::JsonWriter out;
    out.beginObject();
    scene.writeState(out);
    out.endObject();
    return JsonValue::parse(out.str())["playing"];
}

using PlayingStateTest = PlayingTest;

TEST_F(PlayingStateTest, DumpDescribesTheKitchenAtAGlance) {
    PlayingScene* scene = startLevel(1);
    ASSERT_NE(scene, nullptr);
    // By 3.2 s all four windows have opened and finished popping up, and the clock has made its
    // first tick at 3.1 s, which is why 99 is expected below and not 100.
    advance(3.2);
    const JsonValue dump = dumpOf(*scene);
    EXPECT_EQ(dump["level"].asInt(), 1) << dump.str();
    EXPECT_EQ(dump["remainingTime"].asInt(), 99);
    EXPECT_EQ(dump["servedCustomers"].asInt(), 0);
    EXPECT_EQ(dump["numOfCustomer"].asInt(), 4);
    EXPECT_EQ(dump["pool"].asInts(), (std::vector<int>{1, 5, 11, 19, 20, 21, 3, 7, 9, 22, 25, 26}));
    // Just the unlocked tray items are listed, by node name and in tray order; level 1 has four.
    EXPECT_EQ(dump["tray"], JsonValue::parse(R"(["btnHotDogUnLock", "btnChickenPieceUnLock",
                                                 "btnFishPeiceUnLock", "btnSeaFood1UnLock"])"));
    EXPECT_TRUE(dump["backdropDay"].asBool());
    const JsonValue freePan =
        JsonValue::parse(R"({"visible":true,"empty":true,"scale":1,"food":null})");
    // Positions in the dump count from 0, so "pans.0" is pane1 and "pans.3" is pane4.
    EXPECT_EQ(dump.at("pans.0"), freePan);
    EXPECT_EQ(dump.at("pans.1"), freePan);
    EXPECT_FALSE(dump.at("pans.3.visible").asBool()) << "level 1 has two pans";
    EXPECT_EQ(dump.at("burgerPlates.0"),
              JsonValue::parse(R"({"visible":true,"empty":true,"item":null})"));
    EXPECT_FALSE(dump.at("burgerPlates.1.visible").asBool());

    // Each window lists its customer and the ids it still wants.
    const OrderGrid* grids[] = {scene->orderGrid1, scene->orderGrid2, scene->orderGrid3,
                                scene->orderGrid4};
    const engine::NodeArray* lists[] = {scene->orderOfGrid1, scene->orderOfGrid2,
                                        scene->orderOfGrid3, scene->orderOfGrid4};
    ASSERT_EQ(dump["windows"].size(), 4u);
    for (size_t i = 0; i < 4; ++i) {
        SCOPED_TRACE("window " + std::to_string(i + 1));
        const JsonValue& window = dump["windows"][i];
        EXPECT_TRUE(window["visible"].asBool());
        // An exact 1.0 is only right once the pop-up has ended, so reading the dump sooner would
        // fail here.
        EXPECT_EQ(window["scaleY"].asNumber(), 1.0);
        EXPECT_EQ(window["character"].asInt(), grids[i]->getChildByName("character")->getTag());
        std::vector<int> order;
        for (size_t d = 0; d < lists[i]->size(); ++d)
            order.push_back(lists[i]->at(d)->getTag());
        EXPECT_EQ(window["order"].asInts(), order);
    }
}

TEST_F(PlayingStateTest, DumpShowsWhatLiesOnPansAndPlates) {
    PlayingScene* scene = startLevel(45);
    ASSERT_NE(scene, nullptr);
    auto food = Food::createWithSpriteFrameName("playingScene/cookingFood/fish/1.png");
    ASSERT_TRUE(food);
    // The dump reports this name as the food's "name", and the two flags below as "cooked" and
    // "canDrag".
    food->setName("fish");
    food->SetIsCoocked(true);
    food->SetCanDrag(true);
    scene->pane2->addChild(food);
    // The station's empty flag is set by hand along with the child, because the food is put on the
    // pan directly and not through play.
    scene->pane2->setIsEmpty(false);

    auto hotDog = HotDog::createWithSpriteFrameName("playingScene/shelf/hotDog/1.png");
    ASSERT_TRUE(hotDog);
    // Leaves and ketchup, no sausage yet: the flags say what the picture shows.
    auto ketchup = engine::Sprite::create("playingScene/ketchup/1/layer.png");
    ASSERT_TRUE(ketchup);
    ketchup->setName("ketchupRed");
    hotDog->addChild(ketchup);
    // The leaves are set as a flag with no child added, so "holds" lists only the ketchup while
    // "leave" is still true. The dump reports children and flags separately.
    hotDog->setIsContainedLeave(true);
    hotDog->setIsContainedKetchup(true);
    scene->unlockHotDogPlate3->addChild(hotDog);
    scene->unlockHotDogPlate3->setIsEmpty(false);

    const JsonValue dump = dumpOf(*scene);
    EXPECT_EQ(dump.at("pans.1"), JsonValue::parse(R"({"visible":true,"empty":false,"scale":1,
        "food":{"name":"fish","cooked":true,"burned":false,"canDrag":true}})"))
        << dump.str();
    // The third plate is at position 2. No tag was given to the hot dog, so -1 is what an untagged
    // node reports.
    EXPECT_EQ(dump.at("hotDogPlates.2"), JsonValue::parse(R"({"visible":true,"empty":false,
        "item":{"kind":"hotDog","holds":["ketchupRed"],"tag":-1,"leave":true,"sausage":false,
                "ketchup":true}})"))
        << dump.str();
}

// With no asset files at all, every picture is an empty node: the level still builds, deals
// its orders and runs its clock to the end.
class PlayingWithoutAssetsTest : public PlayingTest {
  protected:
    // Points the fixture at a folder that does not exist, so no picture can be loaded.
    std::string assetRoot() const override { return "/nonexistent/tarvolin-assets"; }
};

TEST_F(PlayingWithoutAssetsTest, LevelBuildsAndPlaysWithEveryPictureMissing) {
    // Level 45 unlocks the whole kitchen and has the largest pool, so it asks for the widest range
    // of pictures.
    ASSERT_TRUE(resetLevelRecordFromTable(45));
    // A clock of 5 keeps the run short. It has to be set before the scene is started.
    SelectionScene::levelInfo->setLevelTime(5);
    PlayingScene* scene = startWithCurrentRecord();
    ASSERT_NE(scene, nullptr);
    // Missing pictures must be reported as errors in the log, and the level must go on all the
    // same.
    EXPECT_GT(logs().count(engine::LogLevel::Error), 0u);
    advance(2.2);
    ASSERT_NE(scene->orderGrid4, nullptr);
    ASSERT_NE(scene->orderOfGrid4, nullptr);
    EXPECT_GE(scene->orderOfGrid4->size(), 1u);
    EXPECT_GT(scene->orderOfGrid4->at(0)->getTag(), 0);
    // The count is that of the full level 45 pool: 24 dishes in the base list and 5 added ones.
    EXPECT_EQ(scene->orderItemPool->size(), 29u);
    EXPECT_TRUE(scene->pane4->isVisible());
    // At 2.2 s the kitchen already takes touches, so this tap is handled by stations that have no
    // pictures.
    tap(700, 300);
    // This reaches 7.2 s. The ticks at 3.1, 4.1, 5.1, 6.1 and 7.1 s take the clock from 5 to 0.
    advance(5.0);
    EXPECT_EQ(scene->remainingTime, 0);
    // Runs on past the end of the level, so whatever follows the loss also has to work without
    // pictures.
    advance(1.0);
}

} // namespace
