// Pixel buffers and the picture workers: decoded pixels are taken over, not copied, and pictures
// decoded ahead on a worker are the same pictures, with the same bands and the same errors, as
// those decoded where they are first needed.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "engine/assets/asset_root.h"
#include "engine/assets/picture_workers.h"
#include "engine/assets/texture_cache.h"
#include "engine/base/log.h"
#include "test_images.h"

namespace engine {
namespace {

using testing::encodePng;
using testing::solidImage;
using testing::TempDir;

// A picture with some opaque, some faint and some transparent parts, so that its bands say
// something.
Image patterned(int width, int height) {
    Image image = solidImage(width, height, {0, 0, 0, 0});
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            uint8_t* p = &image.rgba[(size_t(y) * size_t(width) + size_t(x)) * 4];
            p[0] = uint8_t(x * 7);
            p[1] = uint8_t(y * 5);
            p[3] = x > width / 4 && x < width - 3 && y > 2 ? 255 : (x + y) % 5 == 0 ? 9 : 0;
        }
    return image;
}

// The bytes a renderer uploads: the pixels premultiplied, whoever did it.
PixelBuffer uploaded(const Image& image) {
    PixelBuffer out = image.rgba;
    if (!image.premultiplied)
        premultiplyAlpha(out.data(), out.data(), size_t(image.width) * size_t(image.height));
    return out;
}

void expectSameBands(const std::vector<PictureBand>& a, const std::vector<PictureBand>& b) {
    ASSERT_EQ(a.size(), b.size());
    for (size_t i = 0; i < a.size(); ++i) {
        EXPECT_EQ(a[i].y0, b[i].y0) << i;
        EXPECT_EQ(a[i].y1, b[i].y1) << i;
        EXPECT_EQ(a[i].x0, b[i].x0) << i;
        EXPECT_EQ(a[i].x1, b[i].x1) << i;
        EXPECT_EQ(a[i].opaqueX0, b[i].opaqueX0) << i;
        EXPECT_EQ(a[i].opaqueX1, b[i].opaqueX1) << i;
    }
}

// The buffer reads like a vector of bytes, owns a block it adopts (the sanitizers see a leak or
// a double free), and copies, moves, grows and shrinks like one.
TEST(PixelBuffer, HoldsItsBytesLikeAVector) {
    auto* block = static_cast<uint8_t*>(std::malloc(8));
    ASSERT_TRUE(block);
    std::memcpy(block, "abcdefgh", 8);
    PixelBuffer adopted = PixelBuffer::adopt(block, 8);
    EXPECT_EQ(adopted.data(), block);
    EXPECT_EQ(adopted, std::vector<uint8_t>({'a', 'b', 'c', 'd', 'e', 'f', 'g', 'h'}));

    PixelBuffer copy = adopted;
    EXPECT_NE(copy.data(), adopted.data());
    EXPECT_EQ(copy, adopted);
    copy[0] = 'z';
    EXPECT_NE(copy, adopted);
    EXPECT_EQ(adopted[0], 'a');

    PixelBuffer moved = std::move(adopted);
    EXPECT_EQ(moved.data(), block);
    EXPECT_TRUE(adopted.empty()); // NOLINT(bugprone-use-after-move): a moved-from buffer is empty

    moved.resize(10, 7);
    EXPECT_EQ(moved.size(), 10u);
    EXPECT_EQ(moved[7], 'h');
    EXPECT_EQ(moved[9], 7);
    moved.resize(2);
    EXPECT_EQ(moved, PixelBuffer({'a', 'b'}));
    moved.assign(3, 1);
    EXPECT_EQ(moved, PixelBuffer(3, 1));
    moved.clear();
    EXPECT_TRUE(moved.empty());
    EXPECT_EQ(moved, PixelBuffer());
    EXPECT_EQ(PixelBuffer::adopt(nullptr, 5).size(), 0u);
}

// With workers running, a texture decoded ahead gives the pixels (premultiplied, ready to
// upload) and bands of one decoded in place; a damaged file is still one error and a transparent
// picture; the start-up path decodes named files before they are asked for and hands them over, and
// lets go of another set's.
TEST(PictureWorkers, DecodeAheadTheSamePicturesAndErrors) {
    PictureWorkers::start(2);
    ASSERT_TRUE(PictureWorkers::running());
    TempDir dir;
    const Image source = patterned(37, 29);
    dir.writePicture("pics/a.png", source);
    dir.writePicture("pics/b.png", patterned(12, 40));
    dir.writePicture("2x/pics/b.png", patterned(24, 80));
    std::vector<uint8_t> cut = encodePng(solidImage(6, 6, {0, 0, 255, 255}));
    cut.resize(cut.size() / 2);
    dir.writeText("pics/cut.png", std::string(cut.begin(), cut.end()));
    AssetRoot assets;
    assets.setRoot(dir.path());
    const Ref<Texture> inPlace = Texture::create(source, "in place");

    TextureCache::forgetKeptPictures();
    TextureCache cache(assets);
    int chosen = 1;
    cache.setPictureScaleChooser([&chosen] { return chosen; });
    LogCapture log;
    // Named ahead under the set the chooser gives now; the other set's picture is let go when
    // the set is decided otherwise (b's two-pixel picture here: a has none).
    chosen = 2;
    cache.decodeAhead({"pics/b.png", "pics/missing.png"});
    chosen = 1;
    Ref<Texture> a = cache.get("pics/a.png");
    Ref<Texture> b = cache.get("pics/b.png");
    Ref<Texture> damaged = cache.get("pics/cut.png");
    ASSERT_TRUE(a && b && damaged);
    EXPECT_EQ(b->getWidth(), 12);
    a->decodeAhead();
    damaged->decodeAhead();
    EXPECT_FALSE(a->hasPixels());

    EXPECT_TRUE(a->getImage().premultiplied);
    EXPECT_EQ(uploaded(a->getImage()), uploaded(source));
    EXPECT_NE(a->getImage().rgba, source.rgba); // its faint pixels changed colour
    expectSameBands(a->getBands(), inPlace->getBands());
    EXPECT_EQ(uploaded(b->getImage()), uploaded(patterned(12, 40)));
    EXPECT_EQ(damaged->getImage().rgba, std::vector<uint8_t>(6 * 6 * 4, 0));
    EXPECT_TRUE(damaged->getBands().empty());
    ASSERT_EQ(log.count(LogLevel::Error), 1u);
    EXPECT_TRUE(log.containsSubstring("cannot decode image 'pics/cut.png': "));

    // Pixels let go come back the same, decoded ahead again or not.
    a->releasePixels();
    a->decodeAhead();
    EXPECT_EQ(uploaded(a->getImage()), uploaded(source));
    a->releasePixels();
    EXPECT_FALSE(a->getImage().premultiplied);
    EXPECT_EQ(a->getImage().rgba, source.rgba);

    // Named ahead under the set decided: the texture takes the worker's pixels.
    TextureCache::forgetKeptPictures();
    TextureCache second(assets);
    second.setPictureScale(2);
    second.decodeAhead({"pics/b.png"});
    Ref<Texture> dense = second.get("pics/b.png");
    ASSERT_TRUE(dense);
    EXPECT_EQ(dense->getWidth(), 24);
    EXPECT_EQ(uploaded(dense->getImage()), uploaded(patterned(24, 80)));
    EXPECT_EQ(log.count(LogLevel::Error), 1u);
    // The missing picture named ahead is said when it is asked for, once.
    EXPECT_FALSE(second.get("pics/missing.png"));
    EXPECT_EQ(log.count(LogLevel::Error), 2u);
}

} // namespace
} // namespace engine
