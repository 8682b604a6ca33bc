/*
 * Turns TrueType bytes into faces and UTF-8 text into RGBA images. A face is built by
 * FontFace::load, which has the file checked before stb_truetype reads it. Measuring and drawing
 * both go through layOut, which places glyphs on lines and fixes the image size; render then
 * rasterises each placed glyph into the alpha channel. FontCache sits on top: it reads files
 * through the asset root, keeps loaded faces and failed paths, and answers with the fallback font
 * when the wanted one does not load.
 */
#include "engine/assets/font.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/assets/asset_root.h"
#include "engine/assets/truetype_check.h"
#include "engine/assets/utf8.h"
#include "engine/base/log.h"

// The one place stb_truetype is compiled.
#define STB_TRUETYPE_IMPLEMENTATION
#include "stb_truetype.h"

namespace engine {
namespace {

// Text images larger than this are clipped: no label of a phone game is bigger, and the limit
// keeps a runaway string from allocating without bound.
constexpr int kMaxImageSide = 4096;
// Em sizes are cut to this before any scale is computed, by lineHeight, measure and render alike,
// so the three agree on the same text.
constexpr float kMaxPixelSize = 1024;

} // namespace

// stbtt_fontinfo keeps a pointer into the font data instead of a copy, so `bytes` must live as
// long as `info` and must not be resized once the font is initialised.
struct FontFace::Impl {
    std::vector<uint8_t> bytes;
    stbtt_fontinfo info{};
    // In font units, not pixels. Descent is normally negative, so ascent - descent is the full
    // height: 800 and -200 give 1000.
    int ascent = 0, descent = 0, lineGap = 0;
    int numGlyphs = 0;
    std::string name;
};

FontFace::FontFace() : impl_(std::make_unique<Impl>()) {}
FontFace::~FontFace() = default;

std::unique_ptr<FontFace> FontFace::load(std::vector<uint8_t> bytes, const std::string& name,
                                         std::string* why) {
    std::string reason;
    auto refuse = [&](std::string text) -> std::unique_ptr<FontFace> {
        if (why) *why = std::move(text);
        return nullptr;
    };
    if (bytes.size() > static_cast<size_t>(INT32_MAX)) return refuse("too large");
    // The reader trusts the file's offsets: nothing reaches it before the check has walked them.
    TrueTypeFacts facts;
    if (!checkTrueType(bytes.data(), bytes.size(), facts, reason)) return refuse(reason);
    std::unique_ptr<FontFace> face(new FontFace());
    Impl& f = *face->impl_;
    // The bytes move to their final home before stbtt_InitFont, which stores their address in
    // `info`.
    f.bytes = std::move(bytes);
    f.name = name;
    f.numGlyphs = facts.numGlyphs;
    if (!stbtt_InitFont(&f.info, f.bytes.data(), 0)) return refuse("not a usable TrueType font");
    stbtt_GetFontVMetrics(&f.info, &f.ascent, &f.descent, &f.lineGap);
    if (f.ascent - f.descent <= 0) return refuse("no line height");
    f.lineGap = std::max(f.lineGap, 0); // a negative gap would stack lines upwards
    return face;
}

float FontFace::lineHeight(float pixelSize) const {
    // Written as a negation so that NaN, which fails every comparison, also gives 0.
    if (!(pixelSize > 0)) return 0;
    pixelSize = std::min(pixelSize, kMaxPixelSize);
    float scale = stbtt_ScaleForMappingEmToPixels(&impl_->info, pixelSize);
    // With an em of 1000 units and a size of 20 pixels the scale is 0.02, so ascent 800, descent
    // -200 and gap 90 make a line of 21.8 pixels.
    return float(impl_->ascent - impl_->descent + impl_->lineGap) * scale;
}

// Expects a size that is already positive and capped; measure and render do that first. Glyph
// positions are relative to the start of their line, since alignment needs the widest line and is
// left to render.
std::vector<FontFace::LaidLine> FontFace::layOut(const std::string& utf8, float pixelSize,
                                                 int& width, int& height) const {
    const Impl& f = *impl_;
    const float scale = stbtt_ScaleForMappingEmToPixels(&f.info, pixelSize);
    // Every line first: the image width is that of the widest line.
    std::vector<LaidLine> lines(1);
    // -1 means no glyph precedes on this line, so kerning never reaches across a line break.
    int previous = -1;
    for (uint32_t cp : decodeUtf8(utf8)) {
        if (cp == '\n') {
            lines.emplace_back();
            previous = -1;
            continue;
        }
        // Skipped so that "\r\n" breaks the line once and draws no glyph for the '\r'.
        if (cp == '\r') continue;
        LaidLine& line = lines.back();
        int index = stbtt_FindGlyphIndex(&f.info, int(cp));
        // A character map may name glyphs the font does not have: those draw as the missing glyph.
        if (index < 0 || index >= f.numGlyphs) index = 0;
        // Kerning goes into the pen position before the glyph is stored, because it moves this
        // glyph and not the one before it.
        if (previous >= 0)
            line.width += float(stbtt_GetGlyphKernAdvance(&f.info, previous, index)) * scale;
        int advance = 0, bearing = 0;
        stbtt_GetGlyphHMetrics(&f.info, index, &advance, &bearing);
        line.glyphs.push_back({index, line.width});
        line.width += float(advance) * scale;
        previous = index;
        if (line.width > kMaxImageSide) break;
    }
    float widest = 0;
    for (const LaidLine& l : lines)
        widest = std::max(widest, l.width);
    // Rounded up so that a fractional last pixel fits; empty text still gives a width of 1.
    width = std::clamp(int(std::ceil(widest)), 1, kMaxImageSide);
    height =
        std::clamp(int(std::ceil(lineHeight(pixelSize) * float(lines.size()))), 1, kMaxImageSide);
    return lines;
}

Size FontFace::measure(const std::string& utf8, float pixelSize) const {
    // The same correction as in render: if the two differed, the measured size would no longer
    // match the drawn image.
    if (!(pixelSize > 0)) pixelSize = 1; // also catches NaN
    pixelSize = std::min(pixelSize, kMaxPixelSize);
    int width = 0, height = 0;
    layOut(utf8, pixelSize, width, height);
    return Size(float(width), float(height));
}

Image FontFace::render(const std::string& utf8, float pixelSize, int align) const {
    Image image;
    const Impl& f = *impl_;
    if (!(pixelSize > 0)) pixelSize = 1; // also catches NaN
    pixelSize = std::min(pixelSize, kMaxPixelSize);
    const float scale = stbtt_ScaleForMappingEmToPixels(&f.info, pixelSize);
    const float lineStep = lineHeight(pixelSize);
    const float ascent = float(f.ascent) * scale;
    const std::vector<LaidLine> lines = layOut(utf8, pixelSize, image.width, image.height);
    image.rgba.assign(size_t(image.width) * size_t(image.height) * 4, 0);
    // Colour is white even where alpha stays 0; the glyphs below write alpha only.
    for (size_t i = 0; i < image.rgba.size(); i += 4)
        image.rgba[i] = image.rgba[i + 1] = image.rgba[i + 2] = 255;

    std::vector<uint8_t> coverage;
    for (size_t li = 0; li < lines.size(); ++li) {
        const LaidLine& line = lines[li];
        // Aligned within the widest line: in an image 100 wide, a line of 60 starts at 20 when
        // centred and at 40 when right-aligned.
        float shift = align == 1   ? (float(image.width) - line.width) * 0.5f
                      : align == 2 ? float(image.width) - line.width
                                   : 0.0f;
        // Rounded from the exact position for each line, so rounding errors do not add up over
        // many lines.
        int baseline = int(std::lround(float(li) * lineStep + ascent));
        for (const LaidGlyph& g : line.glyphs) {
            float penX = shift + g.x;
            // The pen splits into a whole pixel and a fraction: 10.3 gives 10 and 0.3. The
            // fraction goes to the rasteriser, which keeps the spacing even. floor keeps it in 0
            // to 1 for negative positions too.
            int originX = int(std::floor(penX));
            float subX = penX - float(originX);
            int x0, y0, x1, y1;
            stbtt_GetGlyphBitmapBoxSubpixel(&f.info, g.index, scale, scale, subX, 0, &x0, &y0, &x1,
                                            &y1);
            int w = x1 - x0, h = y1 - y0;
            // Blank glyphs such as the space have an empty box; layOut has already counted their
            // advance.
            if (w <= 0 || h <= 0 || w > kMaxImageSide || h > kMaxImageSide) continue;
            coverage.assign(size_t(w) * size_t(h), 0);
            stbtt_MakeGlyphBitmapSubpixel(&f.info, coverage.data(), w, h, w, scale, scale, subX, 0,
                                          g.index);
            for (int y = 0; y < h; ++y) {
                // y0 is relative to the baseline with y pointing down, so it is negative for the
                // parts above it.
                int py = baseline + y0 + y;
                if (py < 0 || py >= image.height) continue;
                for (int x = 0; x < w; ++x) {
                    int px = originX + x0 + x;
                    if (px < 0 || px >= image.width) continue;
                    uint8_t& a =
                        image.rgba[(size_t(py) * size_t(image.width) + size_t(px)) * 4 + 3];
                    // Neighbouring glyphs may overlap by a pixel; add their coverage, saturated.
                    a = uint8_t(
                        std::min(255, int(a) + int(coverage[size_t(y) * size_t(w) + size_t(x)])));
                }
            }
        }
    }
    return image;
}

// The comparison stops a failed fallback from being looked up a second time.
const FontFace* FontCache::get(const std::string& path) {
    if (const FontFace* face = load(path)) return face;
    return path == kFallbackFont ? nullptr : load(kFallbackFont);
}

// A path ends up in faces_ or in failed_, and either one answers later calls without touching the
// disk until clear() empties both.
const FontFace* FontCache::load(const std::string& path) {
    auto it = faces_.find(path);
    if (it != faces_.end()) return it->second.get();
    if (failed_.count(path)) return nullptr;
    auto bytes = assets_.readFile(path);
    // No message here, because readFile has logged its own.
    if (!bytes) {
        failed_.insert(path);
        return nullptr;
    }
    std::string why;
    auto face = FontFace::load(std::move(*bytes), path, &why);
    if (!face) {
        logError("cannot load font '%s': %s", path.c_str(), why.c_str());
        failed_.insert(path);
        return nullptr;
    }
    // Taken before the move; the face itself stays at the same address, owned by the map.
    const FontFace* result = face.get();
    faces_[path] = std::move(face);
    return result;
}

} // namespace engine
