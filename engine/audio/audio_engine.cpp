// The audio front-end: every argument is checked here, once for all back-ends.
#include "engine/audio/audio_engine.h"

#include <algorithm>
#include <cmath>

#include "engine/base/log.h"

namespace engine {
namespace {

// The extremes keep a mistyped pitch audible.
constexpr float kLowestPitch = 0.25f, kHighestPitch = 4.0f;

// Logs here because unitVolume turns NaN into 0 silently; infinities are not logged and clamp like
// other out-of-range values.
float checkedVolume(float volume, const char* what) {
    if (std::isnan(volume)) logError("%s: the volume is not a number; it counts as silence", what);
    return AudioEngine::unitVolume(volume);
}

} // namespace

float AudioEngine::unitVolume(float volume) {
    // The negated test is deliberate: NaN > 0 is false, so NaN takes the 0 branch. With volume <=
    // 0 it would fall through and be returned.
    return !(volume > 0) ? 0.0f : volume >= 1 ? 1.0f : volume;
}

void AudioEngine::playBackgroundMusic(const std::string& file, bool loop) {
    if (file.empty()) {
        logError("playBackgroundMusic: empty file name");
        return;
    }
    startMusic(file, loop);
}

unsigned AudioEngine::playEffect(const std::string& file, bool loop, float pitch, float pan,
                                 float gain) {
    if (file.empty()) {
        logError("playEffect: empty file name");
        return 0;
    }
    // Finiteness is tested first because std::clamp would let NaN through. Pitch 10 becomes 4 and
    // 0.1 becomes 0.25, while 0, -2 and infinity become 1.
    const float rate =
        std::isfinite(pitch) && pitch > 0 ? std::clamp(pitch, kLowestPitch, kHighestPitch) : 1.0f;
    const float side = std::isfinite(pan) ? std::clamp(pan, -1.0f, 1.0f) : 0.0f;
    return startEffect(file, loop, rate, side, unitVolume(gain));
}

void AudioEngine::setBackgroundMusicVolume(float volume) {
    // Stored before the hook runs, so a back-end that reads the getter inside it sees the new
    // value.
    musicVolume_ = checkedVolume(volume, "setBackgroundMusicVolume");
    musicVolumeChanged(musicVolume_);
}

void AudioEngine::setEffectsVolume(float volume) {
    effectsVolume_ = checkedVolume(volume, "setEffectsVolume");
    effectsVolumeChanged(effectsVolume_);
}

} // namespace engine
