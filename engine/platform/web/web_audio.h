// WebAudio: music and sound effects through the browser's Web Audio (web/audio.js), which decodes
// the MP3 and WAV files of the preloaded assets. The state the game asks about (the music file,
// volumes, effect ids) is kept here, so the game behaves the same whether or not the browser
// plays the sound: without Web Audio, or before the page's first touch lets it start, it is silent.
#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "engine/assets/asset_root.h"
#include "engine/audio/audio_engine.h"

namespace engine {

class WebAudio : public AudioEngine {
  public:
    // Files are paths under the asset root (a folder of the program's file system).
    explicit WebAudio(const std::filesystem::path& assetRoot);

    const char* name() const override { return "web"; }
    void playBackgroundMusic(const std::string& file, bool loop) override;
    void stopBackgroundMusic() override;
    bool isBackgroundMusicPlaying() const override;
    const std::string& getBackgroundMusicFile() const override { return musicFile_; }

    unsigned playEffect(const std::string& file, bool loop, float pitch, float pan,
                        float gain) override;
    void stopEffect(unsigned id) override;
    void stopAllEffects() override;

    void setBackgroundMusicVolume(float volume) override;
    float getBackgroundMusicVolume() const override { return musicVolume_; }
    void setEffectsVolume(float volume) override;
    float getEffectsVolume() const override { return effectsVolume_; }

    void pauseAll() override;
    void resumeAll() override;

    // Whether the browser offers Web Audio (false: silent, state only).
    bool hasDevice() const { return available_; }
    // The files of every effect started, in order.
    const std::vector<std::string>& effectsStarted() const { return effectsStarted_; }

  private:
    // The file's path for the browser, or empty (logged once per file) when it cannot be played.
    std::string pathFor(const std::string& file, const char* what);

    AssetRoot assets_;
    bool available_ = false;
    std::string musicFile_;
    std::map<std::string, bool> failedFiles_;
    unsigned nextId_ = 1;
    float musicVolume_ = 1, effectsVolume_ = 1;
    std::vector<std::string> effectsStarted_;
};

} // namespace engine
