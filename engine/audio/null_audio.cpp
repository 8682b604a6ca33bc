/*
 * Each hook appends a record instead of making sound, and the music hooks also keep the current
 * file and loop flag that the queries answer from. Pausing leaves that state alone, so music still
 * counts as playing while paused. Clearing the records resets neither the music state nor the id
 * counter.
 */
#include "engine/audio/null_audio.h"

namespace engine {

void NullAudio::startMusic(const std::string& file, bool loop) {
    calls_.push_back({"playMusic", file, 0, loop ? 1.0f : 0.0f});
    music_ = file;
    loop_ = loop;
}

void NullAudio::stopMusic() {
    calls_.push_back({"stopMusic", "", 0, 0});
    music_.clear();
    loop_ = false;
}

// Pitch, pan and gain are left out of the record; its value holds only the loop flag.
unsigned NullAudio::startEffect(const std::string& file, bool loop, float pitch, float pan,
                                float gain) {
    (void)pitch;
    (void)pan;
    (void)gain;
    unsigned id = nextId_++;
    if (nextId_ == 0) nextId_ = 1; // 0 means "none" and is never handed out
    calls_.push_back({"playEffect", file, id, loop ? 1.0f : 0.0f});
    return id;
}

// Records the id as given, without checking that it was ever started.
void NullAudio::stopPlayingEffect(unsigned id) { calls_.push_back({"stopEffect", "", id, 0}); }

void NullAudio::stopEffects() { calls_.push_back({"stopAllEffects", "", 0, 0}); }

void NullAudio::musicVolumeChanged(float volume) {
    calls_.push_back({"musicVolume", "", 0, volume});
}

void NullAudio::effectsVolumeChanged(float volume) {
    calls_.push_back({"effectsVolume", "", 0, volume});
}

void NullAudio::pause() { calls_.push_back({"pause", "", 0, 0}); }

void NullAudio::resume() { calls_.push_back({"resume", "", 0, 0}); }

// Built afresh from the records, so repeated files stay repeated and clearCalls() empties the
// result.
std::vector<std::string> NullAudio::effectsPlayed() const {
    std::vector<std::string> files;
    for (const Call& c : calls_)
        if (c.op == "playEffect") files.push_back(c.file);
    return files;
}

void NullAudio::startVibration(int milliseconds) { vibrations_.push_back(milliseconds); }

} // namespace engine
