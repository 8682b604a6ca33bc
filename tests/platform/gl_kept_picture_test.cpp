// The GL renderer's kept picture on Mesa's software rasteriser: a scene drawn frame after frame,
// where each frame is drawn only where it changed, shows the same pixels as the same frame drawn
// whole by a renderer that keeps nothing; a frame where nothing changed draws nothing again.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "engine/render/draw_list.h"
#include "engine/render/gl/gl_renderer.h"
#include "engine/scene/node.h"
#include "engine/scene/sprite.h"
#include "gl_test_context.h"

namespace {

using engine::Color4B;
using engine::DrawList;
using engine::Image;
using engine::PixelRect;
using engine::Ref;
using engine::Size;
using engine::Sprite;
using engine::Texture;

// A picture whose every pixel differs from its neighbours, so that anything drawn off by a pixel
// or left stale shows; `alpha` 0 makes its alpha vary from transparent to opaque.
Image pattern(int w, int h, uint8_t seed, uint8_t alpha) {
    Image image;
    image.width = w;
    image.height = h;
    image.rgba.resize(size_t(w) * size_t(h) * 4);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            uint8_t* p = &image.rgba[(size_t(y) * size_t(w) + size_t(x)) * 4];
            p[0] = uint8_t(seed + x * 7);
            p[1] = uint8_t(seed * 3 + y * 5);
            p[2] = uint8_t((x + y) * 3 + seed);
            p[3] = alpha ? alpha : uint8_t(std::min(255, (x + y) * 255 / std::max(1, w + h - 2)));
        }
    }
    return image;
}

// A node that clips its children to a rectangle of the design area, as a scrolled tray does.
class Clip : public engine::Node {
  public:
    engine::Rect rect;
    void visit(DrawList& list, const engine::Affine& parentToWorld,
               uint8_t parentOpacity) override {
        list.pushClip(rect);
        engine::Node::visit(list, parentToWorld, parentOpacity);
        list.popClip();
    }
};

// A small kitchen: a backdrop with a cloud, a see-through counter over them, a station with food
// and an additive flame on it, and a clipped tray; built twice from two sets of pictures, so that
// the renderer that keeps nothing places its own.
struct Scenery {
    Ref<engine::Node> root = engine::Node::create();
    Ref<Sprite> backdrop, cloud, counter, station, food, flame, lid, tray;
    Ref<Clip> clip = Ref<Clip>(new Clip);
    std::vector<Ref<Texture>> pictures;

    explicit Scenery(uint8_t seed) {
        pictures = {
            Texture::create(pattern(240, 160, seed, 255), "backdrop"),
            Texture::create(pattern(240, 60, uint8_t(seed + 40), 0), "counter"),
            Texture::create(pattern(40, 30, uint8_t(seed + 80), 255), "station"),
            Texture::create(pattern(16, 16, uint8_t(seed + 120), 0), "food"),
            Texture::create(pattern(12, 8, uint8_t(seed + 160), 200), "flame"),
            Texture::create(pattern(20, 12, uint8_t(seed + 200), 0), "other food"),
        };
        backdrop = sprite(0, 120, 80, root.get(), 0);
        cloud = sprite(3, 40, 55, root.get(), 0); // half under the counter
        counter = sprite(1, 120, 30, root.get(), 1);
        station = sprite(2, 70, 40, root.get(), 2);
        food = sprite(3, 20, 18, station.get(), 1);
        flame = sprite(4, 20, 2, station.get(), 0);
        flame->setBlendMode(engine::BlendMode::Additive);
        clip->rect = engine::Rect(150, 10, 60, 40);
        root->addChild(clip, 3);
        tray = sprite(5, 170, 30, clip.get(), 0);
    }

    Ref<Sprite> sprite(size_t picture, float x, float y, engine::Node* parent, int z) {
        Ref<Sprite> s = Sprite::create();
        s->setTexture(pictures[picture].get());
        s->setPosition(x, y);
        parent->addChild(s, z);
        return s;
    }

    DrawList draw() const {
        DrawList list;
        root->visit(list, engine::Affine::identity(), 255);
        list.finish();
        return list;
    }
};

// Run drawing offscreen (the kept picture is the frame) and to the window (which gets a copy of
// it each frame, and the frames that change nearly everywhere straight away).
class GlKeptPictureTest : public ::testing::TestWithParam<bool> {
  protected:
    void SetUp() override {
        std::string why;
        if (!platform_testing::glContext(why))
            GTEST_SKIP() << "no GL ES 2 context on this machine: " << why;
        kept_.setOffscreen(GetParam());
    }
    // The draws of a frame where nothing is drawn again: the window's copy of the picture.
    unsigned copies() const { return GetParam() ? 0u : 1u; }
    // The shared context's window is 64 pixels square: to the window, the design area is drawn
    // smaller.
    Size frameSize(float scale = 1) const {
        return GetParam() ? Size(240 * scale, 160 * scale) : Size(64 * scale, 64 * scale);
    }
    void TearDown() override { kept_.releaseGl(); }

    // The frame drawn by the renderer that keeps its picture, checked against the same frame
    // drawn whole by a new renderer.
    Image drawAndCompare(const std::string& step, float scale = 1) {
        const Size frame = frameSize(scale), design(240, 160);
        DrawList list = kept.draw();
        kept_.render(list, frame, design);
        Image image;
        EXPECT_TRUE(kept_.readPixels(image)) << step;
        DrawList twinList = twin.draw();
        engine::GlRenderer fresh;
        fresh.setOffscreen(true);
        fresh.render(twinList, frame, design);
        Image whole;
        EXPECT_TRUE(fresh.readPixels(whole)) << step;
        fresh.releaseGl();
        EXPECT_EQ(image.rgba.size(), whole.rgba.size()) << step;
        if (image.rgba.size() != whole.rgba.size()) return image;
        // Only rounding may differ: where a pixel's quads were trimmed apart differently.
        int worst = 0;
        size_t at = 0;
        for (size_t i = 0; i < image.rgba.size(); ++i) {
            const int d = std::abs(int(image.rgba[i]) - int(whole.rgba[i]));
            if (d > worst) {
                worst = d;
                at = i / 4;
            }
        }
        EXPECT_LE(worst, 1) << step << ": pixel (" << at % size_t(image.width) << ", "
                            << at / size_t(image.width) << " from the top) is off by " << worst
                            << "; picture saved as "
                            << platform_testing::saveFailedPicture(image, "kept_picture");
        return image;
    }

    // To the window, a frame drawn whole goes straight there, and the kept picture is drawn
    // whole in the frame after.
    void keepPicture(float scale = 1) {
        if (GetParam()) return;
        drawAndCompare("the picture after a frame straight to the window", scale);
        EXPECT_TRUE(kept_.lastDrawnWhole());
    }

    static bool covers(const std::vector<PixelRect>& rects, int x, int y) {
        for (const PixelRect& r : rects)
            if (x >= r.x && x < r.x + r.width && y >= r.y && y < r.y + r.height) return true;
        return false;
    }

    Scenery kept{0}, twin{0};
    engine::GlRenderer kept_;
};

TEST_P(GlKeptPictureTest, DrawsAgainOnlyWhereTheSceneChangedWithTheSamePixels) {
    drawAndCompare("the first frame");
    EXPECT_TRUE(kept_.lastDrawnWhole());
    keepPicture();
    drawAndCompare("the same frame again");
    EXPECT_FALSE(kept_.lastDrawnWhole());
    EXPECT_EQ(kept_.lastFrameStats().drawCalls, copies()) << "an unchanged frame drew again";

    struct Step {
        const char* what;
        std::function<void(Scenery&)> change;
        bool whole;   // drawn whole rather than where it changed
        bool changed; // something is drawn again; otherwise the picture is left as it is
    };
    const Step steps[] = {
        {"nothing changes", [](Scenery&) {}, false, false},
        {"a child moves", [](Scenery& s) { s.food->setPosition(24, 20); }, false, true},
        {"nothing changes after the move", [](Scenery&) {}, false, false},
        {"a child fades", [](Scenery& s) { s.food->setOpacity(100); }, false, true},
        {"a child moves under a see-through one", [](Scenery& s) { s.cloud->setPositionX(44); },
         false, true},
        {"a child is hidden", [](Scenery& s) { s.flame->setVisible(false); }, false, true},
        {"a child shows again", [](Scenery& s) { s.flame->setVisible(true); }, false, true},
        {"a child shows another picture",
         [](Scenery& s) { s.food->setTexture(s.pictures[5].get()); }, false, true},
        {"a child is added", [](Scenery& s) { s.lid = s.sprite(3, 5, 25, s.station.get(), 2); },
         false, true},
        {"a child is removed", [](Scenery& s) { s.lid->removeFromParent(); }, false, true},
        {"the parent turns", [](Scenery& s) { s.station->setRotation(8); }, false, true},
        {"two siblings swap places in the order", [](Scenery& s) { s.flame->setLocalZOrder(5); },
         false, true},
        {"a clipped child moves under its clip", [](Scenery& s) { s.tray->setPositionX(180); },
         false, true},
        {"the clip narrows", [](Scenery& s) { s.clip->rect.size.width = 30; }, false, true},
        {"the backdrop moves", [](Scenery& s) { s.backdrop->setPositionX(121); }, true, true},
        {"nothing changes after a whole frame", [](Scenery&) {}, false, false},
    };
    for (const Step& step : steps) {
        step.change(kept);
        step.change(twin);
        drawAndCompare(step.what);
        EXPECT_EQ(kept_.lastDrawnWhole(), step.whole) << step.what;
        if (step.whole) {
            keepPicture();
            continue;
        }
        const std::vector<PixelRect>& redrawn = kept_.lastRedrawn();
        if (!step.changed) {
            EXPECT_TRUE(redrawn.empty())
                << step.what << ": drawn again in " << redrawn.size() << " rectangles";
        } else {
            // What changed is drawn again, into the picture or over it; the backdrop's far
            // corner is not.
            EXPECT_GT(kept_.lastFrameStats().drawCalls, copies()) << step.what;
            EXPECT_FALSE(covers(redrawn, 1, int(frameSize().height) - 2)) << step.what;
        }
    }
}

// A child that keeps changing on top of everything is drawn over the kept picture frame after
// frame; once it has been still for a while it goes back into the picture, and a frame where
// nothing changes then draws nothing at all.
TEST_P(GlKeptPictureTest, AChildThatKeepsMovingIsDrawnOverThePictureUntilItSettles) {
    drawAndCompare("the first frame");
    keepPicture();
    for (int i = 0; i < 6; ++i) {
        kept.food->setPositionY(18 + float(i % 3));
        twin.food->setPositionY(18 + float(i % 3));
        drawAndCompare("the food bounces");
    }
    EXPECT_FALSE(kept_.lastDrawnWhole());
    EXPECT_TRUE(kept_.lastRedrawn().empty()) << "the moving food redraws the picture";
    EXPECT_GT(kept_.lastFrameStats().drawCalls, copies()) << "the moving food is not drawn";

    const Size frame = frameSize();
    for (int i = 0; i <= int(engine::DamageTracker::kCalmFrames) + 1; ++i) {
        DrawList list = kept.draw();
        kept_.render(list, frame, Size(240, 160));
    }
    drawAndCompare("the food has settled");
    EXPECT_TRUE(kept_.lastRedrawn().empty());
    EXPECT_EQ(kept_.lastFrameStats().drawCalls, copies()) << "the settled food is still drawn live";
}

// Another frame size, a lost context, and the offscreen frame switched off and on each draw the
// next frame whole.
TEST_P(GlKeptPictureTest, DrawsWholeAfterAResizeOrALostContext) {
    drawAndCompare("the first frame");
    keepPicture();
    drawAndCompare("the same frame");
    EXPECT_FALSE(kept_.lastDrawnWhole());
    drawAndCompare("a smaller frame", 0.75f);
    EXPECT_TRUE(kept_.lastDrawnWhole());
    keepPicture(0.75f);
    drawAndCompare("the smaller frame again", 0.75f);
    EXPECT_FALSE(kept_.lastDrawnWhole());
    kept_.releaseGl();
    drawAndCompare("after the GL objects went", 0.75f);
    EXPECT_TRUE(kept_.lastDrawnWhole());
}

INSTANTIATE_TEST_SUITE_P(OffscreenAndWindow, GlKeptPictureTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& param) {
                             return param.param ? "Offscreen" : "Window";
                         });

} // namespace
