// What a player picks from the counter reads apart at a phone's size: each raw food on the
// tray and each salad bowl differs clearly from every other one of its row, seen at a glance.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "asset_files.h"

namespace {

using namespace art::testing;

// On a phone the 960-point canvas shows about 585 pixels wide.
constexpr double kPhoneScale = 585.0 / 960.0;

void everyPairDiffersAtAGlance(const std::vector<std::string>& files, double minimum) {
    std::vector<Image> seen;
    for (const std::string& file : files) {
        auto image = loadPng(std::string(TARVOLIN_ASSET_DIR) + "/" + file);
        ASSERT_TRUE(image) << file;
        seen.push_back(glance(*image, int(std::lround(image->width * kPhoneScale)),
                              int(std::lround(image->height * kPhoneScale))));
    }
    for (size_t i = 0; i < seen.size(); ++i)
        for (size_t j = i + 1; j < seen.size(); ++j) {
            ASSERT_EQ(seen[i].width, seen[j].width);
            ASSERT_EQ(seen[i].height, seen[j].height);
            const double d = rmseOnWhite(seen[i], seen[j]);
            EXPECT_GE(d, minimum) << files[i] << " and " << files[j] << " look alike (" << d << ")";
        }
}

TEST(CounterItems, EveryRawFoodOnTheTrayReadsApart) {
    // The raw sausage and the raw chicken piece, side by side as the first two, were one pink
    // bar (0.036 apart); the closest honest pair, the chicken and the fish pieces, is 0.08.
    std::vector<std::string> files;
    for (const char* folder : {"hotDog", "chickenPiece", "fishPeice", "seaFood/1", "fish",
                               "chickenLeg", "chickenFull", "seaFood/2"})
        files.push_back(std::string("playingScene/cookingFood/") + folder + "/tray.png");
    everyPairDiffersAtAGlance(files, 0.07);
}

TEST(CounterItems, EverySaladBowlReadsApart) {
    // Leaves and cucumber were the same red bowl with small green pieces (0.041 apart); bowls
    // of their own are more than 0.2 apart.
    std::vector<std::string> files;
    for (const char* salad : {"leaves", "cucumber", "tomato", "onion"})
        files.push_back(std::string("playingScene/salad/") + salad + "/tray.png");
    everyPairDiffersAtAGlance(files, 0.15);
}

} // namespace
