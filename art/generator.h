// Produces the files of a manifest under an output folder: draws the pictures of both sets (see
// picture_sets.h), packs the sheets, writes the particle file, asks the sound generator for
// sounds and copies the font.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "manifest.h"

namespace art {

struct GenerateOptions {
    std::filesystem::path outDir;
    std::string onlyPrefix; // empty: everything
    std::filesystem::path fontFile;
    int threads = 8;
};

// Every entry the catalogue (or the sound generator) cannot produce, as "kind 'path'" texts.
std::vector<std::string> unknownEntries(const std::vector<ManifestEntry>& entries);

// Generates the selected entries; false with the errors (one per failed file) filled.
bool generate(const std::vector<ManifestEntry>& entries, const GenerateOptions& options,
              std::vector<std::string>& errors);

} // namespace art
