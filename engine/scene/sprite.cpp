/*
 * Holds a picture as a texture, a rectangle within it and, for sheet frames, a rotation flag and
 * an offset, and draws it as one quad. Each way of setting a picture rewrites rectangle, rotation,
 * offset and content size together, so nothing of the previous picture leaks into draw(). The
 * factories build on the init methods and return null when these fail. A set frame_ tells draw()
 * to place the quad by the frame's offset instead of filling the content.
 */
#include "engine/scene/sprite.h"

#include "engine/assets/sprite_frame.h"
#include "engine/assets/sprite_frame_cache.h"
#include "engine/assets/texture_cache.h"
#include "engine/base/log.h"
#include "engine/context/engine_context.h"
#include "engine/render/draw_list.h"
#include "engine/render/texture.h"

namespace engine {

Ref<Sprite> Sprite::create() {
    Ref<Sprite> s = makeRef<Sprite>();
    s->initEmpty();
    return s;
}

Ref<Sprite> Sprite::create(const std::string& file) {
    Ref<Sprite> s = makeRef<Sprite>();
    if (!s->initWithFile(file)) return nullptr;
    return s;
}

Ref<Sprite> Sprite::createWithSpriteFrameName(const std::string& frameName) {
    Ref<Sprite> s = makeRef<Sprite>();
    if (!s->initWithSpriteFrameName(frameName)) return nullptr;
    return s;
}

Ref<Sprite> Sprite::createWithSpriteFrame(SpriteFrame* frame) {
    Ref<Sprite> s = makeRef<Sprite>();
    if (!s->initWithSpriteFrame(frame)) return nullptr;
    return s;
}

Sprite::Sprite() { setAnchorPoint(Vec2(0.5f, 0.5f)); }

Sprite::~Sprite() = default;

bool Sprite::initEmpty() {
    texture_.reset();
    frame_.reset();
    textureRect_ = Rect();
    rectRotated_ = false;
    frameOffset_ = Vec2();
    setContentSize(Size());
    return true;
}

bool Sprite::initWithFile(const std::string& file) {
    // The texture cache logs the failure, naming the path.
    Ref<Texture> texture = EngineContext::get().textures().get(file);
    if (!texture) return false;
    resourceName_ = file;
    textureFile_ = file;
    // The local Ref keeps the texture alive until texture_ holds it.
    setTexture(texture.get());
    return true;
}

bool Sprite::initWithSpriteFrameName(const std::string& frameName) {
    SpriteFrame* frame = EngineContext::get().spriteFrames().getSpriteFrameByName(frameName);
    if (!frame) return false;
    return initWithSpriteFrame(frame);
}

bool Sprite::initWithSpriteFrame(SpriteFrame* frame) {
    if (!frame) {
        logError("Sprite::initWithSpriteFrame: null frame");
        return false;
    }
    setSpriteFrame(frame);
    return true;
}

bool Sprite::setTexture(const std::string& file) {
    Ref<Texture> texture = EngineContext::get().textures().get(file);
    // Checked before any field changes, so a failed load leaves the old picture whole.
    if (!texture) return false;
    textureFile_ = file;
    setTexture(texture.get());
    return true;
}

void Sprite::setTexture(Texture* texture) {
    if (!texture) {
        logError("Sprite::setTexture: null texture");
        return;
    }
    texture_ = texture;
    // The frame must go, or draw() would go on placing the quad by frame rules.
    frame_.reset();
    rectRotated_ = false;
    frameOffset_ = Vec2();
    textureRect_ = Rect(0, 0, texture->getSize().width, texture->getSize().height);
    // The texture's own key has the last word over the path stored by the callers.
    if (textureFile_ != texture->getKey()) textureFile_ = texture->getKey();
    setContentSize(texture->getSize());
}

Texture* Sprite::getTexture() const { return texture_.get(); }

void Sprite::setTextureRect(const Rect& rect) {
    // The texture stays, so the rectangle cuts a new part out of the one already shown.
    frame_.reset();
    rectRotated_ = false;
    frameOffset_ = Vec2();
    textureRect_ = rect;
    setContentSize(rect.size);
}

void Sprite::setSpriteFrame(SpriteFrame* frame) {
    if (!frame) {
        logError("Sprite::setSpriteFrame: null frame");
        return;
    }
    // Keeps the frame alive while frame_ lets go of its old value, which may be the same object.
    Ref<SpriteFrame> keep(frame);
    frame_ = frame;
    texture_ = frame->getTexture();
    textureRect_ = frame->getRect();
    rectRotated_ = frame->isRotated();
    frameOffset_ = frame->getOffset();
    Size original = frame->getOriginalSize();
    // Without a usable original size the picture's own size serves. A rotated frame is stored with
    // its sides swapped, so a stored 40 by 100 rectangle gives content 100 wide and 40 high.
    if (original.width <= 0 || original.height <= 0) {
        original = rectRotated_ ? Size(textureRect_.size.height, textureRect_.size.width)
                                : textureRect_.size;
    }
    setContentSize(original);
}

SpriteFrame* Sprite::getSpriteFrame() const { return frame_.get(); }

void Sprite::draw(DrawList& list, const Affine& nodeToWorld, uint8_t displayedOpacity) {
    // Without a texture only a rectangle with a positive width and height is drawn, which makes
    // the empty sprite invisible.
    if (!texture_ && (textureRect_.size.width <= 0 || textureRect_.size.height <= 0)) return;
    if (displayedOpacity == 0) return;

    // The quad in node space: the whole content, or for a trimmed frame the trimmed rectangle
    // placed inside the original picture by its offset.
    Size shown =
        rectRotated_ ? Size(textureRect_.size.height, textureRect_.size.width) : textureRect_.size;
    const Size& content = getContentSize();
    // Without a frame the picture fills the content, so a content size set afterwards stretches
    // it.
    float x0 = 0, y0 = 0, x1 = content.width, y1 = content.height;
    if (frame_) {
        // The offset runs from the centre of the content to the centre of the trimmed picture.
        // Content 100 by 80, a picture of 60 by 40 and offset (5, -10) give a quad from (25, 10)
        // to (85, 50).
        x0 = frameOffset_.x + (content.width - shown.width) * 0.5f;
        y0 = frameOffset_.y + (content.height - shown.height) * 0.5f;
        x1 = x0 + shown.width;
        y1 = y0 + shown.height;
    }

    Color3B tint = getColor();
    const Color4B color{tint.r, tint.g, tint.b, displayedOpacity};
    // Corners straight into the list: bottom-left, bottom-right, top-right, top-left. The
    // products are shared between corners; each sum is formed as Affine::apply forms it.
    Vertex* v = list.addQuadInPlace(texture_.get(), blend_);
    const Affine& m = nodeToWorld;
    const float ax0 = m.a * x0, ax1 = m.a * x1, bx0 = m.b * x0, bx1 = m.b * x1;
    const float cy0 = m.c * y0, cy1 = m.c * y1, dy0 = m.d * y0, dy1 = m.d * y1;
    v[0].x = ax0 + cy0 + m.tx;
    v[0].y = bx0 + dy0 + m.ty;
    v[1].x = ax1 + cy0 + m.tx;
    v[1].y = bx1 + dy0 + m.ty;
    v[2].x = ax1 + cy1 + m.tx;
    v[2].y = bx1 + dy1 + m.ty;
    v[3].x = ax0 + cy1 + m.tx;
    v[3].y = bx0 + dy1 + m.ty;
    v[0].color = v[1].color = v[2].color = v[3].color = color;

    // Texture pixels, origin top-left. A rotated frame is stored turned a quarter clockwise in
    // the sheet: the picture's left edge runs along the stored rectangle's top.
    float left = textureRect_.origin.x, top = textureRect_.origin.y;
    float right = left + textureRect_.size.width, bottom = top + textureRect_.size.height;
    // For a 40 by 100 rectangle stored at (10, 20), the corners in list order read (10, 20), (10,
    // 120), (50, 120) and (50, 20). The picture's bottom edge thus runs down the stored left side,
    // 100 pixels long, matching the swapped width in shown.
    if (rectRotated_) {
        v[0].u = left;
        v[0].v = top;
        v[1].u = left;
        v[1].v = bottom;
        v[2].u = right;
        v[2].v = bottom;
        v[3].u = right;
        v[3].v = top;
    } else {
        // Texture v grows downwards while the quad's y grows upwards, so the lower corners take
        // bottom.
        v[0].u = left;
        v[0].v = bottom;
        v[1].u = right;
        v[1].v = bottom;
        v[2].u = right;
        v[2].v = top;
        v[3].u = left;
        v[3].v = top;
    }
}

} // namespace engine
