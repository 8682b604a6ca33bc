// GlRenderer: the OpenGL ES 2 renderer (the subset that WebGL 1 also offers). Quads are batched by
// atlas page, blend mode and clip; offscreen layers give true cross-fades; the last frame can be
// read back for screenshots. Needs a current GL context from its first render to its release.
#pragma once

#include <map>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/render/atlas.h"
#include "engine/render/draw_list.h"
#include "engine/render/gl/gl_batch.h"
#include "engine/render/gl/gl_damage.h"
#include "engine/render/renderer.h"

namespace engine {

class GlRenderer : public Renderer {
  public:
    GlRenderer();
    ~GlRenderer() override;
    GlRenderer(const GlRenderer&) = delete;
    GlRenderer& operator=(const GlRenderer&) = delete;

    const char* name() const override { return "gl"; }
    void render(const DrawList& list, Size framePixels, Size design) override;
    FrameStats lastFrameStats() const override { return stats_; }
    // Places the pictures, makes or grows the pages they need and uploads their pixels, picture
    // by picture until the budget is spent.
    bool prepare(const std::vector<Ref<Texture>>& pictures, double budgetSeconds) override;
    bool holdsLayer(int layer, Size framePixels) const override;
    // The frame just rendered, read from the target it went to (before the window is presented).
    bool readPixels(Image& out) override;

    // Renders into a framebuffer of the frame's size instead of the window's own, for hidden
    // windows (screenshots) and benchmarks, where the window's pixels may not be kept.
    void setOffscreen(bool offscreen) {
        if (offscreen != offscreen_) keptValid_ = false;
        offscreen_ = offscreen;
    }

    // The largest frame side, in pixels, the current context can render into and read back (the
    // smaller of its texture, renderbuffer and viewport limits); needs a current context.
    static int maxFrameSide();

    // The area the last frame's plan painted over the design area (planCoverage): its overdraw.
    double lastPlanCoverage() const;
    // The area the last frame actually painted over the design area: its plan within what changed
    // since the frame before, and the copy of the kept picture to the window (1.0) where made.
    double lastPaintedCoverage() const;
    // Whether the last frame was drawn whole rather than only where it changed.
    bool lastDrawnWhole() const { return lastWhole_; }
    // Where the kept picture was drawn again in the last frame, unless it was drawn whole.
    const std::vector<PixelRect>& lastRedrawn() const { return lastRects_; }

    // Whether batches are drawn with 32-bit indices, each in one draw (known once set up).
    bool hasWideIndices() const { return wideIndices_; }

    // False once setting up GL has failed (logged once); nothing is drawn then.
    bool isUsable() const { return !failed_; }
    TextureAtlas& atlas() { return atlas_; }

    // Deletes the GL objects while the context is still current. The destructor cannot, as the
    // context may already be gone; call this before destroying the context.
    void releaseGl();
    // The context was lost and has come back empty (WebGL can lose it at any time): forgets
    // every GL object without deleting it, and the next frame builds them again, the atlas pages
    // from the pictures' own pixels, which stay on the CPU.
    void contextRestored();

  private:
    struct Target {
        unsigned framebuffer = 0;
        unsigned texture = 0;
        int width = 0, height = 0;
    };

    // A page's GL texture, and where each texture's pixels were last put into one.
    struct PageTexture {
        unsigned texture = 0;
        int width = 0, height = 0;
        bool sixteenBit = false; // RGB565 (the atlas's pageBytesPerPixel), else RGBA8888
    };
    struct Upload {
        int page = -1, x = 0, y = 0;
    };

    bool setUp();
    void preparePages();
    void uploadNewTextures(const BatchPlan& plan);
    bool isUploaded(const Texture& texture) const;
    // Uploads the picture where the atlas placed it and notes that it is there.
    void upload(Texture& texture);
    void uploadTexture(const Texture& texture);
    void uploadSixteenBit(const Image& image, int x, int y);
    void bindTarget(unsigned framebuffer);
    void scissorTest(bool on);
    void scissorTo(const PixelRect& rect);
    Target& layerTarget(int layer, int width, int height);
    bool ensureTarget(Target& target, int width, int height);
    void deleteTarget(Target& target);
    void applyBlend(int mode);
    void ensureIndices(uint32_t quads);
    void drawQuads(uint32_t firstQuad, uint32_t quadCount);
    void execute(Size framePixels, Size design, bool whole);
    void measureOps(Size framePixels, Size design);
    void drawOps(const BatchPlan& plan, uint32_t base, unsigned root, int width, int height,
                 const PixelRect* within);

    TextureAtlas atlas_;
    BatchPlan plan_;     // the frame's plan, or the kept picture's when the frame has live quads
    BatchPlan livePlan_; // the live quads, drawn over the kept picture's copy
    DrawList keptList_, liveList_;
    FrameStats stats_;
    bool offscreen_ = false;
    bool ready_ = false;
    bool failed_ = false;

    unsigned program_ = 0;
    int scaleUniform_ = -1;
    int samplerUniform_ = -1;
    unsigned vertexBuffer_ = 0;
    unsigned indexBuffer_ = 0;
    uint32_t indexQuads_ = 0;  // quads the index buffer covers
    bool wideIndices_ = false; // 32-bit indices: one draw for any batch
    unsigned draws_ = 0;       // draws made this frame
    size_t vertexCapacity_ = 0;
    unsigned whiteTexture_ = 0;
    std::vector<PageTexture> pages_;
    std::unordered_map<uint32_t, Upload> uploads_; // by texture id
    std::vector<uint8_t> scratch_;
    std::map<int, Target> layers_;
    std::vector<unsigned> targets_; // the framebuffers a frame draws into, innermost last
    // The kept picture of the last frame, drawn again only where the next one changes; in
    // offscreen mode it is the frame itself.
    Target frameTarget_;
    Target shownTarget_;     // the offscreen frame when live quads go over the kept picture
    bool keptValid_ = false; // it holds the last frame's kept quads
    DamageTracker damage_;
    std::vector<PixelRect> lastRects_; // where the last frame was drawn, unless drawn whole
    // Each kept quad's bounds in design points, and each operation's in pixels, for drawing
    // only what reaches a damaged rectangle.
    struct QuadBox {
        float x0, y0, x1, y1;
    };
    std::vector<QuadBox> quadBoxes_;
    std::vector<PixelRect> opBounds_;
    float toDesignX_ = 1, toDesignY_ = 1;
    bool lastWhole_ = true, lastCopied_ = false;
    unsigned finalFramebuffer_ = 0; // where the last frame went
    int lastWidth_ = 0, lastHeight_ = 0;
    Size lastDesign_;
    int currentBlend_ = -1;
    // What the context has bound, so that asking again costs no call: the framebuffer (kNoneBound
    // when not known), and the quad the vertex attributes point at (-1: to be pointed anew).
    static constexpr unsigned kNoneBound = ~0u;
    unsigned boundFramebuffer_ = kNoneBound;
    int64_t pointedQuad_ = -1;
    int scissorOn_ = -1; // the scissor test: 1 on, 0 off, -1 not known
    PixelRect scissor_;  // the scissor rectangle, once scissorKnown_
    bool scissorKnown_ = false;
};

} // namespace engine
