// The GL ES 2 renderer: one vertex upload per frame, one draw per batch of the plan.
#include "engine/render/gl/gl_renderer.h"

#include <GLES2/gl2.h>

#include <algorithm>
#include <chrono>
#include <cstring>

#include "engine/base/log.h"
#include "engine/render/draw_list.h"
#include "engine/render/gl/gl_program.h"

namespace engine {

namespace {

const char* const kVertexShader = R"(
attribute vec2 a_position;
attribute vec2 a_texCoord;
attribute vec4 a_color;
uniform vec2 u_scale;
varying vec2 v_texCoord;
varying vec4 v_color;
void main() {
    v_texCoord = a_texCoord;
    // The pages hold premultiplied pixels, so the tint and opacity are premultiplied alike.
    v_color = vec4(a_color.rgb * a_color.a, a_color.a);
    gl_Position = vec4(a_position * u_scale - 1.0, 0.0, 1.0);
}
)";

// High precision where there is one: page coordinates in a 2048-pixel page need more than
// mediump's ten bits.
const char* const kFragmentShader = R"(
#ifdef GL_FRAGMENT_PRECISION_HIGH
precision highp float;
#else
precision mediump float;
#endif
varying vec2 v_texCoord;
varying vec4 v_color;
uniform sampler2D u_texture;
void main() {
    gl_FragColor = texture2D(u_texture, v_texCoord) * v_color;
}
)";

// ES 2 only guarantees 16-bit indices: the index buffer then covers this many quads, and longer
// batches are drawn in pieces of it. With 32-bit indices (ES 3, or the extension that WebGL 1
// and most ES 2 drivers offer) the buffer grows to the longest batch and each is one draw.
constexpr uint32_t kQuadsPerIndexBuffer = 16384;

// The six indices of `quads` quads from the first, as two triangles each.
template <class Index> std::vector<Index> quadIndices(uint32_t quads) {
    std::vector<Index> indices(size_t(quads) * 6);
    for (uint32_t q = 0; q < quads; ++q) {
        const Index base = Index(q * 4);
        const Index quad[6] = {base, Index(base + 1), Index(base + 2),
                               base, Index(base + 2), Index(base + 3)};
        std::memcpy(&indices[size_t(q) * 6], quad, sizeof quad);
    }
    return indices;
}

bool offersWideIndices() {
#ifdef __EMSCRIPTEN__
    // WebGL 1 offers them only through an extension object, which a restored context no longer
    // has enabled; the game's batches stay far below the 16-bit pieces there anyway.
    return false;
#else
    const char* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    const char* extensions = reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS));
    return (version && std::strncmp(version, "OpenGL ES 3", 11) == 0) ||
           (extensions && std::strstr(extensions, "GL_OES_element_index_uint"));
#endif
}

// Pictures go up through a premultiplied copy of at most this many pixels at a time.
constexpr size_t kLargestCopied = 256 * 256;

enum BlendState { kBlendAlpha = 0, kBlendAdditive = 1 };

void setTextureParameters() {
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

} // namespace

GlRenderer::GlRenderer() = default;

GlRenderer::~GlRenderer() = default;

bool GlRenderer::setUp() {
    std::string error;
    program_ = buildGlProgram(kVertexShader, kFragmentShader,
                              {"a_position", "a_texCoord", "a_color"}, error);
    if (!program_) {
        logError("GL renderer: %s", error.c_str());
        failed_ = true;
        return false;
    }
    scaleUniform_ = glGetUniformLocation(program_, "u_scale");
    samplerUniform_ = glGetUniformLocation(program_, "u_texture");

    wideIndices_ = offersWideIndices();
    glGenBuffers(1, &indexBuffer_);
    indexQuads_ = 0;
    ensureIndices(kQuadsPerIndexBuffer);
    glGenBuffers(1, &vertexBuffer_);
    vertexCapacity_ = 0;

    // Untextured quads sample this, so that every quad goes through the one program.
    const uint8_t white[4] = {255, 255, 255, 255};
    glGenTextures(1, &whiteTexture_);
    glBindTexture(GL_TEXTURE_2D, whiteTexture_);
    setTextureParameters();
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);

    const GLenum glError = glGetError();
    if (glError != GL_NO_ERROR) {
        logError("GL renderer: setting up failed with GL error 0x%04x", unsigned(glError));
        failed_ = true;
        return false;
    }
    ready_ = true;
    logInfo("GL renderer on %s (%s)", reinterpret_cast<const char*>(glGetString(GL_RENDERER)),
            reinterpret_cast<const char*>(glGetString(GL_VERSION)));
    return true;
}

int GlRenderer::maxFrameSide() {
    GLint texture = 0, renderbuffer = 0, viewport[2] = {0, 0};
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &texture);
    glGetIntegerv(GL_MAX_RENDERBUFFER_SIZE, &renderbuffer);
    glGetIntegerv(GL_MAX_VIEWPORT_DIMS, viewport);
    return std::min({int(texture), int(renderbuffer), int(viewport[0]), int(viewport[1])});
}

void GlRenderer::releaseGl() {
    if (!ready_) return;
    glDeleteProgram(program_);
    glDeleteBuffers(1, &vertexBuffer_);
    glDeleteBuffers(1, &indexBuffer_);
    glDeleteTextures(1, &whiteTexture_);
    for (PageTexture& page : pages_)
        if (page.texture) glDeleteTextures(1, &page.texture);
    pages_.clear();
    uploads_.clear();
    for (auto& [id, target] : layers_)
        deleteTarget(target);
    layers_.clear();
    deleteTarget(frameTarget_);
    deleteTarget(shownTarget_);
    keptValid_ = false;
    damage_.forget();
    // Drawn again later, the pages are made again.
    atlas_.markAllDirty();
    program_ = vertexBuffer_ = indexBuffer_ = whiteTexture_ = 0;
    vertexCapacity_ = 0;
    indexQuads_ = 0;
    boundFramebuffer_ = kNoneBound;
    pointedQuad_ = -1;
    scissorOn_ = -1;
    scissorKnown_ = false;
    ready_ = false;
}

void GlRenderer::contextRestored() {
    program_ = vertexBuffer_ = indexBuffer_ = whiteTexture_ = 0;
    scaleUniform_ = samplerUniform_ = -1;
    vertexCapacity_ = 0;
    indexQuads_ = 0;
    pages_.clear();
    uploads_.clear();
    layers_.clear();
    frameTarget_ = Target{};
    shownTarget_ = Target{};
    keptValid_ = false;
    damage_.forget();
    finalFramebuffer_ = 0;
    currentBlend_ = -1;
    boundFramebuffer_ = kNoneBound;
    pointedQuad_ = -1;
    scissorOn_ = -1;
    scissorKnown_ = false;
    ready_ = false;
    // Setting up may have failed only because the context was going.
    failed_ = false;
    atlas_.markAllDirty();
}

void GlRenderer::preparePages() {
    // A page turns dirty when it is made or packed afresh; its GL texture is (re)allocated only
    // when its size changes. Pixels go up texture by texture (uploadNewTextures), never as a whole
    // page: a page is 16 MB, and a scene usually adds a few small pictures to it.
    for (int page : atlas_.takeDirtyPages()) {
        if (page < 0) continue;
        if (size_t(page) >= pages_.size()) pages_.resize(size_t(page) + 1);
        PageTexture& target = pages_[size_t(page)];
        const Size size = atlas_.pageDimensions(page);
        const bool sixteenBit = atlas_.pageBytesPerPixel(page) == 2;
        if (target.texture && target.width == int(size.width) &&
            target.height == int(size.height) && target.sixteenBit == sixteenBit)
            continue;
        if (!target.texture) glGenTextures(1, &target.texture);
        target.width = int(size.width);
        target.height = int(size.height);
        target.sixteenBit = sixteenBit;
        glBindTexture(GL_TEXTURE_2D, target.texture);
        setTextureParameters();
        if (sixteenBit)
            glTexImage2D(GL_TEXTURE_2D, 0, GL_RGB, target.width, target.height, 0, GL_RGB,
                         GL_UNSIGNED_SHORT_5_6_5, nullptr);
        else
            glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, target.width, target.height, 0, GL_RGBA,
                         GL_UNSIGNED_BYTE, nullptr);
        // Whatever was uploaded to the old storage is gone.
        for (auto it = uploads_.begin(); it != uploads_.end();) {
            if (it->second.page == page)
                it = uploads_.erase(it);
            else
                ++it;
        }
    }
}

void GlRenderer::uploadNewTextures(const BatchPlan& plan) {
    for (Texture* texture : plan.textures)
        if (!isUploaded(*texture)) upload(*texture);
}

bool GlRenderer::isUploaded(const Texture& texture) const {
    auto found = uploads_.find(texture.getId());
    return found != uploads_.end() && found->second.page == texture.atlasPage &&
           found->second.x == texture.atlasX && found->second.y == texture.atlasY;
}

void GlRenderer::upload(Texture& texture) {
    uploadTexture(texture);
    uploads_[texture.getId()] = Upload{texture.atlasPage, texture.atlasX, texture.atlasY};
    // A large picture's pixels live on in its GL page; the file gives them again if the context
    // is lost. Its bands (which the planner needs) are worked out first, while the pixels are here.
    if (texture.ownPage) {
        texture.getBands();
        texture.releasePixels();
    }
}

bool GlRenderer::holdsLayer(int layer, Size framePixels) const {
    auto found = layers_.find(layer);
    return ready_ && found != layers_.end() && found->second.framebuffer &&
           found->second.width == int(framePixels.width) &&
           found->second.height == int(framePixels.height);
}

bool GlRenderer::prepare(const std::vector<Ref<Texture>>& pictures, double budgetSeconds) {
    if (failed_ || (!ready_ && !setUp())) return true; // nothing is drawn anyway
    const auto start = std::chrono::steady_clock::now();
    // The pictures that have arrived are placed together, so that a page grows once for them;
    // one still on its way waits (a page of its own is stored by what its pixels hold).
    for (const Ref<Texture>& picture : pictures)
        if (picture && !picture->pixelsPending()) atlas_.place(picture.get());
    preparePages();
    bool all = true, uploaded = false;
    for (const Ref<Texture>& picture : pictures) {
        if (!picture || isUploaded(*picture)) continue;
        if (picture->pixelsPending()) {
            all = false;
            continue;
        }
        const std::chrono::duration<double> spent = std::chrono::steady_clock::now() - start;
        if (uploaded && spent.count() >= budgetSeconds) return false;
        upload(*picture);
        uploaded = true;
    }
    return all;
}

void GlRenderer::uploadTexture(const Texture& texture) {
    const int page = texture.atlasPage;
    if (page < 0 || size_t(page) >= pages_.size() || !pages_[size_t(page)].texture) return;
    const PageTexture& target = pages_[size_t(page)];
    const Image& image = texture.getImage();
    const int iw = image.width, ih = image.height;
    if (iw <= 0 || ih <= 0) return;
    // On a shared page the atlas leaves a border of at least one pixel around each picture;
    // filled with the picture's own edge pixels it keeps filtering at the edges from reaching a
    // neighbour. A picture on a page of its own has none.
    const int border = texture.ownPage ? 0 : 1;
    const int w = iw + 2 * border, h = ih + 2 * border;
    const int x = texture.atlasX - border, y = texture.atlasY - border;
    if (x < 0 || y < 0 || x + w > target.width || y + h > target.height) return;
    glBindTexture(GL_TEXTURE_2D, target.texture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    if (target.sixteenBit) {
        uploadSixteenBit(image, x, y);
        return;
    }
    if (image.premultiplied && border == 0) {
        // Premultiplied on a worker and without a border: the pixels go up as they are.
        glTexSubImage2D(GL_TEXTURE_2D, 0, x, y, w, h, GL_RGBA, GL_UNSIGNED_BYTE, image.rgba.data());
        return;
    }
    // The pixels go up premultiplied (what the blend expects: a transparent pixel then adds
    // nothing when filtering mixes it with its neighbours), a strip of rows at a time, so that a
    // large picture never needs a whole second copy.
    const int stripRows = std::clamp(int(kLargestCopied / size_t(w)), 1, h);
    scratch_.resize(size_t(w) * size_t(stripRows) * 4);
    for (int first = 0; first < h; first += stripRows) {
        const int rows = std::min(stripRows, h - first);
        for (int r = 0; r < rows; ++r) {
            const int sourceRow = std::clamp(first + r - border, 0, ih - 1);
            uint8_t* dst = &scratch_[size_t(r) * size_t(w) * 4];
            const uint8_t* src = &image.rgba[size_t(sourceRow) * size_t(iw) * 4];
            if (image.premultiplied)
                std::memcpy(dst + size_t(border) * 4, src, size_t(iw) * 4);
            else
                premultiplyAlpha(src, dst + size_t(border) * 4, size_t(iw));
            if (border) {
                std::memcpy(dst, dst + 4, 4);
                std::memcpy(dst + size_t(w - 1) * 4, dst + size_t(w - 2) * 4, 4);
            }
        }
        glTexSubImage2D(GL_TEXTURE_2D, 0, x, y + first, w, rows, GL_RGBA, GL_UNSIGNED_BYTE,
                        scratch_.data());
    }
}

void GlRenderer::uploadSixteenBit(const Image& image, int x, int y) {
    // An opaque picture (premultiplied as it is) in RGB565, a strip of rows at a time, with an
    // ordered dither: each channel is rounded up or down by a 4 x 4 threshold pattern, so that a
    // smooth gradient keeps its mean colour instead of falling into bands.
    static constexpr uint8_t kBayer[4][4] = {
        {0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};
    const int w = image.width, h = image.height;
    const int stripRows = std::clamp(int(kLargestCopied / size_t(w)), 1, h);
    scratch_.resize(size_t(w) * size_t(stripRows) * 2);
    auto* out = reinterpret_cast<uint16_t*>(scratch_.data());
    for (int first = 0; first < h; first += stripRows) {
        const int rows = std::min(stripRows, h - first);
        for (int r = 0; r < rows; ++r) {
            const uint8_t* src = &image.rgba[size_t(first + r) * size_t(w) * 4];
            uint16_t* dst = out + size_t(r) * size_t(w);
            const uint8_t* pattern = kBayer[(first + r) & 3];
            for (int i = 0; i < w; ++i, src += 4) {
                // The threshold, in 256ths of a step.
                const unsigned t = pattern[i & 3] * 16u + 8u;
                const unsigned red = std::min(31u, (src[0] * 31u * 256u / 255u + t) >> 8);
                const unsigned green = std::min(63u, (src[1] * 63u * 256u / 255u + t) >> 8);
                const unsigned blue = std::min(31u, (src[2] * 31u * 256u / 255u + t) >> 8);
                dst[i] = uint16_t(red << 11 | green << 5 | blue);
            }
        }
        glTexSubImage2D(GL_TEXTURE_2D, 0, x, y + first, w, rows, GL_RGB, GL_UNSIGNED_SHORT_5_6_5,
                        scratch_.data());
    }
}

bool GlRenderer::ensureTarget(Target& target, int width, int height) {
    if (target.framebuffer && target.width == width && target.height == height) return true;
    if (!target.texture) glGenTextures(1, &target.texture);
    glBindTexture(GL_TEXTURE_2D, target.texture);
    setTextureParameters();
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    if (!target.framebuffer) glGenFramebuffers(1, &target.framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, target.framebuffer);
    boundFramebuffer_ = target.framebuffer;
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, target.texture, 0);
    const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    target.width = width;
    target.height = height;
    if (status != GL_FRAMEBUFFER_COMPLETE) {
        logError("GL renderer: offscreen target of %d x %d is incomplete (0x%04x)", width, height,
                 unsigned(status));
        deleteTarget(target);
        return false;
    }
    return true;
}

void GlRenderer::deleteTarget(Target& target) {
    // Deleting the bound framebuffer binds the window's.
    if (target.framebuffer && target.framebuffer == boundFramebuffer_) boundFramebuffer_ = 0;
    if (target.framebuffer) glDeleteFramebuffers(1, &target.framebuffer);
    if (target.texture) glDeleteTextures(1, &target.texture);
    target = Target{};
}

GlRenderer::Target& GlRenderer::layerTarget(int layer, int width, int height) {
    Target& target = layers_[layer];
    ensureTarget(target, width, height);
    return target;
}

void GlRenderer::scissorTest(bool on) {
    if (int(on) == scissorOn_) return;
    scissorOn_ = int(on);
    if (on)
        glEnable(GL_SCISSOR_TEST);
    else
        glDisable(GL_SCISSOR_TEST);
}

void GlRenderer::scissorTo(const PixelRect& rect) {
    if (scissorKnown_ && rect == scissor_) return;
    glScissor(rect.x, rect.y, rect.width, rect.height);
    scissor_ = rect;
    scissorKnown_ = true;
}

void GlRenderer::bindTarget(unsigned framebuffer) {
    if (framebuffer == boundFramebuffer_) return;
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    boundFramebuffer_ = framebuffer;
}

void GlRenderer::applyBlend(int mode) {
    if (mode == currentBlend_) return;
    currentBlend_ = mode;
    // Every source is premultiplied (pictures, tints, offscreen layers), so "over" is one plain
    // blend and leaves offscreen layers premultiplied for their composite; additive adds the
    // colour and leaves the alpha below as it is.
    switch (mode) {
    case kBlendAdditive:
        glBlendFuncSeparate(GL_ONE, GL_ONE, GL_ZERO, GL_ONE);
        break;
    default:
        glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        break;
    }
}

void GlRenderer::ensureIndices(uint32_t quads) {
    if (quads <= indexQuads_) return;
    if (!wideIndices_) quads = kQuadsPerIndexBuffer;
    uint32_t size = std::max(indexQuads_, kQuadsPerIndexBuffer);
    while (size < quads)
        size *= 2;
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
    if (wideIndices_) {
        const std::vector<uint32_t> indices = quadIndices<uint32_t>(size);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(indices.size() * sizeof(uint32_t)),
                     indices.data(), GL_STATIC_DRAW);
    } else {
        const std::vector<uint16_t> indices = quadIndices<uint16_t>(size);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(indices.size() * sizeof(uint16_t)),
                     indices.data(), GL_STATIC_DRAW);
    }
    indexQuads_ = size;
}

void GlRenderer::drawQuads(uint32_t firstQuad, uint32_t quadCount) {
    if (wideIndices_) ensureIndices(quadCount);
    while (quadCount > 0) {
        const uint32_t count = std::min(quadCount, indexQuads_);
        // The attributes are pointed at a quad only when this draw lies beyond the index
        // buffer's reach from the one they point at: within it, the draw starts that many quads
        // into the indices instead (a call, not four, for each draw of a frame).
        if (pointedQuad_ < 0 || firstQuad < pointedQuad_ ||
            firstQuad - pointedQuad_ + count > indexQuads_) {
            const uintptr_t base = uintptr_t(firstQuad) * 4 * sizeof(GlVertex);
            glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(GlVertex),
                                  reinterpret_cast<const void*>(base + offsetof(GlVertex, x)));
            glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(GlVertex),
                                  reinterpret_cast<const void*>(base + offsetof(GlVertex, u)));
            glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(GlVertex),
                                  reinterpret_cast<const void*>(base + offsetof(GlVertex, r)));
            pointedQuad_ = firstQuad;
        }
        const size_t indexBytes = wideIndices_ ? sizeof(uint32_t) : sizeof(uint16_t);
        const uintptr_t skipped = uintptr_t(firstQuad - pointedQuad_) * 6 * indexBytes;
        glDrawElements(GL_TRIANGLES, GLsizei(count * 6),
                       wideIndices_ ? GL_UNSIGNED_INT : GL_UNSIGNED_SHORT,
                       reinterpret_cast<const void*>(skipped));
        ++draws_;
        firstQuad += count;
        quadCount -= count;
    }
}

void GlRenderer::render(const DrawList& list, Size framePixels, Size design) {
    stats_ = FrameStats{};
    draws_ = 0;
    if (failed_) return;
    if (!ready_ && !setUp()) return;
    // Between frames, as the atlas asks: textures nobody holds any more give their space back.
    atlas_.releaseUnused();
    // Every texture placed before the frame is compared with the one before: where a picture
    // sits is part of what a quad shows.
    const Texture* last = nullptr;
    for (const DrawCommand& cmd : list.commands()) {
        if (cmd.kind != DrawCommand::Kind::Quad || !cmd.texture || cmd.texture == last) continue;
        last = cmd.texture;
        atlas_.place(cmd.texture);
    }
    const bool whole = damage_.update(list, framePixels, design);
    if (whole) {
        planBatches(list, atlas_, framePixels, design, plan_);
        livePlan_.clear();
    } else {
        damage_.split(list, keptList_, liveList_);
        planBatches(keptList_, atlas_, framePixels, design, plan_);
        planBatches(liveList_, atlas_, framePixels, design, livePlan_);
    }
    preparePages();
    uploadNewTextures(plan_);
    uploadNewTextures(livePlan_);
    execute(framePixels, design, whole);
    // The draws made, not the plan's batches: an empty batch is not drawn, and a batch longer
    // than the index buffer takes several.
    stats_.drawCalls = draws_;
    stats_.quads = plan_.quads + livePlan_.quads;
    stats_.atlasPages = unsigned(atlas_.pageCount());
}

void GlRenderer::execute(Size framePixels, Size design, bool whole) {
    const int width = int(framePixels.width), height = int(framePixels.height);
    if (width <= 0 || height <= 0 || design.width <= 0 || design.height <= 0) return;

    // The kept picture is drawn again where it changed (whole when it does not hold the frame
    // before), copied to the window or the offscreen frame, and the live quads go over the copy.
    // A frame that changes nearly everywhere goes straight to the window, and the picture is
    // drawn afresh once things settle; offscreen, such a frame is the kept picture itself.
    const bool kept = ensureTarget(frameTarget_, width, height);
    if (!kept) keptValid_ = false;
    if (!kept && offscreen_) return;
    const bool direct = !kept || (whole && !offscreen_);
    const bool partial = !direct && !whole && keptValid_;
    const bool anyLive = !livePlan_.ops.empty();
    unsigned shown = 0;
    if (offscreen_) {
        shown = frameTarget_.framebuffer;
        if (anyLive) {
            if (!ensureTarget(shownTarget_, width, height)) return;
            shown = shownTarget_.framebuffer;
        }
    }
    const bool copied = !direct && shown != frameTarget_.framebuffer;
    finalFramebuffer_ = shown;
    lastWidth_ = width;
    lastHeight_ = height;
    lastDesign_ = design;
    lastWhole_ = !partial;
    lastCopied_ = copied;
    lastRects_.clear();
    if (partial) lastRects_.assign(damage_.rects().begin(), damage_.rects().end());

    glViewport(0, 0, width, height);
    // The context may be shared (another renderer, a test's reading): what it has bound is
    // learnt afresh each frame and kept within it.
    boundFramebuffer_ = kNoneBound;
    scissorOn_ = -1;
    scissorKnown_ = false;
    scissorTest(false);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glUseProgram(program_);
    glUniform2f(scaleUniform_, 2.0f / design.width, 2.0f / design.height);
    glUniform1i(samplerUniform_, 0);
    glActiveTexture(GL_TEXTURE0);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
    pointedQuad_ = -1;
    // The kept plan's vertices, the live plan's, then the copy's frame-sized quad.
    const size_t keptBytes = plan_.vertices.size() * sizeof(GlVertex);
    const size_t liveBytes = livePlan_.vertices.size() * sizeof(GlVertex);
    const GlVertex copy[4] = {
        // clang-format off
        {0, 0, 0, 0, 255, 255, 255, 255},
        {design.width, 0, 1, 0, 255, 255, 255, 255},
        {design.width, design.height, 1, 1, 255, 255, 255, 255},
        {0, design.height, 0, 1, 255, 255, 255, 255},
        // clang-format on
    };
    const size_t bytes = keptBytes + liveBytes + sizeof copy;
    if (bytes > vertexCapacity_) {
        vertexCapacity_ = std::max(bytes, vertexCapacity_ * 2);
        glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(vertexCapacity_), nullptr, GL_STREAM_DRAW);
    }
    if (keptBytes > 0)
        glBufferSubData(GL_ARRAY_BUFFER, 0, GLsizeiptr(keptBytes), plan_.vertices.data());
    if (liveBytes > 0)
        glBufferSubData(GL_ARRAY_BUFFER, GLintptr(keptBytes), GLsizeiptr(liveBytes),
                        livePlan_.vertices.data());
    glBufferSubData(GL_ARRAY_BUFFER, GLintptr(keptBytes + liveBytes), GLsizeiptr(sizeof copy),
                    copy);
    for (GLuint attribute = 0; attribute < 3; ++attribute)
        glEnableVertexAttribArray(attribute);
    const uint32_t liveBase = uint32_t(plan_.vertices.size() / 4);
    const uint32_t copyQuad = liveBase + uint32_t(livePlan_.vertices.size() / 4);

    glClearColor(0, 0, 0, 1);
    glEnable(GL_BLEND);
    currentBlend_ = -1;
    const unsigned root = direct ? 0 : frameTarget_.framebuffer;
    bindTarget(root);
    if (!partial) {
        glClear(GL_COLOR_BUFFER_BIT);
        drawOps(plan_, 0, root, width, height, nullptr);
    } else {
        measureOps(framePixels, design);
        for (const PixelRect& rect : lastRects_) {
            scissorTest(true);
            scissorTo(rect);
            glClear(GL_COLOR_BUFFER_BIT);
            drawOps(plan_, 0, root, width, height, &rect);
        }
        scissorTest(false);
    }
    // A frame drawn straight to the window leaves the kept picture behind.
    keptValid_ = !direct;
    if (copied) {
        // The kept picture goes over as it is, alpha and all.
        bindTarget(shown);
        glDisable(GL_BLEND);
        glBindTexture(GL_TEXTURE_2D, frameTarget_.texture);
        drawQuads(copyQuad, 1);
        glEnable(GL_BLEND);
    }
    if (anyLive) drawOps(livePlan_, liveBase, shown, width, height, nullptr);
    scissorTest(false);
    bindTarget(finalFramebuffer_);
}

void GlRenderer::measureOps(Size framePixels, Size design) {
    // Each quad's bounds (design points) and each draw's (frame pixels), so that a damaged
    // rectangle skips the draws that miss it and draws only the run of quads that may reach it.
    toDesignX_ = design.width / framePixels.width;
    toDesignY_ = design.height / framePixels.height;
    quadBoxes_.resize(plan_.vertices.size() / 4);
    for (size_t q = 0; q < quadBoxes_.size(); ++q) {
        const GlVertex* v = &plan_.vertices[q * 4];
        QuadBox& b = quadBoxes_[q];
        b = {v->x, v->y, v->x, v->y};
        for (int k = 1; k < 4; ++k) {
            b.x0 = std::min(b.x0, v[k].x);
            b.y0 = std::min(b.y0, v[k].y);
            b.x1 = std::max(b.x1, v[k].x);
            b.y1 = std::max(b.y1, v[k].y);
        }
    }
    opBounds_.assign(plan_.ops.size(), PixelRect{});
    for (size_t o = 0; o < plan_.ops.size(); ++o) {
        const BatchOp& op = plan_.ops[o];
        if (op.kind != BatchOp::Kind::Draw || op.quadCount == 0) continue;
        QuadBox u = quadBoxes_[op.firstQuad];
        for (uint32_t q = op.firstQuad + 1; q < op.firstQuad + op.quadCount; ++q) {
            u.x0 = std::min(u.x0, quadBoxes_[q].x0);
            u.y0 = std::min(u.y0, quadBoxes_[q].y0);
            u.x1 = std::max(u.x1, quadBoxes_[q].x1);
            u.y1 = std::max(u.y1, quadBoxes_[q].y1);
        }
        opBounds_[o] =
            designRectToPixels(Rect(u.x0, u.y0, u.x1 - u.x0, u.y1 - u.y0), framePixels, design);
    }
}

void GlRenderer::drawOps(const BatchPlan& plan, uint32_t base, unsigned root, int width, int height,
                         const PixelRect* within) {
    // Within a damaged rectangle every scissor is cut to it, and draws that miss it are skipped.
    auto cut = [within](const PixelRect& r) {
        if (!within) return r;
        const int x0 = std::max(r.x, within->x), y0 = std::max(r.y, within->y);
        const int x1 = std::min(r.x + r.width, within->x + within->width),
                  y1 = std::min(r.y + r.height, within->y + within->height);
        return PixelRect{x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
    };
    std::vector<unsigned>& targets = targets_;
    targets.assign(1, root);
    bool clipped = within != nullptr;
    PixelRect scissor = within ? *within : PixelRect{};
    for (size_t o = 0; o < plan.ops.size(); ++o) {
        const BatchOp& op = plan.ops[o];
        switch (op.kind) {
        case BatchOp::Kind::Draw: {
            if (op.quadCount == 0) break; // everything it held was hidden or transparent
            if (within) {
                const PixelRect reach = cut(opBounds_[o]);
                if (reach.width <= 0 || reach.height <= 0) break;
                if (scissor.width <= 0 || scissor.height <= 0) break;
                if (!(reach.x < scissor.x + scissor.width && scissor.x < reach.x + reach.width &&
                      reach.y < scissor.y + scissor.height && scissor.y < reach.y + reach.height))
                    break;
            }
            uint32_t first = op.firstQuad, end = op.firstQuad + op.quadCount;
            if (within) {
                // A little over the scissor in design points: only the quads reaching it count.
                const float x0 = float(scissor.x - 1) * toDesignX_,
                            y0 = float(scissor.y - 1) * toDesignY_,
                            x1 = float(scissor.x + scissor.width + 1) * toDesignX_,
                            y1 = float(scissor.y + scissor.height + 1) * toDesignY_;
                auto reaches = [&](uint32_t q) {
                    const QuadBox& b = quadBoxes_[q];
                    return b.x0 < x1 && x0 < b.x1 && b.y0 < y1 && y0 < b.y1;
                };
                while (first < end && !reaches(first))
                    ++first;
                while (end > first && !reaches(end - 1))
                    --end;
                if (first == end) break;
            }
            glBindTexture(GL_TEXTURE_2D, op.page >= 0 && size_t(op.page) < pages_.size()
                                             ? pages_[size_t(op.page)].texture
                                             : whiteTexture_);
            applyBlend(op.blend == BlendMode::Additive ? kBlendAdditive : kBlendAlpha);
            drawQuads(base + first, end - first);
            break;
        }
        case BatchOp::Kind::Scissor:
            clipped = op.clipped || within;
            scissor = op.clipped ? cut(op.scissor) : (within ? *within : PixelRect{});
            if (clipped) {
                scissorTest(true);
                scissorTo(scissor);
            } else {
                scissorTest(false);
            }
            break;
        case BatchOp::Kind::BeginLayer: {
            Target& target = layerTarget(op.layer, width, height);
            targets.push_back(target.framebuffer ? target.framebuffer : targets.back());
            bindTarget(targets.back());
            if (clipped) scissorTest(false);
            glClearColor(0, 0, 0, 0);
            glClear(GL_COLOR_BUFFER_BIT);
            glClearColor(0, 0, 0, 1);
            if (clipped) scissorTest(true);
            break;
        }
        case BatchOp::Kind::EndLayer:
            if (targets.size() > 1) targets.pop_back();
            bindTarget(targets.back());
            break;
        case BatchOp::Kind::Composite: {
            auto found = layers_.find(op.layer);
            if (found == layers_.end() || !found->second.texture) break;
            glBindTexture(GL_TEXTURE_2D, found->second.texture);
            applyBlend(kBlendAlpha);
            drawQuads(base + op.firstQuad, 1);
            break;
        }
        }
    }
}

double GlRenderer::lastPlanCoverage() const {
    const Size frame{float(lastWidth_), float(lastHeight_)};
    return planCoverage(plan_, frame, lastDesign_) + planCoverage(livePlan_, frame, lastDesign_);
}

double GlRenderer::lastPaintedCoverage() const {
    const Size frame{float(lastWidth_), float(lastHeight_)};
    double painted = (lastCopied_ ? 1.0 : 0.0) + planCoverage(livePlan_, frame, lastDesign_);
    if (lastWhole_) return painted + planCoverage(plan_, frame, lastDesign_);
    for (const PixelRect& rect : lastRects_)
        painted += planCoverage(plan_, frame, lastDesign_, &rect);
    return painted;
}

bool GlRenderer::readPixels(Image& out) {
    if (!ready_ || lastWidth_ <= 0 || lastHeight_ <= 0) return false;
    boundFramebuffer_ = kNoneBound;
    bindTarget(finalFramebuffer_);
    const size_t rowBytes = size_t(lastWidth_) * 4;
    std::vector<uint8_t> bottomUp(rowBytes * size_t(lastHeight_));
    while (glGetError() != GL_NO_ERROR) {
    }
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, lastWidth_, lastHeight_, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
    if (glGetError() != GL_NO_ERROR) {
        logError("GL renderer: reading the frame back failed");
        return false;
    }
    out.width = lastWidth_;
    out.height = lastHeight_;
    out.rgba.resize(bottomUp.size());
    for (int y = 0; y < lastHeight_; ++y) {
        std::memcpy(&out.rgba[size_t(y) * rowBytes],
                    &bottomUp[size_t(lastHeight_ - 1 - y) * rowBytes], rowBytes);
    }
    return true;
}

} // namespace engine
