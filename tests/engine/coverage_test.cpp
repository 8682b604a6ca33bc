// Coverage: the area quads paint inside the screen and their clips, per point of the screen.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/coverage.h"
#include "engine/render/draw_list.h"

namespace engine {
namespace {

void addBox(DrawList& list, float x0, float y0, float x1, float y1) {
    const Vertex v[4] = {
        {x0, y0, 0, 0, {}}, {x1, y0, 0, 0, {}}, {x1, y1, 0, 0, {}}, {x0, y1, 0, 0, {}}};
    list.addQuad(nullptr, BlendMode::Alpha, v);
}

TEST(Coverage, ClipsPolygonsToTheRectangle) {
    const Rect screen(0, 0, 100, 100);
    const float h = std::sqrt(2.0f) * 10; // a square of side 20 turned by 45 degrees
    struct Case {
        const char* what;
        Vec2 corners[4];
        float area;
    } cases[] = {
        {"inside", {{10, 10}, {30, 10}, {30, 40}, {10, 40}}, 600},
        {"half out at the left", {{-10, 0}, {10, 0}, {10, 10}, {-10, 10}}, 100},
        {"over every edge", {{-50, -50}, {150, -50}, {150, 150}, {-50, 150}}, 10000},
        {"apart", {{200, 200}, {210, 200}, {210, 210}, {200, 210}}, 0},
        {"turned, clockwise", {{50, 50 - h}, {50 - h, 50}, {50, 50 + h}, {50 + h, 50}}, 400},
        {"turned, cut at the bottom", {{50, -h}, {50 + h, 0}, {50, h}, {50 - h, 0}}, 200},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(clippedArea(c.corners, 4, screen), c.area, 0.01f) << c.what;
}

TEST(Coverage, CountsQuadsWithinTheirClipsAndCompositesAsTheWholeScreen) {
    DrawList list;
    addBox(list, 0, 0, 100, 100); // the whole screen
    addBox(list, 50, 0, 150, 50); // half of it outside
    list.pushClip(Rect(0, 0, 10, 100));
    addBox(list, 0, 0, 100, 100); // a tenth inside the clip
    list.popClip();
    EXPECT_NEAR(drawListCoverage(list, Size(100, 100)), 1.0 + 0.25 + 0.1, 1e-6);

    DrawList fade;
    fade.beginLayer(1);
    addBox(fade, 0, 0, 100, 50);
    fade.endLayer();
    fade.compositeLayer(1, 128);
    EXPECT_NEAR(drawListCoverage(fade, Size(100, 100)), 0.5 + 1.0, 1e-6);
}

} // namespace
} // namespace engine
