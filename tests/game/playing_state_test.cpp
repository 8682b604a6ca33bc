// The playing scene's part of the state dump, and a level built without any asset files.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>

#include "playing_fixture.h"

namespace {

std::string dumpOf(const PlayingScene& scene) {
    engine::JsonWriter out;
    out.beginObject();
    scene.writeState(out);
    out.endObject();
    std::string text = out.str();
    text.erase(
        std::remove_if(text.begin(), text.end(), [](unsigned char c) { return std::isspace(c); }),
        text.end());
    return text;
}

using PlayingStateTest = PlayingTest;

TEST_F(PlayingStateTest, DumpDescribesTheKitchenAtAGlance) {
    PlayingScene* scene = startLevel(1);
    ASSERT_NE(scene, nullptr);
    advance(3.2);
    const std::string dump = dumpOf(*scene);
    for (const char* expected : {
             "\"playing\":{\"level\":1,\"remainingTime\":99,\"servedCustomers\":0,"
             "\"numOfCustomer\":4",
             "\"pool\":[1,5,11,19,20,21,3,7,9,22,25,26]",
             "\"tray\":[\"btnHotDogUnLock\",\"btnChickenPieceUnLock\",\"btnFishPeiceUnLock\","
             "\"btnSeaFood1UnLock\"]",
             "\"backdropDay\":true",
             "\"pans\":[{\"visible\":true,\"empty\":true,\"scale\":1,\"food\":null},",
             "{\"visible\":false,\"empty\":true,\"scale\":1,\"food\":null}]",
             "\"burgerPlates\":[{\"visible\":true,\"empty\":true,\"item\":null},{\"visible\":false",
         })
        EXPECT_NE(dump.find(expected), std::string::npos) << expected << "\nin " << dump;

    // Each window lists its customer and the ids it still wants.
    const OrderGrid* grids[] = {scene->orderGrid1, scene->orderGrid2, scene->orderGrid3,
                                scene->orderGrid4};
    const engine::NodeArray* lists[] = {scene->orderOfGrid1, scene->orderOfGrid2,
                                        scene->orderOfGrid3, scene->orderOfGrid4};
    for (int i = 0; i < 4; ++i) {
        std::string window = "{\"visible\":true,\"scaleY\":1,\"character\":" +
                             std::to_string(grids[i]->getChildByName("character")->getTag()) +
                             ",\"order\":[";
        for (size_t d = 0; d < lists[i]->size(); ++d)
            window += (d ? "," : "") + std::to_string(lists[i]->at(d)->getTag());
        window += "]}";
        EXPECT_NE(dump.find(window), std::string::npos) << window << "\nin " << dump;
    }
}

TEST_F(PlayingStateTest, DumpShowsWhatLiesOnPansAndPlates) {
    PlayingScene* scene = startLevel(45);
    ASSERT_NE(scene, nullptr);
    auto food = Food::createWithSpriteFrameName("playingScene/cookingFood/fish/1.png");
    ASSERT_TRUE(food);
    food->setName("fish");
    food->SetIsCoocked(true);
    food->SetCanDrag(true);
    scene->pane2->addChild(food);
    scene->pane2->setIsEmpty(false);

    auto hotDog = HotDog::createWithSpriteFrameName("playingScene/shelf/hotDog/1.png");
    ASSERT_TRUE(hotDog);
    // Leaves and ketchup, no sausage yet: the flags say what the picture shows.
    auto ketchup = engine::Sprite::create("playingScene/ketchup/1/layer.png");
    ASSERT_TRUE(ketchup);
    ketchup->setName("ketchupRed");
    hotDog->addChild(ketchup);
    hotDog->setIsContainedLeave(true);
    hotDog->setIsContainedKetchup(true);
    scene->unlockHotDogPlate3->addChild(hotDog);
    scene->unlockHotDogPlate3->setIsEmpty(false);

    const std::string dump = dumpOf(*scene);
    EXPECT_NE(dump.find("{\"visible\":true,\"empty\":false,\"scale\":1,\"food\":{\"name\":\"fish\","
                        "\"cooked\":true,"
                        "\"burned\":false,\"canDrag\":true}}"),
              std::string::npos)
        << dump;
    EXPECT_NE(dump.find("{\"visible\":true,\"empty\":false,\"item\":{\"kind\":\"hotDog\","
                        "\"holds\":[\"ketchupRed\"],\"tag\":-1,\"leave\":true,\"sausage\":false,"
                        "\"ketchup\":true}}]"),
              std::string::npos)
        << dump;
}

// With no asset files at all, every picture is an empty node: the level still builds, deals
// its orders and runs its clock to the end.
class PlayingWithoutAssetsTest : public PlayingTest {
  protected:
    std::string assetRoot() const override { return "/nonexistent/tarvolin-assets"; }
};

TEST_F(PlayingWithoutAssetsTest, LevelBuildsAndPlaysWithEveryPictureMissing) {
    ASSERT_TRUE(resetLevelRecordFromTable(45));
    SelectionScene::levelInfo->setLevelTime(5);
    PlayingScene* scene = startWithCurrentRecord();
    ASSERT_NE(scene, nullptr);
    EXPECT_GT(logs().count(engine::LogLevel::Error), 0u);
    advance(2.2);
    ASSERT_NE(scene->orderGrid4, nullptr);
    ASSERT_NE(scene->orderOfGrid4, nullptr);
    EXPECT_GE(scene->orderOfGrid4->size(), 1u);
    EXPECT_GT(scene->orderOfGrid4->at(0)->getTag(), 0);
    EXPECT_EQ(scene->orderItemPool->size(), 29u);
    EXPECT_TRUE(scene->pane4->isVisible());
    tap(700, 300);
    advance(5.0);
    EXPECT_EQ(scene->remainingTime, 0);
    advance(1.0);
}

} // namespace
