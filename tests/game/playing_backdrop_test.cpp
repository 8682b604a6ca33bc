// The seaside behind the kitchen and the swap of its pictures every 150 seconds.
#include <gtest/gtest.h>

#include "playing_fixture.h"

namespace {

struct Piece {
    engine::Sprite* PlayingScene::*field;
    const char* day;
    const char* other;
};

const Piece kPieces[] = {
    // clang-format off
    {&PlayingScene::sand, "playingScene/bg/bg/day/sand.png", "main/bg/sand.png"},
    {&PlayingScene::water, "playingScene/bg/bg/day/water.png", "main/bg/water.png"},
    {&PlayingScene::sky, "playingScene/bg/bg/day/sky.png", "main/bg/sky.png"},
    {&PlayingScene::sun, "playingScene/bg/bg/day/sun.png", "main/bg/sun.png"},
    {&PlayingScene::land, "playingScene/bg/bg/day/land.png", "main/bg/land.png"},
    {&PlayingScene::palmTree, "playingScene/bg/bg/day/palmTree.png", "main/bg/palmTree.png"},
    // clang-format on
};

using PlayingBackdropTest = PlayingTest;

TEST_F(PlayingBackdropTest, SixPicturesSwapEveryHundredAndFiftySeconds) {
    PlayingScene* scene = startLevel(45); // 900 s on the clock
    ASSERT_NE(scene, nullptr);
    std::vector<engine::Vec2> positions;
    for (const Piece& piece : kPieces) {
        const engine::Sprite* node = scene->*piece.field;
        ASSERT_NE(node, nullptr);
        EXPECT_EQ(node->getTextureFile(), piece.day);
        EXPECT_EQ(node->getParent(), scene);
        EXPECT_EQ(node->getLocalZOrder(), 0);
        positions.push_back(node->getPosition());
    }
    EXPECT_TRUE(scene->isDay);

    advance(149.9);
    EXPECT_TRUE(scene->isDay);
    EXPECT_EQ((scene->*kPieces[0].field)->getTextureFile(), kPieces[0].day);

    advance(0.2);
    EXPECT_FALSE(scene->isDay);
    for (size_t i = 0; i < std::size(kPieces); ++i) {
        const engine::Sprite* node = scene->*kPieces[i].field;
        EXPECT_EQ(node->getTextureFile(), kPieces[i].other);
        EXPECT_EQ(node->getPosition(), positions[i]);
    }

    advance(150.0);
    EXPECT_TRUE(scene->isDay);
    for (const Piece& piece : kPieces)
        EXPECT_EQ((scene->*piece.field)->getTextureFile(), piece.day);
}

TEST_F(PlayingBackdropTest, SceneryStandsBehindTheKitchenAndKeepsMoving) {
    PlayingScene* scene = startLevel(1);
    ASSERT_NE(scene, nullptr);
    // Everything at z-order 0 is backdrop; the kitchen (z 1 and up) draws over all of it.
    std::vector<const engine::Node*> backdrop;
    for (const auto& child : scene->getChildren())
        if (child->getLocalZOrder() == 0) backdrop.push_back(child.get());
    ASSERT_EQ(backdrop.size(), 13u);
    EXPECT_EQ(backdrop.front(), scene->sand);
    EXPECT_EQ(backdrop.back(), scene->palmTree);

    // Clouds, ship and birds enter from off screen and drift left; the sand stands still.
    std::vector<float> xs;
    for (const engine::Node* node : backdrop)
        xs.push_back(node->getPositionX());
    advance(20.0);
    EXPECT_LT(backdrop[4]->getPositionX(), xs[4]);   // first cloud
    EXPECT_LT(backdrop[7]->getPositionX(), xs[7]);   // ship
    EXPECT_GT(backdrop[9]->getPositionX(), xs[9]);   // seagull flies to the right
    EXPECT_LT(backdrop[10]->getPositionX(), xs[10]); // bird
    EXPECT_EQ(backdrop[0]->getPositionX(), xs[0]);
    EXPECT_EQ(backdrop[10]->getScale(), 0.6f);
}

} // namespace
