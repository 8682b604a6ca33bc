// Raw, cooked and burned pictures of every cooking food differ in colour, in outline and in
// lightness (raw lightest, burned darkest), so the stages read without colour vision.
#include <gtest/gtest.h>

#include <cstdlib>

#include "asset_files.h"

namespace {

using namespace art::testing;

struct Difference {
    double colour = 0; // mean channel difference over pixels opaque in both
    double shape = 0;  // share of pixels whose opacity differs by more than half
};

Difference compare(const Image& a, const Image& b) {
    Difference d;
    size_t both = 0, shapeDiff = 0, n = size_t(a.width) * size_t(a.height);
    for (size_t i = 0; i < n; ++i) {
        const unsigned char* p = &a.rgba[i * 4];
        const unsigned char* q = &b.rgba[i * 4];
        if (std::abs(int(p[3]) - int(q[3])) > 128) ++shapeDiff;
        if (p[3] > 200 && q[3] > 200) {
            ++both;
            d.colour +=
                (std::abs(p[0] - q[0]) + std::abs(p[1] - q[1]) + std::abs(p[2] - q[2])) / 3.0;
        }
    }
    d.colour = both ? d.colour / double(both) : 0;
    d.shape = double(shapeDiff) / double(n);
    return d;
}

// Mean lightness (0..1, luma of the stored values) weighted by opacity.
double lightness(const Image& a) {
    double sum = 0, weight = 0;
    for (size_t i = 0; i + 3 < a.rgba.size(); i += 4) {
        double w = a.rgba[i + 3] / 255.0;
        sum += w * (0.2126 * a.rgba[i] + 0.7152 * a.rgba[i + 1] + 0.0722 * a.rgba[i + 2]) / 255.0;
        weight += w;
    }
    return weight > 0 ? sum / weight : 0;
}

class FoodStages : public ::testing::TestWithParam<const char*> {};

TEST_P(FoodStages, StagesDifferInColourAndShape) {
    const std::string dir =
        std::string(TARVOLIN_ASSET_DIR) + "/playingScene/cookingFood/" + GetParam() + "/";
    auto raw = loadPng(dir + "1.png"), cooked = loadPng(dir + "2.png"),
         burned = loadPng(dir + "3.png");
    ASSERT_TRUE(raw && cooked && burned);
    ASSERT_EQ(raw->width, cooked->width);
    ASSERT_EQ(raw->width, burned->width);
    ASSERT_EQ(raw->height, burned->height);
    const std::pair<const Image*, const Image*> pairs[] = {
        {&*raw, &*cooked}, {&*cooked, &*burned}, {&*raw, &*burned}};
    for (const auto& [a, b] : pairs) {
        Difference d = compare(*a, *b);
        EXPECT_GT(d.colour, 25) << "colours too alike";
        EXPECT_GT(d.shape, 0.02) << "outlines too alike";
    }
    // Each stage is clearly darker than the one before, in grey as well as in hue.
    EXPECT_GT(lightness(*raw) - lightness(*cooked), 0.1) << "raw and cooked too alike in grey";
    EXPECT_GT(lightness(*cooked) - lightness(*burned), 0.1) << "cooked and burned too alike";
}

INSTANTIATE_TEST_SUITE_P(AllFoods, FoodStages,
                         ::testing::Values("hotDog", "chickenPiece", "fishPeice", "seaFood/1",
                                           "fish", "chickenLeg", "chickenFull", "seaFood/2"));

} // namespace
