// Every order card reads at a glance: any two cards differ clearly in their pixels, so no two
// dishes (a chicken and a fish burger, say) differ only by a faint hue.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "asset_files.h"

namespace {

using namespace art::testing;

const int kIds[] = {1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13, 14, 15,
                    16, 17, 18, 19, 20, 21, 22, 25, 26, 27, 28, 29, 30, 31};

// Every order card of the built asset tree, by id.
const std::vector<std::pair<int, Image>>& cards() {
    static const std::vector<std::pair<int, Image>> all = [] {
        std::vector<std::pair<int, Image>> out;
        for (int id : kIds) {
            auto image = loadPng(std::string(TARVOLIN_ASSET_DIR) + "/playingScene/demands/" +
                                 std::to_string(id) + ".png");
            if (image) out.emplace_back(id, std::move(*image));
        }
        return out;
    }();
    return all;
}

// Checks every pair of cards, as `view` shows them, for a difference of at least `minimum`.
template <class View> void everyPairDiffersBy(double minimum, View view) {
    ASSERT_EQ(cards().size(), std::size(kIds));
    std::vector<Image> seen;
    for (const auto& [id, image] : cards())
        seen.push_back(view(image));
    for (size_t i = 0; i < seen.size(); ++i)
        for (size_t j = i + 1; j < seen.size(); ++j) {
            ASSERT_EQ(seen[i].width, seen[j].width);
            ASSERT_EQ(seen[i].height, seen[j].height);
            const double d = rmseOnWhite(seen[i], seen[j]);
            EXPECT_GE(d, minimum) << "cards " << cards()[i].first << " and " << cards()[j].first
                                  << " look alike (" << d << ")";
        }
}

TEST(OrderCards, EveryPairDiffersClearly) {
    // The faint-hue faults this guards against measured 0.047; the salad-only differences
    // between burgers of one filling and the hot dogs with and without sauce are the closest honest
    // pairs, at about 0.077.
    everyPairDiffersBy(0.07, [](const Image& card) { return card; });
}

TEST(OrderCards, EveryPairDiffersAtAGlanceOnAPhone) {
    // On a phone a card shows about 44 pixels wide; a glance takes in little more than a
    // blurred picture of it. Cards whose dishes differ only in a thin strip of salad or a
    // slightly browner filling measured 0.035 to 0.039 so.
    everyPairDiffersBy(0.06, [](const Image& card) { return glance(card, 44, 44); });
}

} // namespace
