// What the monkey, the bot and the soak found, each kept as the steps that showed it.
#include <gtest/gtest.h>

#include "engine/assets/texture_cache.h"
#include "playing_interaction_fixture.h"
#include "scenes_test_helpers.h"

namespace {

using engine::Vec2;

// After any gesture that lifted food from a pan or grill, nothing is carried any more, whether
// the food was binned, served or laid back.
struct LiftedFoodCase {
    const char* name;
    int level;
    const char* trayItem;
    bool grill;
    bool serve; // serve it (a direct-serve food) instead of binning it
};

class LiftedStationFoodTest : public KitchenTest,
                              public ::testing::WithParamInterface<LiftedFoodCase> {};

TEST_P(LiftedStationFoodTest, LeavesNothingCarriedAfterTheGesture) {
    const LiftedFoodCase& c = GetParam();
    ASSERT_NE(play(c.level), nullptr);
    if (c.level >= 5) scrollTrayToEnd();
    PaneAndGrill* station = c.grill ? scene->grill1 : scene->pane1;
    Food* food = cookedOn(station, c.trayItem);
    ASSERT_NE(food, nullptr);
    if (c.serve) {
        setOrder(3, {food->getTag()});
        carry(centre(food), centre(window(3)));
        EXPECT_TRUE(orderOf(3)->empty());
    } else {
        carry(centre(food), centre(scene->dustBin->getChildByName("dustBinCap")));
    }
    EXPECT_TRUE(station->getIsEmpty());
    EXPECT_FALSE(scene->isPaneFoodTouched);
    EXPECT_FALSE(scene->isGrillFoodTouched);
    EXPECT_EQ(scene->paneFoodPicked, nullptr);
    EXPECT_EQ(scene->grillFoodPicked, nullptr);
    EXPECT_EQ(scene->servingItem, nullptr);
}

INSTANTIATE_TEST_SUITE_P(
    Gestures, LiftedStationFoodTest,
    ::testing::Values(LiftedFoodCase{"BinnedFromAPan", 1, "btnChickenPieceUnLock", false, false},
                      LiftedFoodCase{"BinnedFromAGrill", 1, "btnHotDogUnLock", true, false},
                      LiftedFoodCase{"ServedFromAPan", 5, "btnFishUnLock", false, true}),
    [](const ::testing::TestParamInfo<LiftedFoodCase>& param) { return param.param.name; });

// The loading scene draws one of six full-screen backgrounds (and one of six bars) per visit.
// Kept in the picture cache after the visit, they made a long session's memory grow by a
// full-screen picture every few levels until all six were held for good.
class LoadingPicturesTest : public SceneTest {
  protected:
    int numberedPicturesCached() {
        int cached = 0;
        for (int n = 1; n <= 6; ++n) {
            cached += director().getTextureCache().contains("loading scene/bg/" +
                                                            std::to_string(n) + ".png");
            cached += director().getTextureCache().contains("loading scene/bar/" +
                                                            std::to_string(n) + ".png");
        }
        return cached;
    }
};

TEST_F(LoadingPicturesTest, AVisitLeavesNoneOfItsRandomPicturesInTheCache) {
    for (int visit = 0; visit < 6; ++visit) {
        SCOPED_TRACE("visit " + std::to_string(visit + 1));
        auto* loading = replaceWith<LoadingScene>();
        ASSERT_NE(loading, nullptr);
        EXPECT_EQ(numberedPicturesCached(), 2)
            << "its background and bar are loaded while it shows";
        advance(12.2);
        ASSERT_EQ(runningLayer<LoadingScene>(), nullptr);
        advance(0.6); // the cross-fade has let the loading scene go
        EXPECT_EQ(numberedPicturesCached(), 0);
    }
}

} // namespace
