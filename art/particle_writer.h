// The star burst shown when a level starts, a result is won and a level board opens: an
// emitter property list and its small white star texture beside it.
#pragma once

#include <filesystem>
#include <string>

#include "picture.h"

namespace art {

// The texture (white, tinted by the emitter's colours).
PictureSpec starTexture();
// The emitter settings as a property list naming `textureName`.
std::string starBurstPlist(const std::string& textureName);
// Writes `relPath` and its texture (same name, .png) under outDir.
bool writeParticles(const std::string& relPath, const std::filesystem::path& outDir,
                    std::string& error);

} // namespace art
