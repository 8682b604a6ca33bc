#include "engine/assets/texture_cache.h"

#include "engine/assets/asset_root.h"
#include "engine/assets/image_decoder.h"
#include "engine/base/log.h"

namespace engine {

TextureCache::TextureCache(AssetRoot& assets) : assets_(assets) {}

Ref<Texture> TextureCache::get(const std::string& path) {
    auto it = textures_.find(path);
    if (it != textures_.end()) return it->second;
    // A path that failed once fails quietly after its first error, so a scene that asks for a
    // missing picture every frame does not flood the log.
    if (failed_.count(path)) return nullptr;

    auto bytes = assets_.readFile(path);
    if (!bytes) {
        failed_.insert(path);
        return nullptr;
    }
    auto image = decodeImage(bytes->data(), bytes->size(), path);
    if (!image) {
        failed_.insert(path);
        return nullptr;
    }
    Ref<Texture> texture = Texture::create(std::move(*image), path);
    textures_[path] = texture;
    return texture;
}

Ref<Texture> TextureCache::add(const std::string& key, Image image) {
    if (image.width <= 0 || image.height <= 0 ||
        image.rgba.size() !=
            static_cast<size_t>(image.width) * static_cast<size_t>(image.height) * 4) {
        logError("texture '%s': image of %d x %d with %zu bytes is malformed", key.c_str(),
                 image.width, image.height, image.rgba.size());
        return nullptr;
    }
    Ref<Texture> texture = Texture::create(std::move(image), key);
    textures_[key] = texture;
    failed_.erase(key);
    return texture;
}

bool TextureCache::contains(const std::string& path) const { return textures_.count(path) != 0; }

void TextureCache::remove(const std::string& path) {
    textures_.erase(path);
    failed_.erase(path);
}

void TextureCache::clear() {
    textures_.clear();
    failed_.clear();
}

} // namespace engine
