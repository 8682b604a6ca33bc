// render/sprites10k: one frame of 10,000 moving sprites from one atlas page through the engine's
// draw list and the GL ES 2 renderer, offscreen at 960 x 640, finished on the GPU (Mesa's
// llvmpipe here). Its peers in peer_*_bench.cpp draw the same picture with other libraries.
#include <benchmark/benchmark.h>

#include <GLES2/gl2.h>

#include <cstdlib>

#include "engine/platform/sdl/sdl_platform.h"
#include "engine/render/draw_list.h"
#include "engine/render/gl/gl_renderer.h"
#include "sprite_field.h"

namespace {

using namespace sprite_bench;

void renderSprites10k(benchmark::State& state) {
    // The frame is drawn offscreen, so no display is needed.
    if (!std::getenv("SDL_VIDEODRIVER")) setenv("SDL_VIDEODRIVER", "offscreen", 1);
    engine::SdlPlatform platform(
        engine::SdlWindowOptions{kFrameWidth, kFrameHeight, false, true, false});
    if (!platform.createView("render bench", engine::ContextAttributes{})) {
        state.SkipWithError(("no GL ES 2 context: " + platform.lastError()).c_str());
        return;
    }
    engine::GlRenderer renderer;
    renderer.setOffscreen(true);
    engine::Image image;
    image.width = image.height = kPicture;
    image.rgba = makePicture();
    engine::Ref<engine::Texture> texture = engine::Texture::create(std::move(image), "bench/ball");

    std::vector<Sprite> field = makeField();
    engine::DrawList list;
    const float size = float(kPicture);
    auto frame = [&] {
        moveField(field);
        list.clear();
        for (const Sprite& p : field) {
            const engine::Color4B c{p.r, p.g, p.b, p.a};
            const engine::Vertex v[4] = {
                // clang-format off
                {p.x, p.y, 0, size, c},
                {p.x + size, p.y, size, size, c},
                {p.x + size, p.y + size, size, 0, c},
                {p.x, p.y + size, 0, 0, c},
                // clang-format on
            };
            list.addQuad(texture.get(), engine::BlendMode::Alpha, v);
        }
        list.finish();
        renderer.render(list, engine::Size(kFrameWidth, kFrameHeight),
                        engine::Size(kFrameWidth, kFrameHeight));
        // Wait for the GPU like every peer does: read one pixel back.
        uint8_t pixel[4];
        glReadPixels(0, 0, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
        benchmark::DoNotOptimize(pixel);
    };
    frame(); // first frame: shaders, atlas upload
    for (auto _ : state)
        frame();
    state.counters["draw_calls"] = renderer.lastFrameStats().drawCalls;
    state.counters["quads"] = renderer.lastFrameStats().quads;
    renderer.releaseGl();
    platform.destroyView();
}

} // namespace

BENCHMARK(renderSprites10k)
    ->Name("render/sprites10k")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
