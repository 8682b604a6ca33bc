#include "engine/audio/null_audio.h"

#include <algorithm>
#include <cmath>

#include "engine/base/log.h"

namespace engine {
namespace {

// Volumes are fractions; anything else is a caller's mistake that must not reach a mixer.
bool usableVolume(float v, const char* what) {
    if (!std::isfinite(v)) {
        logError("%s: volume is not a number", what);
        return false;
    }
    return true;
}

} // namespace

void NullAudio::playBackgroundMusic(const std::string& file, bool loop) {
    if (file.empty()) {
        logError("playBackgroundMusic: empty file name");
        return;
    }
    calls_.push_back({"playMusic", file, 0, loop ? 1.0f : 0.0f});
    music_ = file;
    loop_ = loop;
}

void NullAudio::stopBackgroundMusic() {
    calls_.push_back({"stopMusic", "", 0, 0});
    music_.clear();
    loop_ = false;
}

unsigned NullAudio::playEffect(const std::string& file, bool loop, float pitch, float pan,
                               float gain) {
    (void)pitch;
    (void)pan;
    (void)gain;
    if (file.empty()) {
        logError("playEffect: empty file name");
        return 0;
    }
    unsigned id = nextId_++;
    if (nextId_ == 0) nextId_ = 1; // 0 means "none" and is never handed out
    calls_.push_back({"playEffect", file, id, loop ? 1.0f : 0.0f});
    return id;
}

void NullAudio::stopEffect(unsigned id) { calls_.push_back({"stopEffect", "", id, 0}); }

void NullAudio::stopAllEffects() { calls_.push_back({"stopAllEffects", "", 0, 0}); }

void NullAudio::setBackgroundMusicVolume(float volume) {
    if (!usableVolume(volume, "setBackgroundMusicVolume")) return;
    musicVolume_ = std::clamp(volume, 0.0f, 1.0f);
    calls_.push_back({"musicVolume", "", 0, musicVolume_});
}

void NullAudio::setEffectsVolume(float volume) {
    if (!usableVolume(volume, "setEffectsVolume")) return;
    effectsVolume_ = std::clamp(volume, 0.0f, 1.0f);
    calls_.push_back({"effectsVolume", "", 0, effectsVolume_});
}

std::vector<std::string> NullAudio::effectsPlayed() const {
    std::vector<std::string> files;
    for (const Call& c : calls_)
        if (c.op == "playEffect") files.push_back(c.file);
    return files;
}

} // namespace engine
