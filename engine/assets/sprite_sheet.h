// Reading a sprite sheet's property list into frame descriptions, without touching files or
// textures (the frame cache loads the texture and checks the rectangles against it).
#pragma once

#include <string>
#include <vector>

#include "engine/base/geometry.h"

namespace engine {

namespace plist {
class Value;
}

struct SheetFrame {
    std::string name;
    Rect rect;            // pixels in the sheet, origin top-left, as stored (turned if rotated)
    bool rotated = false; // stored turned 90 degrees clockwise
    Vec2 offset;          // centre of the trimmed rect from the centre of the original, y up
    Size originalSize;
};

struct SpriteSheet {
    std::vector<SheetFrame> frames;
    std::string textureFile;          // as written in the metadata; "" when the sheet names none
    std::vector<std::string> skipped; // one message per frame that could not be read
};

// Formats 0 (x/y/width/height keys), 1 and 2 (frame/offset/rotated/sourceSize strings) and 3
// (textureRect/spriteOffset/textureRotated/spriteSourceSize). False, with `error` set, when the
// root is not a dict or has no "frames" dict; bad frames are skipped and listed.
bool parseSpriteSheet(const plist::Value& root, SpriteSheet& sheet, std::string& error);

// Where the sheet's texture lives: textureFileName relative to the sheet's folder, else the
// sheet's own path with ".png".
std::string sheetTexturePath(const std::string& plistPath, const std::string& textureFile);

} // namespace engine
