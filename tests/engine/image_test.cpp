// Asset files, image decoding and the texture cache: what loads, and the one error for what
// doesn't.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/assets/asset_root.h"
#include "engine/assets/image_decoder.h"
#include "engine/assets/texture_cache.h"
#include "engine/base/log.h"
#include "test_images.h"

namespace engine {
namespace {

using testing::encodePng;
using testing::solidImage;
using testing::TempDir;

uint32_t crc32(const uint8_t* data, size_t size, uint32_t crc = 0) {
    crc = ~crc;
    for (size_t i = 0; i < size; ++i) {
        crc ^= data[i];
        for (int k = 0; k < 8; ++k)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

void putBigEndian(std::vector<uint8_t>& out, uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8)
        out.push_back(uint8_t(v >> shift));
}

// A PNG signature and a valid header chunk claiming the given size, with no pixel data at all:
// a decoder that trusts the header would allocate width * height * 4 bytes.
std::vector<uint8_t> pngHeaderOnly(uint32_t width, uint32_t height) {
    std::vector<uint8_t> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    std::vector<uint8_t> chunk = {'I', 'H', 'D', 'R'};
    putBigEndian(chunk, width);
    putBigEndian(chunk, height);
    chunk.insert(chunk.end(), {8, 6, 0, 0, 0});
    putBigEndian(png, 13);
    png.insert(png.end(), chunk.begin(), chunk.end());
    putBigEndian(png, crc32(chunk.data(), chunk.size()));
    return png;
}

TEST(ImageDecoder, DecodesToStraightRgbaRowsTopToBottom) {
    Image source = solidImage(3, 2, {10, 20, 30, 255});
    // Mark the top-left and bottom-right pixels so that orientation shows.
    source.rgba[0] = 200;
    source.rgba[3] = 128;
    source.rgba[(1 * 3 + 2) * 4 + 1] = 99;
    std::vector<uint8_t> png = encodePng(source);
    LogCapture log;
    auto image = decodeImage(png.data(), png.size(), "marks.png");
    ASSERT_TRUE(image);
    EXPECT_EQ(image->width, 3);
    EXPECT_EQ(image->height, 2);
    EXPECT_EQ(image->rgba, source.rgba);
    EXPECT_TRUE(log.lines().empty());
}

TEST(Premultiply, ScalesEachColourByItsAlphaAndClearsTransparentOnes) {
    struct Case {
        uint8_t in[4], out[4];
    };
    const Case cases[] = {
        {{200, 100, 50, 255}, {200, 100, 50, 255}}, // opaque: unchanged
        {{255, 255, 255, 0}, {0, 0, 0, 0}},         // transparent: no colour left to bleed
        {{255, 128, 1, 128}, {128, 64, 1, 128}},    // half: rounded to nearest
        {{255, 255, 255, 1}, {1, 1, 1, 1}},
    };
    for (const Case& c : cases) {
        uint8_t out[4];
        premultiplyAlpha(c.in, out, 1);
        EXPECT_EQ(std::vector<uint8_t>(out, out + 4), std::vector<uint8_t>(c.out, c.out + 4))
            << "from " << int(c.in[0]) << "," << int(c.in[1]) << "," << int(c.in[2]) << ","
            << int(c.in[3]);
    }
    // In place, over several pixels.
    uint8_t row[8] = {10, 20, 30, 255, 90, 90, 90, 0};
    premultiplyAlpha(row, row, 2);
    EXPECT_EQ(std::vector<uint8_t>(row, row + 8),
              (std::vector<uint8_t>{10, 20, 30, 255, 0, 0, 0, 0}));
}

TEST(ImageDecoder, RefusesBrokenAndOversizedPicturesWithOneNamedError) {
    std::vector<uint8_t> good = encodePng(solidImage(8, 8, {1, 2, 3, 255}));
    std::vector<uint8_t> garbage = {'n', 'o', 't', ' ', 'a', 'n', ' ', 'i', 'm', 'a', 'g', 'e'};
    std::vector<uint8_t> truncated(good.begin(), good.begin() + std::ptrdiff_t(good.size() / 2));
    std::vector<uint8_t> huge = pngHeaderOnly(100000, 100000);
    std::vector<uint8_t> wide = pngHeaderOnly(9000, 1);
    struct Case {
        const char* name;
        const std::vector<uint8_t>* bytes;
        std::string error; // exact, or a prefix ending in ": " when the decoder's words follow
    } cases[] = {
        // clang-format off
        {"garbage.png", &garbage, "cannot decode image 'garbage.png': Image not of any known type, or corrupt"},
        {"truncated.png", &truncated, "cannot decode image 'truncated.png': "},
        {"huge.png", &huge, "image 'huge.png' is 100000 x 100000, over the limit"},
        {"wide.png", &wide, "image 'wide.png' is 9000 x 1, over the limit"},
        // clang-format on
    };
    for (const Case& c : cases) {
        LogCapture log;
        EXPECT_FALSE(decodeImage(c.bytes->data(), c.bytes->size(), c.name)) << c.name;
        ASSERT_EQ(log.lines().size(), 1u) << c.name;
        EXPECT_EQ(log.lines()[0].level, LogLevel::Error);
        if (c.error.back() == ' ')
            EXPECT_EQ(log.lines()[0].text.rfind(c.error, 0), 0u) << log.lines()[0].text;
        else
            EXPECT_EQ(log.lines()[0].text, c.error);
    }
    LogCapture log;
    EXPECT_FALSE(decodeImage(nullptr, 0, "none.png"));
    EXPECT_TRUE(log.contains("cannot decode image 'none.png': no data"));
    ImageLimits small;
    small.maxPixels = 63;
    EXPECT_FALSE(decodeImage(good.data(), good.size(), "eight.png", small));
    EXPECT_TRUE(log.contains("image 'eight.png' is 8 x 8, over the limit"));
}

// The size alone, from the header: what the decoder would refuse for its header is refused with
// the same words; what is wrong further in is left for the decoding.
TEST(ImageDecoder, ReadsTheSizeFromTheHeaderAlone) {
    std::vector<uint8_t> good = encodePng(solidImage(5, 3, {1, 2, 3, 255}));
    std::vector<uint8_t> cutAfterHeader(good.begin(),
                                        good.begin() + std::ptrdiff_t(kImageHeaderBytes));
    std::vector<uint8_t> paletted = good;
    paletted[25] = 3; // colour type: palette (its checksum is not the header reader's business)
    std::vector<uint8_t> badDepth = good;
    badDepth[24] = 7;
    std::vector<uint8_t> jpeg = {0xFF, 0xD8, 0xFF, 0xE0, 0, 0x10, 'J', 'F', 'I', 'F'};
    std::vector<uint8_t> garbage = {'n', 'o', 't', ' ', 'a', 'n', ' ', 'i', 'm', 'a', 'g', 'e'};
    std::vector<uint8_t> signatureOnly(good.begin(), good.begin() + 8);
    std::vector<uint8_t> empty = pngHeaderOnly(0, 4);
    std::vector<uint8_t> wide = pngHeaderOnly(9000, 1);
    struct Case {
        const char* name;
        const std::vector<uint8_t>* bytes;
        int width, height; // 0: refused
        std::string error;
    } cases[] = {
        // clang-format off
        {"good.png", &good, 5, 3, ""},
        {"cut.png", &cutAfterHeader, 5, 3, ""},
        {"paletted.png", &paletted, 5, 3, ""},
        {"depth.png", &badDepth, 0, 0, "cannot decode image 'depth.png': Corrupt PNG"},
        {"photo.png", &jpeg, 0, 0, "cannot decode image 'photo.png': JPEG is not supported, only PNG"},
        {"garbage.png", &garbage, 0, 0, "cannot decode image 'garbage.png': Image not of any known type, or corrupt"},
        {"signature.png", &signatureOnly, 0, 0, "cannot decode image 'signature.png': Corrupt PNG"},
        {"empty.png", &empty, 0, 0, "cannot decode image 'empty.png': empty picture"},
        {"wide.png", &wide, 0, 0, "image 'wide.png' is 9000 x 1, over the limit"},
        // clang-format on
    };
    for (const Case& c : cases) {
        LogCapture log;
        auto size = readImageSize(c.bytes->data(), c.bytes->size(), c.name);
        if (c.width == 0) {
            EXPECT_FALSE(size) << c.name;
            ASSERT_EQ(log.lines().size(), 1u) << c.name;
            EXPECT_EQ(log.lines()[0].text, c.error);
        } else {
            ASSERT_TRUE(size) << c.name;
            EXPECT_EQ(size->width, c.width);
            EXPECT_EQ(size->height, c.height);
            EXPECT_TRUE(log.lines().empty()) << c.name;
        }
    }
}

// An empty first data chunk once made the decoder copy into a null buffer (found by mutation
// under the undefined-behaviour sanitizer). Empty chunks carry nothing: the picture is the same.
TEST(ImageDecoder, EmptyDataChunksChangeNothing) {
    Image source = solidImage(4, 4, {9, 8, 7, 255});
    std::vector<uint8_t> png = encodePng(source);
    std::vector<uint8_t> empty;
    putBigEndian(empty, 0);
    const uint8_t type[4] = {'I', 'D', 'A', 'T'};
    empty.insert(empty.end(), type, type + 4);
    putBigEndian(empty, crc32(type, 4));
    const size_t afterHeader = 8 + 12 + 13;
    std::vector<uint8_t> padded = png;
    padded.insert(padded.begin() + std::ptrdiff_t(afterHeader), empty.begin(), empty.end());
    LogCapture log;
    auto image = decodeImage(padded.data(), padded.size(), "padded.png");
    ASSERT_TRUE(image);
    EXPECT_EQ(image->rgba, source.rgba);
    std::vector<uint8_t> cut(padded.begin(), padded.begin() + std::ptrdiff_t(afterHeader + 8));
    EXPECT_FALSE(decodeImage(cut.data(), cut.size(), "cut.png"));
    EXPECT_EQ(log.count(LogLevel::Error), 1u);
}

TEST(AssetRoot, RefusesPathsThatLeaveTheRoot) {
    TempDir dir;
    dir.writeText("inside.txt", "ok");
    AssetRoot assets;
    assets.setRoot(dir.path() / "root");
    dir.writeText("root/a b/c.txt", "spaces are fine");
    // Links out of the root to a folder and a device, and a pipe, which would never end; a link
    // to a regular file outside (a packaged font linked to the system's copy) is read.
    std::filesystem::create_symlink(dir.path() / "inside.txt", dir.path() / "root" / "out.txt");
    std::filesystem::create_symlink(dir.path(), dir.path() / "root" / "a b" / "deeper");
    std::filesystem::create_symlink("/dev/zero", dir.path() / "root" / "zero");
    ASSERT_EQ(::mkfifo((dir.path() / "root" / "pipe").c_str(), 0644), 0);
    std::filesystem::create_symlink("a b/c.txt", dir.path() / "root" / "link.txt");
    struct Case {
        std::string path;
        std::string error;
    } cases[] = {
        // clang-format off
        {"/etc/passwd", "refused asset path '/etc/passwd': absolute path"},
        {"../inside.txt", "refused asset path '../inside.txt': '..' leaves the asset root"},
        {"a b/../../inside.txt", "refused asset path 'a b/../../inside.txt': '..' leaves the asset root"},
        {"a\\..\\..\\inside.txt", "refused asset path 'a\\..\\..\\inside.txt': '..' leaves the asset root"},
        {"", "refused asset path '': empty path"},
        {"missing.png", "cannot read asset 'missing.png': no such file"},
        {"a b", "cannot read asset 'a b': not a regular file"},
        {"a b/deeper/inside.txt", "refused asset path 'a b/deeper/inside.txt': a link leads out of the asset root"},
        {"zero", "refused asset path 'zero': a link leads out of the asset root"},
        {"pipe", "cannot read asset 'pipe': not a regular file"},
        // clang-format on
    };
    for (const Case& c : cases) {
        LogCapture log;
        EXPECT_FALSE(assets.readFile(c.path)) << c.path;
        ASSERT_EQ(log.lines().size(), 1u) << c.path;
        EXPECT_EQ(log.lines()[0].text, c.error);
        EXPECT_FALSE(assets.exists(c.path));
    }
    EXPECT_EQ(assets.readText("a b/c.txt"), "spaces are fine");
    EXPECT_EQ(assets.readText("./a b/c.txt"), "spaces are fine");
    EXPECT_EQ(assets.readText("link.txt"), "spaces are fine"); // a link inside the root is fine
    EXPECT_EQ(assets.readText("out.txt"), "ok");
    EXPECT_TRUE(assets.exists("out.txt"));
    std::filesystem::create_symlink(dir.path() / "pipe-outside", dir.path() / "root" / "to-pipe");
    ASSERT_EQ(::mkfifo((dir.path() / "pipe-outside").c_str(), 0644), 0);
    EXPECT_TRUE(assets.exists("a b/c.txt"));
    LogCapture log;
    EXPECT_FALSE(assets.readFile("to-pipe"));
    EXPECT_TRUE(log.contains("refused asset path 'to-pipe': a link leads out of the asset root"));
    EXPECT_TRUE(assets.fullPath("../x").empty());
    EXPECT_EQ(assets.fullPath("a b/c.txt"), dir.path() / "root" / "a b/c.txt");
}

TEST(AssetRoot, RefusesFilesOverTheSizeLimitWithoutReadingThem) {
    TempDir dir;
    auto file = dir.writeText("big.bin", "");
    std::filesystem::resize_file(file, AssetRoot::kMaxFileBytes + 1); // sparse: nothing is written
    AssetRoot assets;
    assets.setRoot(dir.path());
    LogCapture log;
    EXPECT_FALSE(assets.readFile("big.bin"));
    EXPECT_TRUE(
        log.contains("cannot read asset 'big.bin': 67108865 bytes, over the limit of 67108864"));
    EXPECT_EQ(AssetRoot::directoryOf("a/b/c.plist"), "a/b/");
    EXPECT_EQ(AssetRoot::directoryOf("c.plist"), "");
}

TEST(TextureCache, DecodesOnceAndLogsEachFailingPathOnce) {
    TempDir dir;
    dir.writePicture("pics/red.png", solidImage(4, 2, {255, 0, 0, 255}));
    dir.writeText("pics/broken.png", "not a picture");
    AssetRoot assets;
    assets.setRoot(dir.path());
    TextureCache cache(assets);
    LogCapture log;

    Ref<Texture> red = cache.get("pics/red.png");
    ASSERT_TRUE(red);
    EXPECT_EQ(red->getSize(), Size(4, 2));
    EXPECT_EQ(red->getKey(), "pics/red.png");
    EXPECT_EQ(cache.get("pics/red.png").get(), red.get());

    for (int i = 0; i < 3; ++i) {
        EXPECT_FALSE(cache.get("pics/missing.png"));
        EXPECT_FALSE(cache.get("pics/broken.png"));
    }
    ASSERT_EQ(log.lines().size(), 2u);
    EXPECT_EQ(log.lines()[0].text, "cannot read asset 'pics/missing.png': no such file");
    EXPECT_EQ(log.lines()[1].text,
              "cannot decode image 'pics/broken.png': Image not of any known type, or corrupt");

    // A generated picture under a failed name replaces the failure.
    Ref<Texture> made = cache.add("pics/missing.png", solidImage(2, 2, {0, 0, 0, 255}));
    ASSERT_TRUE(made);
    EXPECT_EQ(cache.get("pics/missing.png").get(), made.get());
    EXPECT_EQ(cache.size(), 2u);
    EXPECT_FALSE(cache.add("bad", Image{2, 2, {}}));
    EXPECT_TRUE(log.contains("texture 'bad': image of 2 x 2 with 0 bytes is malformed"));

    cache.remove("pics/red.png");
    EXPECT_FALSE(cache.contains("pics/red.png"));
    Ref<Texture> again = cache.get("pics/red.png");
    ASSERT_TRUE(again);
    EXPECT_NE(again.get(), red.get());
}

// Two picture sets with the same paths: the cache reads the one its chooser picks (once, at the
// first picture), and its textures are the same size in points whatever the set. A picture
// missing from the two-pixel set shows from the one-pixel set, with one error; assets without
// that set show the one-pixel set.
TEST(TextureCache, ReadsOnePictureSetChosenAtTheFirstPicture) {
    TempDir dir;
    dir.writePicture("pics/red.png", solidImage(4, 2, {255, 0, 0, 255}));
    dir.writePicture("2x/pics/red.png", solidImage(8, 4, {200, 0, 0, 255}));
    dir.writePicture("pics/only.png", solidImage(3, 3, {0, 0, 255, 255}));
    AssetRoot assets;
    assets.setRoot(dir.path());
    struct Case {
        int chosen;
        int pixelWidth;
        float scale;
    };
    for (const Case& c : {Case{1, 4, 1}, Case{2, 8, 2}}) {
        SCOPED_TRACE(c.chosen);
        TextureCache::forgetKeptPictures();
        TextureCache cache(assets);
        int asked = 0;
        cache.setPictureScaleChooser([&asked, &c] {
            ++asked;
            return c.chosen;
        });
        LogCapture log;
        Ref<Texture> red = cache.get("pics/red.png");
        ASSERT_TRUE(red);
        EXPECT_EQ(red->getSize(), Size(4, 2));
        EXPECT_EQ(red->getWidth(), c.pixelWidth);
        EXPECT_EQ(red->getScale(), c.scale);
        EXPECT_EQ(red->getKey(), "pics/red.png");
        EXPECT_EQ(red->getImage().rgba[0], c.chosen == 2 ? 200 : 255);

        Ref<Texture> only = cache.get("pics/only.png");
        ASSERT_TRUE(only);
        EXPECT_EQ(only->getSize(), Size(3, 3));
        EXPECT_EQ(only->getScale(), 1.0f);
        EXPECT_EQ(log.lines().size(), c.chosen == 2 ? 1u : 0u);
        if (c.chosen == 2) {
            EXPECT_TRUE(
                log.contains("no two-pixel picture 'pics/only.png'; showing the one-pixel one"));
        }
        EXPECT_EQ(asked, 1);
        EXPECT_EQ(cache.pictureScale(), c.chosen);
    }
    // Assets without the two-pixel set at all: the one-pixel set, with one warning.
    TempDir plain;
    plain.writePicture("pics/red.png", solidImage(4, 2, {255, 0, 0, 255}));
    AssetRoot plainAssets;
    plainAssets.setRoot(plain.path());
    TextureCache cache(plainAssets);
    cache.setPictureScaleChooser([] { return 2; });
    LogCapture log;
    Ref<Texture> red = cache.get("pics/red.png");
    ASSERT_TRUE(red);
    EXPECT_EQ(red->getScale(), 1.0f);
    EXPECT_EQ(cache.pictureScale(), 1);
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.lines()[0].text,
              "the assets have no two-pixel pictures (2x/); showing the one-pixel ones");
}

// The two-pixel set's list of pictures it shows from the one-pixel set (files and folders): those
// are read at one pixel a point without a word, even where a two-pixel file is there; the
// one-pixel set reads no list.
TEST(TextureCache, ShowsTheListedPicturesOfTheTwoPixelSetAtOnePixel) {
    TempDir dir;
    dir.writePicture("pics/red.png", solidImage(4, 2, {255, 0, 0, 255}));
    dir.writePicture("2x/pics/red.png", solidImage(8, 4, {200, 0, 0, 255}));
    dir.writePicture("pics/sky.png", solidImage(4, 2, {0, 0, 255, 255}));
    dir.writePicture("2x/pics/sky.png", solidImage(8, 4, {0, 0, 200, 255}));
    dir.writePicture("backs/1.png", solidImage(6, 4, {0, 255, 0, 255}));
    dir.writePicture("backs/more/2.png", solidImage(6, 4, {0, 255, 0, 255}));
    dir.writeText("2x/one-pixel.txt", "# kept at one pixel\npics/sky.png\r\nbacks/\n\n");
    AssetRoot assets;
    assets.setRoot(dir.path());
    struct Case {
        std::string path;
        float scaleInTwoPixelSet;
    };
    const Case cases[] = {
        {"pics/red.png", 2}, {"pics/sky.png", 1}, {"backs/1.png", 1}, {"backs/more/2.png", 1}};
    for (int set : {2, 1}) {
        TextureCache::forgetKeptPictures();
        TextureCache cache(assets);
        cache.setPictureScale(set);
        LogCapture log;
        for (const Case& c : cases) {
            SCOPED_TRACE(c.path + " in set " + std::to_string(set));
            Ref<Texture> picture = cache.get(c.path);
            ASSERT_TRUE(picture);
            EXPECT_EQ(picture->getScale(), set == 2 ? c.scaleInTwoPixelSet : 1.0f);
            EXPECT_EQ(picture->getSize().width, picture->getWidth() / picture->getScale());
        }
        EXPECT_TRUE(log.lines().empty()) << log.lines()[0].text;
    }
}

// Getting a picture reads its header only; the pixels come when first asked for, once, and a
// picture whose data is broken beyond its header is one error at that moment, then draws as
// nothing.
TEST(TextureCache, DecodesPixelsOnFirstUseOnly) {
    TempDir dir;
    Image source = solidImage(4, 2, {255, 0, 0, 255});
    source.rgba[4] = 7; // the second pixel, so that the pixels are told from a plain fill
    dir.writePicture("pics/red.png", source);
    std::vector<uint8_t> good = encodePng(solidImage(6, 6, {0, 0, 255, 255}));
    good.resize(good.size() / 2);
    dir.writeText("pics/cut.png", std::string(good.begin(), good.end()));
    AssetRoot assets;
    assets.setRoot(dir.path());
    TextureCache cache(assets);
    TextureCache::forgetKeptPictures();
    LogCapture log;

    Ref<Texture> red = cache.get("pics/red.png");
    Ref<Texture> cut = cache.get("pics/cut.png");
    ASSERT_TRUE(red && cut);
    EXPECT_EQ(red->getSize(), Size(4, 2));
    EXPECT_EQ(cut->getSize(), Size(6, 6));
    EXPECT_FALSE(red->hasPixels());
    EXPECT_FALSE(cut->hasPixels());
    EXPECT_TRUE(log.lines().empty());

    EXPECT_EQ(red->getImage().rgba, source.rgba);
    EXPECT_TRUE(red->hasPixels());
    // Pixels let go are decoded again, the same.
    red->releasePixels();
    EXPECT_FALSE(red->hasPixels());
    EXPECT_EQ(red->getImage().rgba, source.rgba);

    for (int i = 0; i < 3; ++i) {
        const Image& none = cut->getImage();
        EXPECT_EQ(none.width, 6);
        EXPECT_EQ(none.rgba, std::vector<uint8_t>(6 * 6 * 4, 0));
    }
    cut->releasePixels();
    cut->getImage();
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.lines()[0].text.rfind("cannot decode image 'pics/cut.png': ", 0), 0u)
        << log.lines()[0].text;

    // Pixels handed in are the only copy: they stay.
    Ref<Texture> made = cache.add("made", solidImage(2, 2, {1, 2, 3, 255}));
    made->releasePixels();
    EXPECT_TRUE(made->hasPixels());
}

// A later cache in the same process (the game launched again) finds the pictures of the earlier
// one, decoded pixels and all, while their files stay the same; a file written anew is read anew,
// and a path removed is let go for good.
TEST(TextureCache, KeepsPicturesForTheProcess) {
    TempDir dir;
    dir.writePicture("a.png", solidImage(3, 3, {10, 20, 30, 255}));
    dir.writePicture("b.png", solidImage(2, 2, {1, 1, 1, 255}));
    dir.writeText("broken.png", "not a picture");
    AssetRoot assets;
    assets.setRoot(dir.path());
    TextureCache::forgetKeptPictures();
    LogCapture log;
    Ref<Texture> a, b;
    {
        TextureCache first(assets);
        a = first.get("a.png");
        b = first.get("b.png");
        ASSERT_TRUE(a && b);
        a->getImage();
        EXPECT_FALSE(first.get("broken.png"));
        first.clear();
    }
    EXPECT_EQ(TextureCache::keptPictureCount(), 2u);

    std::filesystem::remove(dir.path() / "b.png");
    dir.writePicture("b.png", solidImage(5, 1, {1, 1, 1, 255}));
    std::filesystem::last_write_time(dir.path() / "b.png",
                                     std::filesystem::last_write_time(dir.path() / "a.png") +
                                         std::chrono::seconds(1));
    TextureCache second(assets);
    EXPECT_EQ(second.get("a.png").get(), a.get());
    EXPECT_TRUE(a->hasPixels());
    Ref<Texture> newB = second.get("b.png");
    ASSERT_TRUE(newB);
    EXPECT_NE(newB.get(), b.get());
    EXPECT_EQ(newB->getSize(), Size(5, 1));
    // A failure is not kept: the new cache names it once more.
    EXPECT_FALSE(second.get("broken.png"));
    EXPECT_EQ(log.count(LogLevel::Error), 2u);

    second.remove("a.png");
    EXPECT_EQ(TextureCache::keptPictureCount(), 1u);
    EXPECT_NE(second.get("a.png").get(), a.get());
}

// Bands: where a picture can show (a pixel of margin for filtering) and where it stays opaque
// (a pixel inside), band of rows by band of rows.
TEST(TextureBands, FollowTheVisibleAndTheOpaqueParts) {
    // 40 x 32: opaque from x = 10 to 29 in rows 4 to 27, a faint pixel at x = 35 in row 12, the
    // rest transparent. Bands are eight rows each.
    Image image = solidImage(40, 32, {0, 0, 0, 0});
    for (int y = 4; y < 28; ++y)
        for (int x = 10; x < 30; ++x)
            image.rgba[(size_t(y) * 40 + size_t(x)) * 4 + 3] = 255;
    image.rgba[(12 * 40 + 35) * 4 + 3] = 1;
    Ref<Texture> texture = Texture::create(std::move(image), "bands");
    struct Expected {
        int y0, y1, x0, x1, opaqueX0, opaqueX1; // opaqueX0 == opaqueX1: none
    } expected[] = {
        {0, 8, 9, 31, 0, 0},    // rows 0-3 transparent: not opaque
        {8, 16, 9, 37, 11, 29}, // the faint pixel shows; opaque a pixel inside
        {16, 24, 9, 31, 11, 29},
        {24, 32, 9, 31, 0, 0},
    };
    const std::vector<PictureBand>& bands = texture->getBands();
    ASSERT_EQ(bands.size(), std::size(expected));
    for (size_t i = 0; i < bands.size(); ++i) {
        const Expected& e = expected[i];
        const PictureBand& b = bands[i];
        EXPECT_EQ(b.y0, e.y0) << i;
        EXPECT_EQ(b.y1, e.y1) << i;
        EXPECT_EQ(b.x0, e.x0) << i;
        EXPECT_EQ(b.x1, e.x1) << i;
        if (e.opaqueX0 == e.opaqueX1) {
            EXPECT_GE(b.opaqueX0, b.opaqueX1) << i;
        } else {
            EXPECT_EQ(b.opaqueX0, e.opaqueX0) << i;
            EXPECT_EQ(b.opaqueX1, e.opaqueX1) << i;
        }
    }

    Ref<Texture> clear = Texture::create(solidImage(8, 8, {0, 0, 0, 0}), "clear");
    EXPECT_TRUE(clear->getBands().empty());
    // Alike bands are one.
    Ref<Texture> full = Texture::create(solidImage(8, 20, {1, 2, 3, 255}), "full");
    ASSERT_EQ(full->getBands().size(), 1u);
    EXPECT_EQ(full->getBands()[0].y1, 20);
    EXPECT_EQ(full->getBands()[0].opaqueX0, 0);
    EXPECT_EQ(full->getBands()[0].opaqueX1, 8);
}

} // namespace
} // namespace engine
