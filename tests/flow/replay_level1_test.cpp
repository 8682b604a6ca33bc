// Recorded kitchen sessions of level 1 played back through the program's headless runner: a
// chicken burger with leaves served, fries lost at the wrong window, two hot dogs with ketchup
// that complete the first window's order; and the whole level, won. The state dump, read by its
// keys, tells what the kitchen holds and carries at any moment of the script, and the same script
// always ends in the same state.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/base/random.h"
#include "json_reader.h"
#include "program/headless_runner.h"
#include "program/replay.h"
#include "test_images.h"

namespace {

using engine::testing::JsonValue;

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
    JsonValue stateAt(double seconds) { return stateAt(events, seconds); }
    static JsonValue stateAt(const std::vector<ReplayEvent>& script, double seconds) {
        const HeadlessResult result = runHeadless(levelOne(seconds), script);
        EXPECT_EQ(result.exitCode, 0) << result.error;
        return JsonValue::parse(result.state);
    }

    // A headless run of level 1 for `seconds`, as a fresh launch.
    static ProgramOptions levelOne(double seconds) {
        engine::gameRandom().reset();
        ProgramOptions options;
        options.headless = true;
        options.startScene = "playing";
        options.level = 1;
        options.runFor = seconds;
        options.assetsDir = TARVOLIN_TEST_ASSET_DIR;
        return options;
    }

    // The script that plays the whole level and wins it.
    static std::vector<ReplayEvent> wholeLevel() {
        std::vector<ReplayEvent> whole;
        std::string error;
        EXPECT_TRUE(loadReplayFile(TARVOLIN_SOURCE_DIR "/tests/flow/fixtures/level1_whole.replay",
                                   whole, error))
            << error;
        return whole;
    }

    // The plates of both kinds, for a dish wherever it was laid.
    static std::vector<JsonValue> plates(const JsonValue& state) {
        std::vector<JsonValue> all = state.at("playing.burgerPlates").elements();
        for (const JsonValue& plate : state.at("playing.hotDogPlates").elements())
            all.push_back(plate);
        return all;
    }
    static bool aPlateHolds(const JsonValue& state, const std::string& kind,
                            const std::vector<std::string>& holds) {
        for (const JsonValue& plate : plates(state)) {
            const JsonValue& item = plate["item"];
            if (item["kind"].asString() != kind) continue;
            std::vector<std::string> held;
            for (const JsonValue& part : item["holds"].elements())
                held.push_back(part.asString());
            if (held == holds) return true;
        }
        return false;
    }

    std::vector<ReplayEvent> events;
};

TEST_F(ReplayLevel1Test, OneOrderIsServedThroughRealTouches) {
    const JsonValue end = stateAt(20);
    const JsonValue& kitchen = end["playing"];
    EXPECT_EQ(kitchen["servedCustomers"].asInt(), 1) << end.str();
    // Window 1 got both hot dogs and closed; window 2 got the burger; fries fed nobody.
    const struct {
        bool visible;
        int character;
        std::vector<int> order;
    } windows[] = {{false, 8, {}}, {true, 5, {7}}, {true, 5, {9}}, {true, 8, {5, 5, 3}}};
    ASSERT_EQ(kitchen["windows"].size(), std::size(windows)) << end.str();
    for (size_t i = 0; i < std::size(windows); ++i) {
        SCOPED_TRACE("window " + std::to_string(i + 1));
        const JsonValue& window = kitchen["windows"][i];
        EXPECT_EQ(window["visible"].asBool(), windows[i].visible);
        EXPECT_EQ(window["scaleY"].asNumber(), 1.0);
        EXPECT_EQ(window["character"].asInt(), windows[i].character);
        EXPECT_EQ(window["order"].asInts(), windows[i].order);
    }
    // Every station and plate is free again, nothing is carried.
    for (const char* stations : {"pans", "grills"})
        for (const JsonValue& station : kitchen[stations].elements()) {
            EXPECT_TRUE(station["empty"].asBool()) << stations << ": " << station.str();
            EXPECT_TRUE(station["food"].isNull()) << stations << ": " << station.str();
        }
    for (const JsonValue& plate : plates(end)) {
        EXPECT_TRUE(plate["empty"].asBool()) << plate.str();
        EXPECT_TRUE(plate["item"].isNull()) << plate.str();
    }
    for (const char* held : {"servingItem", "rawFoodForPane", "rawFoodForGrill", "selectedSalad",
                             "selectedKetchup", "paneFoodPicked", "grillFoodPicked"})
        EXPECT_TRUE(kitchen["carrying"][held].isNull()) << held << ": " << end.str();
    EXPECT_EQ(kitchen["remainingTime"].asInt(), 83); // 17 ticks of the clock since 2.1 s
    // The log differs between launches in one process (the application is created once).
    EXPECT_EQ(stateAt(20)["playing"], kitchen) << "the same script ends in the same kitchen";
}

// A second finger that taps the burger button, drags a chicken piece onto a free pan and is
// cancelled, each while the script's finger carries something, is not the kitchen's: the script
// ends in the same kitchen.
TEST_F(ReplayLevel1Test, ASecondFingerDuringTheGesturesChangesNothing) {
    std::vector<ReplayEvent> second;
    std::string error;
    ASSERT_TRUE(parseReplay("2.86 down2 374.47 61.91\n"
                            "2.88 up2 374.47 61.91\n"
                            "3.55 down2 689.61 39.64\n"
                            "3.58 move2 700 80\n"
                            "3.61 move2 720 98\n"
                            "3.63 up2 720 98\n"
                            "3.64 down2 480 20\n"
                            "3.66 cancel2\n",
                            "second", second, error))
        << error;
    std::vector<ReplayEvent> both = events;
    both.insert(both.end(), second.begin(), second.end());
    std::stable_sort(both.begin(), both.end(),
                     [](const ReplayEvent& a, const ReplayEvent& b) { return a.time < b.time; });
    EXPECT_EQ(stateAt(both, 20)["playing"], stateAt(20)["playing"]);
}

TEST_F(ReplayLevel1Test, TheDumpShowsWhatEachMomentCarriesAndHolds) {
    // The cooked chicken on its way to the burger, which already holds leaves.
    const JsonValue carrying = stateAt(9.62);
    EXPECT_EQ(carrying.at("playing.carrying.paneFoodPicked.name").asString(), "chickenPiece")
        << carrying.str();
    EXPECT_EQ(carrying.at("playing.carrying.paneFoodPicked.tag").asInt(), -1);
    EXPECT_TRUE(carrying.at("playing.carrying.isPaneFoodTouched").asBool());
    EXPECT_TRUE(aPlateHolds(carrying, "burger", {"downLayer", "leave"})) << carrying.str();

    // The finished burger lifted: it carries order id 1.
    const JsonValue lifted = stateAt(11.12);
    EXPECT_TRUE(lifted.at("playing.carrying.servingItem").has("name")) << lifted.str();
    EXPECT_EQ(lifted.at("playing.carrying.servingItem.name").asString(), "");
    EXPECT_EQ(lifted.at("playing.carrying.servingItem.tag").asInt(), 1);

    // Served: the first dish of window 2 is crossed off, no customer counted yet.
    const JsonValue firstServe = stateAt(11.3);
    EXPECT_EQ(firstServe.at("playing.servedCustomers").asInt(), 0);
    EXPECT_EQ(firstServe.at("playing.windows.1.character").asInt(), 5) << firstServe.str();
    EXPECT_EQ(firstServe.at("playing.windows.1.order").asInts(), std::vector<int>{7});

    // The second hot dog's ketchup goes on while its sausage waits: red, with leaves and sausage.
    const JsonValue ketchup = stateAt(18.8);
    EXPECT_TRUE(aPlateHolds(ketchup, "hotDog", {"ketchupRed"})) << ketchup.str();
    EXPECT_EQ(ketchup.at("playing.servedCustomers").asInt(), 0);
}

TEST_F(ReplayLevel1Test, AWholeLevelPlayedThroughTouchesIsWon) {
    const std::vector<ReplayEvent> whole = wholeLevel();
    ASSERT_FALSE(whole.empty());
    // Every order served by 32.3 s, with 70 s still on the clock.
    const JsonValue served = stateAt(whole, 32.3);
    EXPECT_EQ(served.at("playing.servedCustomers").asInt(), 4) << served.str();
    EXPECT_EQ(served.at("playing.remainingTime").asInt(), 70);
    EXPECT_EQ(served["progress"].asInt(), 2) << "stored with the last serve";
    // The win is announced half a second later: on to the loading scene.
    const JsonValue won = stateAt(whole, 34);
    EXPECT_EQ(won["scene"].asString(), "LoadingScene") << won.str();
    EXPECT_EQ(won["progress"].asInt(), 2);
}

// The same win with the data folder under a file: the save fails, the dump still comes and says
// so, and the run ends with status 3.
TEST_F(ReplayLevel1Test, AWinWhoseSaveFailsEndsTheRunWithStatusThree) {
    const std::vector<ReplayEvent> whole = wholeLevel();
    ASSERT_FALSE(whole.empty());
    engine::testing::TempDir dir;
    dir.writeText("blocker", "a file where the data folder should be");
    ProgramOptions options = levelOne(34);
    options.dataDir = (dir.path() / "blocker" / "data").string();
    options.dumpStateFile = (dir.path() / "state.json").string();
    const HeadlessResult result = runHeadless(options, whole);
    EXPECT_EQ(result.exitCode, 3);
    EXPECT_EQ(result.error, "progress could not be saved: the data folder is a file");
    std::ifstream dump(options.dumpStateFile);
    const JsonValue written =
        JsonValue::parse(std::string((std::istreambuf_iterator<char>(dump)), {}));
    EXPECT_EQ(written["progress"].asInt(), 2) << written.str();
    EXPECT_EQ(written["saved"].kind(), JsonValue::Kind::Bool);
    EXPECT_FALSE(written["saved"].asBool());
    EXPECT_EQ(written["saveError"].asString(), "the data folder is a file");
}

} // namespace
