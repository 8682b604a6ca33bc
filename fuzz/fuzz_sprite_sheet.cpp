// Fuzzes sprite sheets: the property list read into frame descriptions, then the same file loaded
// through the frame cache against a small texture. Every frame read is a usable rectangle, and
// every frame the cache keeps lies inside its texture.
#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "engine/assets/asset_root.h"
#include "engine/assets/plist.h"
#include "engine/assets/sprite_frame_cache.h"
#include "engine/assets/sprite_sheet.h"
#include "engine/assets/texture_cache.h"
#include "fuzz_support.h"

namespace {

constexpr int kTextureSide = 64;
const char* const kSheetPath = "sheets/fuzz.plist";

std::filesystem::path& assetFolder() {
    static std::filesystem::path folder;
    return folder;
}

void removeAssetFolder() {
    std::error_code ec;
    std::filesystem::remove_all(assetFolder(), ec);
}

bool finite(const engine::Rect& r) {
    return std::isfinite(r.origin.x) && std::isfinite(r.origin.y) && std::isfinite(r.size.width) &&
           std::isfinite(r.size.height);
}

void checkFrames(const engine::SpriteSheet& sheet) {
    for (const engine::SheetFrame& f : sheet.frames) {
        FUZZ_CHECK(finite(f.rect));
        FUZZ_CHECK(f.rect.size.width > 0 && f.rect.size.height > 0);
        FUZZ_CHECK(f.rect.origin.x >= 0 && f.rect.origin.y >= 0);
        FUZZ_CHECK(std::isfinite(f.offset.x) && std::isfinite(f.offset.y));
        FUZZ_CHECK(f.originalSize.width > 0 && f.originalSize.height > 0);
    }
}

// The frame cache reads the same text from a file and checks the frames against the texture.
void loadThroughCache(std::string_view text, const engine::SpriteSheet& sheet) {
    {
        std::ofstream out(assetFolder() / kSheetPath, std::ios::binary | std::ios::trunc);
        out.write(text.data(), std::streamsize(text.size()));
    }
    engine::AssetRoot assets;
    assets.setRoot(assetFolder());
    engine::TextureCache textures(assets);
    engine::Image image;
    image.width = image.height = kTextureSide;
    image.rgba.assign(size_t(kTextureSide) * kTextureSide * 4, 0xFF);
    textures.add(engine::sheetTexturePath(kSheetPath, sheet.textureFile), std::move(image));

    engine::SpriteFrameCache cache(assets, textures);
    FUZZ_CHECK(cache.addSpriteFramesWithFile(kSheetPath));
    FUZZ_CHECK(cache.isSheetLoaded(kSheetPath));
    FUZZ_CHECK(cache.size() <= sheet.frames.size());
    for (const engine::SheetFrame& f : sheet.frames) {
        const bool inside = f.rect.getMaxX() <= kTextureSide && f.rect.getMaxY() <= kTextureSide;
        FUZZ_CHECK((cache.getSpriteFrameByName(f.name) != nullptr) == inside);
        if (inside) FUZZ_CHECK(cache.getSpriteFrameByName(f.name)->getRect() == f.rect);
    }
    // A second load brings the same frames back without reading the file.
    const size_t frames = cache.size();
    FUZZ_CHECK(cache.addSpriteFramesWithFile(kSheetPath) && cache.size() == frames);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::quietLogs();
    std::string pattern =
        (std::filesystem::temp_directory_path() / "tarvolin-fuzz-sheet-XXXXXX").string();
    if (!mkdtemp(pattern.data())) std::abort();
    assetFolder() = pattern;
    std::filesystem::create_directories(assetFolder() / "sheets");
    std::atexit(removeAssetFolder);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text = fuzz::text(data, size);
    engine::plist::ParseError parseError;
    auto root = engine::plist::parse(text, parseError);
    if (!root) return 0;
    engine::SpriteSheet sheet;
    std::string error;
    if (!engine::parseSpriteSheet(*root, sheet, error)) {
        FUZZ_CHECK(!error.empty() && sheet.frames.empty());
        return 0;
    }
    checkFrames(sheet);
    (void)engine::sheetTexturePath(kSheetPath, sheet.textureFile);
    loadThroughCache(text, sheet);
    return 0;
}
