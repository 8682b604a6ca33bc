// The asset manifest: one line per file the game loads, "kind<TAB>path" and, for sprite sheets,
// "<TAB>frames: a.png b.png". Comment lines start with '#'.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace art {

enum class AssetKind { Image, Sheet, Particles, Sound, Music, Font };

struct ManifestEntry {
    AssetKind kind;
    std::string kindName;
    std::string path;
    std::vector<std::string> frames; // sheets only
    int line = 0;
};

// Parses the manifest text; nullopt with error naming the line when a line is malformed.
std::optional<std::vector<ManifestEntry>> parseManifest(const std::string& text,
                                                        std::string& error);
std::optional<std::vector<ManifestEntry>> readManifest(const std::string& file, std::string& error);

} // namespace art
