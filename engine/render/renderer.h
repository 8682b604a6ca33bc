// Renderer: turns a finished draw list into pixels. Quads that share an atlas page, a blend mode
// and a clip are drawn in one call; the null renderer counts the same calls without drawing.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/geometry.h"
#include "engine/render/atlas.h"
#include "engine/render/texture.h"

namespace engine {

class DrawList;

struct FrameStats {
    unsigned drawCalls = 0;
    unsigned quads = 0;
    unsigned atlasPages = 0;
};

class Renderer {
  public:
    virtual ~Renderer() = default;
    virtual const char* name() const = 0;
    // Draws the frame: design area `design` stretched over `framePixels`.
    virtual void render(const DrawList& list, Size framePixels, Size design) = 0;
    virtual FrameStats lastFrameStats() const = 0;
    // Gets pictures that frames to come will show ready ahead of them (their place in the atlas,
    // and their pixels wherever the renderer keeps them), spending about `budgetSeconds` of work
    // on it (always some, so that repeated calls finish); true once all of them are ready. Call
    // it between frames. Pictures whose pixels are still on their way are left for a later call.
    virtual bool prepare(const std::vector<Ref<Texture>>& pictures, double budgetSeconds) {
        (void)pictures;
        (void)budgetSeconds;
        return true;
    }
    // True when the offscreen layer `layer`, as an earlier frame drew it, is still held at
    // `framePixels`: a frame may then composite it without drawing it again, for content known
    // not to have changed (it is lost with the context).
    virtual bool holdsLayer(int layer, Size framePixels) const {
        (void)layer;
        (void)framePixels;
        return false;
    }
    // The last rendered frame as RGBA8 rows top to bottom; false where nothing is drawn.
    virtual bool readPixels(Image& out) {
        (void)out;
        return false;
    }
};

// Counts draw calls and quads the way the GL renderer batches them; draws nothing.
class NullRenderer : public Renderer {
  public:
    const char* name() const override { return "null"; }
    void render(const DrawList& list, Size framePixels, Size design) override;
    FrameStats lastFrameStats() const override { return stats_; }
    // Where the textures are placed: a texture has one place at a time, so anything planning the
    // same frame's batches (a benchmark) uses this atlas.
    TextureAtlas& atlas() { return atlas_; }

  private:
    FrameStats stats_;
    TextureAtlas atlas_;
};

} // namespace engine
