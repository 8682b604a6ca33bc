// peer/sfml10k: the sprite picture of render/sprites10k drawn with SFML 2.5 as one batched
// vertex array into a 960 x 640 render texture. SFML needs an X display: run the benchmarks
// under xvfb-run. Built only when SFML is installed (TARVOLIN_HAVE_SFML).
#include <benchmark/benchmark.h>

#ifdef TARVOLIN_HAVE_SFML

#include <SFML/Graphics.hpp>

#include <cstdlib>

#include "sprite_field.h"

namespace {

using namespace sprite_bench;

void peerSfml10k(benchmark::State& state) {
    if (!std::getenv("DISPLAY")) {
        state.SkipWithError("SFML needs an X display: run under xvfb-run");
        return;
    }
    sf::RenderTexture target;
    if (!target.create(kFrameWidth, kFrameHeight)) {
        state.SkipWithError("SFML cannot create a render texture");
        return;
    }
    sf::Image image;
    image.create(kPicture, kPicture, makePicture().data());
    sf::Texture picture;
    picture.loadFromImage(image);
    picture.setSmooth(true);

    // Reading one pixel back waits for the GPU, as the other benchmarks do.
    using ReadPixels = void (*)(int, int, int, int, unsigned, unsigned, void*);
    target.setActive(true);
    const auto readPixels = reinterpret_cast<ReadPixels>(sf::Context::getFunction("glReadPixels"));
    if (!readPixels) {
        state.SkipWithError("no glReadPixels in SFML's context");
        return;
    }

    std::vector<Sprite> field = makeField();
    sf::VertexArray vertices(sf::Triangles, size_t(kSprites) * 6);
    const float size = float(kPicture);
    auto frame = [&] {
        moveField(field);
        size_t i = 0;
        for (const Sprite& p : field) {
            const float top = float(kFrameHeight) - p.y - size, bottom = top + size;
            const sf::Color c(p.r, p.g, p.b, p.a);
            const sf::Vertex corners[4] = {{{p.x, bottom}, c, {0, size}},
                                           {{p.x + size, bottom}, c, {size, size}},
                                           {{p.x + size, top}, c, {size, 0}},
                                           {{p.x, top}, c, {0, 0}}};
            for (int k : {0, 1, 2, 0, 2, 3}) vertices[i++] = corners[k];
        }
        target.clear(sf::Color::Black);
        target.draw(vertices, sf::RenderStates(&picture));
        target.display();
        uint8_t pixel[4];
        readPixels(0, 0, 1, 1, 0x1908 /* GL_RGBA */, 0x1401 /* GL_UNSIGNED_BYTE */, pixel);
        benchmark::DoNotOptimize(pixel);
    };
    frame();
    for (auto _ : state) frame();
}

} // namespace

BENCHMARK(peerSfml10k)->Name("peer/sfml10k")->Unit(benchmark::kMillisecond)->UseRealTime();

#endif // TARVOLIN_HAVE_SFML
