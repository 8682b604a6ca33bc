#include "engine/scene/label.h"

#include <algorithm>
#include <cmath>

#include "engine/assets/font.h"
#include "engine/base/log.h"
#include "engine/context/engine_context.h"
#include "engine/render/draw_list.h"
#include "engine/render/texture.h"

namespace engine {
namespace {

// Label textures live only with their label, outside the texture cache; the key tells them
// apart in state dumps and atlas statistics.
std::string nextLabelKey() {
    static unsigned counter = 0;
    return "label:" + std::to_string(++counter);
}

// Copies the rendered text into a box of the label's fixed dimensions, placed by the alignment
// and clipped to the box.
Image placeInBox(const Image& text, int boxWidth, int boxHeight, TextHAlignment h,
                 TextVAlignment v) {
    Image box;
    box.width = std::max(1, boxWidth);
    box.height = std::max(1, boxHeight);
    box.rgba.assign(size_t(box.width) * size_t(box.height) * 4, 0);
    for (size_t i = 0; i < box.rgba.size(); i += 4)
        box.rgba[i] = box.rgba[i + 1] = box.rgba[i + 2] = 255;
    int dx = h == TextHAlignment::Left     ? 0
             : h == TextHAlignment::Center ? (box.width - text.width) / 2
                                           : box.width - text.width;
    int dy = v == TextVAlignment::Top      ? 0
             : v == TextVAlignment::Center ? (box.height - text.height) / 2
                                           : box.height - text.height;
    for (int y = 0; y < text.height; ++y) {
        int by = y + dy;
        if (by < 0 || by >= box.height) continue;
        for (int x = 0; x < text.width; ++x) {
            int bx = x + dx;
            if (bx < 0 || bx >= box.width) continue;
            box.rgba[(size_t(by) * size_t(box.width) + size_t(bx)) * 4 + 3] =
                text.rgba[(size_t(y) * size_t(text.width) + size_t(x)) * 4 + 3];
        }
    }
    return box;
}

// The text's coverage spread by a disc of radius r: every stroke r pixels thicker on each side,
// in a picture 2r wider and taller.
Image thickened(const Image& text, int r) {
    Image out;
    out.width = text.width + 2 * r;
    out.height = text.height + 2 * r;
    out.rgba.assign(size_t(out.width) * size_t(out.height) * 4, 255);
    for (int y = 0; y < out.height; ++y)
        for (int x = 0; x < out.width; ++x) {
            int best = 0;
            for (int dy = -r; dy <= r; ++dy)
                for (int dx = -r; dx <= r; ++dx) {
                    if (dx * dx + dy * dy > r * r + r) continue;
                    const int sx = x - r + dx, sy = y - r + dy;
                    if (sx < 0 || sy < 0 || sx >= text.width || sy >= text.height) continue;
                    best = std::max<int>(
                        best, text.rgba[(size_t(sy) * size_t(text.width) + size_t(sx)) * 4 + 3]);
                }
            out.rgba[(size_t(y) * size_t(out.width) + size_t(x)) * 4 + 3] = uint8_t(best);
        }
    return out;
}

} // namespace

Label::Label() = default;
Label::~Label() = default;

Ref<Label> Label::createWithTTF(const std::string& text, const std::string& fontFile,
                                float fontSize, const Size& dimensions, TextHAlignment hAlign,
                                TextVAlignment vAlign) {
    Ref<Label> label = makeRef<Label>();
    if (!label->initWithTTF(text, fontFile, fontSize, dimensions, hAlign, vAlign)) return nullptr;
    return label;
}

bool Label::initWithTTF(const std::string& text, const std::string& fontFile, float fontSize,
                        const Size& dimensions, TextHAlignment h, TextVAlignment v) {
    if (!initEmpty()) return false;
    // The font cache logs the one error for a font that cannot be loaded.
    if (!EngineContext::get().fonts().get(fontFile)) return false;
    if (!(fontSize > 0) || !std::isfinite(fontSize)) {
        logError("Label: font size %g is not usable; using 12", double(fontSize));
        fontSize = 12;
    }
    text_ = text;
    fontFile_ = fontFile;
    fontSize_ = fontSize;
    dimensions_ = Size(std::isfinite(dimensions.width) ? std::max(0.0f, dimensions.width) : 0.0f,
                       std::isfinite(dimensions.height) ? std::max(0.0f, dimensions.height) : 0.0f);
    hAlign_ = h;
    vAlign_ = v;
    rebuild();
    return true;
}

void Label::setString(const std::string& text) {
    if (text == text_) return;
    text_ = text;
    rebuild();
}

void Label::setTextColor(Color4B color) {
    if (color == textColor_) return;
    textColor_ = color;
    rebuild();
}

void Label::setBoldness(int pixels) {
    pixels = std::clamp(pixels, 0, 4);
    if (pixels == boldness_) return;
    boldness_ = pixels;
    rebuild();
}

float Label::frameScale() {
    // Far beyond any screen's density, text would only grow heavy; far below, unreadable anyway.
    return std::clamp(EngineContext::get().frame().contentScale, 0.25f, 4.0f);
}

void Label::draw(DrawList& list, const Affine& nodeToWorld, uint8_t displayedOpacity) {
    // Rasterised again when the frame's density changed since (a window moved or resized).
    if (rasterScale_ != frameScale()) rebuild();
    Sprite::draw(list, nodeToWorld, displayedOpacity);
}

void Label::rebuild() {
    // A label made without a font (a stand-in for one whose font failed) keeps its text only; the
    // font's own error has been logged already.
    if (fontFile_.empty()) return;
    const FontFace* font = EngineContext::get().fonts().get(fontFile_);
    if (!font) return;
    // The text is drawn at the frame's pixels a point, so it is as sharp as the screen shows it;
    // its size in points is that of the text at one pixel a point, whatever the density.
    const float scale = frameScale();
    rasterScale_ = scale;
    int align = hAlign_ == TextHAlignment::Left ? 0 : hAlign_ == TextHAlignment::Center ? 1 : 2;
    Image image = font->render(text_, fontSize_ * scale, align);
    if (boldness_ > 0)
        image = thickened(image, std::max(1, int(std::lround(float(boldness_) * scale))));
    const bool boxed = dimensions_.width > 0 && dimensions_.height > 0;
    if (boxed) {
        image = placeInBox(image, int(std::ceil(dimensions_.width * scale)),
                           int(std::ceil(dimensions_.height * scale)), hAlign_, vAlign_);
    }
    // The text colour is baked into the picture, so the node's own colour and opacity stay free
    // for tints and fades.
    for (size_t i = 0; i < image.rgba.size(); i += 4) {
        image.rgba[i] = textColor_.r;
        image.rgba[i + 1] = textColor_.g;
        image.rgba[i + 2] = textColor_.b;
        image.rgba[i + 3] = uint8_t((unsigned(image.rgba[i + 3]) * textColor_.a + 127) / 255);
    }
    Ref<Texture> texture = Texture::create(std::move(image), nextLabelKey(), scale);
    setTexture(texture.get());
    if (boxed) {
        setContentSize(dimensions_);
    } else if (scale != 1) {
        const Size plain = font->measure(text_, fontSize_);
        const float bold = 2.0f * float(boldness_);
        setContentSize(Size(plain.width + bold, plain.height + bold));
    }
}

} // namespace engine
