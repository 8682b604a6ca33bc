// Headless runs: simulated time, scripted touches reaching the game, the state dump, saves in a
// data folder, both interstitial paths, screenshots, and a scene that can't start.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

#include "engine/base/log.h"
#include "engine/store/file_store.h"
#include "gl_test_context.h"
#include "json_reader.h"
#include "program/headless_runner.h"
#include "test_images.h"

namespace {

// Runs the headless program inside the test process and judges it by what it returns: exit code,
// error text, frame count, simulated time and a JSON dump of the state. A test builds its options
// with headless(), changes what it needs, calls runHeadless with replay events or an empty list,
// and then parses the dump, from which hostCalls takes the method names. Tests that use the disk
// make their own temporary folder. The screenshot test also needs the shared GL context and is
// skipped without one.
ProgramOptions headless(const std::string& scene, double seconds) {
    ProgramOptions options;
    options.headless = true;
    options.startScene = scene;
    options.runFor = seconds;
    options.assetsDir = TARVOLIN_TEST_ASSET_DIR;
    return options;
}

using engine::testing::JsonValue;

bool contains(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

// The host methods a dump lists as asked for.
std::vector<std::string> hostCalls(const JsonValue& state) {
    std::vector<std::string> calls;
    for (const JsonValue& call : state["hostCalls"].elements())
        calls.push_back(call.asString());
    return calls;
}

TEST(HeadlessRun, RunsTheDemoInSimulatedTimeAndDumpsItsState) {
    engine::testing::TempDir out;
    ProgramOptions options = headless("demo", 4);
    options.dumpStateFile = (out.path() / "state.json").string();
    const HeadlessResult result = runHeadless(options, {});
    ASSERT_EQ(result.exitCode, 0) << result.error;
    EXPECT_EQ(result.frames, 400u); // 4 s of 0.01 s steps, exactly
    EXPECT_DOUBLE_EQ(result.time, 4.0);
    const JsonValue state = JsonValue::parse(result.state);
    // Four seconds are enough for the demo to have moved on by itself; the command line test stops
    // at 0.5 s and still finds DemoLayer.
    EXPECT_EQ(state["scene"].asString(), "DemoSecondLayer") << result.state;
    EXPECT_EQ(state["time"].asNumber(), 4.0);
    EXPECT_EQ(state["progress"].asInt(), 0);
    // Without a data folder the progress lives in memory: not saved, and said so.
    EXPECT_FALSE(state["saved"].asBool());
    EXPECT_EQ(state["storedIn"].asString(), "memory");
    EXPECT_EQ(state["musicVolume"].asNumber(), 1.0);
    EXPECT_EQ(state["effectsVolume"].asNumber(), 1.0);
    EXPECT_TRUE(state["music"].isNull());
    // The kind is checked as well as the size, so a null in place of the list would not pass for
    // an empty one.
    for (const char* empty : {"sounds", "urls", "hostCalls"}) {
        EXPECT_EQ(state[empty].kind(), JsonValue::Kind::Array) << empty;
        EXPECT_EQ(state[empty].size(), 0u) << empty;
    }
    EXPECT_EQ(state["log"].kind(), JsonValue::Kind::Array);
    EXPECT_EQ(state.at("demo.page").asInt(), 2);
    std::ifstream file(options.dumpStateFile);
    std::string written((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    // The file must hold the same text as the returned state, plus one closing newline.
    EXPECT_EQ(written, result.state + "\n");
}

TEST(HeadlessRun, AReplayReachesTheGameAtItsTimes) {
    // On the privacy notice, the privacy-policy button opens the (replaced) policy address.
    ProgramOptions options = headless("privacy", 2);
    options.privacyUrl = "https://policy.example.org/tarvolin";
    std::vector<ReplayEvent> events;
    std::string error;
    // Down at 0.5 and up at 0.6 on the same point make the tap on the button. The back key at 1.5
    // still falls inside the 2 s run. "r" is only the script's name for error messages.
    ASSERT_TRUE(parseReplay("0.5 down 630 201\n0.6 up 630 201\n1.5 key back\n", "r", events, error))
        << error;
    const HeadlessResult result = runHeadless(options, events);
    ASSERT_EQ(result.exitCode, 0) << result.error;
    const JsonValue state = JsonValue::parse(result.state);
    // Exactly one address: a tap that was handled twice, or on both down and up, would list two.
    ASSERT_EQ(state["urls"].size(), 1u) << result.state;
    EXPECT_EQ(state["urls"][0].asString(), "https://policy.example.org/tarvolin");
    const std::vector<std::string> calls = hostCalls(state);
    // The list is searched, not compared whole, so other host calls may come before or after this
    // one.
    EXPECT_NE(std::find(calls.begin(), calls.end(), "showExitDialogue"), calls.end())
        << "the back key asks the host: " << result.state;
    // The back key asked for the exit dialogue but did not leave the scene.
    EXPECT_EQ(state["scene"].asString(), "PrivacyPolicy");
}

TEST(HeadlessRun, TheInterstitialOptionLetsTheLoadingSceneGoOnEarly) {
    ProgramOptions without = headless("loading", 4);
    // An empty value is what the option "none" gives: the host offers no advertising methods. It
    // has to be cleared by hand, because the options start out with a value.
    without.host.interstitialClosedAfter.reset();
    const HeadlessResult waited = runHeadless(without, {});
    ASSERT_EQ(waited.exitCode, 0) << waited.error;
    // This is the baseline: without the interstitial the loading scene is still up after 4 s. Both
    // runs last equally long, so the early leave below can come only from the option.
    EXPECT_EQ(JsonValue::parse(waited.state)["scene"].asString(), "LoadingScene") << waited.state;

    ProgramOptions with = headless("loading", 4);
    with.host.interstitialClosedAfter = 1.0;
    const HeadlessResult early = runHeadless(with, {});
    ASSERT_EQ(early.exitCode, 0) << early.error;
    const JsonValue state = JsonValue::parse(early.state);
    // The test asks only that the loading scene is gone, not which scene follows it.
    EXPECT_NE(state["scene"].asString(), "LoadingScene") << early.state;
    const std::vector<std::string> calls = hostCalls(state);
    EXPECT_NE(std::find(calls.begin(), calls.end(), "isInterstialClosed"), calls.end())
        << early.state;
}

TEST(HeadlessRun, ReadsTheSavedProgressFromTheDataFolder) {
    engine::testing::TempDir data;
    {
        // The inner block ends the store's life before the run opens the same folder, and the
        // checked flush makes sure the value is on disk by then. The file name and the key "1"
        // have to match what the program reads, or the progress below would not be 7.
        engine::FileStore store(data.path() / "store.txt");
        store.setIntegerForKey("1", 7);
        ASSERT_TRUE(store.flush());
    }
    ProgramOptions options = headless("demo", 0.1);
    options.dataDir = data.str();
    const HeadlessResult result = runHeadless(options, {});
    ASSERT_EQ(result.exitCode, 0) << result.error;
    const JsonValue state = JsonValue::parse(result.state);
    EXPECT_EQ(state["progress"].asInt(), 7) << result.state;
    // A store from before stars: every level's best reads as none.
    EXPECT_EQ(state["bestStars"].asInts(), std::vector<int>(45, 0)) << result.state;
}

TEST(HeadlessRun, ASceneThatCannotStartStopsTheRun) {
    ProgramOptions options = headless("playing", 1);
    // The scene name is valid but the level is not, so the refusal comes from starting the scene,
    // not from looking up its name.
    options.level = 99;
    const HeadlessResult result = runHeadless(options, {});
    EXPECT_EQ(result.exitCode, 2);
    EXPECT_TRUE(contains(result.error, "cannot start in the scene 'playing': ")) << result.error;
    EXPECT_TRUE(contains(result.error, "99")) << result.error;
    // No frame at all: the run stops before the first step of simulated time.
    EXPECT_EQ(result.frames, 0u);
}

TEST(HeadlessRun, WritesTheShotsItIsAskedFor) {
    std::string why;
    // Unlike the other runs here, this one has to draw, so a machine without GL skips the test
    // instead of failing it.
    if (!platform_testing::glContext(why))
        GTEST_SKIP() << "no GL ES 2 context on this machine: " << why;
    engine::testing::TempDir out;
    ProgramOptions options = headless("demo", 1);
    options.width = 480;
    options.height = 320;
    // The second shot is due exactly when the 1 s run ends, which checks that the last moment is
    // still included.
    options.shots = {{0.5, (out.path() / "a.png").string()},
                     {1.0, (out.path() / "b.png").string()}};
    const HeadlessResult result = runHeadless(options, {});
    ASSERT_EQ(result.exitCode, 0) << result.error;
    for (const char* name : {"a.png", "b.png"}) {
        std::ifstream file(out.path() / name, std::ios::binary);
        // These are the eight bytes that open a PNG file. If the file is missing, the read leaves
        // the zeros in place and the comparison fails.
        std::string head(8, '\0');
        file.read(head.data(), 8);
        EXPECT_EQ(head, "\x89PNG\r\n\x1a\n") << name;
    }
    // A folder that is not there is not made up: the shot fails and says why. Each failure is
    // told once: the first as the run's error (the program prints it), a later one in the log;
    // the state dump that cannot be written likewise.
    const std::string tooLong = (out.path() / std::string(300, 'd')).string() + ".json";
    options.shots = {{0.5, (out.path() / "typo/c.png").string()},
                     {1.0, (out.path() / "typo/d.png").string()}};
    options.dumpStateFile = tooLong;
    // Has to be alive before the run starts, so that the messages logged during it are caught.
    engine::LogCapture log;
    const HeadlessResult missing = runHeadless(options, {});
    EXPECT_NE(missing.exitCode, 0);
    EXPECT_EQ(missing.error, "cannot write '" + (out.path() / "typo/c.png").string() +
                                 "': No such file or directory");
    EXPECT_FALSE(std::filesystem::exists(out.path() / "typo"));
    std::vector<std::string> errors;
    for (const engine::LogLine& line : log.lines())
        if (line.level == engine::LogLevel::Error) errors.push_back(line.text);
    // The whole list is compared, in order. c.png must not appear, since it was already told as
    // the run's error; d.png comes next, and the dump last because it is written after the shots.
    EXPECT_EQ(errors, (std::vector<std::string>{
                          "cannot write '" + (out.path() / "typo/d.png").string() +
                              "': No such file or directory",
                          "cannot write the state dump to '" + tooLong + "': File name too long"}));
}

} // namespace
