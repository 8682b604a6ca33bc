// Sprite sheets found by fuzzing that once gave frames unusable numbers, kept so that they stay
// harmless.
#include <gtest/gtest.h>

#include <string>

#include "engine/assets/plist.h"
#include "engine/assets/sprite_sheet.h"

namespace engine {
namespace {

SheetFrame onlyFrame(const std::string& frameKeys, int format) {
    const std::string xml = "<plist><dict><key>frames</key><dict><key>f.png</key><dict>" +
                            frameKeys +
                            "</dict></dict><key>metadata</key><dict><key>format</key><integer>" +
                            std::to_string(format) + "</integer></dict></dict></plist>";
    plist::ParseError error;
    auto root = plist::parse(xml, error);
    EXPECT_TRUE(root) << error.message;
    SpriteSheet sheet;
    std::string why;
    EXPECT_TRUE(root && parseSpriteSheet(*root, sheet, why)) << why;
    EXPECT_EQ(sheet.frames.size(), 1u);
    return sheet.frames.empty() ? SheetFrame{} : sheet.frames[0];
}

std::string key(const std::string& name, const std::string& text) {
    return "<key>" + name + "</key><string>" + text + "</string>";
}

// An offset or source size that parses but is out of range (here beyond what a float holds) used
// to be left half-read in the frame: an offset of infinity, which puts the sprite's picture
// nowhere. Such optional values now keep their defaults, as unreadable ones always did.
TEST(SpriteSheetRegression, OutOfRangeOptionalPointsKeepTheirDefaults) {
    struct Case {
        int format;
        std::string keys;
    };
    const Case cases[] = {
        {2, key("frame", "{{1,2},{20,30}}") + key("offset", "{1e300,0}") +
                key("sourceSize", "{1e300,40}")},
        {2, key("frame", "{{1,2},{20,30}}") + key("offset", "{0,-70000}") +
                key("sourceSize", "{24,70000}")},
        {3, key("textureRect", "{{1,2},{20,30}}") + key("spriteOffset", "{3,1e39}") +
                key("spriteSourceSize", "{-1e39,5}")},
    };
    for (const Case& c : cases) {
        SheetFrame f = onlyFrame(c.keys, c.format);
        EXPECT_EQ(f.rect, Rect(1, 2, 20, 30)) << c.keys;
        EXPECT_EQ(f.offset, Vec2(0, 0)) << c.keys;
        EXPECT_EQ(f.originalSize, Size(20, 30)) << c.keys;
    }
}

} // namespace
} // namespace engine
