// The whole game as a new player meets it: launch, accept the privacy notice, skip the tutorial,
// play, wait out the loading, pick level 1, win it through touches, pass the loading scene to the
// level-completed scene with the stars the win earned, press next and find level 2 open and level
// 1's stars on its tile; then quit, launch again on the same saved data and find both still
// there.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include <unistd.h>

#include "app/game_application.h"
#include "app/game_session.h"
#include "app/stand_in_host.h"
#include "bot/autoplay_bot.h"
#include "bot/finger.h"
#include "bot/kitchen_view.h"
#include "engine/store/file_store.h"
#include "engine_test.h"
#include "levels/level_stars.h"
#include "scenes/level_completed.h"
#include "scenes/loading_scene.h"
#include "scenes/main_scene.h"
#include "scenes/playing/playing_scene.h"
#include "scenes/privacy_policy.h"
#include "scenes/selection_scene.h"
#include "scenes/tutorial_scene.h"

namespace {

namespace fs = std::filesystem;

class WholeGameTest : public engine::testing::EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        dataDir = fs::path(::testing::TempDir()) / ("tarvolin-flow-" + std::to_string(::getpid()));
        fs::remove_all(dataDir);
    }

    void TearDown() override {
        session.reset();
        EngineTest::TearDown();
        fs::remove_all(dataDir);
    }

    // Starts the program afresh on the saved data, as the program does: a new store read from the
    // data folder and a session launched in the game's own first scene.
    void launch() {
        if (director().isBooted()) director().shutdown();
        fileStore = std::make_unique<engine::FileStore>(dataDir / "store.txt");
        SessionSettings settings;
        settings.assetRoot = assetRoot();
        settings.frameSize = GameApplication::designFrame();
        SessionBackEnds backEnds{&platform(), &renderer(), &audio(), fileStore.get(), &standIn};
        backEnds.hostCalls = [this] { return standIn.calls(); };
        session = std::make_unique<GameSession>(settings, backEnds);
        ASSERT_TRUE(session->start()) << session->startError();
        frames(1);
    }

    // Quits: the director lets go of every scene and the store object goes away.
    void quit() {
        session.reset();
        fileStore.reset();
    }

    // Plays the running level with the autoplay bot at its quickest, for up to `limit` seconds
    // of play; true when the kitchen was left with the level won (the routing number names the
    // level-completed scene).
    bool winLevel(double limit, std::string& journal) {
        autoplay::Finger finger(autoplay::Finger::quickPace());
        autoplay::AutoplayBot bot(finger);
        double played = 0;
        while (PlayingScene* scene = autoplay::runningPlayingScene()) {
            if (played > limit) break;
            bot.update(*scene);
            finger.tick(director().getEventDispatcher(), played);
            frames(1);
            played += director().getAnimationInterval();
        }
        journal = bot.journal();
        return !autoplay::runningPlayingScene() && LoadingScene::sceneNum == 2;
    }

    static engine::Vec2 centreOf(const engine::Node* node) {
        const engine::Size& size = node->getContentSize();
        return node->convertToWorldSpace(engine::Vec2(size.width / 2, size.height / 2));
    }
    void tapNode(const engine::Node* node) {
        engine::Vec2 p = centreOf(node);
        tap(p.x, p.y);
    }
    // Waits (up to `limit` seconds) for the cross-fade to a T to have finished.
    template <class T> T* arriveAt(double limit) {
        for (double t = 0; t < limit; t += GameApplication::kAnimationInterval) {
            if (runningLayer<T>() && !director().isInTransition()) return runningLayer<T>();
            frames(1);
        }
        return runningLayer<T>();
    }

    // The lit stars on level n's tile.
    static int tileStars(const SelectionScene* selection, int n) {
        int lit = 0;
        for (const auto& child : selection->levelButton(n)->getChildren()) {
            const auto* star = dynamic_cast<const engine::Sprite*>(child.get());
            lit += star && star->getResourceName() == "selection/star.png" ? 1 : 0;
        }
        return lit;
    }

    fs::path dataDir;
    std::unique_ptr<engine::FileStore> fileStore;
    StandInHost standIn{HostSettings{}, {}};
    std::unique_ptr<GameSession> session;
};

TEST_F(WholeGameTest, FromThePrivacyNoticeToTheSecondLevelAndBackAfterARestart) {
    launch();
    auto* privacy = runningLayer<PrivacyPolicy>();
    ASSERT_NE(privacy, nullptr) << "the game opens on the privacy notice";

    tapNode(privacy->okBtn);
    auto* tutorial = arriveAt<TutorialScene>(1);
    ASSERT_NE(tutorial, nullptr);
    advance(1);
    tapNode(tutorial->skipBtn);
    auto* mainMenu = arriveAt<MainScene>(1);
    ASSERT_NE(mainMenu, nullptr);

    tapNode(mainMenu->playItem);
    ASSERT_NE(arriveAt<LoadingScene>(1), nullptr);
    auto* selection = arriveAt<SelectionScene>(13);
    ASSERT_NE(selection, nullptr) << "the loading scene leads to the level selection";
    EXPECT_EQ(selection->getOpenLevels(), 1);
    EXPECT_FALSE(selection->levelButton(2)->isVisible());

    tapNode(selection->levelButton(1));
    auto* playing = arriveAt<PlayingScene>(1);
    ASSERT_NE(playing, nullptr);
    EXPECT_EQ(SelectionScene::levelInfo->getLevelNum(), 1);

    std::string journal;
    ASSERT_TRUE(winLevel(100, journal)) << journal;
    EXPECT_EQ(fileStore->getIntegerForKey(SelectionScene::UNLOCK_LEVEL_NUM, 0), 2);
    // The bot at its quickest keeps most of the clock: three stars.
    EXPECT_EQ(fileStore->getIntegerForKey(bestStarsKey(1), 0), 3);

    ASSERT_NE(arriveAt<LoadingScene>(2), nullptr);
    auto* completed = arriveAt<LevelCompleted>(13);
    ASSERT_NE(completed, nullptr) << "a won level's loading leads to the level-completed scene";
    EXPECT_EQ(completed->earnedStars, 3);

    tapNode(completed->nextItem);
    selection = arriveAt<SelectionScene>(1);
    ASSERT_NE(selection, nullptr);
    EXPECT_EQ(selection->getOpenLevels(), 2);
    EXPECT_TRUE(selection->levelButton(2)->isVisible());
    EXPECT_FALSE(selection->levelButton(3)->isVisible());
    EXPECT_EQ(tileStars(selection, 1), 3);

    quit();
    launch();
    ASSERT_NE(runningLayer<PrivacyPolicy>(), nullptr);
    tapNode(runningLayer<PrivacyPolicy>()->okBtn);
    tutorial = arriveAt<TutorialScene>(1);
    ASSERT_NE(tutorial, nullptr);
    tapNode(tutorial->skipBtn);
    mainMenu = arriveAt<MainScene>(1);
    ASSERT_NE(mainMenu, nullptr);
    tapNode(mainMenu->playItem);
    selection = arriveAt<SelectionScene>(14);
    ASSERT_NE(selection, nullptr);
    EXPECT_EQ(selection->getOpenLevels(), 2) << "the progress survives the restart";
    EXPECT_TRUE(selection->levelButton(2)->isVisible());
    EXPECT_EQ(tileStars(selection, 1), 3) << "the stars survive the restart";
    EXPECT_EQ(tileStars(selection, 2), 0);
}

} // namespace
