// Texture: a decoded RGBA8 picture (straight alpha, rows top to bottom) with its place in an
// atlas page once the renderer has packed it. Pixels stay on the CPU so that sizes are known
// without a GPU; upload is the renderer's business and lazy.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/geometry.h"
#include "engine/base/ref.h"

namespace engine {

struct Image {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba; // width * height * 4
};

class Texture : public RefCounted {
  public:
    static Ref<Texture> create(Image image, std::string key);
    Texture(Image image, std::string key);

    int getWidth() const { return image_.width; }
    int getHeight() const { return image_.height; }
    Size getSize() const { return Size(float(image_.width), float(image_.height)); }
    const Image& getImage() const { return image_; }
    const std::string& getKey() const { return key_; } // the asset path, or a generated key
    uint32_t getId() const { return id_; }

    // Where the renderer placed it: page index and pixel offset in the page (-1: not placed).
    int atlasPage = -1;
    int atlasX = 0, atlasY = 0;
    // Textures too large for an atlas page get a page of their own.
    bool ownPage = false;
    // Which atlas the placement above belongs to (each atlas has its own serial; 0: none).
    uint32_t atlasSerial = 0;

  private:
    Image image_;
    std::string key_;
    uint32_t id_;
};

} // namespace engine
