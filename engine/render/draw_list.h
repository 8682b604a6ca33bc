// DrawList: what one frame draws, built by walking the scene graph. Quads carry world positions in
// design points, texture coordinates in the texture's points (its pixels over its scale) and a
// straight-alpha RGBA colour (the renderer premultiplies it).
// Commands are ordered by global z (stable) when the list is finished.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/base/color.h"
#include "engine/base/geometry.h"
#include "engine/render/blend.h"

namespace engine {

class Texture;

struct Vertex {
    float x, y; // design points
    float u, v; // texture points (origin top-left)
    Color4B color;
};

// One command of the list. A frame holds one per quad drawn, and the walk writes them all, so it is
// kept to 96 bytes (one and a half cache lines): what only the other kinds carry shares the
// quad's corners.
struct DrawCommand {
    enum class Kind : uint8_t { Quad, PushClip, PopClip, BeginLayer, EndLayer, CompositeLayer };
    DrawCommand() : layer(0) {}
    // A quad whose corners the caller fills in.
    DrawCommand(Texture* quadTexture, BlendMode quadBlend, float z)
        : texture(quadTexture), globalZ(z), blend(quadBlend), v{} {}
    // A push of clip rectangle `rect` at global z `z`.
    DrawCommand(const Rect& rect, float z) : globalZ(z), kind(Kind::PushClip), clip(rect) {}

    Texture* texture = nullptr; // null: an untextured quad in the vertex colour
    float globalZ = 0;
    Kind kind = Kind::Quad;
    BlendMode blend = BlendMode::Alpha;
    uint8_t opacity = 255; // CompositeLayer
    union {
        Vertex v[4]; // Quad: corners bottom-left, bottom-right, top-right, top-left
        Rect clip;   // PushClip: clip rectangle in design points
        int layer;   // Begin/End/CompositeLayer: offscreen layer id
    };
};
static_assert(sizeof(DrawCommand) <= 96, "a draw command should stay within 96 bytes");

class DrawList {
  public:
    void clear();
    void addQuad(Texture* texture, BlendMode blend, const Vertex (&v)[4]);
    // Appends a quad and hands back its four corners to fill in place, which spares the walk a
    // copy per quad. The pointer is good until the next command is added.
    Vertex* addQuadInPlace(Texture* texture, BlendMode blend);
    void pushClip(const Rect& designRect);
    void popClip();
    // Everything between begin and end draws into offscreen layer `id`; composite draws that
    // layer over the frame at the given opacity (cross-fades).
    void beginLayer(int id);
    void endLayer();
    void compositeLayer(int id, uint8_t opacity);

    // The global z that quads added from now on carry (set by the walk from each node).
    void setCurrentGlobalZ(float z) { currentZ_ = z; }
    float currentGlobalZ() const { return currentZ_; }

    // Orders the commands by global z (stable) inside each layer; call once before rendering.
    void finish();
    const std::vector<DrawCommand>& commands() const { return commands_; }
    size_t quadCount() const;

  private:
    std::vector<DrawCommand> commands_;
    float currentZ_ = 0;
    bool anyGlobalZ_ = false; // some quad or clip carries a global z other than 0
};

} // namespace engine
