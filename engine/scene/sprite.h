// Sprite: a node that draws a picture (a whole image file, a sprite-sheet frame or a rectangle of a
// texture). Anchored at its centre.
#pragma once

#include <string>

#include "engine/render/blend.h"
#include "engine/scene/node.h"

namespace engine {

class Texture;
class SpriteFrame;

class Sprite : public Node {
  public:
    // An empty sprite: no texture, content size 0; give it a size with setTextureRect.
    static Ref<Sprite> create();
    // From an image file (a path under the asset root). Null, with one logged error naming the
    // path, when the picture can't be loaded.
    static Ref<Sprite> create(const std::string& file);
    // From a frame of a sheet already loaded into the sprite-frame cache. Null when unknown.
    static Ref<Sprite> createWithSpriteFrameName(const std::string& frameName);
    static Ref<Sprite> createWithSpriteFrame(SpriteFrame* frame);

    Sprite();
    ~Sprite() override;
    const char* typeName() const override { return "Sprite"; }

    // Initialisers for subclasses (game objects are sprites): false when the picture can't load.
    bool initEmpty();
    bool initWithFile(const std::string& file);
    bool initWithSpriteFrameName(const std::string& frameName);
    bool initWithSpriteFrame(SpriteFrame* frame);

    // The file the sprite was created from ("" for frames and empty sprites). Replacing the picture
    // later does not change it.
    const std::string& getResourceName() const { return resourceName_; }

    // Replaces the picture by the whole image of another file; the content size follows.
    // On failure the picture stays as it was and one error is logged.
    bool setTexture(const std::string& file);
    void setTexture(Texture* texture); // whole texture
    Texture* getTexture() const;
    // The file of the picture now shown (follows setTexture), for state dumps and tests.
    const std::string& getTextureFile() const { return textureFile_; }

    // Shows the given rectangle of the texture (pixels, origin top-left); content size = rect size.
    // Without a texture the sprite becomes an untextured rectangle of that size.
    void setTextureRect(const Rect& rect);
    const Rect& getTextureRect() const { return textureRect_; }

    void setSpriteFrame(SpriteFrame* frame); // frame animations call this
    SpriteFrame* getSpriteFrame() const;

    void setBlendMode(BlendMode mode) { blend_ = mode; }
    BlendMode getBlendMode() const { return blend_; }

    void draw(DrawList& list, const Affine& nodeToWorld, uint8_t displayedOpacity) override;

  private:
    // What draw() reads first, next to the node's own fields.
    Ref<Texture> texture_;
    Ref<SpriteFrame> frame_;
    Rect textureRect_;
    Vec2 frameOffset_; // trimmed frames: where the rect sits in the original size
    bool rectRotated_ = false;
    BlendMode blend_ = BlendMode::Alpha;
    std::string resourceName_;
    std::string textureFile_;
};

// Creates T (a Sprite subclass with a default constructor) from an image file; null when the
// picture can't be loaded. Game object factories use this.
template <class T> Ref<T> createSpriteFromFile(const std::string& file) {
    Ref<T> sprite = makeRef<T>();
    if (!sprite->initWithFile(file)) return nullptr;
    return sprite;
}

} // namespace engine
