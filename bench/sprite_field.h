// The picture every sprite benchmark draws, ours and the peers alike: many small sprites (4 x 4
// cells of one 32 x 32 atlas picture) drifting over a 960 x 640 frame, moved by the same steps.
// Small sprites keep the GPU's share (Mesa's rasteriser here) small, so the frame times compare
// what each library does on the CPU to get the sprites drawn. Every benchmark runs on the main
// thread with the same number of rasteriser threads, and reports the main thread's CPU time per
// frame as `cpu_ms` beside the wall time.
#pragma once

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

namespace sprite_bench {

constexpr int kFrameWidth = 960, kFrameHeight = 640;
constexpr int kCell = 4;   // a sprite's picture: one cell of the atlas
constexpr int kAtlas = 32; // the atlas picture: 8 x 8 cells
constexpr int kCells = (kAtlas / kCell) * (kAtlas / kCell);
constexpr float kStep = 1.0f / 60.0f;
// Mesa's software rasteriser threads, the same for every benchmark (LP_NUM_THREADS set before
// this process makes its first GL context; a value in the environment wins).
constexpr const char* kRasteriserThreads = "8";

struct Sprite {
    float x, y, vx, vy;
    int cell;
    uint8_t r, g, b, a;
};

// Deterministic start: positions, speeds, cells and tints from a fixed-seed generator.
inline std::vector<Sprite> makeField(int count) {
    std::vector<Sprite> field(static_cast<size_t>(count));
    uint32_t s = 12345;
    auto next = [&s] {
        s = s * 1664525u + 1013904223u;
        return float(s >> 8) / float(1u << 24);
    };
    for (Sprite& p : field) {
        p.x = next() * (kFrameWidth - kCell);
        p.y = next() * (kFrameHeight - kCell);
        p.vx = (next() - 0.5f) * 400;
        p.vy = (next() - 0.5f) * 400;
        p.cell = int(next() * kCells) % kCells;
        p.r = uint8_t(128 + next() * 127);
        p.g = uint8_t(128 + next() * 127);
        p.b = uint8_t(128 + next() * 127);
        p.a = 230;
    }
    return field;
}

// One step of motion, bouncing off the frame's edges. x, y is the lower-left corner (y up).
inline void moveField(std::vector<Sprite>& field) {
    for (Sprite& p : field) {
        p.x += p.vx * kStep;
        p.y += p.vy * kStep;
        if (p.x < 0 || p.x > kFrameWidth - kCell) p.vx = -p.vx;
        if (p.y < 0 || p.y > kFrameHeight - kCell) p.vy = -p.vy;
    }
}

// The cell's top-left corner in the atlas, in pixels (rows top to bottom).
inline int cellX(int cell) { return (cell % (kAtlas / kCell)) * kCell; }
inline int cellY(int cell) { return (cell / (kAtlas / kCell)) * kCell; }

// The atlas: each cell a small ball with a soft rim in its own colour. RGBA8, rows top to bottom.
inline std::vector<uint8_t> makeAtlas() {
    std::vector<uint8_t> rgba(size_t(kAtlas) * kAtlas * 4);
    const float r = kCell * 0.5f;
    for (int cell = 0; cell < kCells; ++cell) {
        for (int y = 0; y < kCell; ++y) {
            for (int x = 0; x < kCell; ++x) {
                const float d = std::hypot(x + 0.5f - r, y + 0.5f - r) / r;
                const float a = d >= 1 ? 0.0f : d > 0.6f ? (1 - d) / 0.4f : 1.0f;
                uint8_t* p =
                    &rgba[(size_t(cellY(cell) + y) * kAtlas + size_t(cellX(cell) + x)) * 4];
                p[0] = uint8_t(255 - 3 * cell);
                p[1] = uint8_t(80 + 2 * cell);
                p[2] = uint8_t(255 - 80 * d);
                p[3] = uint8_t(a * 255);
            }
        }
    }
    return rgba;
}

// A frame pixel: the centre of a sprite's picture, in rows counted from the bottom (as GL reads
// them) or from the top.
struct PixelSpot {
    int x, y;
};
inline PixelSpot spriteCentre(const Sprite& p, bool rowsBottomUp) {
    const int x = int(p.x + kCell * 0.5f), y = int(p.y + kCell * 0.5f);
    return {x, rowsBottomUp ? y : kFrameHeight - 1 - y};
}
// Whether a pixel read back at a sprite's centre shows a sprite (the clear colour is black, and
// the pictures' centres are bright and nearly opaque): a benchmark that drew nothing fails.
inline bool showsSprite(const uint8_t* rgba) { return rgba[0] + rgba[1] + rgba[2] > 96; }

// Call before the process makes its first GL context.
inline void fixRasteriserThreads() { setenv("LP_NUM_THREADS", kRasteriserThreads, 0); }

// Under an X display (xvfb-run) every benchmark uses it, so that all GL contexts come from one
// window system and can take turns on the main thread; without one, SDL's offscreen driver.
inline void chooseVideoDriver() {
    if (!std::getenv("SDL_VIDEODRIVER"))
        setenv("SDL_VIDEODRIVER", std::getenv("DISPLAY") ? "x11" : "offscreen", 1);
}

// The main thread's CPU time in seconds.
inline double threadCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

// Runs `frame` once untimed (first-frame set-up), then for every iteration, and reports the
// main thread's CPU milliseconds per frame.
template <class Frame> void runFrames(benchmark::State& state, Frame&& frame) {
    frame();
    const double cpuStart = threadCpuSeconds();
    for (auto _ : state)
        frame();
    const double frames = double(state.iterations());
    state.counters["cpu_ms"] = frames > 0 ? (threadCpuSeconds() - cpuStart) * 1000.0 / frames : 0;
    const char* threads = std::getenv("LP_NUM_THREADS");
    state.SetLabel(std::string("LP_NUM_THREADS=") + (threads ? threads : "?"));
}

} // namespace sprite_bench
