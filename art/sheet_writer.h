// Sprite sheets: packs the frames of one sheet into a single PNG (stb_rect_pack) and writes the
// property list that names each frame's rectangle in it.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "catalog.h"

namespace art {

struct PackedFrame {
    std::string name;
    int x = 0, y = 0, width = 0, height = 0;
};

struct PackedSheet {
    int width = 0, height = 0;
    std::vector<PackedFrame> frames;
};

// Places the frames (sizes only) in the smallest power-of-two texture that holds them, 2 pixels
// apart; frames keep their order. Empty result (width 0) when even 2048 x 2048 is too small.
PackedSheet packFrames(const std::vector<std::pair<std::string, std::pair<int, int>>>& sizes);

// The property-list text for a packed sheet whose texture file is `textureName`.
std::string sheetPlist(const PackedSheet& sheet, const std::string& textureName);

// Writes `relPath` (the .plist) and the PNG beside it under outDir.
bool writeSheet(const std::string& relPath, const SheetSpec& layout,
                const std::filesystem::path& outDir, std::string& error);

} // namespace art
