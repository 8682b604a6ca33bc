// SpriteFrameCache: frames of property-list sprite sheets by name. Loading a sheet twice is
// harmless: the second load puts the sheet's frames back under their names (the latest load of a
// name wins) without reading the file again. The sheet's texture is named by its metadata
// (textureFileName) relative to the sheet, or else is the sheet's path with .png.
#pragma once

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/assets/sprite_frame.h"

namespace engine {

class AssetRoot;
class TextureCache;

class SpriteFrameCache {
  public:
    SpriteFrameCache(AssetRoot& assets, TextureCache& textures);
    // False, with one logged error naming the file and the cause, for a missing or malformed sheet
    // (frames outside the texture are skipped and logged). A sheet refused once stays refused
    // without being read again.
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
    using SheetFrames = std::vector<std::pair<std::string, Ref<SpriteFrame>>>;
    std::map<std::string, Ref<SpriteFrame>> frames_;
    std::map<std::string, SheetFrames> sheets_;  // by plist path: the frames it brought
    std::map<std::string, std::string> refused_; // by plist path: the error it logged
};

} // namespace engine
