#include "engine/assets/image_decoder.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "engine/base/log.h"

// The one place stb_image is compiled. Only the formats the game ships are built in, which keeps
// the decoder that sees outside data small. That is PNG alone: the game ships no JPEG, and the
// installed stb_image's JPEG reader corrupts memory on malformed tables (fuzzing found writes past
// its Huffman arrays and reads of tables a file never defined).
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STBI_FAILURE_USERMSG
// The decoded pixels are handed on as they are (a PixelBuffer frees them), so the decoder must
// allocate them with malloc.
#define STBI_MALLOC(size) std::malloc(size)
#define STBI_REALLOC(pointer, size) std::realloc(pointer, size)
#define STBI_FREE(pointer) std::free(pointer)
#include "stb_image.h"

namespace engine {
namespace {

bool overLimits(uint64_t width, uint64_t height, const ImageLimits& limits) {
    return width > uint64_t(std::max(limits.maxWidth, 0)) ||
           height > uint64_t(std::max(limits.maxHeight, 0)) || width * height > limits.maxPixels;
}

uint32_t bigEndian(const uint8_t* p) {
    return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | uint32_t(p[3]);
}

bool isPng(const uint8_t* data, size_t size) {
    return size >= 8 && std::memcmp(data, "\x89PNG\r\n\x1A\n", 8) == 0;
}

// A JPEG opens with its start-of-image marker.
bool isJpeg(const uint8_t* data, size_t size) {
    return size >= 2 && data[0] == 0xFF && data[1] == 0xD8;
}

// The size a PNG's header chunk claims. stb_image refuses very large headers itself, but only
// with a vague "corrupt" message; reading the two numbers here names the real cause.
bool pngHeaderSize(const uint8_t* data, size_t size, uint64_t& width, uint64_t& height) {
    if (size < 24 || !isPng(data, size) || std::memcmp(data + 12, "IHDR", 4) != 0) return false;
    width = bigEndian(data + 16);
    height = bigEndian(data + 20);
    return true;
}

// stb_image trusts a chunk's declared length and allocates that much before it finds the data
// missing (a 100-byte file can ask for gigabytes). So every chunk must lie inside the data, up to
// the end chunk, before the decoder sees it.
bool pngChunksFit(const uint8_t* data, size_t size) {
    size_t pos = 8;
    while (true) {
        if (size - pos < 12) return false;
        uint32_t length = bigEndian(data + pos);
        if (length > size - pos - 12) return false;
        if (std::memcmp(data + pos + 4, "IEND", 4) == 0) return true;
        pos += 12 + size_t(length);
    }
}

// A copy without empty IDAT chunks, or nothing when there are none. An empty first IDAT makes
// stb_image copy zero bytes into a null buffer, which the undefined-behaviour sanitizer rightly
// rejects; empty chunks carry no data, so dropping them does not change the picture. Call only
// after pngChunksFit.
std::optional<std::vector<uint8_t>> withoutEmptyDataChunks(const uint8_t* data) {
    std::vector<std::pair<size_t, size_t>> kept; // byte ranges of the chunks to keep
    bool dropped = false;
    size_t pos = 8;
    while (true) {
        size_t length = bigEndian(data + pos);
        bool end = std::memcmp(data + pos + 4, "IEND", 4) == 0;
        if (length == 0 && std::memcmp(data + pos + 4, "IDAT", 4) == 0)
            dropped = true;
        else
            kept.emplace_back(pos, pos + 12 + length);
        pos += 12 + length;
        if (end) break;
    }
    if (!dropped) return std::nullopt;
    std::vector<uint8_t> out(data, data + 8);
    for (auto [from, to] : kept)
        out.insert(out.end(), data + from, data + to);
    return out;
}

const char* reason() {
    const char* r = stbi_failure_reason();
    return r ? r : "unknown error";
}

} // namespace

std::optional<ImageSize> readImageSize(const uint8_t* data, size_t size,
                                       const std::string& nameForErrors,
                                       const ImageLimits& limits) {
    const char* name = nameForErrors.c_str();
    if (!data || size == 0) {
        logError("cannot decode image '%s': no data", name);
        return std::nullopt;
    }
    if (isJpeg(data, size)) {
        logError("cannot decode image '%s': JPEG is not supported, only PNG", name);
        return std::nullopt;
    }
    if (!isPng(data, size)) {
        // stb_image's words for the same case, so that a file fails alike either way.
        logError("cannot decode image '%s': Image not of any known type, or corrupt", name);
        return std::nullopt;
    }
    // The header chunk, checked as the decoder will check it.
    if (size < kImageHeaderBytes || bigEndian(data + 8) != 13 ||
        std::memcmp(data + 12, "IHDR", 4) != 0) {
        logError("cannot decode image '%s': Corrupt PNG", name);
        return std::nullopt;
    }
    const uint64_t width = bigEndian(data + 16), height = bigEndian(data + 20);
    const uint8_t depth = data[24], colour = data[25];
    const bool depthOk = depth == 1 || depth == 2 || depth == 4 || depth == 8 || depth == 16;
    const bool colourOk =
        colour == 0 || colour == 2 || colour == 4 || colour == 6 || (colour == 3 && depth != 16);
    if (!depthOk || !colourOk || data[26] != 0 || data[27] != 0 || data[28] > 1) {
        logError("cannot decode image '%s': Corrupt PNG", name);
        return std::nullopt;
    }
    if (width == 0 || height == 0) {
        logError("cannot decode image '%s': empty picture", name);
        return std::nullopt;
    }
    if (overLimits(width, height, limits)) {
        logError("image '%s' is %llu x %llu, over the limit", name,
                 static_cast<unsigned long long>(width), static_cast<unsigned long long>(height));
        return std::nullopt;
    }
    return ImageSize{int(width), int(height)};
}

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
    if (pngHeaderSize(data, size, claimedWidth, claimedHeight) &&
        overLimits(claimedWidth, claimedHeight, limits)) {
        logError("image '%s' is %llu x %llu, over the limit", name,
                 static_cast<unsigned long long>(claimedWidth),
                 static_cast<unsigned long long>(claimedHeight));
        return std::nullopt;
    }
    if (isJpeg(data, size)) {
        logError("cannot decode image '%s': JPEG is not supported, only PNG", name);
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

    std::optional<std::vector<uint8_t>> cleaned;
    if (isPng(data, size)) {
        if (!pngChunksFit(data, size)) {
            logError("cannot decode image '%s': truncated or corrupt PNG chunks", name);
            return std::nullopt;
        }
        cleaned = withoutEmptyDataChunks(data);
    }
    int w = 0, h = 0, n = 0;
    stbi_uc* decoded =
        cleaned ? stbi_load_from_memory(cleaned->data(), int(cleaned->size()), &w, &h, &n, 4)
                : stbi_load_from_memory(bytes, length, &w, &h, &n, 4);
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
    image.rgba = PixelBuffer::adopt(decoded, static_cast<size_t>(pixels) * 4);
    return image;
}

} // namespace engine
