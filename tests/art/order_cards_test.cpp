// Every order card reads at a glance: any two cards differ clearly in their pixels, so no two
// dishes (a chicken and a fish burger, say) differ only by a faint hue.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "asset_files.h"

namespace {

using namespace art::testing;

// Root-mean-square difference (0..1) of two same-sized pictures, each laid on white first, so
// that the bubble's shape and the dish inside both count.
double rmseOnWhite(const Image& a, const Image& b) {
    double sum = 0;
    for (size_t i = 0; i + 3 < a.rgba.size(); i += 4) {
        const double wa = a.rgba[i + 3] / 255.0, wb = b.rgba[i + 3] / 255.0;
        for (int c = 0; c < 3; ++c) {
            double pa = a.rgba[i + c] / 255.0 * wa + (1 - wa);
            double pb = b.rgba[i + c] / 255.0 * wb + (1 - wb);
            sum += (pa - pb) * (pa - pb);
        }
    }
    return std::sqrt(sum / double(a.rgba.size() / 4 * 3));
}

TEST(OrderCards, EveryPairDiffersClearly) {
    // The faint-hue faults this guards against measured 0.047; the salad-only differences
    // between burgers of one filling and the hot dogs with and without sauce are the closest honest
    // pairs, at about 0.077.
    const double kMinimum = 0.07;
    const int ids[] = {1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13, 14, 15,
                       16, 17, 18, 19, 20, 21, 22, 25, 26, 27, 28, 29, 30, 31};
    std::vector<std::pair<int, Image>> cards;
    for (int id : ids) {
        auto image = loadPng(std::string(TARVOLIN_ASSET_DIR) + "/playingScene/demands/" +
                             std::to_string(id) + ".png");
        ASSERT_TRUE(image) << id;
        cards.emplace_back(id, std::move(*image));
    }
    for (size_t i = 0; i < cards.size(); ++i)
        for (size_t j = i + 1; j < cards.size(); ++j) {
            const Image &a = cards[i].second, &b = cards[j].second;
            ASSERT_EQ(a.width, b.width);
            ASSERT_EQ(a.height, b.height);
            EXPECT_GT(rmseOnWhite(a, b), kMinimum)
                << "cards " << cards[i].first << " and " << cards[j].first << " look alike";
        }
}

} // namespace
