// GameApplication: start-up and life cycle of the game.
#include "app/game_application.h"

#include "engine/engine.h"
#include "scenes/game_state.h"
#include "scenes/privacy_policy.h"

engine::ResolutionPolicy GameApplication::resolutionPolicy = engine::ResolutionPolicy::Uniform;

namespace {

// A blank scene, only for when the first scene can't be built at all.
engine::Ref<engine::Scene> createBlankScene() {
    return engine::Scene::createWith(engine::Layer::create());
}

} // namespace

GameApplication::GameApplication() = default;
GameApplication::~GameApplication() = default;

GameApplication& GameApplication::launch() {
    static GameApplication* instance = nullptr;
    if (!instance) {
        engine::logInfo("Tarvolin: creating the application");
        instance = new GameApplication();
    }
    return *instance;
}

void GameApplication::initContextAttributes() {
    engine::ContextAttributes attributes;
    attributes.redBits = 8;
    attributes.greenBits = 8;
    attributes.blueBits = 8;
    attributes.alphaBits = 8;
    attributes.depthBits = 24;
    attributes.stencilBits = 8;
    engine::Application::setContextAttributes(attributes);
}

void GameApplication::configureDirector() {
    engine::Director& director = engine::Director::getInstance();
    if (!director.hasView()) director.createView(kViewName);
    director.setAnimationInterval(kAnimationInterval);
    director.setDesignResolutionSize(kDesignWidth, kDesignHeight, resolutionPolicy);
}

void GameApplication::prepareFreshGame() {
    resetGameState();
    configureDirector();
    engine::Director::getInstance().setFrameSize(designFrame());
}

bool GameApplication::applicationDidFinishLaunching() { return finishLaunching(nullptr); }

bool GameApplication::finishLaunching(const FirstScene& firstScene) {
    engine::Director& director = engine::Director::getInstance();
    // The notice's pictures decode (where picture workers run) while the window is made.
    if (!firstScene) director.getTextureCache().decodeAhead(PrivacyPolicy::pictures());
    configureDirector();

    // Every launch starts with sound on; nothing about sound is stored.
    director.getAudio().setEffectsVolume(1.0f);
    director.getAudio().setBackgroundMusicVolume(1.0f);

    engine::Ref<engine::Scene> first = firstScene ? firstScene() : PrivacyPolicy::createScene();
    if (!first) {
        engine::logError("the first scene could not be created; starting on a blank one");
        first = createBlankScene();
    }
    director.runWithScene(first);
    return true;
}

void GameApplication::applicationDidEnterBackground() {
    engine::Director& director = engine::Director::getInstance();
    director.stopAnimation();
    // The program may be ended in the background without another word: a failed save gets one
    // more try now.
    director.getStore().retrySave();
}

void GameApplication::applicationWillEnterForeground() {
    engine::Director::getInstance().startAnimation();
}
