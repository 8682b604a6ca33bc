#include "engine/assets/texture_cache.h"

#include <filesystem>
#include <system_error>
#include <unordered_map>

#include "engine/assets/asset_root.h"
#include "engine/assets/image_decoder.h"
#include "engine/base/log.h"

namespace engine {
namespace {

// A picture read from a file, and what the file was like then: a file rewritten since is read
// afresh.
struct KeptPicture {
    Ref<Texture> texture;
    uintmax_t bytes = 0;
    std::filesystem::file_time_type modified;
};

// By full path on disk. Never destroyed: textures held by static objects may go after main.
std::unordered_map<std::string, KeptPicture>& keptPictures() {
    static auto* kept = new std::unordered_map<std::string, KeptPicture>();
    return *kept;
}

bool fileStamp(const std::filesystem::path& full, uintmax_t& bytes,
               std::filesystem::file_time_type& modified) {
    std::error_code error;
    bytes = std::filesystem::file_size(full, error);
    if (error) return false;
    modified = std::filesystem::last_write_time(full, error);
    return !error;
}

} // namespace

TextureCache::TextureCache(AssetRoot& assets) : assets_(assets) {}

Ref<Texture> TextureCache::get(const std::string& path) {
    auto it = textures_.find(path);
    if (it != textures_.end()) return it->second;
    // A path that failed once fails quietly after its first error, so a scene that asks for a
    // missing picture every frame does not flood the log.
    if (failed_.count(path)) return nullptr;

    const std::filesystem::path full = assets_.fullPath(path);
    if (full.empty()) {
        failed_.insert(path);
        return nullptr;
    }
    uintmax_t bytes = 0;
    std::filesystem::file_time_type modified;
    const bool stamped = fileStamp(full, bytes, modified);
    auto& kept = keptPictures();
    const std::string fullKey = full.string();
    if (auto found = kept.find(fullKey); found != kept.end()) {
        if (stamped && found->second.bytes == bytes && found->second.modified == modified) {
            textures_[path] = found->second.texture;
            return found->second.texture;
        }
        kept.erase(found);
    }

    auto header = assets_.readFileStart(path, kImageHeaderBytes);
    if (!header) {
        failed_.insert(path);
        return nullptr;
    }
    auto size = readImageSize(header->data(), header->size(), path);
    if (!size) {
        failed_.insert(path);
        return nullptr;
    }
    Ref<Texture> texture = Texture::createLazy(
        size->width, size->height, path, [full, path]() -> std::optional<Image> {
            auto file = AssetRoot::readResolved(full, path);
            if (!file) return std::nullopt;
            return decodeImage(file->data(), file->size(), path);
        });
    textures_[path] = texture;
    if (stamped) kept[fullKey] = KeptPicture{texture, bytes, modified};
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
    auto it = textures_.find(path);
    if (it != textures_.end()) {
        // Only the file's own picture is let go, not a generated one that took its name.
        auto& kept = keptPictures();
        for (auto k = kept.begin(); k != kept.end(); ++k) {
            if (k->second.texture == it->second) {
                kept.erase(k);
                break;
            }
        }
        textures_.erase(it);
    }
    failed_.erase(path);
}

void TextureCache::clear() {
    textures_.clear();
    failed_.clear();
}

size_t TextureCache::keptPictureCount() { return keptPictures().size(); }

void TextureCache::forgetKeptPictures() { keptPictures().clear(); }

} // namespace engine
