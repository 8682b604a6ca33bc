// Draw order (local z, arrival, global z), the draw list's sorting and clips, and how the atlas
// batches quads into draw calls.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/atlas.h"
#include "engine/render/draw_list.h"
#include "engine_test.h"
#include "test_images.h"

namespace engine {
namespace {

// Emits one quad whose u coordinate carries the marker's id, so the list shows who drew when.
class Marker : public Node {
  public:
    explicit Marker(int id) : id_(id) {}
    void draw(DrawList& list, const Affine&, uint8_t) override {
        Vertex v[4] = {};
        for (Vertex& x : v)
            x.u = static_cast<float>(id_);
        list.addQuad(nullptr, BlendMode::Alpha, v);
    }

  private:
    int id_;
};

Ref<Marker> marker(int id) { return makeRef<Marker>(id); }

std::vector<int> drawnIds(const DrawList& list) {
    std::vector<int> ids;
    for (const DrawCommand& c : list.commands())
        if (c.kind == DrawCommand::Kind::Quad) ids.push_back(static_cast<int>(c.v[0].u));
    return ids;
}

class DrawOrderTest : public testing::EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        scene_ = Scene::create();
        director().runWithScene(scene_);
    }
    std::vector<int> order() {
        DrawList list;
        director().buildDrawList(list);
        return drawnIds(list);
    }
    Ref<Scene> scene_;
};

TEST_F(DrawOrderTest, NegativeChildrenThenTheNodeThenTheRestTiesByArrival) {
    Ref<Marker> parent = marker(1);
    scene_->addChild(parent);
    Ref<Marker> ten = marker(10);
    parent->addChild(ten, 0);
    parent->addChild(marker(11), -1);
    parent->addChild(marker(12), 2);
    parent->addChild(marker(13), 0); // same z as 10, arrived later: on top of it
    parent->addChild(marker(14), -5);
    ten->addChild(marker(20), -1); // under 10, above the parent
    EXPECT_EQ(order(), (std::vector<int>{14, 11, 1, 20, 10, 13, 12}));
}

TEST_F(DrawOrderTest, ChangingZCountsAsTheLatestArrivalAmongEquals) {
    Ref<Marker> a = marker(1), b = marker(2), c = marker(3);
    scene_->addChild(a, 1);
    scene_->addChild(b, 1);
    scene_->addChild(c, 0);
    EXPECT_EQ(order(), (std::vector<int>{3, 1, 2}));
    c->setLocalZOrder(1);
    EXPECT_EQ(order(), (std::vector<int>{1, 2, 3}));
    a->setLocalZOrder(1); // unchanged z: keeps its place
    EXPECT_EQ(order(), (std::vector<int>{1, 2, 3}));
    a->setLocalZOrder(2);
    a->setLocalZOrder(1);
    EXPECT_EQ(order(), (std::vector<int>{2, 3, 1}));
}

TEST_F(DrawOrderTest, GlobalZAboveZeroDrawsAfterEverythingLower) {
    Ref<Marker> low = marker(1), lifted = marker(2), top = marker(3), child = marker(4);
    scene_->addChild(low, 5);
    scene_->addChild(lifted, 0);
    lifted->addChild(child); // its own global z is 0: it stays with the ordinary quads
    scene_->addChild(top, 10);
    lifted->setGlobalZOrder(100);
    EXPECT_EQ(order(), (std::vector<int>{4, 1, 3, 2}));
    top->setGlobalZOrder(100); // equal global z: scene order decides
    EXPECT_EQ(order(), (std::vector<int>{4, 1, 2, 3}));
}

TEST_F(DrawOrderTest, InvisibleSubtreesAreSkipped) {
    Ref<Marker> a = marker(1);
    scene_->addChild(a);
    a->addChild(marker(2));
    scene_->addChild(marker(3));
    a->setVisible(false);
    EXPECT_EQ(order(), (std::vector<int>{3}));
}

TEST_F(DrawOrderTest, SortingByGlobalZKeepsEachQuadInsideItsClip) {
    DrawList list;
    Vertex v[4] = {};
    auto quad = [&](int id, float z) {
        list.setCurrentGlobalZ(z);
        for (Vertex& x : v)
            x.u = static_cast<float>(id);
        list.addQuad(nullptr, BlendMode::Alpha, v);
    };
    quad(1, 0);
    list.pushClip(Rect(0, 0, 100, 100));
    quad(2, 0);
    quad(3, 50); // lifted out of the clip's place in the order, but still clipped
    list.pushClip(Rect(50, 50, 100, 100));
    quad(4, 0);
    list.popClip();
    list.popClip();
    quad(5, 0);
    list.finish();
    EXPECT_EQ(drawnIds(list), (std::vector<int>{1, 2, 4, 5, 3}));

    // Replay the clips to see the one in force at each quad.
    std::vector<Rect> stack;
    std::vector<std::string> seen;
    for (const DrawCommand& c : list.commands()) {
        if (c.kind == DrawCommand::Kind::PushClip)
            stack.push_back(c.clip);
        else if (c.kind == DrawCommand::Kind::PopClip)
            stack.pop_back();
        else if (c.kind == DrawCommand::Kind::Quad) {
            Rect r = stack.empty() ? Rect(-1, -1, 0, 0) : stack.back();
            seen.push_back(std::to_string(int(c.v[0].u)) + "@" + std::to_string(int(r.origin.x)) +
                           "," + std::to_string(int(r.size.width)));
        }
    }
    EXPECT_TRUE(stack.empty());
    // Quad 4 draws inside the intersection of both clips.
    EXPECT_EQ(seen,
              (std::vector<std::string>{"1@-1,0", "2@0,100", "4@50,50", "5@-1,0", "3@0,100"}));
}

TEST_F(DrawOrderTest, DrawCallsBatchQuadsOfOnePageBlendAndClip) {
    TextureCache& cache = director().getTextureCache();
    Ref<Texture> a = cache.add("a", testing::solidImage(8, 8, {}));
    Ref<Texture> b = cache.add("b", testing::solidImage(8, 8, {}));
    TextureAtlas atlas;
    DrawList list;
    Vertex v[4] = {};
    list.addQuad(a, BlendMode::Alpha, v);
    list.addQuad(b, BlendMode::Alpha, v);          // same page: same call
    list.addQuad(a, BlendMode::Additive, v);       // blend changes: new call
    list.addQuad(nullptr, BlendMode::Additive, v); // untextured: new call
    list.pushClip(Rect(0, 0, 10, 10));
    list.addQuad(a, BlendMode::Alpha, v); // clip changes: new call
    list.addQuad(b, BlendMode::Alpha, v);
    list.popClip();
    list.addQuad(b, BlendMode::Alpha, v); // clip changes back: new call
    list.finish();
    EXPECT_EQ(countDrawCalls(list, atlas), 5u);
    EXPECT_EQ(atlas.pageCount(), 1);
    EXPECT_EQ(a->atlasPage, 0);
    EXPECT_NE(Vec2(float(a->atlasX), float(a->atlasY)), Vec2(float(b->atlasX), float(b->atlasY)));
}

TEST_F(DrawOrderTest, AtlasPacksPagesAndGivesLargeTexturesTheirOwn) {
    TextureAtlas atlas(256);
    std::vector<Ref<Texture>> small;
    for (int i = 0; i < 8; ++i)
        small.push_back(
            Texture::create(testing::solidImage(100, 100, {uint8_t(i), 0, 0, 255}), "s"));
    // A shared page's storage is only as tall as its placements need, in doubling steps.
    atlas.place(small[0]);
    EXPECT_EQ(atlas.pageDimensions(0), Size(256, 128));
    for (auto& t : small)
        atlas.place(t);
    EXPECT_EQ(atlas.pageDimensions(0), Size(256, 256));
    // Four 102 x 102 padded blocks fit a 256 page: eight need two pages.
    EXPECT_EQ(atlas.pageCount(), 2);
    EXPECT_EQ(small[0]->atlasPage, 0);
    EXPECT_EQ(small[7]->atlasPage, 1);
    EXPECT_EQ(atlas.takeDirtyPages(), (std::vector<int>{0, 1}));
    EXPECT_TRUE(atlas.takeDirtyPages().empty());

    Ref<Texture> big = Texture::create(testing::solidImage(300, 40, {}), "big");
    EXPECT_EQ(atlas.place(big), 2);
    EXPECT_TRUE(big->ownPage);
    EXPECT_EQ(atlas.pageDimensions(2), Size(300, 40));
    EXPECT_EQ(atlas.place(big), 2); // placed once
    // A tall picture that finds no room on the shared pages gets its own page too, rather than a
    // new shared page grown to its height for it alone; a lower one opens a shared page.
    Ref<Texture> tall = Texture::create(testing::solidImage(60, 150, {}), "tall");
    EXPECT_EQ(atlas.place(tall), 3);
    EXPECT_TRUE(tall->ownPage);
    EXPECT_EQ(atlas.pageDimensions(3), Size(60, 150));
    Ref<Texture> low = Texture::create(testing::solidImage(120, 100, {}), "low");
    EXPECT_EQ(atlas.place(low), 4);
    EXPECT_FALSE(low->ownPage);
    EXPECT_EQ(atlas.pageDimensions(4), Size(256, 128));

    // The page image holds the pixels, with each texture's border repeated around it.
    const Image& page = atlas.pageImage(0);
    ASSERT_EQ(page.width, 256);
    auto red = [&](int x, int y) { return page.rgba[(size_t(y) * 256 + size_t(x)) * 4]; };
    const Texture& t1 = *small[1];
    EXPECT_EQ(red(t1.atlasX, t1.atlasY), 1);
    EXPECT_EQ(red(t1.atlasX - 1, t1.atlasY - 1), 1);
    EXPECT_EQ(red(t1.atlasX + 100, t1.atlasY + 99), 1);

    // Textures only the atlas still holds are forgotten; a free own page is reclaimed.
    big.reset();
    tall.reset();
    low.reset();
    small.resize(4);
    EXPECT_EQ(atlas.releaseUnused(), 7u);
    EXPECT_EQ(atlas.pageCount(), 1);
    for (auto& t : small)
        EXPECT_EQ(t->atlasPage, 0);

    // Only a page of its own holding an opaque picture of two pixels a point is stored at 16 bits.
    TextureAtlas formats(256);
    const Color4B grey{9, 9, 9, 255};
    Ref<Texture> dense = Texture::create(testing::solidImage(300, 40, grey), "dense", 2);
    Ref<Texture> plain = Texture::create(testing::solidImage(300, 40, grey), "plain");
    Ref<Texture> little = Texture::create(testing::solidImage(20, 20, grey), "little", 2);
    EXPECT_EQ(formats.pageBytesPerPixel(formats.place(dense)), 2);
    EXPECT_EQ(formats.pageBytesPerPixel(formats.place(plain)), 4);
    EXPECT_EQ(formats.pageBytesPerPixel(formats.place(little)), 4);
}

// A page of its own whose picture goes is freed where it is: the pages after it keep their
// indices (their pictures need no second upload), and the next large picture takes its index.
TEST_F(DrawOrderTest, AtlasFreesAPageOfItsOwnInPlace) {
    TextureAtlas atlas(256);
    Ref<Texture> first = Texture::create(testing::solidImage(300, 40, {}), "first");
    Ref<Texture> second = Texture::create(testing::solidImage(200, 300, {}), "second");
    Ref<Texture> small = Texture::create(testing::solidImage(10, 10, {}), "small");
    EXPECT_EQ(atlas.place(first), 0);
    EXPECT_EQ(atlas.place(second), 1);
    EXPECT_EQ(atlas.place(small), 2);
    atlas.takeDirtyPages();
    first.reset();
    EXPECT_EQ(atlas.releaseUnused(), 1u);
    EXPECT_EQ(atlas.pageCount(), 3);
    EXPECT_EQ(second->atlasPage, 1);
    EXPECT_EQ(small->atlasPage, 2);
    EXPECT_EQ(atlas.pageDimensions(0), Size(1, 1)) << "a free page holds no storage";
    EXPECT_EQ(atlas.takeDirtyPages(), std::vector<int>{0});
    Ref<Texture> third = Texture::create(testing::solidImage(40, 300, {}), "third");
    EXPECT_EQ(atlas.place(third), 0);
    EXPECT_EQ(atlas.pageDimensions(0), Size(40, 300));
    // Free pages at the end are dropped, and still reported, for their storage to go.
    atlas.takeDirtyPages();
    small.reset();
    second.reset();
    EXPECT_EQ(atlas.releaseUnused(), 2u);
    EXPECT_EQ(atlas.pageCount(), 1);
    EXPECT_EQ(atlas.takeDirtyPages(), (std::vector<int>{1, 2}));
}

TEST_F(DrawOrderTest, NullRendererCountsTheFrame) {
    Ref<Texture> t = director().getTextureCache().add("t", testing::solidImage(8, 8, {}));
    for (int i = 0; i < 50; ++i) {
        Ref<Sprite> s = Sprite::create();
        s->setTexture(t);
        scene_->addChild(s);
    }
    Ref<Sprite> glow = Sprite::create();
    glow->setTexture(t);
    glow->setBlendMode(BlendMode::Additive);
    scene_->addChild(glow);
    FrameStats stats = renderFrame();
    EXPECT_EQ(stats.quads, 51u);
    EXPECT_EQ(stats.drawCalls, 2u);
    EXPECT_EQ(stats.atlasPages, 1u);
}

} // namespace
} // namespace engine
