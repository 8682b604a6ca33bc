// Recorded kitchen sessions of level 1 played back through the program's headless runner: a
// chicken burger with leaves served, fries lost at the wrong window, two hot dogs with ketchup
// that complete the first window's order; and the whole level, won. The state dump tells what the
// kitchen holds and carries at any moment of the script, and the same script always ends in the
// same state.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/base/random.h"
#include "program/headless_runner.h"
#include "program/replay.h"
#include "test_images.h"

namespace {

bool contains(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

class ReplayLevel1Test : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string error;
        ASSERT_TRUE(loadReplayFile(
            TARVOLIN_SOURCE_DIR "/tests/flow/fixtures/level1_one_order.replay", events, error))
            << error;
    }

    // The state after `seconds` of the script, run as a fresh launch: the game's generator starts
    // from its unseeded state, so the windows deal the orders the script was written for.
    std::string stateAt(double seconds) { return stateAt(events, seconds); }
    static std::string stateAt(const std::vector<ReplayEvent>& script, double seconds) {
        engine::gameRandom().reset();
        ProgramOptions options;
        options.headless = true;
        options.startScene = "playing";
        options.level = 1;
        options.runFor = seconds;
        options.assetsDir = TARVOLIN_TEST_ASSET_DIR;
        const HeadlessResult result = runHeadless(options, script);
        EXPECT_EQ(result.exitCode, 0) << result.error;
        return result.state;
    }

    std::vector<ReplayEvent> events;
};

TEST_F(ReplayLevel1Test, OneOrderIsServedThroughRealTouches) {
    const std::string end = stateAt(20);
    for (const char* part : {
             "\"servedCustomers\":1",
             // Window 1 got both hot dogs and closed; window 2 got the burger; fries fed nobody.
             "\"windows\":[{\"visible\":false,\"scaleY\":1,\"character\":8,\"order\":[]},"
             "{\"visible\":true,\"scaleY\":1,\"character\":5,\"order\":[7]},"
             "{\"visible\":true,\"scaleY\":1,\"character\":5,\"order\":[9]},"
             "{\"visible\":true,\"scaleY\":1,\"character\":8,\"order\":[5,5,3]}]",
             // Every station and plate is free again, nothing is carried.
             "\"burgerPlates\":[{\"visible\":true,\"empty\":true,\"item\":null}",
             "\"hotDogPlates\":[{\"visible\":true,\"empty\":true,\"item\":null}",
             "\"servingItem\":null,\"rawFoodForPane\":null,\"rawFoodForGrill\":null,"
             "\"selectedSalad\":null,"
             "\"selectedKetchup\":null,\"paneFoodPicked\":null,\"grillFoodPicked\":null",
             "\"remainingTime\":83", // 17 ticks of the clock since 2.1 s
         })
        EXPECT_TRUE(contains(end, part)) << part << "\nmissing from " << end;
    EXPECT_FALSE(contains(end, "\"food\":{")) << "no food is left on a pan or grill";
    // The log differs between launches in one process (the application is created once).
    auto kitchen = [](const std::string& state) {
        return state.substr(state.find("\"playing\":"));
    };
    EXPECT_EQ(kitchen(stateAt(20)), kitchen(end)) << "the same script ends in the same kitchen";
}

TEST_F(ReplayLevel1Test, TheDumpShowsWhatEachMomentCarriesAndHolds) {
    // The cooked chicken on its way to the burger, which already holds leaves.
    const std::string carrying = stateAt(9.62);
    EXPECT_TRUE(contains(carrying, "\"paneFoodPicked\":{\"name\":\"chickenPiece\",\"tag\":-1}"))
        << carrying;
    EXPECT_TRUE(contains(carrying, "\"isPaneFoodTouched\":true")) << carrying;
    EXPECT_TRUE(
        contains(carrying, "\"item\":{\"kind\":\"burger\",\"holds\":[\"downLayer\",\"leave\"]"))
        << carrying;

    // The finished burger lifted: it carries order id 1.
    const std::string lifted = stateAt(11.12);
    EXPECT_TRUE(contains(lifted, "\"servingItem\":{\"name\":\"\",\"tag\":1}")) << lifted;

    // Served: the first dish of window 2 is crossed off, no customer counted yet.
    const std::string firstServe = stateAt(11.3);
    EXPECT_TRUE(contains(firstServe, "\"servedCustomers\":0")) << firstServe;
    EXPECT_TRUE(contains(firstServe, "\"character\":5,\"order\":[7]")) << firstServe;

    // The second hot dog's ketchup goes on while its sausage waits: red, with leaves and sausage.
    const std::string ketchup = stateAt(18.8);
    EXPECT_TRUE(contains(ketchup, "\"kind\":\"hotDog\",\"holds\":[\"ketchupRed\"]")) << ketchup;
    EXPECT_TRUE(contains(ketchup, "\"servedCustomers\":0")) << ketchup;
}

} // namespace

TEST_F(ReplayLevel1Test, AWholeLevelPlayedThroughTouchesIsWon) {
    std::vector<ReplayEvent> whole;
    std::string error;
    ASSERT_TRUE(loadReplayFile(TARVOLIN_SOURCE_DIR "/tests/flow/fixtures/level1_whole.replay",
                               whole, error))
        << error;
    // Every order served by 32.3 s, with 70 s still on the clock.
    const std::string served = stateAt(whole, 32.3);
    EXPECT_TRUE(contains(served, "\"servedCustomers\":4")) << served;
    EXPECT_TRUE(contains(served, "\"remainingTime\":70")) << served;
    EXPECT_TRUE(contains(served, "\"progress\":0")) << "the win comes half a second later";
    // Then the level is won: progress stored, on to the loading scene.
    const std::string won = stateAt(whole, 34);
    EXPECT_TRUE(contains(won, "\"scene\":\"LoadingScene\"")) << won;
    EXPECT_TRUE(contains(won, "\"progress\":2")) << won;
}

// The same win with the data folder under a file: the save fails, the dump still comes and says
// so, and the run ends with status 3.
TEST_F(ReplayLevel1Test, AWinWhoseSaveFailsEndsTheRunWithStatusThree) {
    std::vector<ReplayEvent> whole;
    std::string error;
    ASSERT_TRUE(loadReplayFile(TARVOLIN_SOURCE_DIR "/tests/flow/fixtures/level1_whole.replay",
                               whole, error))
        << error;
    engine::testing::TempDir dir;
    dir.writeText("blocker", "a file where the data folder should be");
    engine::gameRandom().reset();
    ProgramOptions options;
    options.headless = true;
    options.startScene = "playing";
    options.runFor = 34;
    options.assetsDir = TARVOLIN_TEST_ASSET_DIR;
    options.dataDir = (dir.path() / "blocker" / "data").string();
    options.dumpStateFile = (dir.path() / "state.json").string();
    const HeadlessResult result = runHeadless(options, whole);
    EXPECT_EQ(result.exitCode, 3);
    EXPECT_EQ(result.error, "progress could not be saved: the data folder is a file");
    std::ifstream dump(options.dumpStateFile);
    const std::string written((std::istreambuf_iterator<char>(dump)), {});
    EXPECT_TRUE(contains(written, "\"progress\":2,\"saved\":false,"
                                  "\"saveError\":\"the data folder is a file\""))
        << written;
}
