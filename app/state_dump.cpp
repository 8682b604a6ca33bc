// Building and writing the state dump.
#include "app/state_dump.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "engine/engine.h"
#include "levels/level_stars.h"
#include "levels/level_table.h"
#include "levels/progress.h"
#include "services/state_contributor.h"

namespace {

// An empty list still writes its key, with an empty array, so readers find the key in every dump.
void writeStrings(engine::JsonWriter& out, const char* key,
                  const std::vector<std::string>& values) {
    out.key(key).beginArray();
    for (const std::string& value : values)
        out.value(value);
    out.endArray();
}

} // namespace

// Also works when the director is not booted: scene and music are then null, progress and stars 0
// and both volumes 1, without asking the store or the audio engine. Each value must follow its key
// at once, and the object stays open until the scene's layers have added their own keys.
std::string buildStateDump(const DumpSources& sources) {
    engine::Director& director = engine::Director::getInstance();
    engine::JsonWriter out;
    out.beginObject();
    engine::Scene* scene = director.isBooted() ? director.getRunningScene() : nullptr;
    out.key("scene");
    if (scene)
        out.value(scene->contentTypeName());
    else
        out.null();
    out.key("time").value(sources.time);
    out.key("progress").value(director.isBooted() ? storedProgress() : 0);
    out.key("bestStars").beginArray();
    // Levels count from 1 but the array from 0, so the stars of level 3 are at index 2.
    for (int n = 1; n <= kLevelCount; ++n)
        out.value(director.isBooted() ? bestStars(n) : 0);
    out.endArray();
    const std::string saveProblem = progressSaveProblem();
    // Progress kept in memory only (no data folder) is not saved, though nothing failed.
    const bool onDisk = !director.isBooted() || director.getStore().keepsValuesOnDisk();
    // True only when nothing failed and the store writes to disk. A memory store without errors
    // gives saved false and storedIn "memory", with no saveError; that tells it apart from a
    // failed save.
    out.key("saved").value(saveProblem.empty() && onDisk);
    if (!onDisk) out.key("storedIn").value("memory");
    if (!saveProblem.empty()) out.key("saveError").value(saveProblem);
    if (director.isBooted()) {
        engine::AudioEngine& audio = director.getAudio();
        out.key("musicVolume").value(double(audio.getBackgroundMusicVolume()));
        out.key("effectsVolume").value(double(audio.getEffectsVolume()));
        out.key("music");
        if (audio.isBackgroundMusicPlaying())
            out.value(audio.getBackgroundMusicFile());
        else
            out.null();
    } else {
        // The same volumes that finishLaunching sets at every launch.
        out.key("musicVolume").value(1.0);
        out.key("effectsVolume").value(1.0);
        out.key("music").null();
    }
    writeStrings(out, "sounds", sources.sounds);
    writeStrings(out, "urls", sources.urls);
    writeStrings(out, "hostCalls", sources.hostCalls);
    out.key("inTransition").value(director.isBooted() && director.isInTransition());
    out.key("log").beginArray();
    // Each entry is one string: the level's name, a colon and the text.
    for (const engine::LogLine& line : engine::recentLogLines(50))
        out.value(std::string(engine::logLevelName(line.level)) + ": " + line.text);
    out.endArray();
    if (scene) {
        // Only direct children of the scene are asked; a contributor nested deeper is not found.
        // Each writes into the still open top-level object, so its keys should differ from those
        // above.
        for (const auto& child : scene->getChildren()) {
            if (const auto* contributor = dynamic_cast<const StateContributor*>(child.get()))
                contributor->writeState(out);
        }
    }
    out.endObject();
    return out.str();
}

// Both ways of writing end the JSON with a newline.
bool writeStateDump(const std::string& target, const std::string& json, std::string& error) {
    if (target == "-") {
        std::fwrite(json.data(), 1, json.size(), stdout);
        std::fputc('\n', stdout);
        std::fflush(stdout);
        return true;
    }
    std::FILE* file = std::fopen(target.c_str(), "wb");
    // The chain stops at its first failure: a file that didn't open is never written to, and a
    // short write skips the newline.
    bool written = file != nullptr &&
                   std::fwrite(json.data(), 1, json.size(), file) == json.size() &&
                   std::fputc('\n', file) != EOF;
    // Copied at once, because fclose below may change errno.
    int why = errno;
    // Buffered bytes may reach the disk only on closing, so a full disk can show up here first.
    // The file is closed even after a failed write, but then the earlier error is the one
    // reported.
    if (file != nullptr && std::fclose(file) != 0 && written) {
        written = false;
        why = errno;
    }
    if (!written) {
        error = "cannot write the state dump to '" + target + "': " + std::strerror(why);
        return false;
    }
    return true;
}
