// peer/sdlgeometry10k: the sprite picture of render/sprites10k drawn with SDL2's own renderer
// (SDL_RenderGeometry, one call for all sprites) into a 960 x 640 target texture.
#include <benchmark/benchmark.h>

#include <SDL.h>

#include <cstdlib>

#include "sprite_field.h"

namespace {

using namespace sprite_bench;

void peerSdlGeometry10k(benchmark::State& state) {
    if (!std::getenv("SDL_VIDEODRIVER")) setenv("SDL_VIDEODRIVER", "offscreen", 1);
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
    if (!renderer) {
        state.SkipWithError(SDL_GetError());
        if (window) SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return;
    }
    SDL_RendererInfo info;
    SDL_GetRendererInfo(renderer, &info);
    state.SetLabel(info.name);

    SDL_Texture* target = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ABGR8888,
                                            SDL_TEXTUREACCESS_TARGET, kFrameWidth, kFrameHeight);
    SDL_Texture* picture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ABGR8888,
                                             SDL_TEXTUREACCESS_STATIC, kPicture, kPicture);
    const std::vector<uint8_t> pixels = makePicture();
    SDL_UpdateTexture(picture, nullptr, pixels.data(), kPicture * 4);
    SDL_SetTextureBlendMode(picture, SDL_BLENDMODE_BLEND);
    // Filtered like the other two (SDL's default is the nearest texel).
    SDL_SetTextureScaleMode(picture, SDL_ScaleModeLinear);

    std::vector<Sprite> field = makeField();
    std::vector<SDL_Vertex> vertices(size_t(kSprites) * 4);
    std::vector<int> indices(size_t(kSprites) * 6);
    for (int i = 0; i < kSprites; ++i) {
        const int b = i * 4;
        const int quad[6] = {b, b + 1, b + 2, b, b + 2, b + 3};
        std::copy(quad, quad + 6, &indices[size_t(i) * 6]);
    }
    const float size = float(kPicture);
    auto frame = [&] {
        moveField(field);
        SDL_Vertex* v = vertices.data();
        for (const Sprite& p : field) {
            // SDL's y runs down: flip so the picture matches ours.
            const float top = float(kFrameHeight) - p.y - size, bottom = top + size;
            const SDL_Color c{p.r, p.g, p.b, p.a};
            *v++ = {{p.x, bottom}, c, {0, 1}};
            *v++ = {{p.x + size, bottom}, c, {1, 1}};
            *v++ = {{p.x + size, top}, c, {1, 0}};
            *v++ = {{p.x, top}, c, {0, 0}};
        }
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
    };
    frame();
    for (auto _ : state)
        frame();

    SDL_DestroyTexture(picture);
    SDL_DestroyTexture(target);
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

} // namespace

BENCHMARK(peerSdlGeometry10k)
    ->Name("peer/sdlgeometry10k")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
