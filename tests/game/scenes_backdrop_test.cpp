// The seaside scenery: the thirteen backdrop nodes in their order, the one random draw they make,
// the ship's return point, the gull's growth and the cook's blinking eyes.
#include <gtest/gtest.h>

#include "scenes/game_over.h"
#include "scenes/main_scene.h"
#include "scenes/selection_scene.h"
#include "scenes_test_helpers.h"

namespace {

// Starts a scene, moves its clock by hand and compares the scenery with fixed positions, scales
// and opacities. Backdrop pieces are reached by their place in the layer's child list, so 1 for
// the sky, 6 for the bird, 7 for the ship and 11 for the gull hold only while that order is kept.
// The cook is reached through the selection scene's own struct of pieces instead.
class BackdropTest : public SceneTest {
  protected:
    // An index past the last child makes at() throw, while a child that is not a sprite comes back
    // as null.
    static const engine::Sprite* sprite(const engine::Node* layer, size_t index) {
        return dynamic_cast<const engine::Sprite*>(layer->getChildren().at(index).get());
    }
};

TEST_F(BackdropTest, ResultScenesStandOnTheThirteenNodesInOrder) {
    auto* scene = start<GameOver>();
    ASSERT_NE(scene, nullptr);
    const char* files[] = {"selection/bg/water.png",
                           "selection/bg/sky.png",
                           "selection/bg/sun.png",
                           "main/bg/cloud1.png",
                           "main/bg/cloud2.png",
                           "main/bg/cloud3.png",
                           "", // the bird, from a sheet frame
                           "selection/bg/ship.png",
                           "selection/bg/boat.png",
                           "selection/bg/land.png",
                           "selection/bg/sand.png",
                           "", // the seagull
                           "selection/bg/palmTree.png"};
    for (size_t i = 0; i < std::size(files); ++i) {
        SCOPED_TRACE(i);
        const engine::Sprite* node = sprite(scene, i);
        ASSERT_NE(node, nullptr);
        EXPECT_EQ(node->getResourceName(), files[i]);
        EXPECT_EQ(node->getLocalZOrder(), 0);
    }
    const engine::Sprite* sky = sprite(scene, 1);
    // For a centre-anchored sprite this sum is its top edge, so the sky must reach 640 whatever
    // the height of its picture.
    EXPECT_FLOAT_EQ(sky->getPositionY() + sky->getContentSize().height / 2, 640.0f);
    EXPECT_EQ(sprite(scene, 6)->getScale(), 0.6f);
    EXPECT_NEAR(sprite(scene, 6)->getPositionX(), 988.67f, 0.5f); // one frame into its flight
    EXPECT_EQ(sprite(scene, 6)->getPositionY(), 605.02f);
}

TEST_F(BackdropTest, TheBackdropDrawsOneRandomNumberAndTheMainMenuNone) {
    // A second generator, stepped by hand, mirrors the game's. Comparing states rather than drawn
    // values also catches a draw whose result is never used.
    engine::Lrand48 expected;
    start<MainScene>();
    EXPECT_EQ(engine::gameRandom().state(), expected.state());
    replaceWith<GameOver>();
    expected.next();
    EXPECT_EQ(engine::gameRandom().state(), expected.state());
}

TEST_F(BackdropTest, ShipReturnsShortOfItsFirstPlaceAndTheGullGrowsAsItFlies) {
    auto* scene = start<GameOver>();
    ASSERT_NE(scene, nullptr);
    engine::Node* ship = scene->getChildren().at(7).get();
    engine::Node* gull = scene->getChildren().at(11).get();
    EXPECT_NEAR(ship->getPositionX(), 1070.58f, 0.5f);
    EXPECT_NEAR(gull->getScale(), 0.1f, 0.001f);
    advance(20);
    // At 20 s the gull is halfway along its path, near x = 501.87, and 0.55 is likewise halfway
    // between 0.1 and 1.0, which fits an even flight of 40 s.
    EXPECT_NEAR(gull->getScale(), 0.55f, 0.01f);
    EXPECT_NEAR(gull->getPositionX(), (-33.87f + 1037.61f) / 2, 1.0f);
    advance(30.0); // the ship's first crossing ends at 50 s, then it jumps to 1030.08
    // The return point is 40.5 short of the first place at 1070.58, so a tolerance of 1 still
    // tells the two apart.
    EXPECT_NEAR(ship->getPositionX(), 1030.08f, 1.0f);
    EXPECT_EQ(ship->getPositionY(), 436.77f);
}

TEST_F(BackdropTest, TheCookBlinksEveryThreeSecondsAndLooksAbout) {
    auto* scene = start<SelectionScene>();
    ASSERT_NE(scene, nullptr);
    const CookPieces& cook = scene->cook;
    ASSERT_NE(cook.shadow, nullptr);
    EXPECT_EQ(cook.shadow->getLocalZOrder(), -1);
    EXPECT_EQ(cook.lense->getLocalZOrder(), -1);
    EXPECT_EQ(cook.closeEyes->getLocalZOrder(), 0);
    EXPECT_EQ(cook.closeEyes->getOpacity(), 0); // eyes open
    advance(0.49);                              // the pupils have looked one way
    EXPECT_NEAR(cook.lense->getPositionX(), 246.36f, 0.01f);
    EXPECT_EQ(cook.lense->getPositionY(), 257.59f);
    // This brings the clock to about 3.1 s, inside the blink from 3.0 to 3.4 s; the next 0.4 s
    // brings it to about 3.5 s, just past the blink.
    advance(2.61);
    EXPECT_EQ(cook.closeEyes->getOpacity(), 255); // closed from 3 s for 0.4 s
    advance(0.4);
    EXPECT_EQ(cook.closeEyes->getOpacity(), 0);
}

} // namespace
