// Screens of another shape than 3:2: the design area is fitted whole and every scene's scenery
// goes on into the bands around it, with each backdrop still placed by its part inside the design
// area; touches in the bands reach nothing.
#include <gtest/gtest.h>

#include <algorithm>

#include "app/scene_registry.h"
#include "engine/render/draw_list.h"
#include "scenes/main_scene.h"
#include "scenes/privacy_policy.h"
#include "scenes_test_helpers.h"
#include "services/game_nodes.h"

namespace {

class WideScreenTest : public SceneTest {
  protected:
    void fit(float width, float height) {
        director().setDesignResolutionSize(960, 640, engine::ResolutionPolicy::Uniform);
        director().setFrameSize(engine::Size(width, height));
    }

    // Whether a textured quad of the frame's draw list lies over the point of the view (design
    // points, origin at the view's lower-left corner as the draw list has it).
    static bool drawnOver(const engine::DrawList& list, engine::Vec2 p) {
        for (const engine::DrawCommand& c : list.commands()) {
            if (c.kind != engine::DrawCommand::Kind::Quad || !c.texture) continue;
            float x0 = c.v[0].x, x1 = x0, y0 = c.v[0].y, y1 = y0;
            for (const engine::Vertex& v : c.v) {
                x0 = std::min(x0, v.x), x1 = std::max(x1, v.x);
                y0 = std::min(y0, v.y), y1 = std::max(y1, v.y);
            }
            if (p.x >= x0 && p.x <= x1 && p.y >= y0 && p.y <= y1) return true;
        }
        return false;
    }
};

// Every scene on the widest screen the pictures are drawn for (2.2:1) and on a 4:3 one: points
// spread over the bands all lie under some picture.
TEST_F(WideScreenTest, EveryScenesBackdropFillsTheBands) {
    struct Screen {
        float width, height;
    };
    const Screen screens[] = {{1408, 640}, {960, 720}};
    for (const std::string& name : sceneNames()) {
        for (const Screen& screen : screens) {
            SCOPED_TRACE(name + " on " + std::to_string(int(screen.width)) + " x " +
                         std::to_string(int(screen.height)));
            fit(screen.width, screen.height);
            std::string error;
            engine::Ref<engine::Scene> scene = createSceneByName(name, 45, error);
            ASSERT_TRUE(scene) << error;
            director().replaceScene(scene);
            advance(0.5);
            const engine::Rect view = director().getViewRect();
            ASSERT_EQ(view.size, engine::Size(screen.width, screen.height));
            engine::DrawList list;
            director().buildDrawList(list);
            const bool wide = view.size.width > 960;
            for (int i = 0; i <= 8; ++i) {
                for (int side = 0; side < 2; ++side) {
                    // Across the band's depth and along its length, in view coordinates.
                    const float along = i / 8.0f, depth = 2 + (i % 3) * 0.4f * 100;
                    const engine::Vec2 p =
                        wide ? engine::Vec2(side ? view.size.width - depth : depth,
                                            along * view.size.height)
                             : engine::Vec2(along * view.size.width,
                                            side ? view.size.height - 2 - (i % 3) * 18
                                                 : 2 + (i % 3) * 18);
                    EXPECT_TRUE(drawnOver(list, p)) << "nothing drawn at " << p.x << ", " << p.y;
                }
            }
        }
    }
}

// A backdrop's content is its place in the design area; the picture is larger by its overhang,
// and drawn centred on that place when the overhang is the same all round.
TEST_F(WideScreenTest, BackdropsKeepTheirPlaceAndDrawPastIt) {
    struct Case {
        const char* file;
        engine::Size place;
    };
    const Case cases[] = {
        {"Privacy_Policy/privacy.png", {960, 640}},
        {"main/bg2.png", {960, 640}},
        {"playingScene/bg/shelf1.png", {960, 640}},
        {"loading scene/bg/3.png", {960, 640}},
        {"tutorials/2.png", {960, 640}},
        {"main/bg/sky.png", {960, 100}},
        {"selection/bg/sand.png", {980, 360}},
        {"playingScene/bg/bg/day/water.png", {960, 182}},
    };
    start<PrivacyPolicy>();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        engine::Ref<engine::Sprite> sprite = makeSprite(c.file);
        ASSERT_TRUE(sprite->getTexture());
        EXPECT_EQ(sprite->getContentSize(), c.place);
        const Overhang o = backdropOverhang(c.file);
        const engine::Size picture = sprite->getTexture()->getSize();
        EXPECT_EQ(picture, engine::Size(c.place.width + o.left + o.right,
                                        c.place.height + o.top + o.bottom));
        EXPECT_GE(o.left, kSideOverhang);
    }
    // Buttons, foods and the like are no backdrops: their content is their whole picture.
    for (const char* file : {"tutorials/skip.png", "main/bg/sun.png", "main/bg/land.png"}) {
        SCOPED_TRACE(file);
        EXPECT_FALSE(backdropOverhang(file).any());
        engine::Ref<engine::Sprite> sprite = makeSprite(file);
        ASSERT_TRUE(sprite->getTexture());
        EXPECT_EQ(sprite->getContentSize(), sprite->getTexture()->getSize());
    }
}

// The main menu on an 844 x 390 phone: PLAY answers where it is drawn; the same touch moved into
// a band, and one that begins there, reach nothing.
TEST_F(WideScreenTest, TouchesInTheBandsReachNothing) {
    fit(844, 390);
    auto* menu = start<MainScene>();
    ASSERT_NE(menu, nullptr);
    const engine::Rect view = director().getViewRect();
    EXPECT_LT(view.origin.x, -200.0f);
    // Where a frame pixel at the left edge lands: in the left band, outside the design area.
    const engine::Vec2 edge = director().convertToDesign(engine::Vec2(1, 195));
    EXPECT_LT(edge.x, 0.0f);
    tap(edge.x, edge.y);
    tap(view.getMaxX() - 1, 320);
    advance(0.2);
    EXPECT_TRUE(effectsPlayed().empty());
    EXPECT_STREQ(runningTypeName(), "MainScene");
}

} // namespace
