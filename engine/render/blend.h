// How a quad is combined with what is under it.
#pragma once

#include <cstdint>

namespace engine {

enum class BlendMode : uint8_t {
    Alpha,    // source over
    Additive, // source alpha added (glows, sparks)
};

} // namespace engine
