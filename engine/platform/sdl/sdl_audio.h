// SdlAudio: music and sound effects through SDL_mixer (MP3 and WAV). Without an audio device it
// logs one warning and goes on silently, still keeping track of what would play, so the game
// behaves the same with and without sound.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/assets/asset_root.h"
#include "engine/audio/audio_engine.h"

struct Mix_Chunk;
typedef struct _Mix_Music Mix_Music;

namespace engine {

class SdlAudio : public AudioEngine {
  public:
    // Files are paths under the asset root. With openNow false the device is opened later by
    // openDevice(); until then the engine is silent and only keeps track.
    explicit SdlAudio(const std::filesystem::path& assetRoot, bool openNow = true);
    ~SdlAudio() override;
    SdlAudio(const SdlAudio&) = delete;
    SdlAudio& operator=(const SdlAudio&) = delete;

    const char* name() const override { return "sdl"; }
    bool isBackgroundMusicPlaying() const override;
    const std::string& getBackgroundMusicFile() const override { return musicFile_; }

    // Opens the audio device (once): opening it takes a while with some drivers, so the desktop
    // program does it after its first frame is on screen. Music that should be playing starts
    // then; effects asked for before are not played late. False when there is no device.
    bool openDevice();
    // Whether a device plays the sound (false: silent, state only).
    bool hasDevice() const { return open_; }
    // The files of every effect started, in order.
    const std::vector<std::string>& effectsStarted() const { return effectsStarted_; }
    // The channel an effect plays on, or -1 when it is not playing (tests).
    int channelOf(unsigned id) const;

    static constexpr int kChannels = 32;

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

  private:
    Mix_Chunk* chunkFor(const std::string& file);
    static int toMixerVolume(float volume);

    AssetRoot assets_;
    bool open_ = false;
    bool tried_ = false;
    std::string musicFile_;
    bool musicLoops_ = false;
    Mix_Music* music_ = nullptr;
    std::vector<uint8_t> musicBytes_; // the file the music stream decodes as it plays
    std::map<std::string, Mix_Chunk*> chunks_;
    std::map<std::string, bool> failedFiles_;
    std::vector<unsigned> channelIds_; // the effect id each channel last started
    std::map<unsigned, int> effectChannels_;
    unsigned nextId_ = 1;
    std::vector<std::string> effectsStarted_;
};

} // namespace engine
