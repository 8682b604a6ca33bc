// The loading scene: 1,201 ticks of the timer, the early leave when the host reports its
// interstitial closed, the frozen timer under a finger, the wait for assets still downloading,
// the routing table, and the pictures a visit leaves behind.
#include <gtest/gtest.h>

#include "engine/assets/texture_cache.h"
#include "json_reader.h"
#include "scenes/game_over.h"
#include "scenes/level_completed.h"
#include "scenes/loading_scene.h"
#include "scenes/selection_scene.h"
#include "scenes_test_helpers.h"

namespace {

class LoadingTest : public SceneTest {
  protected:
    LoadingScene* begin() {
        director().runWithScene(LoadingScene::createScene());
        scene = runningLayer<LoadingScene>();
        return scene;
    }
    size_t ticksWithHostCalls() { return host().callCount("showAdmobInterstitial"); }
    bool stillLoading() const { return runningLayer<LoadingScene>() == scene; }
    LoadingScene* scene = nullptr;
};

TEST_F(LoadingTest, LeavesOnThe1201stTickWhenTheHostNeverReportsClosed) {
    ASSERT_NE(begin(), nullptr);
    EXPECT_EQ(host().callCount("requestNewInterstitial"), 1u);
    EXPECT_EQ(LoadingScene::currentTime, 12.0f);
    EXPECT_EQ(scene->loadingBar->getScaleX(), 0.0f);
    EXPECT_EQ(scene->loadingBar->getAnchorPoint(), engine::Vec2(0, 0.5f));

    advance(6.0);
    EXPECT_NEAR(scene->loadingBar->getScaleX(), 0.5f, 0.002f);
    int guard = 0;
    while (stillLoading() && guard++ < 700)
        frames(1);
    ASSERT_FALSE(stillLoading());
    // 1,200 counting ticks, each asking the host; the 1,201st finds the time run out and leaves.
    EXPECT_EQ(ticksWithHostCalls(), 1200u);
    EXPECT_EQ(host().callCount("isInterstialClosed"), 1200u);
    EXPECT_LT(LoadingScene::currentTime, 0.0f);
    EXPECT_GT(LoadingScene::currentTime, -0.01f);
    EXPECT_NEAR(scene->loadingBar->getScaleX(), 1199.0f / 1200.0f, 1e-4f);
    EXPECT_LT(scene->loadingBar->getScaleX(), 1.0f);
    EXPECT_NE(runningLayer<SelectionScene>(), nullptr);
    EXPECT_TRUE(director().isInTransition());
    // Its timer is stopped: nothing more is asked of the host.
    advance(1);
    EXPECT_EQ(ticksWithHostCalls(), 1200u);
}

// The host's answer stops the ticking at once; the bar then runs on to full in a short fill the
// player sees, and the scene leaves when it is full.
TEST_F(LoadingTest, WhenTheHostReportsTheInterstitialClosedTheBarFillsAndTheSceneLeaves) {
    host().setAnswer("showAdmobInterstitial", engine::HostAnswer::done());
    host().setAnswer("isInterstialClosed", engine::HostAnswer::boolean(false));
    ASSERT_NE(begin(), nullptr);
    advance(1.5);
    EXPECT_TRUE(stillLoading());
    const float early = scene->loadingBar->getScaleX();
    EXPECT_NEAR(early, 0.125f, 0.002f);
    host().setAnswer("isInterstialClosed", engine::HostAnswer::boolean(true));
    size_t before = ticksWithHostCalls();
    frames(2);
    EXPECT_TRUE(scene->isInterstitialClosed);
    EXPECT_FALSE(scene->isScheduled("changeTime"));
    advance(LoadingScene::kFillSeconds / 2);
    EXPECT_TRUE(stillLoading());
    const float midway = scene->loadingBar->getScaleX();
    EXPECT_GT(midway, early + 0.2f);
    EXPECT_LT(midway, 0.9f);
    advance(LoadingScene::kFillSeconds / 2 + 0.02);
    EXPECT_FALSE(stillLoading());
    EXPECT_EQ(scene->loadingBar->getScaleX(), 1.0f);
    EXPECT_EQ(scene->loadingBar->getScaleY(), 1.0f);
    EXPECT_NE(runningLayer<SelectionScene>(), nullptr);
    EXPECT_LE(ticksWithHostCalls(), before + 1);
}

TEST_F(LoadingTest, AHostAnsweringClosedOnTheFirstTickLeavesAfterOneTickAndTheFill) {
    host().setAnswer("isInterstialClosed", engine::HostAnswer::boolean(true));
    ASSERT_NE(begin(), nullptr);
    advance(LoadingScene::kFillSeconds + 0.03);
    EXPECT_EQ(ticksWithHostCalls(), 1u);
    EXPECT_NE(runningLayer<SelectionScene>(), nullptr);
}

TEST_F(LoadingTest, AFingerDownFreezesTheTimerAndLiftingItResumes) {
    ASSERT_NE(begin(), nullptr);
    advance(2.0);
    float scale = scene->loadingBar->getScaleX();
    size_t ticks = ticksWithHostCalls();
    touchDown(480, 320);
    EXPECT_TRUE(director().isPaused());
    advance(20.0);
    EXPECT_TRUE(stillLoading());
    EXPECT_EQ(scene->loadingBar->getScaleX(), scale);
    EXPECT_EQ(ticksWithHostCalls(), ticks);
    touchUp(480, 320);
    EXPECT_FALSE(director().isPaused());
    advance(1.0);
    EXPECT_NEAR(static_cast<double>(ticksWithHostCalls() - ticks), 100.0, 1.0);
}

TEST_F(LoadingTest, ACancelledTouchResumesTheEngine) {
    ASSERT_NE(begin(), nullptr);
    advance(1.0);
    touchDown(480, 320);
    touchCancel();
    EXPECT_FALSE(director().isPaused());
    size_t ticks = ticksWithHostCalls();
    advance(1.0);
    EXPECT_GT(ticksWithHostCalls(), ticks + 90);
}

// The 1,201st tick asks for the next scene, which takes over at the next frame. A finger that
// comes down in between and is lifted or cancelled only after the cross-fade must not leave the
// next scene frozen.
TEST_F(LoadingTest, AFingerDownAsTheSceneLeavesDoesNotFreezeTheNextScene) {
    for (const bool cancelled : {false, true}) {
        SCOPED_TRACE(cancelled ? "cancelled" : "lifted");
        director().replaceScene(LoadingScene::createScene());
        frames(1);
        scene = runningLayer<LoadingScene>();
        ASSERT_NE(scene, nullptr);
        int guard = 0;
        while (LoadingScene::currentTime >= 0 && guard++ < 1300)
            frames(1);
        frames(1); // the 1,201st tick: the next scene is asked for
        ASSERT_TRUE(stillLoading());
        touchDown(480, 320);
        advance(1.0);
        EXPECT_FALSE(director().isPaused());
        auto* selection = runningLayer<SelectionScene>();
        ASSERT_NE(selection, nullptr);
        EXPECT_FALSE(director().isInTransition());
        if (cancelled)
            touchCancel();
        else
            touchUp(480, 320);
        // The boards slide on a tap of the arrow: its actions run.
        const float before = selection->levelWindow(2)->getPositionX();
        tap(914.86f, 301.91f);
        advance(1.2);
        EXPECT_LT(selection->levelWindow(2)->getPositionX(), before);
    }
}

TEST_F(LoadingTest, RoutingNumberChoosesTheNextScene) {
    struct Route {
        int sceneNum;
        const char* next;
    };
    const Route routes[] = {{1, "SelectionScene"}, {2, "LevelCompleted"}, {3, "GameOver"}};
    host().setAnswer("isInterstialClosed", engine::HostAnswer::boolean(true));
    for (const Route& route : routes) {
        SCOPED_TRACE(route.sceneNum);
        LoadingScene::sceneNum = route.sceneNum;
        director().replaceScene(LoadingScene::createScene());
        frames(1);
        advance(0.6);
        EXPECT_STREQ(runningTypeName(), route.next);
        EXPECT_EQ(LoadingScene::sceneNum, route.sceneNum); // nothing resets it after use
    }
}

TEST_F(LoadingTest, AnUnknownRoutingNumberLeavesTheSceneStandingWithItsTimerStopped) {
    LoadingScene::sceneNum = 7;
    host().setAnswer("isInterstialClosed", engine::HostAnswer::boolean(true));
    ASSERT_NE(begin(), nullptr);
    advance(15.0);
    EXPECT_TRUE(stillLoading());
    EXPECT_EQ(ticksWithHostCalls(), 1u);
    EXPECT_FALSE(scene->isScheduled("changeTime"));
}

TEST_F(LoadingTest, WaitsWithItsBarForAssetsStillOnTheirWay) {
    bool arrived = false;
    director().getAssets().setArrivalCheck([&](std::string_view) { return arrived; });
    host().setAnswer("isInterstialClosed", engine::HostAnswer::boolean(true));
    ASSERT_NE(begin(), nullptr);
    advance(15.0);
    EXPECT_TRUE(stillLoading()) << "left before the later scenes' files were in";
    EXPECT_FALSE(scene->isScheduled("changeTime"));
    EXPECT_EQ(scene->loadingBar->getScaleX(), 1.0f);
    ASSERT_NE(scene->waitingLine, nullptr);
    EXPECT_TRUE(scene->waitingLine->isVisible());
    EXPECT_EQ(scene->waitingLine->getString(), "Downloading the rest of the game...");
    arrived = true;
    advance(0.2);
    EXPECT_FALSE(stillLoading());
    EXPECT_NE(runningLayer<SelectionScene>(), nullptr);
}

TEST_F(LoadingTest, BackgroundAndBarArePickedByTwoDraws) {
    engine::Lrand48 expected;
    int n = 1 + expected.next() % 6;
    int m = 1 + expected.next() % 6;
    ASSERT_NE(begin(), nullptr);
    EXPECT_EQ(scene->loadingBar->getResourceName(),
              "loading scene/bar/" + std::to_string(m) + ".png");
    bool found = false;
    for (const auto& child : scene->getChildren())
        if (auto* sprite = dynamic_cast<engine::Sprite*>(child.get()))
            found = found ||
                    sprite->getResourceName() == "loading scene/bg/" + std::to_string(n) + ".png";
    EXPECT_TRUE(found);
    EXPECT_EQ(engine::gameRandom().state(), expected.state());
}

TEST_F(LoadingTest, StateDumpShowsTheCounting) {
    LoadingScene::sceneNum = 2;
    ASSERT_NE(begin(), nullptr);
    advance(1.0);
    touchDown(100, 100);
    engine::JsonWriter out;
    out.beginObject();
    scene->writeState(out);
    out.endObject();
    const engine::testing::JsonValue loading =
        engine::testing::JsonValue::parse(out.str())["loading"];
    EXPECT_EQ(loading["sceneNum"].asInt(), 2) << out.str();
    EXPECT_TRUE(loading["paused"].asBool());
    // The bar as drawn: a twelfth of the way after one second of counting.
    ASSERT_NE(scene->loadingBar, nullptr);
    EXPECT_GT(scene->loadingBar->getScaleX(), 0.05f);
    EXPECT_EQ(static_cast<float>(loading["barScaleX"].asNumber()), scene->loadingBar->getScaleX());
    touchUp(100, 100);
}

// The loading scene draws one of six full-screen backgrounds (and one of six bars) per visit.
// Kept in the picture cache after the visit, they made a long session's memory grow by a
// full-screen picture every few levels until all six were held for good.
class LoadingPicturesTest : public SceneTest {
  protected:
    int numberedPicturesCached() {
        int cached = 0;
        for (int n = 1; n <= 6; ++n) {
            cached += director().getTextureCache().contains("loading scene/bg/" +
                                                            std::to_string(n) + ".png");
            cached += director().getTextureCache().contains("loading scene/bar/" +
                                                            std::to_string(n) + ".png");
        }
        return cached;
    }
};

TEST_F(LoadingPicturesTest, AVisitLeavesNoneOfItsRandomPicturesInTheCache) {
    for (int visit = 0; visit < 6; ++visit) {
        SCOPED_TRACE("visit " + std::to_string(visit + 1));
        auto* loading = replaceWith<LoadingScene>();
        ASSERT_NE(loading, nullptr);
        EXPECT_EQ(numberedPicturesCached(), 2)
            << "its background and bar are loaded while it shows";
        advance(12.2);
        ASSERT_EQ(runningLayer<LoadingScene>(), nullptr);
        advance(0.6); // the cross-fade has let the loading scene go
        EXPECT_EQ(numberedPicturesCached(), 0);
    }
}

} // namespace
