// Fonts: TrueType faces through stb_truetype and text rendered to images.
#pragma once

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/render/texture.h"

namespace engine {

class AssetRoot;

class FontFace {
  public:
    // Null when the bytes are not a usable TrueType font (why says what is wrong): a damaged font
    // is refused here, before the glyph reader sees it.
    static std::unique_ptr<FontFace> load(std::vector<uint8_t> bytes, const std::string& name,
                                          std::string* why = nullptr);
    ~FontFace();
    // White text with alpha coverage, lines split at '\n'; align 0 left, 1 centre, 2 right.
    // Size in pixels of the em; the image is at least 1 x 1.
    Image render(const std::string& utf8, float pixelSize, int align) const;
    // The size in pixels of the image render would make, without drawing a glyph.
    Size measure(const std::string& utf8, float pixelSize) const;
    float lineHeight(float pixelSize) const;

  private:
    struct LaidGlyph {
        int index;
        float x; // pen position of the glyph's origin in the line
    };
    struct LaidLine {
        std::vector<LaidGlyph> glyphs;
        float width = 0;
    };
    // The lines with their glyphs placed, and the image size they need.
    std::vector<LaidLine> layOut(const std::string& utf8, float pixelSize, int& width,
                                 int& height) const;

    FontFace();
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

class FontCache {
  public:
    explicit FontCache(AssetRoot& assets) : assets_(assets) {}
    // The font at the path; when that one is missing or refused (one logged error per path), the
    // fallback font, so that text still shows. Null only when neither loads.
    const FontFace* get(const std::string& path);

    // The font the assets carry for text whose own font cannot be drawn.
    static constexpr const char* kFallbackFont = "fonts/fallback.ttf";
    void clear() {
        faces_.clear();
        failed_.clear();
    }

  private:
    const FontFace* load(const std::string& path);
    AssetRoot& assets_;
    std::map<std::string, std::unique_ptr<FontFace>> faces_;
    std::set<std::string> failed_; // paths that logged their error already
};

} // namespace engine
