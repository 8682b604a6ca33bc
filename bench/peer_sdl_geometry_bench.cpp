// peer/sdl_small10k and peer/sdl_small50k: the sprites of render/small10k drawn with SDL2's own
// renderer (SDL_RenderGeometry, one call for all sprites) into a 960 x 640 target texture.
#include <benchmark/benchmark.h>

#include <SDL.h>

#include "sprite_field.h"

namespace {

using namespace sprite_bench;

// Builds its own window, renderer and textures on every call and destroys them before returning,
// all outside runFrames, so calls share no SDL objects. The count must be at least 1, because the
// closing check reads field.front().
void peerSdlSmall(benchmark::State& state, int count) {
    fixRasteriserThreads();
    // SDL picks its video driver during the initialisation below, so this has to come first.
    chooseVideoDriver();
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        state.SkipWithError(SDL_GetError());
        return;
    }
    SDL_Window* window =
        SDL_CreateWindow("peer", 0, 0, kFrameWidth, kFrameHeight, SDL_WINDOW_HIDDEN);
    SDL_Renderer* renderer =
        window
            ? SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE)
            : nullptr;
    // A null window also leaves the renderer null, so one test covers both failures. The error
    // text is read before the clean-up calls can replace it.
    if (!renderer) {
        state.SkipWithError(SDL_GetError());
        if (window) SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return;
    }

    SDL_Texture* target = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ABGR8888,
                                            SDL_TEXTUREACCESS_TARGET, kFrameWidth, kFrameHeight);
    SDL_Texture* picture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ABGR8888,
                                             SDL_TEXTUREACCESS_STATIC, kAtlas, kAtlas);
    const std::vector<uint8_t> pixels = makeAtlas();
    SDL_UpdateTexture(picture, nullptr, pixels.data(), kAtlas * 4);
    SDL_SetTextureBlendMode(picture, SDL_BLENDMODE_BLEND);
    // Filtered like the others (SDL's default is the nearest texel).
    SDL_SetTextureScaleMode(picture, SDL_ScaleModeLinear);

    std::vector<Sprite> field = makeField(count);
    std::vector<SDL_Vertex> vertices(size_t(count) * 4);
    std::vector<int> indices(size_t(count) * 6);
    // The two triangles of a quad share corners b and b + 2: sprite 1 gets 4, 5, 6 and 4, 6, 7.
    // Moving sprites changes only vertices, so the indices are built once.
    for (int i = 0; i < count; ++i) {
        const int b = i * 4;
        const int quad[6] = {b, b + 1, b + 2, b, b + 2, b + 3};
        std::copy(quad, quad + 6, &indices[size_t(i) * 6]);
    }
    // SDL_RenderGeometry takes texture coordinates from 0 to 1, hence the scaling from atlas
    // pixels by texel.
    const float size = float(kCell), texel = 1.0f / float(kAtlas);
    runFrames(state, [&] {
        moveField(field);
        SDL_Vertex* v = vertices.data();
        // p.y is the sprite's lower edge: at 0, bottom is 640, the frame's last row. Corners go
        // bottom left, bottom right, top right, top left, as the indices expect.
        for (const Sprite& p : field) {
            // SDL's y runs down: flip so the picture matches ours.
            const float top = float(kFrameHeight) - p.y - size, bottom = top + size;
            const SDL_Color c{p.r, p.g, p.b, p.a};
            const float u0 = float(cellX(p.cell)) * texel, v0 = float(cellY(p.cell)) * texel;
            const float u1 = u0 + size * texel, v1 = v0 + size * texel;
            *v++ = {{p.x, bottom}, c, {u0, v1}};
            *v++ = {{p.x + size, bottom}, c, {u1, v1}};
            *v++ = {{p.x + size, top}, c, {u1, v0}};
            *v++ = {{p.x, top}, c, {u0, v0}};
        }
        // The target stays set after the last frame, so the check below reads this texture and not
        // the hidden window.
        SDL_SetRenderTarget(renderer, target);
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
        SDL_RenderClear(renderer);
        SDL_RenderGeometry(renderer, picture, vertices.data(), int(vertices.size()), indices.data(),
                           int(indices.size()));
        // Reading one pixel back waits for the GPU.
        uint8_t pixel[4];
        const SDL_Rect one{0, 0, 1, 1};
        SDL_RenderReadPixels(renderer, &one, SDL_PIXELFORMAT_ABGR8888, pixel, 4);
        benchmark::DoNotOptimize(pixel);
    });
    // The frame shows the first sprite where it last was (SDL counts rows from the top).
    const PixelSpot spot = spriteCentre(field.front(), false);
    const SDL_Rect at{spot.x, spot.y, 1, 1};
    uint8_t pixel[4] = {0, 0, 0, 0};
    SDL_RenderReadPixels(renderer, &at, SDL_PIXELFORMAT_ABGR8888, pixel, 4);
    if (!showsSprite(pixel)) state.SkipWithError("SDL drew nothing: the frame is blank");

    // Textures go before their renderer, since destroying a renderer frees its textures too.
    SDL_DestroyTexture(picture);
    SDL_DestroyTexture(target);
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

} // namespace

// Wall-clock time also counts waiting for the GPU, which CPU time would miss.
BENCHMARK_CAPTURE(peerSdlSmall, small10k, 10000)
    ->Name("peer/sdl_small10k")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(peerSdlSmall, small50k, 50000)
    ->Name("peer/sdl_small50k")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
