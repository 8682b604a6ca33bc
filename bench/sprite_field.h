// The picture every sprite benchmark draws, ours and the peers alike: 10,000 sprites of one
// 32 x 32 picture bouncing around a 960 x 640 frame, moved by the same steps, so that the frame
// times compare the renderers and nothing else.
#pragma once

#include <cmath>
#include <cstdint>
#include <vector>

namespace sprite_bench {

constexpr int kSprites = 10000;
constexpr int kFrameWidth = 960, kFrameHeight = 640;
constexpr int kPicture = 32;
constexpr float kStep = 1.0f / 60.0f;

struct Sprite {
    float x, y, vx, vy;
    uint8_t r, g, b, a;
};

// Deterministic start: positions, speeds and tints from a fixed-seed generator.
inline std::vector<Sprite> makeField() {
    std::vector<Sprite> field(kSprites);
    uint32_t s = 12345;
    auto next = [&s] {
        s = s * 1664525u + 1013904223u;
        return float(s >> 8) / float(1u << 24);
    };
    for (Sprite& p : field) {
        p.x = next() * (kFrameWidth - kPicture);
        p.y = next() * (kFrameHeight - kPicture);
        p.vx = (next() - 0.5f) * 400;
        p.vy = (next() - 0.5f) * 400;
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
        if (p.x < 0 || p.x > kFrameWidth - kPicture) p.vx = -p.vx;
        if (p.y < 0 || p.y > kFrameHeight - kPicture) p.vy = -p.vy;
    }
}

// A ball with a soft rim: RGBA8, rows top to bottom.
inline std::vector<uint8_t> makePicture() {
    std::vector<uint8_t> rgba(size_t(kPicture) * kPicture * 4);
    const float r = kPicture * 0.5f;
    for (int y = 0; y < kPicture; ++y) {
        for (int x = 0; x < kPicture; ++x) {
            const float d = std::hypot(x + 0.5f - r, y + 0.5f - r) / r;
            const float a = d >= 1 ? 0.0f : d > 0.8f ? (1 - d) / 0.2f : 1.0f;
            uint8_t* p = &rgba[(size_t(y) * kPicture + size_t(x)) * 4];
            p[0] = uint8_t(255 - 80 * d);
            p[1] = uint8_t(255 - 120 * d);
            p[2] = 255;
            p[3] = uint8_t(a * 255);
        }
    }
    return rgba;
}

} // namespace sprite_bench
