// GameSession: the one start-up path of the game.
#include "app/game_session.h"

#include "app/game_application.h"
#include "app/scene_registry.h"
#include "app/state_dump.h"
#include "engine/engine.h"
#include "scenes/game_state.h"
#include "services/web_addresses.h"

namespace {

// An empty setting skips its setter, so it never replaces an address with an empty one.
void applyWebAddresses(const SessionSettings& settings) {
    if (!settings.developerUrl.empty()) WebAddresses::setDeveloperUrl(settings.developerUrl);
    if (!settings.storeUrl.empty()) WebAddresses::setStoreUrl(settings.storeUrl);
    if (!settings.privacyUrl.empty()) WebAddresses::setPrivacyUrl(settings.privacyUrl);
}

} // namespace

GameSession::GameSession(SessionSettings settings, SessionBackEnds backEnds)
    : settings_(std::move(settings)), backEnds_(std::move(backEnds)) {}

// Does nothing more when the session was already stopped, since stop() checks started_.
GameSession::~GameSession() { stop(); }

// The order matters: the old run ends, game-wide state and the host are reset, the director boots,
// and only then is the application launched, because launching configures the director and runs a
// scene on it.
bool GameSession::start() {
    stop();
    resetGameState();
    if (backEnds_.host) backEnds_.host->newRun();
    // The return value is read from this string, so an error of an earlier start must not survive.
    startError_.clear();

    engine::Services services;
    services.platform = backEnds_.platform;
    services.renderer = backEnds_.renderer;
    services.audio = backEnds_.audio;
    services.store = backEnds_.store;
    services.host = backEnds_.host;
    services.assetRoot = settings_.assetRoot;
    services.assetScale = settings_.assetScale;
    engine::Director& director = engine::Director::getInstance();
    director.boot(services);
    if (settings_.frameSize) director.setFrameSize(*settings_.frameSize);
    // Set before the first scene is built: even when that fails, the engine is running and stop()
    // has to shut it down.
    started_ = true;

    // A builder in the settings wins over startScene; with neither, firstScene stays empty and
    // finishLaunching opens the privacy notice.
    GameApplication::FirstScene firstScene = settings_.buildFirstScene;
    if (!firstScene && !settings_.startScene.empty()) {
        const std::string name = settings_.startScene;
        const int level = settings_.level;
        // Runs inside finishLaunching below, once the director is configured. A null scene makes
        // the application start on a blank one, and startError_ carries the reason out to start().
        // For example, an unknown name gives the registry's message and start() returns false.
        firstScene = [this, name, level]() -> engine::Ref<engine::Scene> {
            std::string error;
            engine::Ref<engine::Scene> scene = createSceneByName(name, level, error);
            if (!scene) startError_ = error.empty() ? "the scene could not be built" : error;
            return scene;
        };
    }
    applyWebAddresses(settings_);
    // Must come before finishLaunching, where configureDirector reads the policy.
    GameApplication::resolutionPolicy =
        settings_.stretch ? engine::ResolutionPolicy::ExactFit : engine::ResolutionPolicy::Uniform;

    // The application object is shared by all starts in the process; a second start launches the
    // same instance again.
    GameApplication& application = GameApplication::launch();
    application.initContextAttributes();
    application.finishLaunching(firstScene);
    return startError_.empty();
}

void GameSession::stop() {
    if (!started_) return;
    // The store is reached through the director, so it is settled before the shutdown.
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

// A list whose back-end function is unset stays empty in the dump.
std::string GameSession::stateDump(double time) const {
    DumpSources sources;
    sources.time = time;
    if (backEnds_.soundsStarted) sources.sounds = backEnds_.soundsStarted();
    if (backEnds_.urlsOpened) sources.urls = backEnds_.urlsOpened();
    if (backEnds_.hostCalls) sources.hostCalls = backEnds_.hostCalls();
    return buildStateDump(sources);
}
