// render/small10k and render/small50k: a frame of many small moving sprites from one atlas
// through the engine's draw list and the GL ES 2 renderer, offscreen at 960 x 640, finished on
// the GPU. Its peers in peer_*_bench.cpp draw the same picture with other libraries.
#include <benchmark/benchmark.h>

#include <GLES2/gl2.h>

#include "engine/platform/sdl/sdl_platform.h"
#include "engine/render/draw_list.h"
#include "engine/render/gl/gl_renderer.h"
#include "sprite_field.h"

namespace {

using namespace sprite_bench;

void renderSmall(benchmark::State& state, int count) {
    fixRasteriserThreads();
    chooseVideoDriver();
    engine::SdlPlatform platform(
        engine::SdlWindowOptions{kFrameWidth, kFrameHeight, false, true, false});
    if (!platform.createView("render bench", engine::ContextAttributes{})) {
        state.SkipWithError(("no GL ES 2 context: " + platform.lastError()).c_str());
        return;
    }
    engine::GlRenderer renderer;
    renderer.setOffscreen(true);
    engine::Image image;
    image.width = image.height = kAtlas;
    image.rgba = makeAtlas();
    engine::Ref<engine::Texture> atlas = engine::Texture::create(std::move(image), "bench/atlas");

    std::vector<Sprite> field = makeField(count);
    engine::DrawList list;
    const float size = float(kCell);
    runFrames(state, [&] {
        moveField(field);
        list.clear();
        for (const Sprite& p : field) {
            const engine::Color4B c{p.r, p.g, p.b, p.a};
            const float u0 = float(cellX(p.cell)), v0 = float(cellY(p.cell));
            const float u1 = u0 + size, v1 = v0 + size;
            engine::Vertex* v = list.addQuadInPlace(atlas.get(), engine::BlendMode::Alpha);
            v[0] = {p.x, p.y, u0, v1, c};
            v[1] = {p.x + size, p.y, u1, v1, c};
            v[2] = {p.x + size, p.y + size, u1, v0, c};
            v[3] = {p.x, p.y + size, u0, v0, c};
        }
        list.finish();
        renderer.render(list, engine::Size(kFrameWidth, kFrameHeight),
                        engine::Size(kFrameWidth, kFrameHeight));
        // Wait for the GPU like every peer does: read one pixel back.
        uint8_t pixel[4];
        glReadPixels(0, 0, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
        benchmark::DoNotOptimize(pixel);
    });
    // The frame shows the first sprite where it last was.
    const PixelSpot spot = spriteCentre(field.front(), true);
    uint8_t pixel[4] = {0, 0, 0, 0};
    glReadPixels(spot.x, spot.y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
    if (!showsSprite(pixel)) state.SkipWithError("the renderer drew nothing: the frame is blank");
    state.counters["draw_calls"] = renderer.lastFrameStats().drawCalls;
    renderer.releaseGl();
    platform.destroyView();
}

} // namespace

BENCHMARK_CAPTURE(renderSmall, small10k, 10000)
    ->Name("render/small10k")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(renderSmall, small50k, 50000)
    ->Name("render/small50k")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
