/*
 * Turns sprite sheets into frames that are looked up by name. Loading reads the property list,
 * parses it into frame descriptions, fetches the texture and then makes a frame for each rectangle
 * that fits. Three maps carry the state: the frames now answering to each name, the frames each
 * loaded sheet brought, and the sheets refused.
 */
#include "engine/assets/sprite_frame_cache.h"

#include "engine/assets/asset_root.h"
#include "engine/assets/plist.h"
#include "engine/assets/sprite_sheet.h"
#include "engine/assets/texture_cache.h"
#include "engine/base/log.h"

namespace engine {

// Both references are kept, so the asset root and the texture cache must outlive this object.
SpriteFrameCache::SpriteFrameCache(AssetRoot& assets, TextureCache& textures)
    : assets_(assets), textures_(textures) {}

bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& plistPath) {
    if (auto loaded = sheets_.find(plistPath); loaded != sheets_.end()) {
        // Puts back names that another sheet or addSpriteFrame has taken over since.
        for (const auto& [name, frame] : loaded->second)
            frames_[name] = frame;
        return true;
    }
    // A sheet refused once is not read again: its one error stands.
    if (refused_.count(plistPath)) return false;
    const char* file = plistPath.c_str();
    // Ends a load for good: the path stays in refused_ until clear(), and later calls return false
    // without a log line.
    auto refuse = [&](const std::string& error) {
        logError("sprite sheet '%s': %s", file, error.c_str());
        refused_[plistPath] = error;
        return false;
    };
    auto text = assets_.readText(plistPath);
    if (!text) {
        // The asset root has logged why. A file of a pack still on its way may come later.
        if (assets_.allArrived()) refused_[plistPath] = "cannot be read";
        return false;
    }
    plist::ParseError parseError;
    auto root = plist::parse(*text, parseError);
    if (!root) return refuse(parseError.message);
    SpriteSheet sheet;
    std::string error;
    if (!parseSpriteSheet(*root, sheet, error)) return refuse(error);
    std::string texturePath = sheetTexturePath(plistPath, sheet.textureFile);
    Ref<Texture> texture = textures_.get(texturePath);
    if (!texture) return refuse("its texture '" + texturePath + "' cannot be loaded");
    // Logged only once the texture is there, so a refused sheet gives its single error and no list
    // of frames.
    for (const std::string& why : sheet.skipped)
        logError("sprite sheet '%s': %s, skipped", file, why.c_str());

    // A sheet's rectangles are in points, so one property list serves every picture set.
    const float tw = texture->getSize().width, th = texture->getSize().height;
    SheetFrames added;
    for (const SheetFrame& f : sheet.frames) {
        // Touching the edge is allowed: in a texture 256 wide, a frame at x 224 with width 32 ends
        // at 256 and stays, while one at 225 is skipped. Rotated frames need no swap, as their
        // rectangle is the stored one.
        if (f.rect.getMaxX() > tw || f.rect.getMaxY() > th) {
            logError("sprite sheet '%s': frame '%s' {{%g,%g},{%g,%g}} lies outside its %g x %g "
                     "texture, skipped",
                     file, f.name.c_str(), double(f.rect.origin.x), double(f.rect.origin.y),
                     double(f.rect.size.width), double(f.rect.size.height), double(tw), double(th));
            continue;
        }
        Ref<SpriteFrame> frame =
            SpriteFrame::create(texture, f.rect, f.rotated, f.offset, f.originalSize);
        frames_[f.name] = frame;
        added.emplace_back(f.name, frame);
    }
    // Recorded last, so isSheetLoaded is true only for a sheet that got through every step, even
    // if all its frames were skipped.
    sheets_[plistPath] = std::move(added);
    return true;
}

bool SpriteFrameCache::isSheetLoaded(const std::string& plistPath) const {
    return sheets_.count(plistPath) != 0;
}

SpriteFrame* SpriteFrameCache::getSpriteFrameByName(const std::string& name) const {
    auto it = frames_.find(name);
    if (it == frames_.end()) {
        logError("no sprite frame named '%s'", name.c_str());
        return nullptr;
    }
    // The caller gets a plain pointer without a share in the frame; replacing the name or calling
    // clear() may free it unless a Ref is held elsewhere.
    return it->second.get();
}

void SpriteFrameCache::addSpriteFrame(const std::string& name, const Ref<SpriteFrame>& frame) {
    if (!frame) {
        logError("addSpriteFrame('%s'): null frame", name.c_str());
        return;
    }
    // Belongs to no sheet, so loading a sheet with the same frame name again replaces it.
    frames_[name] = frame;
}

void SpriteFrameCache::clear() {
    frames_.clear();
    sheets_.clear();
    refused_.clear();
}

} // namespace engine
