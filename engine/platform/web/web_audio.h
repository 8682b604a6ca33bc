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
    bool isBackgroundMusicPlaying() const override;
    const std::string& getBackgroundMusicFile() const override { return musicFile_; }

    // Whether the browser offers Web Audio (false: silent, state only).
    bool hasDevice() const { return available_; }
    // The files of every effect started, in order.
    const std::vector<std::string>& effectsStarted() const { return effectsStarted_; }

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
    // The file's path for the browser, or empty (logged once per file) when it cannot be played.
    std::string pathFor(const std::string& file, const char* what);

    AssetRoot assets_;
    bool available_ = false;
    std::string musicFile_;
    std::map<std::string, bool> failedFiles_;
    unsigned nextId_ = 1;
    std::vector<std::string> effectsStarted_;
};

} // namespace engine
