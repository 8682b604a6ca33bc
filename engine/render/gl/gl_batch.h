// Batch planning for the GL renderer: turns a finished draw list into one vertex array and a
// short list of operations (draws, scissor changes, layer switches). Pure CPU work, so that the
// batching can be checked without a GPU and the frame's vertices go to the GPU in one upload.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/base/geometry.h"
#include "engine/render/blend.h"

namespace engine {

class DrawList;
class Texture;
class TextureAtlas;

// One vertex as the GPU reads it: design points, normalised page coordinates, RGBA8 colour.
struct GlVertex {
    float x, y;
    float u, v;
    uint8_t r, g, b, a;
};
static_assert(sizeof(GlVertex) == 20, "GlVertex must stay tightly packed");

// A scissor rectangle in frame pixels, origin bottom-left as GL wants it.
struct PixelRect {
    int x = 0, y = 0, width = 0, height = 0;
    bool operator==(const PixelRect&) const = default;
};

struct BatchOp {
    enum class Kind {
        Draw,       // quads [firstQuad, firstQuad + quadCount) from one page with one blend
        Scissor,    // clipping changes: `clipped` with `scissor`, or off
        BeginLayer, // draw into offscreen layer `layer` (cleared first)
        EndLayer,   // back to the target that was bound before
        Composite,  // one frame-sized quad at `firstQuad` showing layer `layer`, premultiplied
    };
    Kind kind = Kind::Draw;
    int page = -1; // Draw: atlas page, -1 for untextured quads
    BlendMode blend = BlendMode::Alpha;
    uint32_t firstQuad = 0;
    uint32_t quadCount = 0;
    bool clipped = false;
    PixelRect scissor;
    int layer = 0;
};

// What planning keeps from frame to frame: its working storage, so that a frame allocates nothing
// once the sizes have settled, and how each quad was trimmed, so that a quad drawn as before over
// the same pictures is not worked out again.
struct PlanMemory;

struct BatchPlan {
    BatchPlan();
    ~BatchPlan();
    BatchPlan(BatchPlan&&) noexcept;
    BatchPlan& operator=(BatchPlan&&) noexcept;

    std::vector<GlVertex> vertices; // four per quad
    std::vector<BatchOp> ops;
    // The textures the frame draws, once per run of quads that share one (so few repeats).
    std::vector<Texture*> textures;
    unsigned drawCalls = 0; // Draw and Composite operations
    unsigned quads = 0;     // quads of the list (composites not counted), before trimming
    // Quads whose trimming was taken from the frame before, and quads trimmed afresh.
    unsigned trimsKept = 0, trimsWorked = 0;

    void clear();
    std::unique_ptr<PlanMemory> memory;
};

// Maps a design rectangle to frame pixels (origin bottom-left), rounding outwards to whole pixels
// and clamping to the frame.
PixelRect designRectToPixels(const Rect& rect, Size framePixels, Size design);

// Plans the frame. Textures are placed in the atlas as they are met; a quad's page coordinates are
// normalised by its page's size. A textured quad is drawn only where its picture can show (the
// picture's bands) and where no opaque picture drawn later in its layer covers it; the draw
// operations stay as the list's quads ask, so the count matches countDrawCalls. The plan given
// keeps what it learnt for the next frame: plan each frame into the same one.
void planBatches(const DrawList& list, TextureAtlas& atlas, Size framePixels, Size design,
                 BatchPlan& plan);

// The area the plan paints (its quads within their scissors, composites over the whole frame)
// divided by the design area: the frame's overdraw as the GPU will meet it. Given `within` (frame
// pixels), only what falls inside it counts: the part of a frame drawn again in a damaged area.
double planCoverage(const BatchPlan& plan, Size framePixels, Size design,
                    const PixelRect* within = nullptr);

} // namespace engine
