// The margin rule the generator enforces: a free-standing picture whose drawn pixels touch its
// canvas edge is refused with a message naming the edges, except for the pictures listed as
// meant to reach them (backgrounds everywhere, a cook behind a display counter at the bottom
// only).
#include <gtest/gtest.h>

#include "edge_margin.h"

namespace {

using art::Picture;

// A 40 x 30 picture with one filled rectangle.
Picture withRect(double x, double y, double w, double h, double alpha = 1) {
    Picture p(40, 30);
    cairo_t* cr = cairo_create(p.surface());
    cairo_rectangle(cr, x, y, w, h);
    cairo_set_source_rgba(cr, 0.8, 0.2, 0.1, alpha);
    cairo_fill(cr);
    cairo_destroy(cr);
    return p;
}

TEST(EdgeMargin, FreeStandingPicturesKeepAMargin) {
    const struct {
        const char* what;
        Picture picture;
        const char* edges; // expected in the message, or nullptr for no fault
    } cases[] = {
        {"inside with a margin", withRect(2, 2, 36, 26), nullptr},
        {"a faint halo may touch", withRect(0, 0, 40, 30, 0.3), nullptr},
        {"cut at the left", withRect(0, 5, 10, 10), "(left)"},
        {"cut at the top and bottom", withRect(5, 0, 10, 30), "(top, bottom)"},
        {"cut at the right", withRect(30, 5, 10, 10), "(right)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string fault = art::edgeMarginFault("playingScene/clock.png", c.picture);
        if (!c.edges) {
            EXPECT_EQ(fault, "");
        } else {
            EXPECT_NE(fault.find(c.edges), std::string::npos) << fault;
        }
    }
}

TEST(EdgeMargin, ListedPicturesMayReachOnlyTheirEdges) {
    const Picture full = withRect(0, 0, 40, 30);
    EXPECT_EQ(art::edgeMarginFault("main/bg/sky.png", full), "");
    EXPECT_EQ(art::edgeMarginFault("loading scene/bg/3.png", full), "");
    EXPECT_TRUE(art::mayReachEdge("playingScene/bg/bg/day/sand.png"));
    // The cook stands behind a display counter: its bottom may be cut, its hat may not.
    const std::string cook = "main/cook/cook.png";
    EXPECT_EQ(art::edgeMarginFault(cook, withRect(5, 5, 30, 25)), "");
    EXPECT_NE(art::edgeMarginFault(cook, withRect(5, 0, 30, 30)).find("(top)"), std::string::npos);
    EXPECT_FALSE(art::mayReachEdge(cook));
    // A customer scales with its window, which would show a cut: it keeps every margin.
    EXPECT_NE(
        art::edgeMarginFault("playingScene/bg/characters/1/character1.png", withRect(5, 5, 30, 25))
            .find("(bottom)"),
        std::string::npos);
    // A sheet frame is named "sheet:frame"; a stream frame may run out at the top and bottom.
    EXPECT_EQ(art::edgeMarginFault("playingScene/coffee/coffee.plist:coffee1.png",
                                   withRect(15, 0, 8, 30)),
              "");
    EXPECT_NE(art::edgeMarginFault("playingScene/cap.plist:cap3.png", withRect(15, 0, 8, 20)), "");
}

} // namespace
