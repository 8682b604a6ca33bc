// The sound and music lines of the asset manifest, read the plain way the tests need.
#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace sound_test {

struct ListedSound {
    std::string kind; // "sound" or "music"
    std::string path;
};

// Test names show the path rather than the struct's bytes.
inline void PrintTo(const ListedSound& s, std::ostream* os) { *os << s.kind << ' ' << s.path; }

// Empty when the manifest cannot be read.
std::vector<ListedSound> listedSounds();

// A name usable as a test's parameter name: letters and digits only.
std::string testName(const std::string& path);

} // namespace sound_test
