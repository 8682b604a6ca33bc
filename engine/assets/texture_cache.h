// TextureCache: one texture per image file, decoded on first use. A file that can't be loaded
// logs one error naming the path (once per path) and yields null.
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
    void remove(const std::string& path);
    void clear();
    size_t size() const { return textures_.size(); }

  private:
    AssetRoot& assets_;
    std::map<std::string, Ref<Texture>> textures_;
    std::set<std::string> failed_;
};

} // namespace engine
