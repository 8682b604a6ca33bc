// The main menu: its three buttons, the ring moved by the positioning aid, and what it starts.
#include <gtest/gtest.h>

#include <cstdio>

#include "scenes/loading_scene.h"
#include "scenes/main_scene.h"
#include "scenes_test_helpers.h"

namespace {

class MainSceneTest : public SceneTest {
  protected:
    void SetUp() override {
        SceneTest::SetUp();
        scene = start<MainScene>();
        ASSERT_NE(scene, nullptr);
        audio().clearCalls();
    }
    MainScene* scene = nullptr;
};

TEST_F(MainSceneTest, StartsItsMusicAndTheBanner) {
    EXPECT_EQ(music(), "sound/mainmenu.mp3");
    EXPECT_TRUE(audio().isMusicLooping());
    EXPECT_EQ(host().callCount("showAddBanner"), 1u);
    EXPECT_EQ(scene->getDragNode(), scene->ringSprite);
    EXPECT_EQ(scene->ringSprite->getParent(), scene->logoSprite);
    EXPECT_EQ(scene->ringSprite->getLocalZOrder(), -1);
    EXPECT_EQ(scene->buttonMenu->getLocalZOrder(), 10);
}

TEST_F(MainSceneTest, PlaySetsTheRoutingNumberAndOpensTheLoadingScene) {
    LoadingScene::sceneNum = 3; // as a lost level leaves it
    tapNode(scene->playItem);
    EXPECT_EQ(LoadingScene::sceneNum, 1);
    EXPECT_EQ(effectsPlayed(), std::vector<std::string>{"sound/click.mp3"});
    frames(1);
    EXPECT_NE(runningLayer<LoadingScene>(), nullptr);
    EXPECT_TRUE(director().isInTransition());
    EXPECT_EQ(host().callCount("requestNewInterstitial"), 1u);
    // The main menu's music plays on through the loading scene.
    EXPECT_EQ(music(), "sound/mainmenu.mp3");
}

TEST_F(MainSceneTest, WebButtonsOpenTheirPagesAndStay) {
    WebAddresses::setDeveloperUrl("https://example.net/store/apps/developer?id=dev");
    WebAddresses::setStoreUrl("https://example.net/store/apps/details?id=app");
    tapNode(scene->moreFunItem);
    tapNode(scene->rateUsItem);
    advance(0.6);
    EXPECT_EQ(urlsOpened(),
              (std::vector<std::string>{"https://example.net/store/apps/developer?id=dev",
                                        "https://example.net/store/apps/details?id=app"}));
    EXPECT_EQ(countEffect("sound/click.mp3"), 2u);
    EXPECT_EQ(runningLayer<MainScene>(), scene);
}

TEST_F(MainSceneTest, ADragAnywhereMovesTheRingAndLogsWhereItEnded) {
    engine::Vec2 before = scene->ringSprite->getPosition();
    drag(engine::Vec2(904.86f, 529.43f), engine::Vec2(864.86f, 509.43f), 4);
    engine::Vec2 after = scene->ringSprite->getPosition();
    EXPECT_NEAR(after.x - before.x, -40.0f, 1e-3f);
    EXPECT_NEAR(after.y - before.y, -20.0f, 1e-3f);
    char line[64];
    std::snprintf(line, sizeof line, "X: %f, %f  ", static_cast<double>(after.x),
                  static_cast<double>(after.y));
    EXPECT_TRUE(logs().contains(line)) << line;
}

} // namespace
