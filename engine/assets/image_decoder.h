// Image decoding (PNG through stb_image; JPEG is refused) with a limit on the decoded size, checked
// from the header before any pixel memory is allocated. The size alone can be read from the
// header, so that pictures can be laid out before (or without) decoding them.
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

// The bytes at the start of a PNG that hold its size (signature and header chunk).
constexpr size_t kImageHeaderBytes = 33;

struct ImageSize {
    int width = 0;
    int height = 0;
};

// The size of a picture from its first kImageHeaderBytes bytes (more are ignored), without
// decoding a pixel; nullopt with one logged error when the header is not a usable PNG's.
std::optional<ImageSize> readImageSize(const uint8_t* data, size_t size,
                                       const std::string& nameForErrors,
                                       const ImageLimits& limits = {});

// nameForErrors goes into the logged error (usually the asset path).
std::optional<Image> decodeImage(const uint8_t* data, size_t size, const std::string& nameForErrors,
                                 const ImageLimits& limits = {});

} // namespace engine
