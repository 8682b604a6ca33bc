#include "assets/image_decoder.h"

#include <algorithm>
#include <climits>
#include <cstring>

#include "base/log.h"

// The one place stb_image is compiled. Only the formats the game ships are built in, which keeps
// the decoder that sees outside data small.
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STBI_ONLY_JPEG
#define STBI_FAILURE_USERMSG
#include "stb_image.h"

namespace engine {
namespace {

// The size a PNG's header chunk claims. stb_image refuses very large headers itself, but only
// with a vague "corrupt" message; reading the two numbers here names the real cause.
bool pngHeaderSize(const uint8_t* data, size_t size, uint64_t& width, uint64_t& height) {
    static const uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (size < 24 || std::memcmp(data, kSignature, 8) != 0 || std::memcmp(data + 12, "IHDR", 4) != 0) return false;
    auto big = [](const uint8_t* p) {
        return (uint64_t(p[0]) << 24) | (uint64_t(p[1]) << 16) | (uint64_t(p[2]) << 8) | uint64_t(p[3]);
    };
    width = big(data + 16);
    height = big(data + 20);
    return true;
}

bool overLimits(uint64_t width, uint64_t height, const ImageLimits& limits) {
    return width > uint64_t(std::max(limits.maxWidth, 0)) || height > uint64_t(std::max(limits.maxHeight, 0)) ||
           width * height > limits.maxPixels;
}

const char* reason() {
    const char* r = stbi_failure_reason();
    return r ? r : "unknown error";
}

} // namespace

std::optional<Image> decodeImage(const uint8_t* data, size_t size, const std::string& nameForErrors,
                                 const ImageLimits& limits) {
    const char* name = nameForErrors.c_str();
    if (!data || size == 0) {
        logError("cannot decode image '%s': no data", name);
        return std::nullopt;
    }
    if (size > static_cast<size_t>(INT_MAX)) {
        logError("cannot decode image '%s': %zu bytes, too large", name, size);
        return std::nullopt;
    }
    const auto* bytes = static_cast<const stbi_uc*>(data);
    const int length = static_cast<int>(size);

    // The header alone gives the size, so an absurd picture is refused before any pixel memory
    // is allocated for it.
    uint64_t claimedWidth = 0, claimedHeight = 0;
    if (pngHeaderSize(data, size, claimedWidth, claimedHeight) && overLimits(claimedWidth, claimedHeight, limits)) {
        logError("image '%s' is %llu x %llu, over the limit", name, static_cast<unsigned long long>(claimedWidth),
                 static_cast<unsigned long long>(claimedHeight));
        return std::nullopt;
    }
    int width = 0, height = 0, channels = 0;
    if (!stbi_info_from_memory(bytes, length, &width, &height, &channels)) {
        logError("cannot decode image '%s': %s", name, reason());
        return std::nullopt;
    }
    if (width <= 0 || height <= 0) {
        logError("cannot decode image '%s': empty picture", name);
        return std::nullopt;
    }
    uint64_t pixels = static_cast<uint64_t>(width) * static_cast<uint64_t>(height);
    if (overLimits(uint64_t(width), uint64_t(height), limits)) {
        logError("image '%s' is %d x %d, over the limit", name, width, height);
        return std::nullopt;
    }

    int w = 0, h = 0, n = 0;
    stbi_uc* decoded = stbi_load_from_memory(bytes, length, &w, &h, &n, 4);
    if (!decoded) {
        logError("cannot decode image '%s': %s", name, reason());
        return std::nullopt;
    }
    if (w != width || h != height) {
        // The header and the decoder disagree: do not trust either.
        stbi_image_free(decoded);
        logError("cannot decode image '%s': inconsistent size", name);
        return std::nullopt;
    }
    Image image;
    image.width = w;
    image.height = h;
    image.rgba.assign(decoded, decoded + static_cast<size_t>(pixels) * 4);
    stbi_image_free(decoded);
    return image;
}

} // namespace engine
