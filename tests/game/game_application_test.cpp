// Start-up and life cycle of the game, and its calls into the host.
#include <gtest/gtest.h>

#include "app/game_application.h"
#include "engine_test.h"
#include "services/host_bridge.h"

namespace {

// Launches the game on the test engine and checks what start-up leaves in the director, the audio
// and the running scene, then drives the background and foreground calls and the calls into the
// host. Tests that need a scene hand finishLaunching a factory and step one frame before they read
// the running scene. The host bridge's class path is static and so outlives a test, which is why
// the fixture puts the default back on tear-down.
class GameApplicationTest : public engine::testing::EngineTest {
  protected:
    void TearDown() override {
        HostBridge::setClassPath(HostBridge::kDefaultClassPath);
        EngineTest::TearDown();
    }
};

// An empty layer whose type name the running scene reports as its content, so a test can tell that
// the scene from its own factory is the one running.
class MarkerLayer : public engine::Layer {
  public:
    const char* typeName() const override { return "MarkerLayer"; }
};

TEST_F(GameApplicationTest, LaunchSetsUpTheViewAndSoundAndRunsTheFirstScene) {
    // Whatever an earlier run left, every launch starts with both volumes on.
    audio().setEffectsVolume(0.0f);
    audio().setBackgroundMusicVolume(0.0f);
    // Like the zero volumes, a value other than the expected 0.01, so the check below passes only
    // if launching sets the interval itself.
    director().setAnimationInterval(1.0 / 30);
    GameApplication& app = GameApplication::launch();
    EXPECT_EQ(&GameApplication::launch(), &app);
    app.initContextAttributes();
    const engine::ContextAttributes& attributes = engine::Application::getContextAttributes();
    EXPECT_EQ(attributes.alphaBits, 8);
    EXPECT_EQ(attributes.depthBits, 24);
    EXPECT_EQ(attributes.stencilBits, 8);

    EXPECT_TRUE(app.finishLaunching(
        [] { return engine::Scene::createWith(engine::createLayer<MarkerLayer>()); }));
    EXPECT_EQ(audio().getEffectsVolume(), 1.0f);
    EXPECT_EQ(audio().getBackgroundMusicVolume(), 1.0f);
    EXPECT_DOUBLE_EQ(director().getAnimationInterval(), 0.01);
    EXPECT_EQ(director().getDesignResolutionSize(), engine::Size(960, 640));
    EXPECT_TRUE(director().hasView());
    frames(1);
    ASSERT_NE(runningScene(), nullptr);
    EXPECT_STREQ(runningScene()->contentTypeName(), "MarkerLayer");
}

TEST_F(GameApplicationTest, WithoutAStartSceneTheGameOpensOnThePrivacyNotice) {
    GameApplication& app = GameApplication::launch();
    EXPECT_TRUE(app.applicationDidFinishLaunching());
    frames(1);
    ASSERT_NE(runningScene(), nullptr);
    EXPECT_STREQ(runningScene()->contentTypeName(), "PrivacyPolicy");
}

// The factory yields a null scene: launching still reports success, some scene runs after a frame,
// and the failure shows in the log.
TEST_F(GameApplicationTest, AFailingFirstSceneStillStartsTheEngine) {
    EXPECT_TRUE(
        GameApplication::launch().finishLaunching([] { return engine::Ref<engine::Scene>(); }));
    frames(1);
    EXPECT_NE(runningScene(), nullptr);
    EXPECT_TRUE(logs().containsSubstring("first scene could not be created"));
}

// In the background nothing runs: a timer due meanwhile has not fired on return.
TEST_F(GameApplicationTest, BackgroundFreezesTheGameUntilItComesBack) {
    GameApplication& app = GameApplication::launch();
    app.finishLaunching(
        [] { return engine::Scene::createWith(engine::createLayer<MarkerLayer>()); });
    frames(1);
    int fired = 0;
    // Due after 0.5 s of running time. The 2 s in the background must not count: 0.3 s after the
    // return it is still waiting, and at 0.6 s it has fired once.
    runningScene()->scheduleOnce([&](float) { ++fired; }, 0.5f, "probe");

    app.applicationDidEnterBackground();
    EXPECT_FALSE(director().isAnimating());
    advance(2.0);
    EXPECT_EQ(fired, 0);
    app.applicationWillEnterForeground();
    EXPECT_TRUE(director().isAnimating());
    advance(0.3);
    EXPECT_EQ(fired, 0);
    advance(0.3);
    EXPECT_EQ(fired, 1);
}

TEST_F(GameApplicationTest, HostMethodsAreLookedUpOnEveryCallUnderTheClassPath) {
    HostBridge::setClassPath("org/example/Host");
    HostBridge::hideAddBanner();
    HostBridge::hideAddBanner();
    EXPECT_FALSE(HostBridge::isInterstialClosed()); // absent: not closed
    host().setAnswer("isInterstialClosed", engine::HostAnswer::boolean(true));
    EXPECT_TRUE(HostBridge::isInterstialClosed());
    host().setAnswer("isInterstialClosed", engine::HostAnswer::notFound());
    EXPECT_FALSE(HostBridge::isInterstialClosed());

    const auto& calls = host().calls();
    // Two hideAddBanner calls, then three isInterstialClosed calls, so index 2 is the first query.
    // Calls are recorded even when the host has no answer for them.
    ASSERT_EQ(calls.size(), 5u);
    EXPECT_EQ(calls[0].classPath, "org/example/Host");
    EXPECT_EQ(calls[0].method, "hideAddBanner");
    EXPECT_EQ(calls[0].signature, "()V");
    // In JNI notation both methods take no arguments; V returns nothing and Z a boolean.
    EXPECT_EQ(calls[2].signature, "()Z");
    // A method the host lacks is skipped without a word.
    EXPECT_EQ(logs().count(engine::LogLevel::Error) + logs().count(engine::LogLevel::Warning), 0u);
}

TEST_F(GameApplicationTest, BackKeyAsksForTheExitDialogueAndEveryKeyIsLogged) {
    const struct {
        engine::KeyCode key;
        size_t dialogues;
    } cases[] = {
        {engine::KeyCode::Back, 1}, {engine::KeyCode::Menu, 0}, {engine::KeyCode::Enter, 0}};
    for (const auto& c : cases) {
        // Both records start empty for each key, or the dialogue asked for by Back would still be
        // counted for Menu.
        host().clearCalls();
        logs().clear();
        HostBridge::onKeyReleased(c.key);
        EXPECT_EQ(host().callCount("showExitDialogue"), c.dialogues);
        // The logged text is the same whichever key was released.
        EXPECT_TRUE(logs().contains("You pressed back button"));
    }
}

} // namespace
