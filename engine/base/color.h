// Colours: 8-bit RGB tints and RGBA colours.
#pragma once

#include <cstdint>

namespace engine {

// Plain colour values that start out white, opaque where they have alpha, and compare channel by
// channel; toBytes() turns the float form into the 8-bit one.
struct Color3B {
    uint8_t r = 255, g = 255, b = 255;
    constexpr bool operator==(const Color3B&) const = default;
    static constexpr Color3B white() { return {255, 255, 255}; }
};

struct Color4B {
    uint8_t r = 255, g = 255, b = 255, a = 255;
    constexpr bool operator==(const Color4B&) const = default;
    static constexpr Color4B white() { return {255, 255, 255, 255}; }
};

struct Color4F {
    float r = 1, g = 1, b = 1, a = 1;
    constexpr bool operator==(const Color4F&) const = default;
    constexpr Color4B toBytes() const {
        auto q = [](float v) -> uint8_t {
            // The ends are clamped first because casting a float beyond uint8_t's range is
            // undefined; adding 0.5 makes truncation round to nearest, so 0.5 gives 127.5 + 0.5 =
            // 128.
            return static_cast<uint8_t>(v <= 0 ? 0 : v >= 1 ? 255 : v * 255.0f + 0.5f);
        };
        return {q(r), q(g), q(b), q(a)};
    }
};

} // namespace engine
