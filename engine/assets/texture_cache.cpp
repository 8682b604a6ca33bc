#include "engine/assets/texture_cache.h"

#include <filesystem>
#include <system_error>
#include <unordered_map>

#include "engine/assets/asset_root.h"
#include "engine/assets/image_decoder.h"
#include "engine/assets/picture_workers.h"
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

// The pixels of a picture file, read and decoded when called (on a picture worker or not).
Texture::PixelSource pixelSource(const std::filesystem::path& full, const std::string& file) {
    return [full, file]() -> std::optional<Image> {
        auto data = AssetRoot::readResolved(full, file);
        if (!data) return std::nullopt;
        return decodeImage(data->data(), data->size(), file);
    };
}

} // namespace

TextureCache::TextureCache(AssetRoot& assets) : assets_(assets) {}

void TextureCache::setPictureScaleChooser(std::function<int()> chooser) {
    chooser_ = std::move(chooser);
    pictureScale_ = 0;
}

void TextureCache::setPictureScale(int scale) {
    pictureScale_ = scale >= 2 ? 2 : 1;
    onePixel_.clear();
    if (pictureScale_ == 2) readOnePixelList();
}

void TextureCache::readOnePixelList() {
    // A set without a list shows every picture at two pixels a point.
    if (!assets_.exists(kOnePixelList)) return;
    const std::optional<std::string> text = assets_.readText(kOnePixelList);
    if (!text) return;
    size_t start = 0;
    while (start < text->size()) {
        size_t end = text->find('\n', start);
        if (end == std::string::npos) end = text->size();
        std::string line = text->substr(start, end - start);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (!line.empty() && line[0] != '#') onePixel_.push_back(std::move(line));
        start = end + 1;
    }
}

bool TextureCache::hasTwoPixelSet() const {
    std::error_code error;
    return std::filesystem::is_directory(assets_.getRoot() / kDenseFolder, error);
}

bool TextureCache::listedAtOnePixel(const std::string& path) const {
    for (const std::string& listed : onePixel_) {
        if (listed.back() == '/' ? path.rfind(listed, 0) == 0 : path == listed) return true;
    }
    return false;
}

int TextureCache::pictureScale() {
    if (pictureScale_ != 0) return pictureScale_;
    setPictureScale(chooser_ ? chooser_() : 1);
    // Assets generated without the two-pixel set (or a page that did not download it) show the
    // one-pixel set, said once, rather than one error per picture.
    if (pictureScale_ == 2 && !hasTwoPixelSet()) {
        logWarning("the assets have no two-pixel pictures (%s); showing the one-pixel ones",
                   kDenseFolder);
        pictureScale_ = 1;
    }
    // Pictures decoded ahead from the other set are not going to be asked for.
    for (auto it = ahead_.begin(); it != ahead_.end();)
        it = it->second.scale == pictureScale_ ? std::next(it) : ahead_.erase(it);
    return pictureScale_;
}

Ref<Texture> TextureCache::get(const std::string& path) {
    auto it = textures_.find(path);
    if (it != textures_.end()) return it->second;
    // A path that failed once fails quietly after its first error, so a scene that asks for a
    // missing picture every frame does not flood the log.
    if (failed_.count(path)) return nullptr;

    if (pictureScale() == 2 && !listedAtOnePixel(path)) {
        const std::string dense = kDenseFolder + path;
        if (assets_.exists(dense)) return load(path, dense, 2);
        // A picture missing from the set is shown from the other, coarser but in its place.
        if (assets_.exists(path))
            logError("no two-pixel picture '%s'; showing the one-pixel one", path.c_str());
    }
    return load(path, path, 1);
}

Ref<Texture> TextureCache::load(const std::string& path, const std::string& file, float scale) {
    const std::filesystem::path full = assets_.fullPath(file);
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
            ahead_.erase(fullKey);
            textures_[path] = found->second.texture;
            return found->second.texture;
        }
        kept.erase(found);
    }

    auto header = assets_.readFileStart(file, kImageHeaderBytes);
    if (!header) {
        failed_.insert(path);
        return nullptr;
    }
    auto size = readImageSize(header->data(), header->size(), file);
    if (!size) {
        failed_.insert(path);
        return nullptr;
    }
    Ref<Texture> texture =
        Texture::createLazy(size->width, size->height, path, pixelSource(full, file), scale);
    if (auto ahead = ahead_.find(fullKey); ahead != ahead_.end()) {
        texture->takePixelsFrom(std::move(ahead->second.job));
        ahead_.erase(ahead);
    }
    textures_[path] = texture;
    if (stamped) kept[fullKey] = KeptPicture{texture, bytes, modified};
    return texture;
}

void TextureCache::decodeAhead(const std::vector<std::string>& paths) {
    if (!PictureWorkers::running()) return;
    int scale = pictureScale_;
    if (scale == 0) {
        scale = chooser_ && chooser_() >= 2 && hasTwoPixelSet() ? 2 : 1;
    }
    for (const std::string& path : paths) {
        if (textures_.count(path)) continue;
        std::string file = path;
        if (scale == 2 && !listedAtOnePixel(path) && assets_.exists(kDenseFolder + path))
            file = kDenseFolder + path;
        // A missing picture is said once, when it is asked for.
        if (!assets_.exists(file)) continue;
        const std::filesystem::path full = assets_.fullPath(file);
        if (ahead_.count(full.string())) continue;
        if (auto job = PictureWorkers::submit(pixelSource(full, file)))
            ahead_[full.string()] = Ahead{std::move(job), scale};
    }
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
    ahead_.clear();
}

size_t TextureCache::keptPictureCount() { return keptPictures().size(); }

void TextureCache::forgetKeptPictures() { keptPictures().clear(); }

} // namespace engine
