#include "engine/render/texture.h"

#include <atomic>

#include "engine/base/log.h"

namespace engine {
namespace {

uint32_t nextTextureId() {
    static std::atomic<uint32_t> counter{0};
    return ++counter;
}

Image transparent(int width, int height) {
    Image image;
    image.width = width;
    image.height = height;
    image.rgba.assign(static_cast<size_t>(width) * static_cast<size_t>(height) * 4u, 0);
    return image;
}

} // namespace

Ref<Texture> Texture::create(Image image, std::string key) {
    return makeRef<Texture>(std::move(image), std::move(key));
}

Ref<Texture> Texture::createLazy(int width, int height, std::string key, PixelSource source) {
    return makeRef<Texture>(width, height, std::move(key), std::move(source));
}

Texture::Texture(Image image, std::string key)
    : image_(std::move(image)), decoded_(true), key_(std::move(key)), id_(nextTextureId()) {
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
    width_ = image_.width;
    height_ = image_.height;
}

Texture::Texture(int width, int height, std::string key, PixelSource source)
    : source_(std::move(source)), key_(std::move(key)), id_(nextTextureId()) {
    if (width < 0 || height < 0) {
        logError("Texture '%s': negative size %d x %d", key_.c_str(), width, height);
        width = height = 0;
        source_ = nullptr;
    }
    width_ = width;
    height_ = height;
}

const Image& Texture::getImage() const {
    if (!decoded_) decode();
    return image_;
}

void Texture::decode() const {
    decoded_ = true;
    std::optional<Image> image = source_ ? source_() : std::nullopt;
    if (image && (image->width != width_ || image->height != height_)) {
        logError("Texture '%s': the picture is now %d x %d, not %d x %d as first read",
                 key_.c_str(), image->width, image->height, width_, height_);
        image.reset();
    }
    if (!image) {
        // Failed once, failed for good: no second error, and the picture draws as nothing.
        source_ = nullptr;
        image_ = transparent(width_, height_);
        return;
    }
    image_ = std::move(*image);
}

void Texture::releasePixels() {
    if (!source_ || !decoded_) return;
    image_ = Image();
    decoded_ = false;
}

} // namespace engine
