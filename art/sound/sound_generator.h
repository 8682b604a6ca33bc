// The sound generator: synthesises every effect, voice and music loop the game plays
// and writes it as MP3 or WAV.
#pragma once
#include <filesystem>
#include <string>
namespace art::sound {
// Writes the sound or music file `relPath` (as listed in the manifest, e.g. "sound/click.mp3")
// under outDir. kind is "sound" or "music". Returns false and fills error on failure.
bool generate(const std::string& kind, const std::string& relPath,
              const std::filesystem::path& outDir, std::string& error);
} // namespace art::sound
