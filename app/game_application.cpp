// GameApplication: start-up and life cycle of the game.
#include "app/game_application.h"

#include "engine.h"

std::function<engine::Ref<engine::Scene>()> GameApplication::firstSceneFactory;

namespace {

// Stands in for the privacy notice until that scene is part of the game.
class FirstScenePlaceholder : public engine::Layer {
public:
    const char* typeName() const override { return "FirstScenePlaceholder"; }
};

engine::Ref<engine::Scene> createDefaultFirstScene() {
    return engine::Scene::createWith(engine::createLayer<FirstScenePlaceholder>());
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

bool GameApplication::applicationDidFinishLaunching() {
    engine::Director& director = engine::Director::getInstance();
    if (!director.hasView()) director.createView(kViewName);
    director.setAnimationInterval(kAnimationInterval);
    director.setDesignResolutionSize(kDesignWidth, kDesignHeight, engine::ResolutionPolicy::ExactFit);

    // Every launch starts with sound on; nothing about sound is stored.
    director.getAudio().setEffectsVolume(1.0f);
    director.getAudio().setBackgroundMusicVolume(1.0f);

    engine::Ref<engine::Scene> first =
        firstSceneFactory ? firstSceneFactory() : createDefaultFirstScene();
    if (!first) {
        engine::logError("the first scene could not be created; starting on the default one");
        first = createDefaultFirstScene();
    }
    director.runWithScene(first);
    return true;
}

void GameApplication::applicationDidEnterBackground() {
    engine::Director::getInstance().stopAnimation();
}

void GameApplication::applicationWillEnterForeground() {
    engine::Director::getInstance().startAnimation();
}
