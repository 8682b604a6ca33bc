// Every asset file the game names loads through the engine: pictures decode, sheets hold every
// frame the game asks for, the particle file builds an emitter, the font renders, sounds exist.
#include <fstream>
#include <map>
#include <sstream>

#include "engine_test.h"

namespace {

struct ManifestLine {
    std::string kind, path, frames;
};

std::vector<ManifestLine> readManifest() {
    std::ifstream in(TARVOLIN_SOURCE_DIR "/art/assets.txt");
    std::vector<ManifestLine> lines;
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream fields(line);
        ManifestLine m;
        std::getline(fields, m.kind, '\t');
        std::getline(fields, m.path, '\t');
        std::getline(fields, m.frames);
        lines.push_back(m);
    }
    return lines;
}

// Whether the two-pixel set lists the picture among those it shows from the one-pixel set.
bool listedAtOnePixel(const engine::AssetRoot& assets, const std::string& path) {
    std::istringstream list(assets.readText("2x/one-pixel.txt").value_or(""));
    for (std::string line; std::getline(list, line);) {
        if (line.empty() || line[0] == '#') continue;
        if (line.back() == '/' ? path.rfind(line, 0) == 0 : path == line) return true;
    }
    return false;
}

class AssetsLoad : public engine::testing::EngineTest {};

// In both picture sets, each the same size in points (the pictures the two-pixel set lists at one
// pixel a point too).
TEST_F(AssetsLoad, EveryManifestEntryLoadsWithoutAnError) {
    auto manifest = readManifest();
    ASSERT_GT(manifest.size(), 300u);
    auto& assets = director().getAssets();
    std::map<std::string, engine::Size> plainSizes;
    for (int scale : {1, 2}) {
        SCOPED_TRACE(scale);
        director().getSpriteFrameCache().clear();
        director().getTextureCache().clear();
        director().getTextureCache().setPictureScale(scale);
        auto sameSize = [&](const std::string& name, const engine::Ref<engine::Sprite>& sprite) {
            ASSERT_TRUE(sprite) << name;
            const bool onePixel =
                scale == 2 && listedAtOnePixel(assets, sprite->getTexture()->getKey());
            EXPECT_EQ(sprite->getTexture()->getScale(), onePixel ? 1.0f : float(scale)) << name;
            if (scale == 1)
                plainSizes[name] = sprite->getContentSize();
            else
                EXPECT_EQ(sprite->getContentSize(), plainSizes[name]) << name;
        };
        for (const auto& m : manifest) {
            SCOPED_TRACE(m.kind + " " + m.path);
            if (m.kind == "image") {
                sameSize(m.path, engine::Sprite::create(m.path));
            } else if (m.kind == "sheet") {
                ASSERT_TRUE(director().getSpriteFrameCache().addSpriteFramesWithFile(m.path));
                std::istringstream names(m.frames.substr(m.frames.find(':') + 1));
                std::string frame;
                while (names >> frame)
                    sameSize(frame, engine::Sprite::createWithSpriteFrameName(frame));
            } else if (m.kind == "particles") {
                EXPECT_TRUE(engine::ParticleSystem::create(m.path));
            } else if (m.kind == "font") {
                auto label = engine::Label::createWithTTF("0123456789", m.path, 20);
                ASSERT_TRUE(label);
                EXPECT_GT(label->getContentSize().width, 20.0f);
            } else {
                EXPECT_TRUE(assets.exists(m.path));
            }
        }
    }
    EXPECT_EQ(logs().count(engine::LogLevel::Error), 0u);
    for (const auto& l : logs().lines())
        if (l.level == engine::LogLevel::Error) ADD_FAILURE() << l.text;
}

} // namespace
