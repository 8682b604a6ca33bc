// SDL_mixer audio: one music stream, effect chunks cached by path, effect ids mapped to channels.
#include "engine/platform/sdl/sdl_audio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <dlfcn.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

#include "engine/base/log.h"

namespace engine {
namespace {

// SDL_mixer's functions, from the library loaded when a device first opens. Linked, it would load
// its codecs' score of libraries into every process at start: headless runs and the windowed
// start-up alike, which never play a sound before their first frame.
#define TARVOLIN_MIXER_FUNCTIONS(X)                                                                \
    X(AllocateChannels)                                                                            \
    X(CloseAudio)                                                                                  \
    X(FreeChunk)                                                                                   \
    X(FreeMusic)                                                                                   \
    X(HaltChannel)                                                                                 \
    X(HaltMusic)                                                                                   \
    X(Init)                                                                                        \
    X(LoadMUS_RW)                                                                                  \
    X(LoadWAV_RW)                                                                                  \
    X(OpenAudio)                                                                                   \
    X(Pause)                                                                                       \
    X(PauseMusic)                                                                                  \
    X(PlayChannel)                                                                                 \
    X(PlayMusic)                                                                                   \
    X(Playing)                                                                                     \
    X(PlayingMusic)                                                                                \
    X(Quit)                                                                                        \
    X(Resume)                                                                                      \
    X(ResumeMusic)                                                                                 \
    X(SetPanning)                                                                                  \
    X(Volume)                                                                                      \
    X(VolumeMusic)

struct Mixer {
#define TARVOLIN_MIXER_POINTER(name) decltype(&::Mix_##name) name = nullptr;
    TARVOLIN_MIXER_FUNCTIONS(TARVOLIN_MIXER_POINTER)
#undef TARVOLIN_MIXER_POINTER
};

constexpr const char* kMixerLibrary = "libSDL2_mixer-2.0.so.0";

// Loaded once for the process; null (with a warning) when the library or a function is missing.
const Mixer* loadMixer() {
    static Mixer mixer;
    static bool tried = false, loaded = false;
    if (tried) return loaded ? &mixer : nullptr;
    tried = true;
    void* library = dlopen(kMixerLibrary, RTLD_NOW | RTLD_LOCAL);
    if (!library) {
        logWarning("no audio device (cannot load %s: %s): sound is off", kMixerLibrary, dlerror());
        return nullptr;
    }
#define TARVOLIN_MIXER_LOAD(name)                                                                  \
    mixer.name = reinterpret_cast<decltype(mixer.name)>(dlsym(library, "Mix_" #name));             \
    if (!mixer.name) {                                                                             \
        logWarning("no audio device (%s lacks Mix_" #name "): sound is off", kMixerLibrary);       \
        return nullptr;                                                                            \
    }
    TARVOLIN_MIXER_FUNCTIONS(TARVOLIN_MIXER_LOAD)
#undef TARVOLIN_MIXER_LOAD
    loaded = true;
    return &mixer;
}

// The loaded functions; only called once a device is open, so they are there.
const Mixer* mix = nullptr;

// libasound, which SDL's ALSA back-end loads, prints its errors straight to stderr: on a machine
// without a sound card, nine lines of its configuration's inner workings before the one line
// that matters, "no audio device". Loaded here first (SDL then gets the same library), it is
// given a handler that keeps them out, only noting that there were some, unless
// TARVOLIN_SOUND_DEBUG asks for them.
constexpr const char* kAlsaLibrary = "libasound.so.2";
constexpr const char* kSoundDebug = "TARVOLIN_SOUND_DEBUG";
int alsaLinesKept = 0;

void countAlsaLine(const char*, int, const char*, int, const char*, ...) { ++alsaLinesKept; }

void quietenAlsa() {
    static bool done = false;
    if (done) return;
    done = true;
    const char* debug = std::getenv(kSoundDebug);
    if (debug && *debug && std::string(debug) != "0") return;
    // Stays loaded for the process, so that the handler stays in place.
    void* library = dlopen(kAlsaLibrary, RTLD_NOW | RTLD_LOCAL);
    if (!library) return;
    using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
    auto setHandler =
        reinterpret_cast<int (*)(Handler)>(dlsym(library, "snd_lib_error_set_handler"));
    if (setHandler) setHandler(&countAlsaLine);
}

// What the warning adds when the sound library had more to say.
std::string alsaLinesNote() {
    if (alsaLinesKept == 0) return {};
    return "; " + std::string(kSoundDebug) + "=1 shows the sound library's own messages";
}

} // namespace

SdlAudio::SdlAudio(const std::filesystem::path& assetRoot, bool openNow) {
    assets_.setRoot(assetRoot);
    channelIds_.assign(kChannels, 0);
    if (openNow) openDevice();
}

bool SdlAudio::openDevice() {
    if (tried_) return open_;
    tried_ = true;
    mix = loadMixer();
    if (!mix) return false;
    quietenAlsa();
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        logWarning("no audio device (%s): sound is off%s", SDL_GetError(), alsaLinesNote().c_str());
        return false;
    }
    mix->Init(MIX_INIT_MP3);
    if (mix->OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        logWarning("no audio device (%s): sound is off%s", Mix_GetError(), alsaLinesNote().c_str());
        mix->Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    mix->AllocateChannels(kChannels);
    open_ = true;
    // What was asked for while there was no device.
    mix->Volume(-1, toMixerVolume(getEffectsVolume()));
    if (!musicFile_.empty()) {
        const std::string file = musicFile_;
        const bool loop = musicLoops_;
        musicFile_.clear();
        startMusic(file, loop);
    }
    return true;
}

SdlAudio::~SdlAudio() {
    if (!open_) return;
    mix->HaltChannel(-1);
    mix->HaltMusic();
    if (music_) mix->FreeMusic(music_);
    for (auto& [file, chunk] : chunks_)
        mix->FreeChunk(chunk);
    mix->CloseAudio();
    mix->Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

int SdlAudio::toMixerVolume(float volume) {
    return int(std::lround(unitVolume(volume) * MIX_MAX_VOLUME));
}

void SdlAudio::startMusic(const std::string& file, bool loop) {
    stopMusic();
    if (!open_) {
        musicFile_ = file;
        musicLoops_ = loop;
        return;
    }
    // Read through the asset root like every other asset (a regular file inside the root, within
    // the size limit), then decoded from memory: the stream reads these bytes while it plays.
    std::optional<std::vector<uint8_t>> bytes = assets_.readFile(file);
    if (!bytes) return; // the asset root has said why
    if (bytes->empty()) {
        logError("cannot play music '%s': the file is empty", file.c_str());
        return;
    }
    musicBytes_ = std::move(*bytes);
    music_ = mix->LoadMUS_RW(SDL_RWFromConstMem(musicBytes_.data(), int(musicBytes_.size())), 1);
    if (!music_) {
        logError("cannot play music '%s': %s", file.c_str(), Mix_GetError());
        musicBytes_.clear();
        return;
    }
    mix->VolumeMusic(toMixerVolume(getBackgroundMusicVolume()));
    // SDL_mixer counts plays, not repeats: -1 is without end, 1 is once.
    if (mix->PlayMusic(music_, loop ? -1 : 1) != 0) {
        logError("cannot play music '%s': %s", file.c_str(), Mix_GetError());
        mix->FreeMusic(music_);
        music_ = nullptr;
        musicBytes_.clear();
        return;
    }
    musicFile_ = file;
    musicLoops_ = loop;
}

void SdlAudio::stopMusic() {
    if (open_) {
        mix->HaltMusic();
        if (music_) mix->FreeMusic(music_);
    }
    music_ = nullptr;
    musicBytes_.clear(); // only once the stream that reads them is gone
    musicFile_.clear();
    musicLoops_ = false;
}

bool SdlAudio::isBackgroundMusicPlaying() const {
    if (musicFile_.empty()) return false;
    return !open_ || mix->PlayingMusic() != 0;
}

Mix_Chunk* SdlAudio::chunkFor(const std::string& file) {
    auto found = chunks_.find(file);
    if (found != chunks_.end()) return found->second;
    if (failedFiles_.count(file)) return nullptr;
    // Once per file: a missing effect would otherwise log on every play. An effect is decoded
    // whole, so the bytes can go once it is loaded.
    std::optional<std::vector<uint8_t>> bytes = assets_.readFile(file);
    Mix_Chunk* chunk =
        bytes && !bytes->empty()
            ? mix->LoadWAV_RW(SDL_RWFromConstMem(bytes->data(), int(bytes->size())), 1)
            : nullptr;
    if (!chunk) {
        if (bytes)
            logError("cannot load sound '%s': %s", file.c_str(),
                     bytes->empty() ? "the file is empty" : Mix_GetError());
        failedFiles_[file] = true;
        return nullptr;
    }
    chunks_[file] = chunk;
    return chunk;
}

unsigned SdlAudio::startEffect(const std::string& file, bool loop, float pitch, float pan,
                               float gain) {
    (void)pitch; // SDL_mixer does not resample per channel; every sound plays at its own pitch
    effectsStarted_.push_back(file);
    auto takeId = [this] {
        const unsigned id = nextId_++;
        if (nextId_ == 0) nextId_ = 1; // 0 stays "no effect"
        return id;
    };
    if (!open_) return takeId();
    Mix_Chunk* chunk = chunkFor(file);
    if (!chunk) return 0;
    const int channel = mix->PlayChannel(-1, chunk, loop ? -1 : 0);
    if (channel < 0 || channel >= kChannels) {
        logDebug("no free channel for sound '%s'", file.c_str());
        if (channel >= 0) mix->HaltChannel(channel);
        return 0;
    }
    mix->Volume(channel, toMixerVolume(getEffectsVolume() * gain));
    mix->SetPanning(channel, Uint8(std::lround(255 * (pan > 0 ? 1 - pan : 1))),
                    Uint8(std::lround(255 * (pan < 0 ? 1 + pan : 1))));
    const unsigned id = takeId();
    // A channel is reused once its sound ends: the old id must no longer stop it.
    effectChannels_.erase(channelIds_[size_t(channel)]);
    channelIds_[size_t(channel)] = id;
    effectChannels_[id] = channel;
    return id;
}

void SdlAudio::stopPlayingEffect(unsigned id) {
    auto found = effectChannels_.find(id);
    if (found == effectChannels_.end()) return;
    const int channel = found->second;
    effectChannels_.erase(found);
    if (open_ && channelIds_[size_t(channel)] == id) {
        mix->HaltChannel(channel);
        channelIds_[size_t(channel)] = 0;
    }
}

void SdlAudio::stopEffects() {
    if (open_) mix->HaltChannel(-1);
    effectChannels_.clear();
    std::fill(channelIds_.begin(), channelIds_.end(), 0u);
}

int SdlAudio::channelOf(unsigned id) const {
    auto found = effectChannels_.find(id);
    if (!open_ || found == effectChannels_.end()) return -1;
    return mix->Playing(found->second) ? found->second : -1;
}

void SdlAudio::musicVolumeChanged(float volume) {
    if (open_) mix->VolumeMusic(toMixerVolume(volume));
}

void SdlAudio::effectsVolumeChanged(float volume) {
    if (open_) mix->Volume(-1, toMixerVolume(volume));
}

void SdlAudio::pause() {
    if (!open_) return;
    mix->PauseMusic();
    mix->Pause(-1);
}

void SdlAudio::resume() {
    if (!open_) return;
    mix->ResumeMusic();
    mix->Resume(-1);
}

} // namespace engine
