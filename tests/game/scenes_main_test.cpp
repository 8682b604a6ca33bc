// The main menu: its three buttons, the ring moved by the positioning aid, and what it starts.
#include <gtest/gtest.h>

#include <cstdio>
#include <string_view>

#include "engine/assets/asset_root.h"

#include "scenes/loading_scene.h"
#include "scenes/main_scene.h"
#include "scenes_test_helpers.h"

namespace {

// Drives the main menu by taps and drags, then reads the results from the recorded audio, host
// calls, opened pages and log. Play is followed along both of its paths: straight into the loading
// scene, and through a wait when that scene's files have not arrived. In both, the static routing
// number is set wrong beforehand, so a pass shows that Play wrote it.
class MainSceneTest : public SceneTest {
  protected:
    // The audio log is cleared after the scene has started, so effect counts begin with the test's
    // own taps. Host calls are kept, because the banner request happens during the start. A failed
    // assertion here makes the test framework skip the test body, so the tests use scene without
    // checking it.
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
    // The value 3 routes to GameOver and 1 to SelectionScene, so without Play's own write the
    // loading scene would lead to the wrong place.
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

// Play tapped before the loading scene's files are in (the browser fetches them after the first
// frame): the tap is heard and kept, the button stays pressed and still, a second tap changes
// nothing, and the loading scene opens once the files land, with its backdrop.
TEST_F(MainSceneTest, PlayBeforeTheLoadingScenesFilesWaitsForThemPressed) {
    bool loadingIn = false;
    std::vector<std::string> asked;
    // The lambda holds its variables by reference, so setting loadingIn later changes the answer.
    // Every other stage stays missing throughout, which shows that Play waits for the loading
    // stage alone.
    director().getAssets().setArrivalCheck([&](std::string_view stage) {
        asked.emplace_back(stage);
        return stage == engine::AssetRoot::kLoadingStage && loadingIn;
    });
    LoadingScene::sceneNum = 3;
    tapNode(scene->playItem);
    EXPECT_EQ(effectsPlayed(), std::vector<std::string>{"sound/click.mp3"});
    advance(1.0);
    EXPECT_EQ(runningLayer<MainScene>(), scene);
    EXPECT_FALSE(director().isInTransition());
    EXPECT_TRUE(scene->playWaiting);
    auto* play = dynamic_cast<engine::MenuItemImage*>(scene->playItem);
    ASSERT_NE(play, nullptr);
    EXPECT_TRUE(play->getSelectedImage()->isVisible());
    EXPECT_FALSE(play->getNormalImage()->isVisible());
    EXPECT_EQ(play->getScale(), 1.0f);
    // The second tap lands while the first is still waiting; the click count staying at 1 shows
    // that it was ignored.
    tapNode(scene->playItem);
    advance(0.5);
    EXPECT_TRUE(play->getSelectedImage()->isVisible());
    EXPECT_EQ(countEffect("sound/click.mp3"), 1u);
    EXPECT_EQ(runningLayer<MainScene>(), scene);
    EXPECT_FALSE(asked.empty());
    // The latest question asked during the wait must be about the loading stage.
    EXPECT_EQ(asked.back(), engine::AssetRoot::kLoadingStage);

    loadingIn = true;
    advance(0.2);
    EXPECT_EQ(LoadingScene::sceneNum, 1);
    frames(1);
    auto* loading = runningLayer<LoadingScene>();
    ASSERT_NE(loading, nullptr);
    bool backdrop = false;
    for (const auto& child : loading->getChildren()) {
        auto* sprite = dynamic_cast<engine::Sprite*>(child.get());
        // The background is picked at random, so just its folder is matched: rfind with position 0
        // is a prefix test. Requiring a texture as well shows that the picture was really loaded,
        // not merely named.
        backdrop = backdrop || (sprite && sprite->getTexture() &&
                                sprite->getResourceName().rfind("loading scene/bg/", 0) == 0);
    }
    EXPECT_TRUE(backdrop);
    // One request means that the two taps created a single loading scene.
    EXPECT_EQ(host().callCount("requestNewInterstitial"), 1u);
}

TEST_F(MainSceneTest, WebButtonsOpenTheirPagesAndStay) {
    // The addresses are set after the scene was built, so the buttons must read them when tapped.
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
    // The finger travels by (-40, -20) and the ring must shift by that same amount, not jump to
    // the finger.
    drag(engine::Vec2(904.86f, 529.43f), engine::Vec2(864.86f, 509.43f), 4);
    engine::Vec2 after = scene->ringSprite->getPosition();
    EXPECT_NEAR(after.x - before.x, -40.0f, 1e-3f);
    EXPECT_NEAR(after.y - before.y, -20.0f, 1e-3f);
    char line[64];
    // The expected line is built from the ring's actual position, because %f prints six decimals
    // and float rounding could make a computed position differ in the last ones. The two trailing
    // spaces are part of the text.
    std::snprintf(line, sizeof line, "X: %f, %f  ", static_cast<double>(after.x),
                  static_cast<double>(after.y));
    EXPECT_TRUE(logs().contains(line)) << line;
}

} // namespace
