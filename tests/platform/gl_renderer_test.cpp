// The GL renderer on Mesa's software rasteriser: what lands in which pixel, blending, clipping,
// layers for cross-fades, exact-fit stretching, and batching that matches the shared count.
#include <GLES2/gl2.h>
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <gtest/gtest.h>

#include "engine/platform/sdl/sdl_platform.h"
#include "engine/render/atlas.h"
#include "engine/render/coverage.h"
#include "engine/render/draw_list.h"
#include "engine/render/gl/gl_batch.h"
#include "engine/render/gl/gl_renderer.h"
#include "gl_test_context.h"

namespace {

using engine::BlendMode;
using engine::Color3B;
using engine::Color4B;
using engine::DrawList;
using engine::Image;
using engine::Size;
using engine::Texture;
using platform_testing::pixelAt;
using platform_testing::regionMatches;

// A quad over the design rectangle (x, y, w, h), showing the whole texture.
void addRect(DrawList& list, float x, float y, float w, float h, Color4B color,
             Texture* texture = nullptr, BlendMode blend = BlendMode::Alpha) {
    const float tw = texture ? texture->getSize().width : 0,
                th = texture ? texture->getSize().height : 0;
    const engine::Vertex v[4] = {
        // clang-format off
        {x, y, 0, th, color},
        {x + w, y, tw, th, color},
        {x + w, y + h, tw, 0, color},
        {x, y + h, 0, 0, color},
        // clang-format on
    };
    list.addQuad(texture, blend, v);
}

Image quadrants(int size, Color4B topLeft, Color4B topRight, Color4B bottomLeft,
                Color4B bottomRight) {
    Image image;
    image.width = image.height = size;
    image.rgba.resize(size_t(size) * size_t(size) * 4);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const Color4B c = y < size / 2 ? (x < size / 2 ? topLeft : topRight)
                                           : (x < size / 2 ? bottomLeft : bottomRight);
            uint8_t* p = &image.rgba[(size_t(y) * size_t(size) + size_t(x)) * 4];
            p[0] = c.r, p[1] = c.g, p[2] = c.b, p[3] = c.a;
        }
    }
    return image;
}

class GlRendererTest : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string why;
        if (!platform_testing::glContext(why))
            GTEST_SKIP() << "no GL ES 2 context on this machine: " << why;
        renderer_.setOffscreen(true);
    }
    void TearDown() override { renderer_.releaseGl(); }

    // Renders the list with the 960 x 640 design area over a frame of the given size.
    Image render(DrawList& list, Size frame = Size(96, 64), Size design = Size(960, 640)) {
        list.finish();
        renderer_.render(list, frame, design);
        Image image;
        EXPECT_TRUE(renderer_.readPixels(image));
        return image;
    }

    void expectRegion(const Image& image, int x, int y, int w, int h, Color3B color, int tolerance,
                      const std::string& what) {
        std::string detail;
        if (!regionMatches(image, x, y, w, h, color, tolerance, detail)) {
            ADD_FAILURE() << what << ": " << detail << "; picture saved as "
                          << platform_testing::saveFailedPicture(
                                 image,
                                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
        }
    }

    engine::GlRenderer renderer_;
};

TEST_F(GlRendererTest, PlacesQuadsInDesignPointsWithTheOriginBottomLeft) {
    DrawList list;
    // The lower-left quarter red, a textured square in the upper right.
    addRect(list, 0, 0, 480, 320, {255, 0, 0, 255});
    engine::Ref<Texture> texture = Texture::create(
        quadrants(8, {0, 255, 0, 255}, {0, 0, 255, 255}, {255, 255, 0, 255}, {255, 0, 255, 255}),
        "quadrants");
    addRect(list, 480, 320, 480, 320, {255, 255, 255, 255}, texture.get());
    const Image image = render(list);
    ASSERT_EQ(image.width, 96);
    ASSERT_EQ(image.height, 64);
    // Rows come back top first: the red quarter is at the bottom left.
    expectRegion(image, 2, 34, 44, 28, {255, 0, 0}, 0, "lower-left quad");
    expectRegion(image, 2, 2, 44, 28, {0, 0, 0}, 0, "upper left stays clear");
    // The texture's top-left quadrant (green) shows at the top-left of its quad.
    // (Clear of the quadrant borders, where filtering mixes neighbouring texels.)
    expectRegion(image, 51, 2, 16, 10, {0, 255, 0}, 2, "texture top-left");
    expectRegion(image, 77, 2, 16, 10, {0, 0, 255}, 2, "texture top-right");
    expectRegion(image, 51, 20, 16, 10, {255, 255, 0}, 2, "texture bottom-left");
    expectRegion(image, 77, 20, 16, 10, {255, 0, 255}, 2, "texture bottom-right");
}

TEST_F(GlRendererTest, StretchesTheDesignAreaToAnyFrame) {
    DrawList list;
    addRect(list, 0, 0, 480, 320, {255, 255, 255, 255});
    // A square frame: x and y scale differently, nothing is cropped.
    const Image image = render(list, Size(60, 60));
    expectRegion(image, 0, 30, 30, 30, {255, 255, 255}, 0, "lower-left quarter");
    expectRegion(image, 30, 0, 30, 60, {0, 0, 0}, 0, "right half");
    expectRegion(image, 0, 0, 30, 30, {0, 0, 0}, 0, "upper-left quarter");
}

TEST_F(GlRendererTest, BlendsByOpacityTintAndAdditiveMode) {
    DrawList list;
    addRect(list, 0, 0, 960, 640, {100, 100, 100, 255});
    addRect(list, 0, 0, 320, 640, {255, 255, 255, 128});                             // half white
    addRect(list, 320, 0, 320, 640, {0, 100, 0, 255}, nullptr, BlendMode::Additive); // adds green
    engine::Ref<Texture> white =
        Texture::create(quadrants(4, {255, 255, 255, 255}, {255, 255, 255, 255},
                                  {255, 255, 255, 255}, {255, 255, 255, 255}),
                        "white");
    addRect(list, 640, 0, 320, 640, {200, 50, 0, 255}, white.get()); // tinted texture
    const Image image = render(list);
    expectRegion(image, 2, 2, 28, 60, {178, 178, 178}, 2, "half-transparent white over grey");
    expectRegion(image, 34, 2, 28, 60, {100, 200, 100}, 1, "additive green");
    expectRegion(image, 66, 2, 28, 60, {200, 50, 0}, 1, "tinted texture");
    EXPECT_EQ(pixelAt(image, 10, 10).a, 255);
}

TEST_F(GlRendererTest, MagnifiedEdgesBlendWithoutADarkRim) {
    // White on the left, fully transparent (stored as black) on the right, magnified so that
    // filtering mixes the two across the middle. Premultiplied, the mix is half-covered white:
    // over white it stays white, added to black it is half white. With straight alpha the
    // transparent pixels' black would darken the one and halve the other again. A small picture
    // (on a shared page) and a large one (on a page of its own) go up alike.
    auto halves = [](int w, int h) {
        Image image;
        image.width = w;
        image.height = h;
        image.rgba.assign(size_t(w) * size_t(h) * 4, 0);
        for (int y = 0; y < h; ++y)
            std::fill_n(&image.rgba[size_t(y) * size_t(w) * 4], size_t(w / 2) * 4, uint8_t(255));
        return image;
    };
    struct Case {
        int textureWidth, textureHeight;
        BlendMode blend;
        Color4B background;
        uint8_t middle; // the frame's value where the two halves meet
    };
    for (const Case& c : {Case{4, 2, BlendMode::Alpha, {255, 255, 255, 255}, 255},
                          Case{4, 2, BlendMode::Additive, {0, 0, 0, 255}, 127},
                          Case{600, 440, BlendMode::Alpha, {255, 255, 255, 255}, 255}}) {
        SCOPED_TRACE(::testing::Message() << c.textureWidth << " x " << c.textureHeight
                                          << (c.blend == BlendMode::Additive ? " additive" : ""));
        engine::Ref<Texture> texture =
            Texture::create(halves(c.textureWidth, c.textureHeight), "halves");
        DrawList list;
        addRect(list, 0, 0, 960, 640, c.background);
        addRect(list, 0, 0, 960, 640, {255, 255, 255, 255}, texture.get(), c.blend);
        const Image image = render(list);
        EXPECT_NEAR(pixelAt(image, 48, 32).r, c.middle, 8);
        if (c.blend == BlendMode::Alpha)
            expectRegion(image, 0, 0, 96, 64, {255, 255, 255}, 1, "white over white");
    }
}

TEST_F(GlRendererTest, ClipsToNestedRectangles) {
    DrawList list;
    list.pushClip(engine::Rect(100, 100, 400, 400));
    list.pushClip(engine::Rect(300, 0, 600, 300)); // the two overlap in (300..500, 100..300)
    addRect(list, 0, 0, 960, 640, {255, 0, 0, 255});
    list.popClip();
    addRect(list, 0, 0, 960, 640, {0, 0, 255, 128});
    list.popClip();
    addRect(list, 900, 600, 60, 40, {0, 255, 0, 255});
    const Image image = render(list);
    // In pixels (1/10 of the design): red only in x 30..50, rows from the top 34..54.
    expectRegion(image, 31, 35, 18, 18, {127, 0, 128}, 2, "inside both clips: red, then half blue");
    expectRegion(image, 12, 16, 16, 16, {0, 0, 128}, 2, "inside the outer clip only: half blue");
    expectRegion(image, 55, 56, 8, 6, {0, 0, 0}, 0, "outside every clip");
    expectRegion(image, 91, 1, 4, 2, {0, 255, 0}, 0, "after the last pop nothing is clipped");
}

TEST_F(GlRendererTest, CrossFadesTwoLayers) {
    DrawList list;
    list.beginLayer(0);
    addRect(list, 0, 0, 960, 640, {255, 0, 0, 255});
    list.endLayer();
    list.beginLayer(1);
    addRect(list, 0, 0, 960, 640, {0, 0, 255, 255});
    addRect(list, 0, 0, 480, 640, {0, 255, 0, 128}); // half-covered: premultiplied in the layer
    list.endLayer();
    list.compositeLayer(1, 255);
    list.compositeLayer(0, 128);
    const Image image = render(list);
    expectRegion(image, 52, 4, 40, 56, {128, 0, 127}, 2, "half old red over new blue");
    expectRegion(image, 4, 4, 40, 56, {128, 64, 63}, 2, "half old red over new blue and green");
}

TEST_F(GlRendererTest, LayersKeepTransparencyForTheFrameBelow) {
    DrawList list;
    addRect(list, 0, 0, 960, 640, {0, 0, 200, 255});
    list.beginLayer(3);
    addRect(list, 0, 0, 480, 640, {255, 255, 255, 255});
    list.endLayer();
    list.compositeLayer(3, 255);
    const Image image = render(list);
    expectRegion(image, 2, 2, 44, 60, {255, 255, 255}, 0, "the layer's drawn half");
    expectRegion(image, 50, 2, 44, 60, {0, 0, 200}, 0, "the frame shows through the empty half");
}

TEST_F(GlRendererTest, BatchesLikeTheSharedDrawCallCount) {
    engine::Ref<Texture> a = Texture::create(quadrants(16, {}, {}, {}, {}), "a");
    engine::Ref<Texture> b = Texture::create(quadrants(16, {}, {}, {}, {}), "b");
    engine::Ref<Texture> big = Texture::create(quadrants(64, {}, {}, {}, {}), "big");
    DrawList list;
    for (int i = 0; i < 50; ++i)
        addRect(list, float(i), 0, 10, 10, {255, 255, 255, 255}, i % 2 ? a.get() : b.get());
    addRect(list, 0, 0, 10, 10, {255, 255, 255, 255}, a.get(),
            BlendMode::Additive);                      // blend changes
    addRect(list, 0, 0, 10, 10, {255, 255, 255, 255}); // untextured
    list.pushClip(engine::Rect(0, 0, 100, 100));
    addRect(list, 0, 0, 10, 10, {255, 255, 255, 255});
    list.popClip();
    addRect(list, 0, 0, 10, 10, {255, 255, 255, 255});
    addRect(list, 0, 0, 10, 10, {255, 255, 255, 255}, big.get());
    list.finish();

    renderer_.render(list, Size(96, 64), Size(960, 640));
    const engine::FrameStats stats = renderer_.lastFrameStats();
    // a and b share a page: 50 quads in one call; then additive, untextured, clipped, unclipped
    // and the texture that sits on the same page again.
    EXPECT_EQ(stats.drawCalls, 6u);
    EXPECT_EQ(stats.quads, 55u);
    EXPECT_EQ(stats.atlasPages, 1u);
    EXPECT_EQ(stats.drawCalls, engine::countDrawCalls(list, renderer_.atlas()));
}

TEST_F(GlRendererTest, DrawsBatchesLongerThanOneIndexBuffer) {
    // More quads than 16-bit indices reach: one draw with 32-bit indices, pieces without them
    // (the count is of the draws made).
    DrawList list;
    for (int i = 0; i < 20000; ++i)
        addRect(list, float(i % 96) * 10, 0, 10, 640, {uint8_t(i >= 19904 ? 255 : 0), 0, 0, 255});
    const Image image = render(list);
    EXPECT_EQ(renderer_.lastFrameStats().drawCalls, renderer_.hasWideIndices() ? 1u : 2u);
    expectRegion(image, 0, 0, 96, 64, {255, 0, 0}, 0, "the last quads of the long batch");
}

Image solid(int w, int h, Color4B c) {
    Image image;
    image.width = w;
    image.height = h;
    image.rgba.resize(size_t(w) * size_t(h) * 4);
    for (size_t i = 0; i < image.rgba.size(); i += 4) {
        image.rgba[i] = c.r;
        image.rgba[i + 1] = c.g;
        image.rgba[i + 2] = c.b;
        image.rgba[i + 3] = c.a;
    }
    return image;
}

TEST_F(GlRendererTest, KeepsEveryPictureIntactAsTexturesComeAndGo) {
    // Small pictures of distinct colours side by side in the atlas, each stretched over a grid
    // cell: a neighbour bleeding in at the edges, a picture not uploaded, or one uploaded over
    // another would show in some cell.
    auto colourOf = [](int i) {
        return Color4B{uint8_t(40 + 10 * i), uint8_t(250 - 9 * i), uint8_t(i % 2 ? 30 : 220), 255};
    };
    std::vector<engine::Ref<Texture>> textures;
    for (int i = 0; i < 20; ++i)
        textures.push_back(Texture::create(solid(8, 6, colourOf(i)), "t" + std::to_string(i)));
    auto drawAndCheck = [&](const std::string& when) {
        DrawList list;
        for (int i = 0; i < 20; ++i)
            addRect(list, float(i % 5) * 192, float(i / 5) * 160, 192, 160, {255, 255, 255, 255},
                    textures[size_t(i)].get());
        const Image image = render(list, Size(960, 640));
        for (int i = 0; i < 20; ++i) {
            const Color4B c = textures[size_t(i)]->getImage().rgba.empty()
                                  ? Color4B{}
                                  : Color4B{textures[size_t(i)]->getImage().rgba[0],
                                            textures[size_t(i)]->getImage().rgba[1],
                                            textures[size_t(i)]->getImage().rgba[2], 255};
            expectRegion(image, (i % 5) * 192, 640 - (i / 5 + 1) * 160, 192, 160, {c.r, c.g, c.b},
                         1, when + ": cell " + std::to_string(i));
        }
    };
    drawAndCheck("first frame");

    // Half of them go and new ones come: the new ones are uploaded, the others stay as they were.
    for (int i = 0; i < 20; i += 2)
        textures[size_t(i)] =
            Texture::create(solid(8, 6, colourOf(i + 20)), "n" + std::to_string(i));
    drawAndCheck("after replacing half");

    // Many pictures that go again leave so much room on the shared pages that the atlas packs
    // them afresh. Large pictures have pages of their own: one that goes frees its page, and one
    // that stays keeps its page, so that its pixels, let go once uploaded, are not decoded again.
    int decodes = 0;
    engine::Ref<Texture> backdrop = Texture::createLazy(700, 500, "backdrop", [&decodes] {
        ++decodes;
        return std::optional<Image>(solid(700, 500, {9, 90, 200, 255}));
    });
    const int xBefore = textures[19]->atlasX, yBefore = textures[19]->atlasY;
    {
        std::vector<engine::Ref<Texture>> many;
        DrawList list;
        for (int i = 0; i < 14; ++i) {
            many.push_back(Texture::create(solid(400, 400, {9, 9, 9, 255}), "m"));
            addRect(list, 0, 0, 96, 64, {255, 255, 255, 255}, many.back().get());
        }
        engine::Ref<Texture> large = Texture::create(solid(600, 600, {9, 9, 9, 255}), "large");
        addRect(list, 0, 0, 960, 640, {255, 255, 255, 255}, large.get());
        addRect(list, 0, 0, 960, 640, {255, 255, 255, 255}, backdrop.get());
        render(list, Size(96, 64));
        EXPECT_TRUE(backdrop->ownPage);
        EXPECT_FALSE(backdrop->hasPixels()) << "a large picture keeps its pixels once uploaded";
    }
    const int backdropPage = backdrop->atlasPage;
    drawAndCheck("after the atlas was packed afresh");
    EXPECT_NE(std::make_pair(textures[19]->atlasX, textures[19]->atlasY),
              std::make_pair(xBefore, yBefore))
        << "the pictures were not packed afresh";
    DrawList list;
    addRect(list, 0, 0, 960, 640, {255, 255, 255, 255}, backdrop.get());
    expectRegion(render(list), 0, 0, 96, 64, {9, 90, 200}, 1, "the large picture that stayed");
    EXPECT_EQ(backdrop->atlasPage, backdropPage);
    EXPECT_EQ(decodes, 1);
}

// Pictures got ready ahead of the frame that shows them: with no time to spare, each call
// uploads one, until all are there; the frame then draws them as if it had uploaded them itself,
// a picture premultiplied on a worker the same as one that was not.
TEST_F(GlRendererTest, GetsPicturesReadyAheadOneUploadAtATime) {
    int decodes = 0;
    std::vector<engine::Ref<Texture>> pictures = {
        Texture::createLazy(700, 500, "large",
                            [&decodes] {
                                ++decodes;
                                return std::optional<Image>(solid(700, 500, {200, 30, 30, 255}));
                            }),
        Texture::create(solid(8, 8, {20, 200, 40, 128}), "straight"),
    };
    Image premultiplied = solid(8, 8, {20, 200, 40, 128});
    engine::premultiplyAlpha(premultiplied.rgba.data(), premultiplied.rgba.data(), 64);
    premultiplied.premultiplied = true;
    pictures.push_back(Texture::create(premultiplied, "premultiplied"));

    EXPECT_FALSE(renderer_.prepare(pictures, 0));
    EXPECT_FALSE(pictures[0]->hasPixels()) << "the large picture went first and let go of them";
    EXPECT_FALSE(renderer_.prepare(pictures, 0));
    EXPECT_TRUE(renderer_.prepare(pictures, 0));
    EXPECT_TRUE(renderer_.prepare(pictures, 0));

    DrawList list;
    addRect(list, 0, 0, 480, 640, {255, 255, 255, 255}, pictures[0].get());
    addRect(list, 480, 0, 240, 640, {255, 255, 255, 255}, pictures[1].get());
    addRect(list, 720, 0, 240, 640, {255, 255, 255, 255}, pictures[2].get());
    const Image image = render(list);
    EXPECT_EQ(decodes, 1);
    expectRegion(image, 0, 0, 48, 64, {200, 30, 30}, 1, "the large picture");
    // Half of the green over black.
    expectRegion(image, 49, 1, 22, 62, {10, 100, 20}, 2, "the straight picture");
    expectRegion(image, 73, 1, 22, 62, {10, 100, 20}, 2, "the premultiplied picture");
}

// A browser can take the WebGL context away and give it back empty. Here every GL name the
// renderer could hold is deleted behind its back, as a lost context leaves them; told that the
// context came back, it draws the same frame again: pictures, a layer and its cross-fade.
TEST_F(GlRendererTest, DrawsTheSameFrameAfterTheContextComesBackEmpty) {
    engine::Ref<Texture> picture = Texture::create(
        quadrants(8, {255, 0, 0, 255}, {0, 255, 0, 255}, {0, 0, 255, 255}, {255, 255, 0, 255}),
        "quadrants");
    engine::Ref<Texture> small = Texture::create(solid(4, 4, {200, 40, 160, 255}), "small");
    auto frame = [&] {
        DrawList list;
        list.beginLayer(0);
        addRect(list, 0, 0, 480, 640, {255, 255, 255, 255}, picture.get());
        addRect(list, 480, 0, 480, 320, {255, 255, 255, 255}, small.get());
        list.endLayer();
        list.compositeLayer(0, 255);
        return render(list);
    };
    const Image before = frame();
    expectRegion(before, 52, 36, 40, 24, {200, 40, 160}, 1, "the small picture before");

    for (GLuint name = 1; name < 256; ++name) {
        glDeleteTextures(1, &name);
        glDeleteBuffers(1, &name);
        glDeleteFramebuffers(1, &name);
        glDeleteProgram(name);
    }
    // Deleting names that are not programs raised errors; a new context starts with none.
    while (glGetError() != GL_NO_ERROR) {
    }
    renderer_.contextRestored();
    const Image after = frame();
    ASSERT_EQ(after.rgba.size(), before.rgba.size());
    EXPECT_TRUE(after.rgba == before.rgba)
        << "the frame differs after the context came back; picture saved as "
        << platform_testing::saveFailedPicture(after, "context_restored");
}

// A large opaque picture of two pixels a point goes up at 16 bits a pixel with an ordered dither:
// each pixel within one step of its colour, the mean of a patch the colour itself, a colour the
// 16 bits hold exactly kept exactly; one with a transparent pixel stays at 32 bits. The same
// frame comes back after the context does.
TEST_F(GlRendererTest, StoresLargeOpaqueDensePicturesAtSixteenBitsDithered) {
    auto halves = [](Color4B left, Color4B right) {
        Image image = solid(600, 600, left);
        for (int y = 0; y < 600; ++y)
            for (int x = 300; x < 600; ++x)
                std::memcpy(&image.rgba[(size_t(y) * 600 + size_t(x)) * 4], &right, 4);
        return image;
    };
    const Color4B uneven{201, 122, 61, 255}, exact{255, 0, 0, 255};
    engine::Ref<Texture> opaque = Texture::create(halves(uneven, exact), "opaque", 2);
    Image holed = halves(uneven, exact);
    holed.rgba[3] = 0;
    engine::Ref<Texture> seeThrough = Texture::create(std::move(holed), "see-through", 2);
    auto frame = [&] {
        DrawList list;
        addRect(list, 0, 0, 300, 300, {255, 255, 255, 255}, opaque.get());
        addRect(list, 300, 0, 300, 300, {255, 255, 255, 255}, seeThrough.get());
        return render(list, Size(1920, 1280));
    };
    const Image image = frame();
    ASSERT_TRUE(opaque->ownPage);
    EXPECT_EQ(renderer_.atlas().pageBytesPerPixel(opaque->atlasPage), 2);
    EXPECT_EQ(renderer_.atlas().pageBytesPerPixel(seeThrough->atlasPage), 4);
    // Texel for pixel, clear of the edges and the halves' border: the rows come back top first.
    double sum[3] = {0, 0, 0};
    int worst = 0, differing = 0;
    for (int y = 700; y < 1200; ++y) {
        for (int x = 20; x < 280; ++x) {
            const uint8_t* p = &image.rgba[(size_t(y) * 1920 + size_t(x)) * 4];
            const uint8_t want[3] = {uneven.r, uneven.g, uneven.b};
            for (int c = 0; c < 3; ++c) {
                sum[c] += p[c];
                worst = std::max(worst, std::abs(int(p[c]) - int(want[c])));
                differing += p[c] != want[c];
            }
        }
    }
    const double pixels = 500.0 * 260.0;
    EXPECT_NEAR(sum[0] / pixels, uneven.r, 1.0);
    EXPECT_NEAR(sum[1] / pixels, uneven.g, 1.0);
    EXPECT_NEAR(sum[2] / pixels, uneven.b, 1.0);
    EXPECT_LE(worst, 8) << "more than one step of 5 bits away";
    EXPECT_GT(differing, 0) << "not stored at 16 bits";
    expectRegion(image, 340, 700, 240, 500, {255, 0, 0}, 1, "a colour 16 bits hold exactly");
    expectRegion(image, 620, 700, 240, 500, {201, 122, 61}, 1, "the see-through picture");

    for (GLuint name = 1; name < 256; ++name)
        glDeleteTextures(1, &name);
    while (glGetError() != GL_NO_ERROR) {
    }
    renderer_.contextRestored();
    const Image after = frame();
    EXPECT_TRUE(after.rgba == image.rgba) << "the frame differs after the context came back";
}

TEST(GlBatchPlan, MapsClipRectanglesOutwardsToWholePixels) {
    const engine::PixelRect r =
        engine::designRectToPixels(engine::Rect(15, 25, 10, 10), Size(96, 64), Size(960, 640));
    EXPECT_EQ(r, (engine::PixelRect{1, 2, 2, 2}));
    const engine::PixelRect outside = engine::designRectToPixels(engine::Rect(-100, 600, 2000, 100),
                                                                 Size(96, 64), Size(960, 640));
    EXPECT_EQ(outside, (engine::PixelRect{0, 60, 96, 4}));
}

// The plan draws a picture only where it can show and where no opaque picture drawn later covers
// it, in as many draw calls as the list asks for.
TEST(GlBatchPlan, LeavesOutTransparentAndHiddenParts) {
    engine::Ref<Texture> opaque = Texture::create(solid(100, 100, {10, 20, 30, 255}), "opaque");
    Image ringed = solid(40, 40, {0, 0, 0, 0});
    for (int y = 10; y < 30; ++y)
        for (int x = 10; x < 30; ++x)
            ringed.rgba[(size_t(y) * 40 + size_t(x)) * 4 + 3] = 255;
    engine::Ref<Texture> centre = Texture::create(std::move(ringed), "centre");
    const Color4B white{255, 255, 255, 255};
    DrawList list;
    addRect(list, 0, 0, 100, 100, white, opaque.get()); // its top half is covered below
    addRect(list, 10, 10, 40, 40, white, centre.get()); // only its middle can show
    addRect(list, 20, 55, 40, 40, white, centre.get()); // wholly under the cover
    addRect(list, 0, 50, 100, 50, white, opaque.get()); // the cover
    addRect(list, 0, 0, 100, 50, {255, 255, 255, 128}, opaque.get()); // see-through: hides nothing
    list.finish();

    engine::TextureAtlas atlas;
    engine::BatchPlan plan;
    // Four frame pixels a design point: every edge here lies on the rasteriser's 4 x 4 blocks.
    engine::planBatches(list, atlas, Size(400, 400), Size(100, 100), plan);
    EXPECT_NEAR(engine::drawListCoverage(list, Size(100, 100)), 1.0 + 0.16 + 0.16 + 0.5 + 0.5,
                1e-4);
    // The first picture's lower half less what the second one's opaque band hides (18 x 8
    // pixels), the middle of the second (its 8-row bands that can show, a pixel of margin round
    // the opaque square: 22 x 24 pixels), the cover and the see-through.
    EXPECT_NEAR(engine::planCoverage(plan, Size(400, 400), Size(100, 100)),
                0.5 - 18.0 * 8.0 / 10000 + 22.0 * 24.0 / 10000 + 0.5 + 0.5, 1e-4);
    EXPECT_EQ(plan.quads, 5u);
    EXPECT_EQ(plan.drawCalls, engine::countDrawCalls(list, atlas));
}

// A two-pixel picture is laid out in points: its quad's texture corners are points, which the
// plan turns into its pixels on the page, and its transparent margin is trimmed where it lies
// in points.
TEST(GlBatchPlan, TakesTextureCornersInPointsWhateverThePicturesScale) {
    Image ringed = solid(80, 80, {0, 0, 0, 0});
    for (int y = 20; y < 60; ++y)
        for (int x = 20; x < 60; ++x)
            ringed.rgba[(size_t(y) * 80 + size_t(x)) * 4 + 3] = 255;
    engine::Ref<Texture> centre = Texture::create(std::move(ringed), "centre@2", 2);
    ASSERT_EQ(centre->getSize(), Size(40, 40));
    DrawList list;
    addRect(list, 10, 10, 40, 40, {255, 255, 255, 255}, centre.get());
    addRect(list, 60, 60, 10, 10, {255, 255, 255, 255}, centre.get()); // too small to trim
    list.finish();
    engine::TextureAtlas atlas;
    engine::BatchPlan plan;
    engine::planBatches(list, atlas, Size(100, 100), Size(100, 100), plan);
    // The middle of the picture: its opaque square with half a point (a pixel) of margin across,
    // and its 4-point (8-pixel) bands that can show down: 21 x 24 points.
    EXPECT_NEAR(engine::planCoverage(plan, Size(100, 100), Size(100, 100)),
                21.0 * 24.0 / 10000 + 0.01, 1e-4);
    // The whole small quad spans the picture's 80 pixels on its page.
    const size_t last = plan.vertices.size() - 4;
    const Size page = atlas.pageDimensions(centre->atlasPage);
    EXPECT_NEAR((plan.vertices[last + 1].u - plan.vertices[last].u) * page.width, 80, 1e-3);
    EXPECT_NEAR((plan.vertices[last].v - plan.vertices[last + 3].v) * page.height, 80, 1e-3);
    EXPECT_NEAR(plan.vertices[last + 3].u * page.width, float(centre->atlasX), 1e-3);
}

// Where a picture's bands or an occluder's edge would make two pieces meet inside a row of the
// rasteriser's 4 x 4 pixel blocks, the meeting moves to a block line: the wider band grows over
// the narrower one's rows, occluders hide only whole blocks, and nothing that can show is lost.
TEST(GlBatchPlan, CutsAlongTheRasterisersBlocks) {
    // Bands of 8 rows: a narrow one, a wide one, a narrow one (visible columns 14-26, 2-38,
    // 14-26 with the pixel of margin).
    Image stepped = solid(40, 24, {0, 0, 0, 0});
    for (int y = 0; y < 24; ++y)
        for (int x = (y >= 8 && y < 16) ? 3 : 15; x < ((y >= 8 && y < 16) ? 37 : 25); ++x)
            stepped.rgba[(size_t(y) * 40 + size_t(x)) * 4 + 3] = 255;
    engine::Ref<Texture> picture = Texture::create(std::move(stepped), "stepped");
    engine::Ref<Texture> opaque = Texture::create(solid(40, 40, {10, 20, 30, 255}), "opaque");
    const Color4B white{255, 255, 255, 255};
    DrawList list;
    // Band boundaries at y = 2 + 8 = 10 and 18, inside block rows; the occluder's edges at
    // x = 51 and y = 10.
    addRect(list, 0, 2, 40, 24, white, picture.get());
    addRect(list, 40, 0, 40, 40, white, opaque.get());  // drawn over by the next
    addRect(list, 51, 10, 40, 40, white, opaque.get()); // the occluder
    list.finish();
    engine::TextureAtlas atlas;
    engine::BatchPlan plan;
    engine::planBatches(list, atlas, Size(100, 100), Size(100, 100), plan);
    ASSERT_EQ(plan.ops.size(), 1u);
    std::vector<float> ys, xs;
    // The pieces of the first two quads (the occluder, last, is drawn whole).
    for (uint32_t q = 0; q + 1 < plan.vertices.size() / 4; ++q) {
        for (int k = 0; k < 4; ++k) {
            const engine::GlVertex& v = plan.vertices[size_t(q) * 4 + size_t(k)];
            ys.push_back(v.y);
            xs.push_back(v.x);
        }
    }
    // Every edge is the quads' own (y 0, 2, 26, 40; x 0, 40, 80) or on a block line.
    auto onLine = [](float f, std::initializer_list<float> own) {
        for (float o : own)
            if (std::fabs(f - o) < 1e-3f) return true;
        return std::fabs(f / 4 - std::round(f / 4)) < 1e-3f;
    };
    for (float y : ys)
        EXPECT_TRUE(onLine(y, {0, 2, 26, 40})) << "an edge at y = " << y;
    for (float x : xs)
        EXPECT_TRUE(onLine(x, {0, 40, 80})) << "an edge at x = " << x;
    // Still painted: the stepped picture's visible parts (rows 2-10 and 18-26 over columns 14-26,
    // rows 10-18 over 2-38) and every pixel of the lower square the occluder does not cover.
    auto paints = [&](float px, float py) {
        for (const engine::BatchOp& op : plan.ops) {
            for (uint32_t q = op.firstQuad; q < op.firstQuad + op.quadCount; ++q) {
                const engine::GlVertex* v = &plan.vertices[size_t(q) * 4];
                float x0 = v[0].x, x1 = v[0].x, y0 = v[0].y, y1 = v[0].y;
                for (int k = 1; k < 4; ++k) {
                    x0 = std::min(x0, v[k].x), x1 = std::max(x1, v[k].x);
                    y0 = std::min(y0, v[k].y), y1 = std::max(y1, v[k].y);
                }
                if (px > x0 && px < x1 && py > y0 && py < y1) return true;
            }
        }
        return false;
    };
    for (float y = 2.5f; y < 26; y += 1) {
        const bool wide = y > 10 && y < 18;
        for (float x = wide ? 2.5f : 14.5f; x < (wide ? 38 : 26); x += 1)
            EXPECT_TRUE(paints(x, y)) << "the picture's pixel at " << x << ", " << y;
    }
    for (float y = 0.5f; y < 40; y += 1) {
        for (float x = 40.5f; x < 80; x += 1) {
            if (x > 51 && y > 10) continue;
            EXPECT_TRUE(paints(x, y)) << "the lower square's pixel at " << x << ", " << y;
        }
    }
}

} // namespace

namespace plan_memory {

bool sameVertices(const engine::BatchPlan& a, const engine::BatchPlan& b) {
    if (a.vertices.size() != b.vertices.size()) return false;
    for (size_t i = 0; i < a.vertices.size(); ++i) {
        const engine::GlVertex &x = a.vertices[i], &y = b.vertices[i];
        if (x.x != y.x || x.y != y.y || x.u != y.u || x.v != y.v || x.r != y.r || x.g != y.g ||
            x.b != y.b || x.a != y.a)
            return false;
    }
    return true;
}

} // namespace plan_memory

// A plan kept from frame to frame takes over what it worked out for quads drawn as before, and
// comes out as a fresh plan of the same frame would, whatever changed in between.
TEST(GlBatchPlan, KeepsWhatDidNotChangeAndMatchesAFreshPlan) {
    engine::Ref<Texture> opaque = Texture::create(solid(100, 100, {10, 20, 30, 255}), "opaque");
    Image ringed = solid(40, 40, {0, 0, 0, 0});
    for (int y = 10; y < 30; ++y)
        for (int x = 10; x < 30; ++x)
            ringed.rgba[(size_t(y) * 40 + size_t(x)) * 4 + 3] = 255;
    engine::Ref<Texture> centre = Texture::create(std::move(ringed), "centre");
    const Color4B white{255, 255, 255, 255};
    // The frame: a backdrop, two ringed pictures, a cover over the top half; `cover` moves the
    // cover, `ring` the first ringed picture, and `see` makes the cover see-through.
    auto frame = [&](float cover, float ring, uint8_t see) {
        auto list = std::make_unique<DrawList>();
        addRect(*list, 0, 0, 100, 100, white, opaque.get());
        addRect(*list, ring, 10, 40, 40, white, centre.get());
        addRect(*list, 50, 10, 40, 40, white, centre.get());
        addRect(*list, 0, cover, 100, 50, {255, 255, 255, see}, opaque.get());
        list->finish();
        return list;
    };
    struct Step {
        const char* what;
        float cover, ring;
        uint8_t see;
        unsigned worked; // quads trimmed afresh
    };
    const Step steps[] = {
        {"first frame", 50, 10, 255, 4},
        {"the same again", 50, 10, 255, 0},
        {"a ringed picture moves, and with it what it hides of the backdrop", 50, 12, 255, 2},
        {"the cover moves: what it reaches is worked out again", 40, 12, 255, 4},
        {"the cover turns see-through", 40, 12, 128, 4},
        {"and back: only the frame before is kept", 40, 12, 255, 4},
    };
    engine::TextureAtlas atlas;
    engine::BatchPlan kept;
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        const auto list = frame(step.cover, step.ring, step.see);
        engine::planBatches(*list, atlas, Size(100, 100), Size(100, 100), kept);
        engine::BatchPlan fresh;
        engine::planBatches(*list, atlas, Size(100, 100), Size(100, 100), fresh);
        EXPECT_TRUE(plan_memory::sameVertices(kept, fresh));
        EXPECT_EQ(kept.ops.size(), fresh.ops.size());
        EXPECT_EQ(kept.trimsWorked, step.worked);
        EXPECT_EQ(kept.trimsWorked + kept.trimsKept, 4u);
    }
}
