/*
 * Builds sprite frames over a texture; a null texture is logged and gives a null frame. The
 * whole-texture form goes through the general one, with an unrotated rectangle and an original
 * size both equal to the texture's size.
 */
#include "engine/assets/sprite_frame.h"

#include "engine/base/log.h"

namespace engine {

Ref<SpriteFrame> SpriteFrame::create(Texture* texture, const Rect& rectInPoints, bool rotated,
                                     Vec2 offset, Size originalSize) {
    if (!texture) {
        logError("SpriteFrame::create: null texture");
        return nullptr;
    }
    Ref<SpriteFrame> frame = makeRef<SpriteFrame>();
    frame->texture_ = texture;
    frame->rect_ = rectInPoints;
    frame->rotated_ = rotated;
    frame->offset_ = offset;
    frame->originalSize_ = originalSize;
    return frame;
}

Ref<SpriteFrame> SpriteFrame::createWholeTexture(Texture* texture) {
    if (!texture) {
        logError("SpriteFrame::createWholeTexture: null texture");
        return nullptr;
    }
    // The null check has to come first, since the size is read through the pointer.
    Size size = texture->getSize();
    return create(texture, Rect(0, 0, size.width, size.height), false, Vec2(), size);
}

} // namespace engine
