// The built asset tree holds every file of the manifest, and each is usable: pictures decode,
// sheets name their frames inside their texture, the particle file names its texture.
#include <gtest/gtest.h>

#include <sstream>

#include "asset_files.h"
#include "manifest.h"
#include "picture_sets.h"

namespace {

namespace fs = std::filesystem;
using namespace art::testing;

const fs::path kRoot = TARVOLIN_ASSET_DIR;

std::vector<art::ManifestEntry> manifest() {
    std::string error;
    auto entries = art::readManifest(TARVOLIN_ART_MANIFEST, error);
    EXPECT_TRUE(entries) << error;
    return entries ? *entries : std::vector<art::ManifestEntry>{};
}

// Every picture of the one-pixel set has its twin in the two-pixel set, twice as large, but for
// those kept at one pixel, which have none.
void expectDenseTwin(const std::string& relPath, const Image& plain) {
    if (art::keptAtOnePixel(relPath)) {
        EXPECT_FALSE(fs::exists(kRoot / "2x" / relPath)) << relPath << " is kept at one pixel";
        return;
    }
    auto dense = loadPng(kRoot / "2x" / relPath);
    ASSERT_TRUE(dense) << "no two-pixel " << relPath;
    EXPECT_EQ(dense->width, 2 * plain.width) << relPath;
    EXPECT_EQ(dense->height, 2 * plain.height) << relPath;
}

// The two-pixel set lists the pictures it shows from the one-pixel set: each line names pictures
// of the one-pixel set (a file, or a folder of them) that are kept at one pixel.
TEST(AssetTree, TheTwoPixelSetListsItsOnePixelPictures) {
    std::istringstream list(readFile(kRoot / "2x" / art::kOnePixelList));
    int listed = 0;
    for (std::string line; std::getline(list, line);) {
        if (line.empty() || line[0] == '#') continue;
        ++listed;
        EXPECT_TRUE(fs::exists(kRoot / line)) << line;
        EXPECT_TRUE(art::keptAtOnePixel(line)) << line;
    }
    EXPECT_GT(listed, 0);
}

TEST(AssetTree, EveryManifestFileExistsAndIsUsable) {
    auto entries = manifest();
    ASSERT_GT(entries.size(), 300u);
    for (const auto& e : entries) {
        SCOPED_TRACE(e.path);
        const fs::path file = kRoot / e.path;
        ASSERT_TRUE(fs::is_regular_file(file));
        EXPECT_GT(fs::file_size(file), 0u);
        switch (e.kind) {
        case art::AssetKind::Image: {
            auto img = loadPng(file);
            ASSERT_TRUE(img);
            EXPECT_GT(img->width, 0);
            EXPECT_GT(img->height, 0);
            expectDenseTwin(e.path, *img);
            break;
        }
        case art::AssetKind::Sheet: {
            auto sheet = readSheet(readFile(file));
            ASSERT_TRUE(sheet);
            auto texture = loadPng(file.parent_path() / sheet->texture);
            ASSERT_TRUE(texture) << sheet->texture;
            // One property list serves both sets: its rectangles are in points.
            expectDenseTwin((fs::path(e.path).parent_path() / sheet->texture).string(), *texture);
            EXPECT_EQ(sheet->frames.size(), e.frames.size());
            for (const auto& name : e.frames) {
                ASSERT_TRUE(sheet->frames.count(name)) << name;
                const FrameRect& r = sheet->frames.at(name);
                EXPECT_GT(r.w, 0);
                EXPECT_LE(r.x + r.w, texture->width) << name;
                EXPECT_LE(r.y + r.h, texture->height) << name;
            }
            // One animation's frames have one size, so it doesn't jump.
            const FrameRect& first = sheet->frames.at(e.frames.front());
            for (const auto& name : e.frames) {
                EXPECT_EQ(sheet->frames.at(name).w, first.w) << name;
                EXPECT_EQ(sheet->frames.at(name).h, first.h) << name;
            }
            break;
        }
        case art::AssetKind::Particles: {
            std::string text = readFile(file);
            auto texture = plistValue(text, "textureFileName");
            ASSERT_TRUE(texture);
            auto img = loadPng(file.parent_path() / *texture);
            ASSERT_TRUE(img);
            EXPECT_EQ(img->width, 32);
            expectDenseTwin((fs::path(e.path).parent_path() / *texture).string(), *img);
            EXPECT_EQ(plistValue(text, "blendFuncSource"), "770");
            EXPECT_EQ(plistValue(text, "blendFuncDestination"), "1");
            EXPECT_EQ(plistValue(text, "emitterType"), "0");
            for (const char* key :
                 {"maxParticles", "angleVariance", "particleLifespan", "speed", "startColorAlpha",
                  "finishColorAlpha", "startParticleSize", "duration", "gravityy"})
                EXPECT_TRUE(plistValue(text, key)) << key;
            break;
        }
        case art::AssetKind::Font:
            EXPECT_EQ(readFile(file).substr(0, 4), std::string("\0\1\0\0", 4));
            break;
        case art::AssetKind::Sound:
        case art::AssetKind::Music:
            break; // checked by the sound generator's own tests
        }
    }
}

// Pictures that hold children at fixed points must be big enough to hold them.
TEST(AssetTree, PicturesHoldTheirChildren) {
    struct Case {
        const char* path;
        double x, y; // a child position that must lie inside (y up)
    };
    const Case cases[] = {
        // clang-format off
        {"playingScene/clock.png", 51.24, 31.09},           {"playingScene/box.png", 100.33, 21.14},
        {"playingScene/box.png", 61.47, 37.63},             {"playingScene/pane/1.png", 39.94 + 35, 27.00 + 21},
        {"playingScene/grill/1.png", 41.63 + 39.5, 36.98 + 24}, {"playingScene/grill/4.png", 34.88 + 32, 30.99 + 21.5},
        {"selection/window1.png", 568.62 + 48, 331.69 + 48}, {"setting btns/menue/1.png", 24.72078, 26.529907},
        // clang-format on
    };
    for (const auto& c : cases) {
        auto img = loadPng(kRoot / c.path);
        ASSERT_TRUE(img) << c.path;
        EXPECT_LE(c.x, img->width) << c.path;
        EXPECT_LE(c.y, img->height) << c.path;
    }
    auto window = loadPng(kRoot / "playingScene/demands/window.png");
    auto card = loadPng(kRoot / "playingScene/demands/1.png");
    ASSERT_TRUE(window && card);
    EXPECT_LE(card->height * 3, window->height) << "three order cards must fit one above the other";
    // The customer shows through the window: its middle is (nearly) transparent.
    const auto alphaAt = [&](int x, int y) {
        return window->rgba[(size_t(y) * size_t(window->width) + size_t(x)) * 4 + 3];
    };
    EXPECT_LT(alphaAt(window->width * 3 / 4, window->height / 2), 64);
    auto bar = loadPng(kRoot / "loading scene/bar/1.png");
    auto frame = loadPng(kRoot / "loading scene/bar/bgBar.png");
    ASSERT_TRUE(bar && frame);
    EXPECT_NEAR(274.14 + bar->width, 480 + (480 - 274.14), 1.5)
        << "the full bar spans the frame's inside";
    EXPECT_LT(bar->width, frame->width);
}

} // namespace
