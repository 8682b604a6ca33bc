// Image decoding (PNG through stb_image; JPEG is refused) with a limit on the decoded size, checked
// from the header before any pixel memory is allocated.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "engine/render/texture.h"

namespace engine {

struct ImageLimits {
    int maxWidth = 8192;
    int maxHeight = 8192;
    uint64_t maxPixels = 16u << 20;
};

// nameForErrors goes into the logged error (usually the asset path).
std::optional<Image> decodeImage(const uint8_t* data, size_t size, const std::string& nameForErrors,
                                 const ImageLimits& limits = {});

} // namespace engine
