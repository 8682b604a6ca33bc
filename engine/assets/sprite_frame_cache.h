// SpriteFrameCache: frames of property-list sprite sheets by name. Loading a sheet twice is
// harmless. The sheet's texture is named by its metadata (textureFileName) relative to the sheet,
// or else is the sheet's path with .png.
#pragma once

#include <map>
#include <set>
#include <string>

#include "assets/sprite_frame.h"

namespace engine {

class AssetRoot;
class TextureCache;

class SpriteFrameCache {
public:
    SpriteFrameCache(AssetRoot& assets, TextureCache& textures);
    // False, with one logged error naming the file and the cause, for a missing or malformed sheet
    // (frames outside the texture are skipped and logged).
    bool addSpriteFramesWithFile(const std::string& plistPath);
    bool isSheetLoaded(const std::string& plistPath) const;
    // Null, with a logged error, when no loaded sheet has the frame.
    SpriteFrame* getSpriteFrameByName(const std::string& name) const;
    void addSpriteFrame(const std::string& name, const Ref<SpriteFrame>& frame);
    void clear();
    size_t size() const { return frames_.size(); }

private:
    AssetRoot& assets_;
    TextureCache& textures_;
    std::map<std::string, Ref<SpriteFrame>> frames_;
    std::set<std::string> sheets_;
};

} // namespace engine
