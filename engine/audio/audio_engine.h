// AudioEngine: background music and sound effects with two volumes. Effects return an id for
// stopping them later; id 0 means "none" and stopping it is harmless.
#pragma once

#include <string>

namespace engine {

class AudioEngine {
  public:
    virtual ~AudioEngine() = default;
    virtual const char* name() const = 0;

    // Replaces whatever music plays.
    virtual void playBackgroundMusic(const std::string& file, bool loop) = 0;
    virtual void stopBackgroundMusic() = 0;
    virtual bool isBackgroundMusicPlaying() const = 0;
    virtual const std::string& getBackgroundMusicFile() const = 0; // "" when none

    virtual unsigned playEffect(const std::string& file, bool loop = false, float pitch = 1.0f,
                                float pan = 0.0f, float gain = 1.0f) = 0;
    virtual void stopEffect(unsigned id) = 0;
    virtual void stopAllEffects() = 0;

    virtual void setBackgroundMusicVolume(float volume) = 0;
    virtual float getBackgroundMusicVolume() const = 0;
    virtual void setEffectsVolume(float volume) = 0;
    virtual float getEffectsVolume() const = 0;

    // Background and foreground of the app.
    virtual void pauseAll() {}
    virtual void resumeAll() {}
};

} // namespace engine
