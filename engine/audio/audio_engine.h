// AudioEngine: background music and sound effects with two volumes. Effects return an id for
// stopping them later; id 0 means "none" and stopping it is harmless.
//
// The public calls are the one front-end of every back-end (SDL_mixer, Web Audio, the null one of
// tests and headless runs): they check the caller's arguments and keep the volumes, so that every
// back-end plays by the same rule, and hand on only what is left to do. A back-end implements the
// protected hooks and may take their arguments as given: file names are not empty, volumes and
// gains lie in 0..1, pan in -1..1, pitch in 0.25..4, a stopped id is not 0.
#pragma once

#include <string>

namespace engine {

class AudioEngine {
  public:
    virtual ~AudioEngine() = default;
    virtual const char* name() const = 0;

    // Replaces whatever music plays; an empty name is refused (and logged), the music plays on.
    void playBackgroundMusic(const std::string& file, bool loop);
    void stopBackgroundMusic() { stopMusic(); }
    virtual bool isBackgroundMusicPlaying() const = 0;
    virtual const std::string& getBackgroundMusicFile() const = 0; // "" when none

    // 0 when nothing plays (an empty name is refused and logged). Gain is a volume; pan runs from
    // -1 (left) to 1 (right), anything else counts as the middle; pitch is a speed factor, a
    // value that is not a positive number counts as 1.
    unsigned playEffect(const std::string& file, bool loop = false, float pitch = 1.0f,
                        float pan = 0.0f, float gain = 1.0f);
    void stopEffect(unsigned id) {
        if (id != 0) stopPlayingEffect(id);
    }
    void stopAllEffects() { stopEffects(); }

    // Volumes are fractions: below 0 is 0, above 1 is 1, and a value that is not a number is
    // silence (logged: it is a caller's mistake).
    void setBackgroundMusicVolume(float volume);
    float getBackgroundMusicVolume() const { return musicVolume_; }
    void setEffectsVolume(float volume);
    float getEffectsVolume() const { return effectsVolume_; }

    // Background and foreground of the app.
    void pauseAll() { pause(); }
    void resumeAll() { resume(); }

    // The volume rule, for values that do not come through the calls above.
    static float unitVolume(float volume);

    // A buzz of the device in the hand, `milliseconds` long, where it has one (a phone's browser).
    // It belongs with the sound effects: while their volume is 0 nothing is felt either.
    void vibrate(int milliseconds) {
        if (milliseconds > 0 && effectsVolume_ > 0) startVibration(milliseconds);
    }

  protected:
    virtual void startMusic(const std::string& file, bool loop) = 0;
    virtual void stopMusic() = 0;
    virtual unsigned startEffect(const std::string& file, bool loop, float pitch, float pan,
                                 float gain) = 0;
    virtual void stopPlayingEffect(unsigned id) = 0;
    virtual void stopEffects() = 0;
    // The volume has changed to `volume` (also readable through the getters).
    virtual void musicVolumeChanged(float volume) = 0;
    virtual void effectsVolumeChanged(float volume) = 0;
    virtual void pause() {}
    virtual void resume() {}
    // What vibrate() asks of the back-end; the default has no device to buzz.
    virtual void startVibration(int milliseconds) { (void)milliseconds; }

  private:
    float musicVolume_ = 1, effectsVolume_ = 1;
};

} // namespace engine
