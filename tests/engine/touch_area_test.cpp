// Touch areas: at least 72 points on each axis about a picture's centre; a touch on a picture
// takes the first picture tested, one beside them the nearest centre whose area holds it.
#include <gtest/gtest.h>

#include <vector>

#include "engine/scene/touch_area.h"

namespace engine {
namespace {

TEST(TouchArea, GrowsSmallPicturesToTheMinimumAboutTheirCentres) {
    EXPECT_EQ(touchAreaOf(Rect(100, 100, 20, 30)), Rect(74, 79, 72, 72));
    EXPECT_EQ(touchAreaOf(Rect(0, 0, 120, 30)), Rect(0, -21, 120, 72)); // wide: only taller
    EXPECT_EQ(touchAreaOf(Rect(0, 0, 100, 90)), Rect(0, 0, 100, 90));   // large: as it is
}

TEST(TouchArea, PicksThePictureUnderTheFingerFirstThenTheNearestCentre) {
    // Two small pictures 50 apart on x, a large one overlapping the second, and an empty one.
    const std::vector<Rect> boxes = {Rect(0, 0, 20, 20), Rect(50, 0, 20, 20), Rect(55, 5, 100, 100),
                                     Rect(-25, 10, 0, 0)};
    struct Case {
        Vec2 point;
        int expected;
    };
    const Case cases[] = {
        {{10, 10}, 0},   // on the first picture
        {{60, 10}, 1},   // on the second and the large one: the first tested wins
        {{30, 10}, 0},   // beside both, nearer the first
        {{42, 10}, 1},   // nearer the second
        {{10, 45}, 0},   // 35 above the first's centre: inside its area
        {{10, 47}, -1},  // 37 above: outside every area
        {{-24, 10}, 0},  // nearest the empty picture, which has no area
        {{120, 120}, -1} // beyond the large picture, which is not grown
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.point.x << ", " << c.point.y);
        EXPECT_EQ(pickTouchTarget(boxes, c.point), c.expected);
    }
}

} // namespace
} // namespace engine
