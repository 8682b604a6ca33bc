// Sprites: pictures from files and sheet frames (trimmed and rotated), the quad they emit, and
// what happens when a picture can't be loaded.
#include <gtest/gtest.h>

#include "engine/render/draw_list.h"
#include "engine_test.h"
#include "test_images.h"

namespace engine {
namespace {

class SpriteTest : public testing::EngineTest {
  protected:
    // dir_ is a member, so it is already built when the base class asks for the root during SetUp.
    std::string assetRoot() const override { return dir_.str(); }
    void SetUp() override {
        // The pictures are written before the base SetUp, so the folder is filled by the time the
        // engine starts. The scene has to wait until after it, since it needs the director.
        dir_.writePicture("pics/box.png", testing::solidImage(30, 20, {200, 10, 10, 255}));
        dir_.writePicture("pics/wide.png", testing::solidImage(64, 8, {10, 200, 10, 255}));
        EngineTest::SetUp();
        scene_ = Scene::create();
        director().runWithScene(scene_);
    }

    // The quads of the current frame.
    std::vector<DrawCommand> quads() {
        // Each call builds a new list from the scene as it is now, so a test must call again after
        // changing a sprite. The commands are copied out and outlive the list; clip commands are
        // left out.
        DrawList list;
        director().buildDrawList(list);
        std::vector<DrawCommand> out;
        for (const DrawCommand& c : list.commands())
            if (c.kind == DrawCommand::Kind::Quad) out.push_back(c);
        return out;
    }

    testing::TempDir dir_;
    Ref<Scene> scene_;
};

TEST_F(SpriteTest, PictureFromAFileIsCentredOnItsPositionAtItsOwnSize) {
    Ref<Sprite> s = Sprite::create("pics/box.png");
    ASSERT_TRUE(s);
    EXPECT_EQ(s->getContentSize(), Size(30, 20));
    EXPECT_EQ(s->getAnchorPoint(), Vec2(0.5f, 0.5f));
    EXPECT_EQ(s->getResourceName(), "pics/box.png");
    s->setPosition(100, 50);
    scene_->addChild(s);

    auto q = quads();
    ASSERT_EQ(q.size(), 1u);
    EXPECT_EQ(q[0].texture, s->getTexture());
    // Corners bottom-left, bottom-right, top-right, top-left; texture rows run top to bottom.
    const float expected[4][4] = {
        {85, 40, 0, 20}, {115, 40, 30, 20}, {115, 60, 30, 0}, {85, 60, 0, 0}};
    // Half of 30 by 20 is 15 by 10, so around (100, 50) the quad spans 85 to 115 and 40 to 60.
    // Texture coordinates are in pixels, not fractions, and v is 20 at the bottom corners.
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(q[0].v[i].x, expected[i][0]);
        EXPECT_EQ(q[0].v[i].y, expected[i][1]);
        EXPECT_EQ(q[0].v[i].u, expected[i][2]);
        EXPECT_EQ(q[0].v[i].v, expected[i][3]);
    }
    // Tint and opacity go into the vertex colour.
    s->setColor({10, 20, 30});
    s->setOpacity(100);
    // q still holds copies made before the tint, so the quads are built again.
    EXPECT_EQ(quads()[0].v[2].color, (Color4B{10, 20, 30, 100}));
}

TEST_F(SpriteTest, MissingPictureGivesNullAndOneErrorNamingThePath) {
    EXPECT_EQ(Sprite::create("pics/nothing.png"), nullptr);
    EXPECT_EQ(logs().count(LogLevel::Error), 1u);
    EXPECT_TRUE(logs().containsSubstring("pics/nothing.png"));
    // The error count was checked before this call, so nothing is claimed about what a second
    // attempt logs.
    EXPECT_EQ(createSpriteFromFile<Sprite>("pics/nothing.png"), nullptr);
}

// Two names are kept apart: the resource name stays with the file the sprite was created from,
// while the texture file follows each successful replacement.
TEST_F(SpriteTest, ReplacingThePictureFollowsTheNewFileButKeepsTheResourceName) {
    Ref<Sprite> s = Sprite::create("pics/box.png");
    ASSERT_TRUE(s);
    EXPECT_TRUE(s->setTexture("pics/wide.png"));
    EXPECT_EQ(s->getContentSize(), Size(64, 8));
    EXPECT_EQ(s->getTextureFile(), "pics/wide.png");
    EXPECT_EQ(s->getResourceName(), "pics/box.png");

    Texture* before = s->getTexture();
    // A failed load must change nothing: the picture, size and file name checked below are still
    // those of wide.png.
    EXPECT_FALSE(s->setTexture("pics/gone.png"));
    EXPECT_EQ(s->getTexture(), before);
    EXPECT_EQ(s->getContentSize(), Size(64, 8));
    EXPECT_EQ(s->getTextureFile(), "pics/wide.png");
    EXPECT_EQ(logs().count(LogLevel::Error), 1u);
}

TEST_F(SpriteTest, EmptySpriteDrawsNothingUntilItGetsARectangle) {
    Ref<Sprite> s = Sprite::create();
    scene_->addChild(s);
    EXPECT_EQ(s->getContentSize(), Size(0, 0));
    EXPECT_TRUE(quads().empty());

    s->setTextureRect(Rect(0, 0, 40, 10));
    // With the anchor at the lower-left corner and the position left at the origin, the top-right
    // corner, v[2], equals the size.
    s->setAnchorPoint(Vec2(0, 0));
    EXPECT_EQ(s->getContentSize(), Size(40, 10));
    auto q = quads();
    ASSERT_EQ(q.size(), 1u);
    EXPECT_EQ(q[0].texture, nullptr); // an untextured rectangle in the sprite's colour
    EXPECT_EQ(q[0].v[2].x, 40.0f);
    EXPECT_EQ(q[0].v[2].y, 10.0f);

    s->setVisible(false);
    EXPECT_TRUE(quads().empty());
}

TEST_F(SpriteTest, TrimmedFrameKeepsItsOriginalSizeAndSitsAtItsOffset) {
    Ref<Texture> sheet =
        director().getTextureCache().add("sheet", testing::solidImage(128, 128, {}));
    // A 20 x 10 picture trimmed from an original of 40 x 30, its centre 5 right and 2 down of
    // the original's centre.
    director().getSpriteFrameCache().addSpriteFrame(
        "trimmed",
        SpriteFrame::create(sheet, Rect(50, 60, 20, 10), false, Vec2(5, -2), Size(40, 30)));
    Ref<Sprite> s = Sprite::createWithSpriteFrameName("trimmed");
    ASSERT_TRUE(s);
    EXPECT_EQ(s->getContentSize(), Size(40, 30));
    s->setAnchorPoint(Vec2(0, 0));
    scene_->addChild(s);

    auto q = quads();
    ASSERT_EQ(q.size(), 1u);
    // Lower-left of the trimmed rect: (40 - 20) / 2 + 5 = 15, (30 - 10) / 2 - 2 = 8.
    EXPECT_EQ(q[0].v[0].x, 15.0f);
    EXPECT_EQ(q[0].v[0].y, 8.0f);
    // The far corner adds the trimmed size, not the original one: 15 + 20 = 35 and 8 + 10 = 18.
    EXPECT_EQ(q[0].v[2].x, 35.0f);
    EXPECT_EQ(q[0].v[2].y, 18.0f);
    EXPECT_EQ(q[0].v[0].u, 50.0f);
    // The stored rectangle runs from row 60 to row 70. Rows count downwards, so the quad's lower
    // edge takes 70 and its upper edge 60.
    EXPECT_EQ(q[0].v[0].v, 70.0f);
    EXPECT_EQ(q[0].v[2].u, 70.0f);
    EXPECT_EQ(q[0].v[2].v, 60.0f);

    EXPECT_EQ(Sprite::createWithSpriteFrameName("nope"), nullptr);
    EXPECT_TRUE(logs().contains("no sprite frame named 'nope'"));
}

TEST_F(SpriteTest, RotatedFrameIsTurnedBackUpright) {
    Ref<Texture> sheet =
        director().getTextureCache().add("sheet", testing::solidImage(128, 128, {}));
    // Stored a quarter turn clockwise: a 20 wide, 10 high picture occupies 10 x 20 in the sheet.
    Ref<SpriteFrame> frame =
        SpriteFrame::create(sheet, Rect(4, 8, 10, 20), true, Vec2(), Size(20, 10));
    Ref<Sprite> s = Sprite::createWithSpriteFrame(frame);
    ASSERT_TRUE(s);
    EXPECT_EQ(s->getContentSize(), Size(20, 10));
    s->setAnchorPoint(Vec2(0, 0));
    scene_->addChild(s);
    auto q = quads();
    ASSERT_EQ(q.size(), 1u);
    // Width and height come from the picture as shown; using the stored 10 by 20 would draw it
    // lying on its side.
    EXPECT_EQ(q[0].v[1].x, 20.0f); // the quad is upright, 20 x 10
    EXPECT_EQ(q[0].v[3].y, 10.0f);
    // The picture's left edge runs along the stored rect's top, left to right.
    EXPECT_EQ((Vec2{q[0].v[0].u, q[0].v[0].v}), Vec2(4, 8));
    EXPECT_EQ((Vec2{q[0].v[3].u, q[0].v[3].v}), Vec2(14, 8));
    // Going right across the picture goes down the sheet, v from 8 to 28 with u fixed; going up
    // the picture goes right, u from 4 to 14 with v fixed.
    EXPECT_EQ((Vec2{q[0].v[1].u, q[0].v[1].v}), Vec2(4, 28));
    EXPECT_EQ((Vec2{q[0].v[2].u, q[0].v[2].v}), Vec2(14, 28));

    EXPECT_EQ(Sprite::createWithSpriteFrame(nullptr), nullptr);
    EXPECT_TRUE(logs().contains("Sprite::initWithSpriteFrame: null frame"));
}

// The two frames lie side by side on one sheet and have equal sizes, so only the texture
// coordinates tell them apart: the left edge moves from u 0 to u 16 while the position stays.
TEST_F(SpriteTest, FrameAnimationSwapsThePictureInPlace) {
    Ref<Texture> sheet = director().getTextureCache().add("sheet", testing::solidImage(64, 64, {}));
    Ref<SpriteFrame> a =
        SpriteFrame::create(sheet, Rect(0, 0, 16, 16), false, Vec2(), Size(16, 16));
    Ref<SpriteFrame> b =
        SpriteFrame::create(sheet, Rect(16, 0, 16, 16), false, Vec2(), Size(16, 16));
    Ref<Sprite> s = Sprite::createWithSpriteFrame(a);
    s->setPosition(100, 100);
    scene_->addChild(s);
    s->setSpriteFrame(b);
    EXPECT_EQ(s->getSpriteFrame(), b.get());
    EXPECT_EQ(s->getPosition(), Vec2(100, 100));
    EXPECT_EQ(quads()[0].v[0].u, 16.0f);
}

} // namespace
} // namespace engine
