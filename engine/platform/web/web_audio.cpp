// Web Audio through the page's glue: this side checks files and keeps the state.
#include "engine/platform/web/web_audio.h"

#include <algorithm>
#include <cmath>
#include <system_error>

#include "engine/base/log.h"
#include "engine/platform/web/web_glue.h"

namespace engine {

namespace {

// 0..1; NaN counts as silence.
float unitVolume(float volume) { return !(volume > 0) ? 0.0f : volume >= 1 ? 1.0f : volume; }

} // namespace

WebAudio::WebAudio(const std::filesystem::path& assetRoot) {
    assets_.setRoot(assetRoot);
    available_ = tarvolin_audio_available() != 0;
    if (!available_) logWarning("this browser offers no Web Audio: sound is off");
}

std::string WebAudio::pathFor(const std::string& file, const char* what) {
    if (failedFiles_.count(file)) return {};
    const std::filesystem::path path = assets_.fullPath(file);
    std::error_code error;
    if (path.empty() || !std::filesystem::is_regular_file(path, error)) {
        // Once per file: a missing effect would otherwise log on every play. (A refused path was
        // logged by the asset root already.)
        if (!path.empty())
            logError("cannot load %s '%s': no such file among the assets", what, file.c_str());
        failedFiles_[file] = true;
        return {};
    }
    return path.string();
}

void WebAudio::playBackgroundMusic(const std::string& file, bool loop) {
    stopBackgroundMusic();
    const std::string path = pathFor(file, "music");
    if (path.empty()) return;
    tarvolin_audio_play_music(path.c_str(), loop ? 1 : 0, double(musicVolume_));
    musicFile_ = file;
}

void WebAudio::stopBackgroundMusic() {
    tarvolin_audio_stop_music();
    musicFile_.clear();
}

bool WebAudio::isBackgroundMusicPlaying() const {
    if (musicFile_.empty()) return false;
    return !available_ || tarvolin_audio_music_playing() != 0;
}

unsigned WebAudio::playEffect(const std::string& file, bool loop, float pitch, float pan,
                              float gain) {
    effectsStarted_.push_back(file);
    const std::string path = pathFor(file, "sound");
    if (path.empty()) return 0;
    const unsigned id = nextId_++;
    if (nextId_ == 0) nextId_ = 1; // 0 stays "no effect"
    // Web Audio resamples per sound, so pitch is honoured; the extremes keep a typo audible.
    const double rate =
        std::isfinite(pitch) && pitch > 0 ? std::clamp(double(pitch), 0.25, 4.0) : 1.0;
    const double p = std::isfinite(pan) ? std::clamp(double(pan), -1.0, 1.0) : 0.0;
    tarvolin_audio_play_effect(id, path.c_str(), loop ? 1 : 0, rate, p, double(unitVolume(gain)));
    return id;
}

void WebAudio::stopEffect(unsigned id) {
    if (id != 0) tarvolin_audio_stop_effect(id);
}

void WebAudio::stopAllEffects() { tarvolin_audio_stop_all_effects(); }

void WebAudio::setBackgroundMusicVolume(float volume) {
    musicVolume_ = unitVolume(volume);
    tarvolin_audio_set_music_volume(double(musicVolume_));
}

void WebAudio::setEffectsVolume(float volume) {
    effectsVolume_ = unitVolume(volume);
    tarvolin_audio_set_effects_volume(double(effectsVolume_));
}

void WebAudio::pauseAll() { tarvolin_audio_set_paused(1); }

void WebAudio::resumeAll() { tarvolin_audio_set_paused(0); }

} // namespace engine
