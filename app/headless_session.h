// HeadlessSession: the game on the engine's null back-ends (no window, no sound device, nothing
// drawn) and a stand-in host on the session's clock, stepped one frame of the animation interval at
// a time by a driver that acts between frames: the headless run's script, the bot, the scene flow,
// the monkey. Progress lives as long as the session, so levels won in one start open the next ones
// in the following starts.
#pragma once

#include <memory>
#include <string>

#include "app/game_session.h"
#include "app/stand_in_host.h"
#include "engine/audio/null_audio.h"
#include "engine/platform/null/null_platform.h"
#include "engine/store/key_value_store.h"

class HeadlessSession {
  public:
    // `dataDir`: the folder of the save file; empty: the saves live in memory.
    HeadlessSession(SessionSettings settings, const HostSettings& host, const std::string& dataDir);
    HeadlessSession(const HeadlessSession&) = delete;
    HeadlessSession& operator=(const HeadlessSession&) = delete;

    SessionSettings& settings() { return game_.settings(); }
    // A fresh launch of the game in the settings' first scene, at frame 0. False, with error,
    // when that scene can't be built.
    bool start(std::string& error);
    void stop() { game_.stop(); }
    bool started() const { return game_.started(); }

    // One frame of the animation interval.
    void frame();
    // Counting frames instead of summing steps keeps long runs on the exact schedule.
    double now() const { return static_cast<double>(frames_) * interval_; }
    unsigned long long frames() const { return frames_; }

    engine::EventDispatcher& input() { return game_.input(); }
    std::string stateDump() const { return game_.stateDump(now()); }
    // Why the saves failed, empty while they work (the store's saveProblem).
    std::string saveProblem() const { return store_->saveProblem(); }
    // The back-ends record every call; a long run forgets them now and then, so that what they
    // keep does not count as the game's memory.
    void forgetRecordedCalls();

  private:
    engine::NullPlatform platform_;
    engine::NullAudio audio_;
    std::unique_ptr<engine::KeyValueStore> store_;
    StandInHost host_;
    GameSession game_;
    int starts_ = 0;
    double interval_ = 0.01;
    unsigned long long frames_ = 0;
};
