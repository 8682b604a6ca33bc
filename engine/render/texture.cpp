#include "engine/render/texture.h"

#include <atomic>

#include "engine/base/log.h"

namespace engine {
namespace {

uint32_t nextTextureId() {
    static std::atomic<uint32_t> counter{0};
    return ++counter;
}

} // namespace

Ref<Texture> Texture::create(Image image, std::string key) {
    return makeRef<Texture>(std::move(image), std::move(key));
}

Texture::Texture(Image image, std::string key)
    : image_(std::move(image)), key_(std::move(key)), id_(nextTextureId()) {
    if (image_.width < 0 || image_.height < 0) {
        logError("Texture '%s': negative size %d x %d", key_.c_str(), image_.width, image_.height);
        image_ = Image();
    }
    size_t expected = static_cast<size_t>(image_.width) * static_cast<size_t>(image_.height) * 4u;
    if (image_.rgba.size() != expected) {
        logError("Texture '%s': %zu bytes of pixels for %d x %d (expected %zu)", key_.c_str(),
                 image_.rgba.size(), image_.width, image_.height, expected);
        image_.rgba.resize(expected, 0);
    }
}

} // namespace engine
