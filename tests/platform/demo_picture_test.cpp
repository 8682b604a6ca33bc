// The engine demo rendered offscreen at 960 x 640: fixed regions of the first scene, the
// cross-fade half-way showing both scenes blended, and the second scene after it.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/audio/null_audio.h"
#include "engine/engine.h"
#include "engine/platform/null/null_platform.h"
#include "engine/render/draw_list.h"
#include "engine/render/gl/gl_renderer.h"
#include "gl_test_context.h"
#include "program/demo_scene.h"
#include "test_images.h"

namespace {

using engine::Color3B;
using engine::Image;

// Weighs two channel values and rounds to the nearest whole: 100 under 255 at 128/255 gives 49.8 +
// 128 = 177.8, so 178, where a plain cast would cut it to 177. `overWeight` has to stay within 0
// to 1, or the result may not fit the byte.
uint8_t mix(uint8_t under, uint8_t over, double overWeight) {
    return uint8_t(std::lround(under * (1 - overWeight) + over * overWeight));
}

Color3B mix(Color3B under, Color3B over, double overWeight) {
    return {mix(under.r, over.r, overWeight), mix(under.g, over.g, overWeight),
            mix(under.b, over.b, overWeight)};
}

// Each test boots the director anew on silent, windowless services, steps it to a chosen moment
// with advanceTo(), draws that moment with shoot() and compares regions with colours worked out
// from DemoLayout.
class DemoPictureTest : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string why;
        // Skipping returns from SetUp before the director is booted, yet TearDown still runs;
        // hence its isBooted() check.
        if (!platform_testing::glContext(why))
            GTEST_SKIP() << "no GL ES 2 context on this machine: " << why;
        engine::Services services;
        // The director is handed the addresses of the fixture's members, so TearDown shuts it down
        // before they are destroyed.
        services.platform = &platform_;
        services.audio = &audio_;
        services.store = &store_;
        services.host = &host_;
        // No assets: the demo draws only what it generates, so the picture is the same everywhere.
        services.assetRoot = assets_.str();
        engine::Director& director = engine::Director::getInstance();
        // The director is one instance for the whole process, so one left booted by an earlier
        // test is shut down first.
        if (director.isBooted()) director.shutdown();
        director.boot(services);
        director.setDesignResolutionSize(960, 640, engine::ResolutionPolicy::ExactFit);
        // The same step as advanceTo() passes to each frame.
        director.setAnimationInterval(0.01);
        director.runWithScene(createDemoScene());
        renderer_.setOffscreen(true);
    }

    void TearDown() override {
        renderer_.releaseGl();
        if (engine::Director::getInstance().isBooted()) engine::Director::getInstance().shutdown();
    }

    // `seconds` counts from the start of the test, not from the last call; a moment already
    // reached runs no frame. Time is taken from the whole number of frames, so no error adds up,
    // and the 1e-9 keeps rounding from costing an extra frame: 1.0 runs 100 frames, 1.005 runs
    // 101.
    void advanceTo(double seconds) {
        engine::Director& director = engine::Director::getInstance();
        while (frames_ * 0.01 < seconds - 1e-9) {
            director.frame(0.01f);
            ++frames_;
        }
    }

    // Draws the scene as it stands, without letting time pass. Frame and design area are the same
    // size, so one design point is one pixel.
    Image shoot() {
        engine::DrawList list;
        engine::Director::getInstance().buildDrawList(list);
        renderer_.render(list, engine::Size(960, 640), engine::Size(960, 640));
        Image image;
        EXPECT_TRUE(renderer_.readPixels(image));
        return image;
    }

    // A design rectangle (origin bottom-left) checked in the picture (origin top-left).
    void expectRegion(const Image& image, const engine::Rect& design, Color3B color, int tolerance,
                      const std::string& what) {
        std::string detail;
        // The rectangle's top edge becomes its first row: one from y 100 to 140 starts at row 640
        // - 140 = 500.
        const int x = int(design.getMinX()), y = 640 - int(design.getMaxY());
        if (!platform_testing::regionMatches(image, x, y, int(design.size.width),
                                             int(design.size.height), color, tolerance, detail)) {
            // Not fatal, so the test's remaining regions are still checked.
            ADD_FAILURE()
                << what << ": " << detail << "; picture saved as "
                << platform_testing::saveFailedPicture(
                       image, std::string("demo-") +
                                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
        }
    }

    // The inner part of a marker square (clear of its filtered edges).
    static engine::Rect marker(engine::Vec2 centre) {
        // Takes 6 points off each side: a marker of 80 would be checked over its middle 68.
        const float half = DemoLayout::kMarkerSize / 2 - 6;
        return engine::Rect(centre.x - half, centre.y - half, 2 * half, 2 * half);
    }

    engine::NullPlatform platform_;
    engine::NullAudio audio_;
    engine::MemoryStore store_;
    engine::NullHost host_;
    engine::testing::TempDir assets_;
    engine::GlRenderer renderer_;
    // Starts at 0 along with the freshly booted director, as each test gets its own fixture
    // object.
    long frames_ = 0;
};

TEST_F(DemoPictureTest, FirstSceneShowsItsStillParts) {
    advanceTo(1.0);
    const Image image = shoot();
    const Color3B bg = DemoLayout::kFirstBackground;
    expectRegion(image, DemoLayout::kEmptyCorner, bg, 1, "background");
    expectRegion(image, marker(DemoLayout::kOpaqueMarker), DemoLayout::kOpaqueColor, 1,
                 "opaque square");
    expectRegion(image, marker(DemoLayout::kTranslucentMarker),
                 mix(bg, {255, 255, 255}, 128 / 255.0), 2, "half-transparent white square");
    // Additive light stops at 255: 200 + 100 has to give 255, while the cast without the min would
    // wrap to 44.
    const Color3B add = DemoLayout::kAdditiveColor;
    expectRegion(image, marker(DemoLayout::kAdditiveMarker),
                 {uint8_t(std::min(255, bg.r + add.r)), uint8_t(std::min(255, bg.g + add.g)),
                  uint8_t(std::min(255, bg.b + add.b))},
                 2, "additive square");
    // The checker's top-left cell is light, its top-right cell dark.
    const engine::Vec2 c = DemoLayout::kCheckerMarker;
    // Each checked square is 32 wide and stays 4 points clear of the checker's centre lines, where
    // the cells meet.
    expectRegion(image, engine::Rect(c.x - 36, c.y + 4, 32, 32), DemoLayout::kCheckerLight, 2,
                 "checker top-left");
    expectRegion(image, engine::Rect(c.x + 4, c.y + 4, 32, 32), DemoLayout::kCheckerDark, 2,
                 "checker top-right");
    expectRegion(image, engine::Rect(c.x + 4, c.y - 36, 32, 32), DemoLayout::kCheckerLight, 2,
                 "checker bottom-right");
}

TEST_F(DemoPictureTest, CrossFadeHalfWayBlendsBothScenes) {
    advanceTo(DemoLayout::kFadeStart + DemoLayout::kFadeSeconds / 2 + 0.01);
    engine::Director& director = engine::Director::getInstance();
    ASSERT_TRUE(director.isInTransition());
    // Read with no frame between it and shoot(), so the weight belongs to the very picture
    // checked. At progress 0.51 the old scene keeps round(255 * 0.49) = 125, a weight of 125/255.
    const double progress = director.getTransitionProgress();
    ASSERT_GT(progress, 0.4);
    ASSERT_LT(progress, 0.6);
    // The old scene is laid over the new one at the opacity that is left of it.
    const double oldWeight = std::lround(255.0 * (1.0 - progress)) / 255.0;
    const Image image = shoot();
    expectRegion(image, DemoLayout::kEmptyCorner,
                 mix(DemoLayout::kSecondBackground, DemoLayout::kFirstBackground, oldWeight), 3,
                 "backgrounds blended");
    expectRegion(image, marker(DemoLayout::kOpaqueMarker),
                 mix(DemoLayout::kSecondMarkerColor, DemoLayout::kOpaqueColor, oldWeight), 3,
                 "the squares of both scenes blended");
    // Where only the old scene has a square, the new background shows through the fading square.
    const Color3B oldTranslucent = mix(DemoLayout::kFirstBackground, {255, 255, 255}, 128 / 255.0);
    // The white is mixed into the old background first and that result is then faded, as the old
    // scene is laid over as a whole.
    expectRegion(image, marker(DemoLayout::kTranslucentMarker),
                 mix(DemoLayout::kSecondBackground, oldTranslucent, oldWeight), 3, "fading square");
}

TEST_F(DemoPictureTest, SecondSceneAfterTheFade) {
    advanceTo(DemoLayout::kFadeStart + DemoLayout::kFadeSeconds + 0.5);
    ASSERT_FALSE(engine::Director::getInstance().isInTransition());
    const Image image = shoot();
    expectRegion(image, DemoLayout::kEmptyCorner, DemoLayout::kSecondBackground, 1, "background");
    expectRegion(image, marker(DemoLayout::kOpaqueMarker), DemoLayout::kSecondMarkerColor, 1,
                 "its square");
    // A remnant of the old scene's white square would show here against the plain background.
    expectRegion(image, marker(DemoLayout::kTranslucentMarker), DemoLayout::kSecondBackground, 1,
                 "nothing left of the first scene");
}

} // namespace
