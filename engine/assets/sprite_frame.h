// SpriteFrame: a named rectangle of a sheet's texture, with the trim offset and original size.
#pragma once

#include "engine/base/geometry.h"
#include "engine/render/texture.h"

namespace engine {

class SpriteFrame : public RefCounted {
  public:
    static Ref<SpriteFrame> create(Texture* texture, const Rect& rectInPoints, bool rotated,
                                   Vec2 offset, Size originalSize);
    // The whole texture as one frame.
    static Ref<SpriteFrame> createWholeTexture(Texture* texture);

    Texture* getTexture() const { return texture_; }
    // Texture points, origin top-left; for a rotated frame the rect is as stored in the sheet (w
    // and h swapped relative to the picture shown).
    const Rect& getRect() const { return rect_; }
    bool isRotated() const { return rotated_; }
    // Centre of the trimmed rect relative to the centre of the original picture (y up).
    Vec2 getOffset() const { return offset_; }
    Size getOriginalSize() const { return originalSize_; }

  private:
    Ref<Texture> texture_;
    Rect rect_;
    bool rotated_ = false;
    Vec2 offset_;
    Size originalSize_;
};

} // namespace engine
