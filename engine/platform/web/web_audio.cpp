// Web Audio through the page's glue: this side checks files and keeps the state.
#include "engine/platform/web/web_audio.h"

#include <system_error>

#include "engine/base/log.h"
#include "engine/platform/web/web_glue.h"

namespace engine {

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

void WebAudio::startMusic(const std::string& file, bool loop) {
    stopMusic();
    const std::string path = pathFor(file, "music");
    if (path.empty()) return;
    tarvolin_audio_play_music(path.c_str(), loop ? 1 : 0, double(getBackgroundMusicVolume()));
    musicFile_ = file;
}

void WebAudio::stopMusic() {
    tarvolin_audio_stop_music();
    musicFile_.clear();
}

bool WebAudio::isBackgroundMusicPlaying() const {
    if (musicFile_.empty()) return false;
    return !available_ || tarvolin_audio_music_playing() != 0;
}

unsigned WebAudio::startEffect(const std::string& file, bool loop, float pitch, float pan,
                               float gain) {
    effectsStarted_.push_back(file);
    const std::string path = pathFor(file, "sound");
    if (path.empty()) return 0;
    const unsigned id = nextId_++;
    if (nextId_ == 0) nextId_ = 1; // 0 stays "no effect"
    // Web Audio resamples per sound, so pitch is honoured.
    tarvolin_audio_play_effect(id, path.c_str(), loop ? 1 : 0, double(pitch), double(pan),
                               double(gain));
    return id;
}

void WebAudio::stopPlayingEffect(unsigned id) { tarvolin_audio_stop_effect(id); }

void WebAudio::stopEffects() { tarvolin_audio_stop_all_effects(); }

void WebAudio::musicVolumeChanged(float volume) { tarvolin_audio_set_music_volume(double(volume)); }

void WebAudio::effectsVolumeChanged(float volume) {
    tarvolin_audio_set_effects_volume(double(volume));
}

void WebAudio::pause() { tarvolin_audio_set_paused(1); }

void WebAudio::resume() { tarvolin_audio_set_paused(0); }

void WebAudio::startVibration(int milliseconds) { tarvolin_audio_vibrate(milliseconds); }

} // namespace engine
