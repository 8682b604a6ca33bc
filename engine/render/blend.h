// How a quad is combined with what is under it.
#pragma once

namespace engine {

enum class BlendMode {
    Alpha,    // source over
    Additive, // source alpha added (glows, sparks)
};

} // namespace engine
