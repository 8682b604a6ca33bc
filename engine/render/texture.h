// Texture: a picture's size and its RGBA8 pixels (rows top to bottom), with its
// place in an atlas page once the renderer has packed it. The size is known from the start, so
// layout never needs pixels; a picture read from a file decodes its pixels only when a renderer
// first asks for them, and can let them go again (they are decoded afresh when next asked). A
// renderer premultiplies the pixels as it takes them, unless a picture worker already did.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/geometry.h"
#include "engine/base/ref.h"
#include "engine/render/pixel_buffer.h"

namespace engine {

class PictureJob;

struct Image {
    int width = 0;
    int height = 0;
    PixelBuffer rgba; // width * height * 4
    // Straight alpha, or each colour already times its alpha (pictures decoded on a worker, so
    // that the frame only uploads them). Alpha is the same either way.
    bool premultiplied = false;
};

// Where a picture can show and where it is opaque, band by band of rows (texture pixels, rows
// top to bottom): columns [x0, x1) hold every pixel that filtering can make visible (a pixel of
// margin around anything not fully transparent), and [opaqueX0, opaqueX1) only pixels that stay
// fully opaque under filtering, in every row of the band (empty when opaqueX0 >= opaqueX1). Bands
// with nothing visible are left out. Renderers use it to skip transparent areas and hidden ones.
struct PictureBand {
    int y0 = 0, y1 = 0;
    int x0 = 0, x1 = 0;
    int opaqueX0 = 0, opaqueX1 = 0;
};

// A picture's bands worked out from its pixels (what Texture::getBands gives), with
// Texture::kBandRows rows a band before neighbouring bands alike are joined.
std::vector<PictureBand> computePictureBands(const Image& image);

// Copies `pixels` RGBA8 pixels of straight alpha as premultiplied ones: each colour times its
// alpha, rounded, so that a fully transparent pixel is (0, 0, 0, 0) whatever its colour was.
// `out` may be `straight` itself.
void premultiplyAlpha(const uint8_t* straight, uint8_t* out, size_t pixels);

class Texture : public RefCounted {
  public:
    // Gives the pixels of a picture whose size is already known; nullopt when they cannot be had
    // (the source logs why).
    using PixelSource = std::function<std::optional<Image>()>;

    // `scale` is the picture's pixels a design point (2 for the two-pixel picture set, the
    // frame's pixels a point for text).
    static Ref<Texture> create(Image image, std::string key, float scale = 1);
    // A picture of the given size whose pixels come from `source` when first needed.
    static Ref<Texture> createLazy(int width, int height, std::string key, PixelSource source,
                                   float scale = 1);
    Texture(Image image, std::string key, float scale = 1);
    Texture(int width, int height, std::string key, PixelSource source, float scale = 1);

    // In pixels: what the atlas packs and the GPU holds.
    int getWidth() const { return width_; }
    int getHeight() const { return height_; }
    // In design points: what nodes lay out, and the unit of texture coordinates in draw lists
    // (the renderer turns them into pixels by the scale).
    Size getSize() const { return Size(float(width_) / scale_, float(height_) / scale_); }
    float getScale() const { return scale_; }
    // The pixels, decoded now if they are not yet. A source that fails, or gives a picture of
    // another size, is logged once; the picture is transparent from then on.
    const Image& getImage() const;
    bool hasPixels() const { return decoded_; }
    // Starts decoding the pixels (and working out the bands) on the picture workers when they run
    // and the pixels are not here yet, so that getImage later finds them ready; nothing otherwise.
    void decodeAhead() const;
    // Takes the pixels and bands from a job already started for this picture's file.
    void takePixelsFrom(std::shared_ptr<PictureJob> job);
    // True while pixels decoded ahead are still on their way.
    bool pixelsPending() const;
    // Lets go of pixels that the source can give again (pixels handed in at creation stay).
    void releasePixels();
    // The picture's bands, worked out from its pixels when first asked for (and kept).
    const std::vector<PictureBand>& getBands() const;
    static constexpr int kBandRows = 8;
    const std::string& getKey() const { return key_; } // the asset path, or a generated key
    uint32_t getId() const { return id_; }

    // Where the renderer placed it: page index and pixel offset in the page (-1: not placed).
    int atlasPage = -1;
    int atlasX = 0, atlasY = 0;
    // Textures too large for a shared page (or large as a backdrop) get a page of their own.
    bool ownPage = false;
    // Which atlas the placement above belongs to (each atlas has its own serial; 0: none).
    uint32_t atlasSerial = 0;

  private:
    void decode() const;

    int width_ = 0, height_ = 0;
    float scale_ = 1;
    mutable Image image_;
    mutable bool decoded_ = false;
    mutable PixelSource source_;
    mutable std::shared_ptr<PictureJob> ahead_; // pixels on their way from a worker
    mutable std::vector<PictureBand> bands_;
    mutable bool banded_ = false;
    std::string key_;
    uint32_t id_;
};

} // namespace engine
