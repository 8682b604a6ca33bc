/*
 * Reads the sound and music lines of the tab-separated manifest, and turns their paths into names
 * GoogleTest accepts.
 */
#include "sound_manifest.h"

#include <cctype>
#include <fstream>

namespace sound_test {

std::vector<ListedSound> listedSounds() {
    std::vector<ListedSound> out;
    std::ifstream in(SOUND_TEST_MANIFEST);
    for (std::string line; std::getline(in, line);) {
        if (line.empty() || line[0] == '#') continue;
        const size_t tab = line.find('\t');
        if (tab == std::string::npos) continue;
        std::string kind = line.substr(0, tab);
        std::string path = line.substr(tab + 1);
        // Further columns are cut off, so the path ends at the second tab.
        if (const size_t next = path.find('\t'); next != std::string::npos) path.resize(next);
        if (kind == "sound" || kind == "music") out.push_back({kind, path});
    }
    return out;
}

// For example, "a/b-1.mp3" becomes "a_b_1_mp3"; paths differing only in punctuation would share a
// name.
std::string testName(const std::string& path) {
    std::string name;
    for (char c : path)
        name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
    return name;
}

} // namespace sound_test
