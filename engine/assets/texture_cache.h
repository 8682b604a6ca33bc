// TextureCache: one texture per image file. Getting a picture reads only its header, so its size
// is known at once; its pixels are decoded when a renderer first needs them. A file that can't be
// loaded logs one error naming the path (once per path) and yields null.
//
// The pictures read from files outlive the cache: they are kept for the whole process (by file,
// while the file stays the same), so that a later cache, such as the next launch of the game in
// one process, finds them with their pixels if they were decoded. Removing a path lets it go for
// good.
#pragma once

#include <map>
#include <set>
#include <string>

#include "engine/render/texture.h"

namespace engine {

class AssetRoot;

class TextureCache {
  public:
    explicit TextureCache(AssetRoot& assets);
    Ref<Texture> get(const std::string& path);
    Ref<Texture> add(const std::string& key, Image image); // generated textures (text, tests)
    bool contains(const std::string& path) const;
    // Forgets the path here and in the pictures kept for the process.
    void remove(const std::string& path);
    // Forgets every path here; the pictures kept for the process stay.
    void clear();
    size_t size() const { return textures_.size(); }

    // The pictures kept for the process, and letting all of them go (tests, memory checks).
    static size_t keptPictureCount();
    static void forgetKeptPictures();

  private:
    AssetRoot& assets_;
    std::map<std::string, Ref<Texture>> textures_;
    std::set<std::string> failed_;
};

} // namespace engine
