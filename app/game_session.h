// GameSession: one run of the game on the back-ends its runner brings: boots the director, fills
// the web addresses, launches the application in its first scene, writes the state dump, shuts
// down. The desktop window, the headless run, the bot and the page all start the game through it;
// each keeps only its own loop.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/geometry.h"
#include "engine/base/ref.h"

namespace engine {
class AudioEngine;
class EventDispatcher;
class Host;
class KeyValueStore;
class Platform;
class Renderer;
class Scene;
} // namespace engine

class GameApplication;

// How a run starts; plain values, filled by whoever runs the game.
struct SessionSettings {
    std::string assetRoot; // folder of the asset files
    // The first scene: a name of sceneNames() (empty: the game's own first scene) and, for
    // "playing", the level.
    std::string startScene;
    int level = 1;
    // Builds the first scene instead, for a scene the game itself does not know (the engine demo).
    std::function<engine::Ref<engine::Scene>()> buildFirstScene;
    // The drawable size in pixels, for back-ends that do not report one (headless).
    std::optional<engine::Size> frameSize;
    // The picture set (1 or 2 pixels a point); 0 chooses by the frame's density.
    int assetScale = 0;
    // Stretch the design area over the frame (distorting it) instead of fitting it whole.
    bool stretch = false;
    std::string developerUrl, storeUrl, privacyUrl; // empty: the built-in addresses
};

// The runner's back-ends; the session does not own them. Null ones are the director's stand-ins
// (a null renderer: nothing is drawn; a null host: the host app has no methods at all).
struct SessionBackEnds {
    engine::Platform* platform = nullptr;
    engine::Renderer* renderer = nullptr;
    engine::AudioEngine* audio = nullptr;
    engine::KeyValueStore* store = nullptr;
    // The app around the game (StandInHost outside a phone app).
    engine::Host* host = nullptr;
    // What the back-ends recorded, for the state dump (unset: nothing).
    std::function<std::vector<std::string>()> soundsStarted;
    std::function<std::vector<std::string>()> urlsOpened;
    std::function<std::vector<std::string>()> hostCalls;
};

class GameSession {
  public:
    GameSession(SessionSettings settings, SessionBackEnds backEnds);
    ~GameSession();
    GameSession(const GameSession&) = delete;
    GameSession& operator=(const GameSession&) = delete;

    // The settings of the next start.
    SessionSettings& settings() { return settings_; }

    // Boots the engine and launches the game in its first scene, afresh: every game-wide state
    // as in a new process (resetGameState) and the host told of a new run. (The runner begins the
    // run's log, before it looks for the assets, so that the dump tells of a missing folder.) A
    // session already started is stopped first. False, with startError(), when the first scene
    // can't be built (the game then runs on a blank scene).
    bool start();
    const std::string& startError() const { return startError_; }
    // Lets the engine go: every scene, node and cache is released.
    void stop();
    bool started() const { return started_; }

    GameApplication& application();
    engine::EventDispatcher& input();

    // The state dump of the running game; `time` is the run's clock in seconds.
    std::string stateDump(double time) const;

  private:
    SessionSettings settings_;
    SessionBackEnds backEnds_;
    bool started_ = false;
    std::string startError_;
};
