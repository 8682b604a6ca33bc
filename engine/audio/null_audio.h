// NullAudio: plays nothing and records every call, for tests and headless runs.
#pragma once

#include <string>
#include <vector>

#include "engine/audio/audio_engine.h"

namespace engine {

class NullAudio : public AudioEngine {
  public:
    struct Call {
        std::string op; // "playMusic", "stopMusic", "playEffect", "stopEffect", "stopAllEffects",
                        // "musicVolume", "effectsVolume", "pause", "resume"
        std::string file;
        unsigned id = 0;
        float value = 0; // volume, or 1/0 for the loop flag
    };

    const char* name() const override { return "null"; }
    bool isBackgroundMusicPlaying() const override { return !music_.empty(); }
    const std::string& getBackgroundMusicFile() const override { return music_; }

    const std::vector<Call>& calls() const { return calls_; }
    // The files of every effect started, in order.
    std::vector<std::string> effectsPlayed() const;
    // The length of every vibration started, in milliseconds, in order (kept apart from the
    // sound calls).
    const std::vector<int>& vibrations() const { return vibrations_; }
    bool isMusicLooping() const { return loop_; }
    void clearCalls() {
        calls_.clear();
        vibrations_.clear();
    }

  protected:
    void startMusic(const std::string& file, bool loop) override;
    void stopMusic() override;
    unsigned startEffect(const std::string& file, bool loop, float pitch, float pan,
                         float gain) override;
    void stopPlayingEffect(unsigned id) override;
    void stopEffects() override;
    void musicVolumeChanged(float volume) override;
    void effectsVolumeChanged(float volume) override;
    void pause() override;
    void resume() override;
    void startVibration(int milliseconds) override;

  private:
    std::vector<Call> calls_;
    std::vector<int> vibrations_;
    std::string music_;
    bool loop_ = false;
    unsigned nextId_ = 1;
};

} // namespace engine
