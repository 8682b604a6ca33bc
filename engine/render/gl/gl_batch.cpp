// Batch planning: consecutive quads that share a page, a blend mode and a clip become one draw.
#include "engine/render/gl/gl_batch.h"

#include <algorithm>
#include <cmath>

#include "engine/render/atlas.h"
#include "engine/render/draw_list.h"
#include "engine/render/texture.h"

namespace engine {

void BatchPlan::clear() {
    vertices.clear();
    ops.clear();
    textures.clear();
    drawCalls = 0;
    quads = 0;
}

PixelRect designRectToPixels(const Rect& rect, Size framePixels, Size design) {
    if (design.width <= 0 || design.height <= 0) return {};
    const float sx = framePixels.width / design.width;
    const float sy = framePixels.height / design.height;
    const int frameW = int(framePixels.width), frameH = int(framePixels.height);
    // Outward rounding keeps a clip that lies on fractional pixels from losing its edge rows.
    int x0 = int(std::floor(rect.getMinX() * sx)), y0 = int(std::floor(rect.getMinY() * sy));
    int x1 = int(std::ceil(rect.getMaxX() * sx)), y1 = int(std::ceil(rect.getMaxY() * sy));
    x0 = std::clamp(x0, 0, frameW);
    y0 = std::clamp(y0, 0, frameH);
    x1 = std::clamp(x1, x0, frameW);
    y1 = std::clamp(y1, y0, frameH);
    return {x0, y0, x1 - x0, y1 - y0};
}

namespace {

PixelRect intersect(const PixelRect& a, const PixelRect& b) {
    const int x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    const int x1 = std::min(a.x + a.width, b.x + b.width),
              y1 = std::min(a.y + a.height, b.y + b.height);
    return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

class Planner {
  public:
    Planner(TextureAtlas& atlas, Size frame, Size design, BatchPlan& plan)
        : atlas_(atlas), frame_(frame), design_(design), plan_(plan) {}

    void quad(const DrawCommand& cmd) {
        int page = -1;
        float offsetX = 0, offsetY = 0, invW = 0, invH = 0;
        if (cmd.texture) {
            if (cmd.texture != lastTexture_) {
                lastTexture_ = cmd.texture;
                lastPage_ = atlas_.place(cmd.texture);
                if (lastPage_ >= 0) {
                    plan_.textures.push_back(cmd.texture);
                    const Size dimensions = atlas_.pageDimensions(lastPage_);
                    lastInvW_ = dimensions.width > 0 ? 1.0f / dimensions.width : 0.0f;
                    lastInvH_ = dimensions.height > 0 ? 1.0f / dimensions.height : 0.0f;
                }
            }
            if (lastPage_ < 0) return; // could not be placed: drawing it white would mislead
            page = lastPage_;
            offsetX = float(cmd.texture->atlasX);
            offsetY = float(cmd.texture->atlasY);
            invW = lastInvW_;
            invH = lastInvH_;
        }
        if (open_ < 0 || plan_.ops[size_t(open_)].page != page ||
            plan_.ops[size_t(open_)].blend != cmd.blend) {
            BatchOp op;
            op.kind = BatchOp::Kind::Draw;
            op.page = page;
            op.blend = cmd.blend;
            op.firstQuad = uint32_t(plan_.vertices.size() / 4);
            open_ = int(plan_.ops.size());
            plan_.ops.push_back(op);
            ++plan_.drawCalls;
        }
        for (const Vertex& in : cmd.v) {
            plan_.vertices.push_back({in.x, in.y, (offsetX + in.u) * invW, (offsetY + in.v) * invH,
                                      in.color.r, in.color.g, in.color.b, in.color.a});
        }
        ++plan_.ops[size_t(open_)].quadCount;
        ++plan_.quads;
    }

    void pushClip(const Rect& rect) {
        PixelRect pixels = designRectToPixels(rect, frame_, design_);
        if (!clips_.empty()) pixels = intersect(pixels, clips_.back());
        clips_.push_back(pixels);
        scissorChanged();
    }

    void popClip() {
        if (!clips_.empty()) clips_.pop_back();
        scissorChanged();
    }

    void simple(BatchOp::Kind kind, int layer) {
        BatchOp op;
        op.kind = kind;
        op.layer = layer;
        plan_.ops.push_back(op);
        open_ = -1;
    }

    // The layer's picture covers the whole frame; the texture is read with its rows bottom-up, as
    // a framebuffer texture holds them.
    void composite(int layer, uint8_t opacity) {
        BatchOp op;
        op.kind = BatchOp::Kind::Composite;
        op.layer = layer;
        op.firstQuad = uint32_t(plan_.vertices.size() / 4);
        op.quadCount = 1;
        const float w = design_.width, h = design_.height;
        // Premultiplied: every channel carries the opacity.
        const uint8_t o = opacity;
        plan_.vertices.push_back({0, 0, 0, 0, o, o, o, o});
        plan_.vertices.push_back({w, 0, 1, 0, o, o, o, o});
        plan_.vertices.push_back({w, h, 1, 1, o, o, o, o});
        plan_.vertices.push_back({0, h, 0, 1, o, o, o, o});
        plan_.ops.push_back(op);
        ++plan_.drawCalls;
        open_ = -1;
    }

  private:
    // Every push and pop ends the open batch, even when the effective clip stays the same, so that
    // the count matches countDrawCalls (and with it the null renderer's).
    void scissorChanged() {
        open_ = -1;
        const bool clipped = !clips_.empty();
        const PixelRect rect = clipped ? clips_.back() : PixelRect{};
        if (clipped == clipped_ && rect == scissor_) return;
        clipped_ = clipped;
        scissor_ = rect;
        BatchOp op;
        op.kind = BatchOp::Kind::Scissor;
        op.clipped = clipped;
        op.scissor = rect;
        plan_.ops.push_back(op);
    }

    TextureAtlas& atlas_;
    Size frame_, design_;
    BatchPlan& plan_;
    std::vector<PixelRect> clips_;
    bool clipped_ = false;
    PixelRect scissor_;
    int open_ = -1;
    Texture* lastTexture_ = nullptr;
    int lastPage_ = -1;
    float lastInvW_ = 0, lastInvH_ = 0;
};

} // namespace

void planBatches(const DrawList& list, TextureAtlas& atlas, Size framePixels, Size design,
                 BatchPlan& plan) {
    plan.clear();
    plan.vertices.reserve(list.commands().size() * 4);
    Planner planner(atlas, framePixels, design, plan);
    for (const DrawCommand& cmd : list.commands()) {
        switch (cmd.kind) {
        case DrawCommand::Kind::Quad:
            planner.quad(cmd);
            break;
        case DrawCommand::Kind::PushClip:
            planner.pushClip(cmd.clip);
            break;
        case DrawCommand::Kind::PopClip:
            planner.popClip();
            break;
        case DrawCommand::Kind::BeginLayer:
            planner.simple(BatchOp::Kind::BeginLayer, cmd.layer);
            break;
        case DrawCommand::Kind::EndLayer:
            planner.simple(BatchOp::Kind::EndLayer, cmd.layer);
            break;
        case DrawCommand::Kind::CompositeLayer:
            planner.composite(cmd.layer, cmd.opacity);
            break;
        }
    }
}

} // namespace engine
