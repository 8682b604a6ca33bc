// peer/sfml_small10k and peer/sfml_small50k: the sprites of render/small10k drawn with SFML 2.5
// as one vertex array of quads (four vertices a sprite, SFML's own way to draw many) into a
// 960 x 640 render texture, on the main thread like the others. SFML
// needs an X display: run the benchmarks under xvfb-run (the other benchmarks then use the same
// display). Built only when SFML is installed (TARVOLIN_HAVE_SFML).
#include <benchmark/benchmark.h>

#ifdef TARVOLIN_HAVE_SFML

#include <SFML/Graphics.hpp>

#include <cstdlib>
#include <memory>
#include <string>

#include "sprite_field.h"

namespace {

using namespace sprite_bench;

// Made once for the whole run: the benchmark function is called many times, and SFML does not
// give back everything a render texture takes from the X server, which then runs out of clients.
struct SfmlTarget {
    sf::RenderTexture target;
    sf::Texture picture;
    void (*readPixels)(int, int, int, int, unsigned, unsigned, void*) = nullptr;
    std::string error;

    SfmlTarget() {
        if (!target.create(kFrameWidth, kFrameHeight)) {
            error = "SFML cannot create a render texture";
            return;
        }
        sf::Image image;
        image.create(kAtlas, kAtlas, makeAtlas().data());
        picture.loadFromImage(image);
        picture.setSmooth(true);
        target.setActive(true);
        // Reading one pixel back waits for the GPU, as the other benchmarks do.
        readPixels =
            reinterpret_cast<decltype(readPixels)>(sf::Context::getFunction("glReadPixels"));
        if (!readPixels) error = "no glReadPixels in SFML's context";
    }
};

void peerSfmlSmall(benchmark::State& state, int count) {
    fixRasteriserThreads();
    if (!std::getenv("DISPLAY")) {
        state.SkipWithError("SFML needs an X display: run under xvfb-run");
        return;
    }
    static SfmlTarget* shared = new SfmlTarget();
    if (!shared->error.empty()) {
        state.SkipWithError(shared->error.c_str());
        return;
    }
    SfmlTarget& s = *shared;
    s.target.setActive(true);
    std::vector<Sprite> field = makeField(count);
    sf::VertexArray vertices(sf::Quads, size_t(count) * 4);
    const float size = float(kCell);
    runFrames(state, [&] {
        moveField(field);
        size_t i = 0;
        for (const Sprite& p : field) {
            const float top = float(kFrameHeight) - p.y - size, bottom = top + size;
            const sf::Color c(p.r, p.g, p.b, p.a);
            const float u0 = float(cellX(p.cell)), v0 = float(cellY(p.cell));
            vertices[i++] = {{p.x, bottom}, c, {u0, v0 + size}};
            vertices[i++] = {{p.x + size, bottom}, c, {u0 + size, v0 + size}};
            vertices[i++] = {{p.x + size, top}, c, {u0 + size, v0}};
            vertices[i++] = {{p.x, top}, c, {u0, v0}};
        }
        s.target.clear(sf::Color::Black);
        s.target.draw(vertices, sf::RenderStates(&s.picture));
        s.target.display();
        uint8_t pixel[4];
        s.readPixels(0, 0, 1, 1, 0x1908 /* GL_RGBA */, 0x1401 /* GL_UNSIGNED_BYTE */, pixel);
        benchmark::DoNotOptimize(pixel);
    });
    // The frame shows the first sprite where it last was (rows bottom-up, as GL reads them).
    const PixelSpot spot = spriteCentre(field.front(), true);
    uint8_t pixel[4];
    s.readPixels(spot.x, spot.y, 1, 1, 0x1908 /* GL_RGBA */, 0x1401 /* GL_UNSIGNED_BYTE */, pixel);
    if (!showsSprite(pixel)) state.SkipWithError("SFML drew nothing: the frame is blank");
    s.target.setActive(false);
}

} // namespace

BENCHMARK_CAPTURE(peerSfmlSmall, small10k, 10000)
    ->Name("peer/sfml_small10k")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(peerSfmlSmall, small50k, 50000)
    ->Name("peer/sfml_small50k")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

#endif // TARVOLIN_HAVE_SFML
