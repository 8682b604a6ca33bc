// HeadlessSession: the game on the engine's null back-end (no window, no sound device, nothing
// drawn), stepped one frame of the animation interval at a time by a driver that acts between
// frames: the bot, the scene flow, the monkey. Each start is a fresh launch of the game.
#pragma once

#include <memory>
#include <string>

#include "engine/audio/null_audio.h"
#include "engine/host/host.h"
#include "engine/platform/null/null_platform.h"
#include "engine/store/key_value_store.h"
#include "program/options.h"

namespace engine {
class EventDispatcher;
}

namespace autoplay {

class HeadlessSession {
  public:
    explicit HeadlessSession(const ProgramOptions& options);
    ~HeadlessSession();
    HeadlessSession(const HeadlessSession&) = delete;
    HeadlessSession& operator=(const HeadlessSession&) = delete;

    // Boots the engine and launches the game: in `startScene` (a --start name, "" for the game's
    // own first scene) at `level`. The game's generator starts unseeded, as in a new process.
    // False, with `error`, when the scene can't be built.
    bool start(const std::string& startScene, int level, std::string& error);
    // Lets the engine go: every scene, node and cache is released.
    void stop();
    bool started() const { return started_; }

    // One frame of the animation interval.
    void frame();
    double now() const { return static_cast<double>(frames_) * interval_; }
    unsigned long long frames() const { return frames_; }

    engine::EventDispatcher& input();
    // The back-ends record every call; a long run forgets them now and then, so that what they
    // keep does not count as the game's memory.
    void forgetRecordedCalls();

  private:
    ProgramOptions options_;
    engine::NullPlatform platform_;
    engine::NullAudio audio_;
    engine::NullHost host_;
    std::unique_ptr<engine::KeyValueStore> store_;
    bool started_ = false;
    double interval_ = 0.01;
    unsigned long long frames_ = 0;
};

} // namespace autoplay
