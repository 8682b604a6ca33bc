// GameSession: the one start-up path of the game.
#include "app/game_session.h"

#include "app/game_application.h"
#include "app/scene_registry.h"
#include "app/state_dump.h"
#include "engine/engine.h"
#include "services/web_addresses.h"

namespace {

void applyWebAddresses(const SessionSettings& settings) {
    WebAddresses::resetToDefaults();
    if (!settings.developerUrl.empty()) WebAddresses::setDeveloperUrl(settings.developerUrl);
    if (!settings.storeUrl.empty()) WebAddresses::setStoreUrl(settings.storeUrl);
    if (!settings.privacyUrl.empty()) WebAddresses::setPrivacyUrl(settings.privacyUrl);
}

} // namespace

GameSession::GameSession(SessionSettings settings, SessionBackEnds backEnds)
    : settings_(std::move(settings)), backEnds_(std::move(backEnds)) {
    if (!backEnds_.host.clock)
        backEnds_.host.clock = [] { return engine::Director::getInstance().getTotalTime(); };
    host_.emplace(settings_.host, backEnds_.host);
}

GameSession::~GameSession() { stop(); }

bool GameSession::start() {
    stop();
    engine::gameRandom().reset();
    host_.emplace(settings_.host, backEnds_.host);
    startError_.clear();

    engine::Services services;
    services.platform = backEnds_.platform;
    services.renderer = backEnds_.renderer;
    services.audio = backEnds_.audio;
    services.store = backEnds_.store;
    services.host = &*host_;
    services.assetRoot = settings_.assetRoot;
    services.assetScale = settings_.assetScale;
    engine::Director& director = engine::Director::getInstance();
    director.boot(services);
    if (settings_.frameSize) director.setFrameSize(*settings_.frameSize);
    started_ = true;

    if (settings_.buildFirstScene) {
        GameApplication::firstSceneFactory = settings_.buildFirstScene;
    } else if (!settings_.startScene.empty()) {
        const std::string name = settings_.startScene;
        const int level = settings_.level;
        GameApplication::firstSceneFactory = [this, name, level]() -> engine::Ref<engine::Scene> {
            std::string error;
            engine::Ref<engine::Scene> scene = createSceneByName(name, level, error);
            if (!scene) startError_ = error.empty() ? "the scene could not be built" : error;
            return scene;
        };
    } else {
        GameApplication::firstSceneFactory = nullptr;
    }
    applyWebAddresses(settings_);
    GameApplication::resolutionPolicy =
        settings_.stretch ? engine::ResolutionPolicy::ExactFit : engine::ResolutionPolicy::Uniform;

    GameApplication& application = GameApplication::launch();
    application.initContextAttributes();
    application.applicationDidFinishLaunching();
    GameApplication::firstSceneFactory = nullptr;
    return startError_.empty();
}

void GameSession::stop() {
    if (!started_) return;
    engine::Director& director = engine::Director::getInstance();
    // Quitting: a save still failing or waiting gets its last tries.
    director.getStore().settle();
    director.shutdown();
    started_ = false;
}

GameApplication& GameSession::application() { return GameApplication::launch(); }

engine::EventDispatcher& GameSession::input() {
    return engine::Director::getInstance().getEventDispatcher();
}

std::string GameSession::stateDump(double time) const {
    DumpSources sources;
    sources.time = time;
    if (backEnds_.soundsStarted) sources.sounds = backEnds_.soundsStarted();
    if (backEnds_.urlsOpened) sources.urls = backEnds_.urlsOpened();
    sources.hostCalls = host_->calls();
    return buildStateDump(sources);
}
