// The two picture sets: a picture drawn at two pixels a point is its one-pixel self in finer
// detail (the check refuses one that is not), and drawing code that makes a picture of its own to
// paint makes it as fine as the picture it lands in.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>

#include "effects.h"
#include "picture_sets.h"

namespace {

using art::Picture;
using art::PictureSpec;

// A 20 x 12 point disc, at `scale` pixels a point, its centre moved by `shift` points.
PictureSpec disc(double shift = 0) {
    return {20, 12, [shift](cairo_t* cr) {
                cairo_arc(cr, 8 + shift, 6, 5, 0, 2 * M_PI);
                cairo_set_source_rgb(cr, 0.9, 0.4, 0.1);
                cairo_fill(cr);
            }};
}

uint32_t alphaAt(const Picture& p, int x, int y) {
    cairo_surface_flush(p.surface());
    uint32_t px;
    std::memcpy(&px,
                cairo_image_surface_get_data(p.surface()) +
                    size_t(y) * size_t(cairo_image_surface_get_stride(p.surface())) + size_t(x) * 4,
                4);
    return px >> 24;
}

TEST(PictureSets, TheTwoPixelPictureMustBeTheSamePictureFiner) {
    const Picture plain = art::render(disc(), 1);
    ASSERT_EQ(plain.width(), 20);
    struct Case {
        const char* what;
        Picture dense;
        const char* fault; // in the message, or nullptr for none
    };
    Case cases[] = {
        {"the same drawing at twice the pixels", art::render(disc(), 2), nullptr},
        {"a size that is not twice", Picture(21, 12, 2), "not twice 20 x 12"},
        {"the same size, nothing drawn", Picture(20, 12, 2), "differ when reduced"},
        {"the drawing moved", art::render(disc(4), 2), "differ when reduced"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string why = art::setsDisagree("disc.png", plain, c.dense);
        if (!c.fault) {
            EXPECT_EQ(why, "");
        } else {
            EXPECT_NE(why.find("disc.png"), std::string::npos) << why;
            EXPECT_NE(why.find(c.fault), std::string::npos) << why;
        }
    }
}

TEST(PictureSets, APictureDrawnInsideAnotherIsAsFine) {
    // A greyed square whose left edge lies on a pixel boundary of the two-pixel picture but in
    // the middle of a pixel of the one-pixel picture: drawn at the right scale the edge stays
    // sharp; drawn at one pixel a point and magnified, it would be a blurred column.
    const PictureSpec square{10, 10, [](cairo_t* cr) {
                                 art::drawGreyed(cr, 0, 0, 10, 10, [](cairo_t* inner) {
                                     cairo_rectangle(inner, 2.5, 2, 5, 6);
                                     cairo_set_source_rgb(inner, 1, 0, 0);
                                     cairo_fill(inner);
                                 });
                             }};
    const Picture dense = art::render(square, 2);
    ASSERT_EQ(dense.width(), 20);
    EXPECT_EQ(alphaAt(dense, 4, 8), 0u);
    EXPECT_EQ(alphaAt(dense, 5, 8), 255u);
    EXPECT_EQ(alphaAt(dense, 14, 8), 255u);
    EXPECT_EQ(alphaAt(dense, 15, 8), 0u);
}

} // namespace
