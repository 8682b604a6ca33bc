// peer/allegro_small10k and peer/allegro_small50k: the sprites of render/small10k drawn with
// Allegro 5's primitives add-on, all of them with one al_draw_indexed_prim call, into a 960 x 640
// target bitmap on the main thread like the others. Allegro's OpenGL display needs an X display:
// run under xvfb-run like the SFML peer. Built only when Allegro 5 is installed
// (TARVOLIN_HAVE_ALLEGRO).
#include <benchmark/benchmark.h>

#ifdef TARVOLIN_HAVE_ALLEGRO

#include <allegro5/allegro.h>
#include <allegro5/allegro_opengl.h>
#include <allegro5/allegro_primitives.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "sprite_field.h"

namespace {

using namespace sprite_bench;

// Made once for the whole run, as the SFML peer's target is: a display (its GL context), the
// frame's target bitmap and the atlas picture.
struct AllegroTarget {
    ALLEGRO_DISPLAY* display = nullptr;
    ALLEGRO_BITMAP* target = nullptr;
    ALLEGRO_BITMAP* picture = nullptr;
    void (*readPixels)(int, int, int, int, unsigned, unsigned, void*) = nullptr;
    std::string error;

    AllegroTarget() {
        if (!al_init() || !al_init_primitives_addon()) {
            error = "Allegro does not start";
            return;
        }
        al_set_new_display_flags(ALLEGRO_OPENGL | ALLEGRO_WINDOWED);
        display = al_create_display(kFrameWidth, kFrameHeight);
        if (!display) {
            error = "Allegro cannot create an OpenGL display";
            return;
        }
        al_set_new_bitmap_flags(ALLEGRO_VIDEO_BITMAP | ALLEGRO_MIN_LINEAR | ALLEGRO_MAG_LINEAR);
        target = al_create_bitmap(kFrameWidth, kFrameHeight);
        picture = al_create_bitmap(kAtlas, kAtlas);
        if (!target || !picture) {
            error = "Allegro cannot create its bitmaps";
            return;
        }
        const std::vector<uint8_t> pixels = makeAtlas();
        ALLEGRO_LOCKED_REGION* region =
            al_lock_bitmap(picture, ALLEGRO_PIXEL_FORMAT_ABGR_8888_LE, ALLEGRO_LOCK_WRITEONLY);
        if (!region) {
            error = "Allegro cannot lock the atlas picture";
            return;
        }
        for (int y = 0; y < kAtlas; ++y)
            std::memcpy(static_cast<uint8_t*>(region->data) + y * region->pitch,
                        &pixels[size_t(y) * kAtlas * 4], size_t(kAtlas) * 4);
        al_unlock_bitmap(picture);
        // Reading one pixel back waits for the GPU, as the other benchmarks do.
        readPixels =
            reinterpret_cast<decltype(readPixels)>(al_get_opengl_proc_address("glReadPixels"));
        if (!readPixels) error = "no glReadPixels in Allegro's context";
    }
};

void peerAllegroSmall(benchmark::State& state, int count) {
    fixRasteriserThreads();
    if (!std::getenv("DISPLAY")) {
        state.SkipWithError("Allegro needs an X display: run under xvfb-run");
        return;
    }
    static AllegroTarget* shared = new AllegroTarget();
    if (!shared->error.empty()) {
        state.SkipWithError(shared->error.c_str());
        return;
    }
    AllegroTarget& a = *shared;
    al_set_current_opengl_context(a.display);
    al_set_target_bitmap(a.target);
    // Straight alpha, as the pictures and tints of the others are.
    al_set_blender(ALLEGRO_ADD, ALLEGRO_ALPHA, ALLEGRO_INVERSE_ALPHA);

    std::vector<Sprite> field = makeField(count);
    std::vector<ALLEGRO_VERTEX> vertices(size_t(count) * 4);
    std::vector<int> indices(size_t(count) * 6);
    for (int i = 0; i < count; ++i) {
        const int b = i * 4;
        const int quad[6] = {b, b + 1, b + 2, b, b + 2, b + 3};
        std::copy(quad, quad + 6, &indices[size_t(i) * 6]);
    }
    const float size = float(kCell);
    runFrames(state, [&] {
        moveField(field);
        ALLEGRO_VERTEX* v = vertices.data();
        for (const Sprite& p : field) {
            // Allegro's y runs down: flip so the picture matches ours.
            const float top = float(kFrameHeight) - p.y - size, bottom = top + size;
            const ALLEGRO_COLOR c = al_map_rgba(p.r, p.g, p.b, p.a);
            const float u0 = float(cellX(p.cell)), v0 = float(cellY(p.cell));
            *v++ = {p.x, bottom, 0, u0, v0 + size, c};
            *v++ = {p.x + size, bottom, 0, u0 + size, v0 + size, c};
            *v++ = {p.x + size, top, 0, u0 + size, v0, c};
            *v++ = {p.x, top, 0, u0, v0, c};
        }
        al_clear_to_color(al_map_rgb(0, 0, 0));
        al_draw_indexed_prim(vertices.data(), nullptr, a.picture, indices.data(),
                             int(indices.size()), ALLEGRO_PRIM_TRIANGLE_LIST);
        uint8_t pixel[4];
        a.readPixels(0, 0, 1, 1, 0x1908 /* GL_RGBA */, 0x1401 /* GL_UNSIGNED_BYTE */, pixel);
        benchmark::DoNotOptimize(pixel);
    });
    // The frame shows the first sprite where it last was (Allegro counts rows from the top).
    const PixelSpot spot = spriteCentre(field.front(), false);
    unsigned char rgba[4] = {0, 0, 0, 0};
    al_unmap_rgba(al_get_pixel(a.target, spot.x, spot.y), &rgba[0], &rgba[1], &rgba[2], &rgba[3]);
    if (!showsSprite(rgba)) state.SkipWithError("Allegro drew nothing: the frame is blank");
}

} // namespace

BENCHMARK_CAPTURE(peerAllegroSmall, small10k, 10000)
    ->Name("peer/allegro_small10k")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(peerAllegroSmall, small50k, 50000)
    ->Name("peer/allegro_small50k")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

#endif // TARVOLIN_HAVE_ALLEGRO
