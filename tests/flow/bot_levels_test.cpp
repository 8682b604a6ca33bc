// The bot: it wins levels from the first to the last unlocks by touches alone (its recorded
// touches, replayed by the plain headless runner, win the same level), walks the menus from
// level to level, prints one line per level and writes the balance report.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>

#include <unistd.h>

#include "bot/balance_report.h"
#include "bot/level_range.h"
#include "engine/base/random.h"
#include "json_reader.h"
#include "program/autoplay_runner.h"
#include "program/headless_runner.h"
#include "program/options.h"
#include "program/replay.h"
#include "program/startup.h"
#include "test_images.h"

namespace {

namespace fs = std::filesystem;

// Each test starts from these options and changes its own copy, so no setting leaks from one test
// into the next.
ProgramOptions botOptions() {
    ProgramOptions options;
    options.headless = true;
    options.assetsDir = TARVOLIN_TEST_ASSET_DIR;
    return options;
}

// Files of the run, in a folder that goes when the tests end.
fs::path scratch(const std::string& name) {
    // Built on the first call and shared by all later ones, so files of different tests lie in one
    // folder and need different names.
    static const engine::testing::TempDir dir;
    return dir.path() / name;
}

TEST(LevelList, ReadsSinglesRangesAndListsAndRefusesTheRest) {
    struct Case {
        const char* text;
        std::vector<int> levels; // empty: refused
    };
    // The order asked for is kept, not sorted: "3,1,10-12" gives 3, 1, 10, 11, 12. One bad part
    // refuses the whole text, as with "2,,3".
    const Case cases[] = {
        // clang-format off
        {"7", {7}},   {"1-4", {1, 2, 3, 4}},
        {"45", {45}}, {"3,1,10-12", {3, 1, 10, 11, 12}},
        {"0", {}},    {"46", {}},
        {"5-3", {}},  {"1-", {}},
        {"", {}},     {"2,,3", {}},
        {"x", {}},
        // clang-format on
    };
    for (const Case& c : cases) {
        std::vector<int> levels;
        std::string error;
        // The 45 is the highest level accepted, so "45" passes and "46" is refused, as is 0 at the
        // other end.
        const bool ok = autoplay::parseLevelList(c.text, 45, levels, error);
        EXPECT_EQ(ok, !c.levels.empty()) << "'" << c.text << "': " << error;
        // A refused text must leave a message; what it leaves in the list is not checked.
        if (ok)
            EXPECT_EQ(levels, c.levels) << c.text;
        else
            EXPECT_FALSE(error.empty()) << c.text;
    }
}

TEST(Bot, WinsTheFirstLevelTheFirstWithSandwichesAndTheLastWithEveryStation) {
    std::ostringstream out;
    const autoplay::AutoplayResult result = autoplay::playLevels(botOptions(), {1, 26, 45}, out);
    ASSERT_TRUE(result.error.empty()) << result.error;
    // Stops the test here on a wrong count, because the index 2 used at the end needs all three
    // outcomes.
    ASSERT_EQ(result.levels.size(), 3u) << out.str();
    // The \4 repeats the fourth group, the customers served, so "served 4 of 4" matches and
    // "served 3 of 4" does not.
    const std::regex line(R"(level (\d+): won, used (\d+) of (\d+) s, served (\d+) of \4)");
    std::istringstream lines(out.str());
    // Outcomes and printed lines are walked in step, which also checks their order; a missing line
    // leaves the text empty and fails the match.
    for (const autoplay::LevelOutcome& level : result.levels) {
        std::string printed;
        std::getline(lines, printed);
        EXPECT_TRUE(std::regex_match(printed, line)) << printed;
        EXPECT_EQ(printed, level.line());
        EXPECT_TRUE(level.won) << level.line();
        EXPECT_EQ(level.served, level.customers);
        EXPECT_GT(level.timeUsed, 0);
        EXPECT_LT(level.timeUsed, level.timeGiven);
        // Two different counts: this one is of dishes, while the outcome's own is of customers, so
        // it may be larger but not smaller.
        EXPECT_GE(level.counts.served, level.customers) << "every customer wants at least one dish";
    }
    // Level 45 has eight tray items, more than the tray shows at once.
    EXPECT_GT(result.levels[2].counts.scrolls, 0);
}

// Two runs in one process: the bot plays level 3 while its touches are recorded to a file, then
// the headless runner gets those touches and no bot.
TEST(Bot, ItsTouchesAloneWinTheLevelWhenTheHeadlessRunnerReplaysThem) {
    ProgramOptions options = botOptions();
    options.recordReplayFile = scratch("level3.replay").string();
    std::ostringstream out;
    const autoplay::AutoplayResult result = autoplay::playLevels(options, {3}, out);
    ASSERT_EQ(result.levels.size(), 1u);
    ASSERT_TRUE(result.levels[0].won) << out.str();

    std::vector<ReplayEvent> events;
    std::string error;
    ASSERT_TRUE(loadReplayFile(options.recordReplayFile, events, error)) << error;
    EXPECT_GT(events.size(), 100u);
    ProgramOptions replay = botOptions();
    // The replay opens directly in the level that was recorded, so the touch times count from the
    // same start.
    replay.startScene = "playing";
    replay.level = 3;
    // Runs two seconds past the last touch, so that what follows it can still play out before the
    // state is read.
    replay.runFor = events.back().time + 2;
    // The generator is shared by the whole process and the bot's run may have drawn from it;
    // without the reset the replay could meet other random values than the recording did.
    engine::gameRandom().reset(); // as in a new process
    const HeadlessResult replayed = runHeadless(replay, events);
    ASSERT_EQ(replayed.exitCode, 0) << replayed.error;
    const engine::testing::JsonValue state = engine::testing::JsonValue::parse(replayed.state);
    // The win is read from its effects: the game has moved on to loading, and progress stands at
    // 4, one past the level played.
    EXPECT_EQ(state["scene"].asString(), "LoadingScene") << replayed.state;
    EXPECT_EQ(state["progress"].asInt(), 4) << "level 3 won: " << replayed.state;
}

TEST(Bot, WalksTheMenusFromTheFirstSceneThroughTwoLevels) {
    ProgramOptions options = botOptions();
    options.flow = true;
    std::ostringstream out;
    const autoplay::AutoplayResult result = autoplay::playLevels(options, {1, 2}, out);
    ASSERT_TRUE(result.error.empty()) << result.error << "\n" << out.str();
    ASSERT_EQ(result.levels.size(), 2u) << out.str();
    EXPECT_EQ(result.levels[0].level, 1);
    EXPECT_EQ(result.levels[1].level, 2);
    for (const autoplay::LevelOutcome& level : result.levels) {
        EXPECT_TRUE(level.won) << level.line();
        EXPECT_GT(level.residentKb, 0) << "the memory is read after each level";
    }
    // VmRSS is the Linux name for a process's resident memory.
    EXPECT_NE(out.str().find("memory after level 2: VmRSS"), std::string::npos) << out.str();
}

TEST(Bot, ALevelItCannotWinIsPrintedAsLostAndFailsTheRun) {
    // Without the pictures nothing in the kitchen has a size to touch: the clock runs out.
    ProgramOptions options = botOptions();
    // Nothing creates this folder, so every picture is missing.
    options.assetsDir = scratch("no-assets").string();
    options.autoplayLevels = "1";
    std::ostringstream out, errors;
    // Unlike the tests above, this goes through the entry that reads the levels from the option
    // text and returns an exit status, 1 when a level is lost.
    EXPECT_EQ(autoplay::runAutoplay(options, out, errors), 1) << errors.str();
    // The line break is part of the search, so the customer count must end at 4 and could not be
    // 40.
    EXPECT_NE(out.str().find("level 1: lost, used 100 of 100 s, served 0 of 4\n"),
              std::string::npos)
        << out.str();
    EXPECT_NE(out.str().find("autoplay: 0 of 1 attempts won"), std::string::npos) << out.str();
}

TEST(Bot, TheBalanceReportTabulatesEveryLevelAndChartsItBeside) {
    // The later outcomes are copies of this one, so a field they don't set keeps its value: all
    // three have 9 dishes.
    autoplay::LevelOutcome easy;
    easy.level = 1;
    easy.won = true;
    easy.timeGiven = 100;
    easy.timeUsed = 30;
    easy.playSeconds = 30;
    easy.served = easy.customers = 4;
    easy.counts.served = 9;
    autoplay::LevelOutcome tight = easy;
    tight.level = 2;
    tight.timeGiven = 120;
    tight.timeUsed = 110;
    // Differs from the time used on purpose: the dishes per minute come from this field, 9 in 60 s
    // giving 9.0, where 110 s would give 4.9.
    tight.playSeconds = 60;
    autoplay::LevelOutcome lost = easy;
    lost.level = 3;
    lost.won = false;
    lost.timeGiven = lost.timeUsed = 140;
    lost.served = 2;
    lost.customers = 6;

    const fs::path report = scratch("balance.md");
    std::string error;
    ASSERT_TRUE(autoplay::writeBalanceReport(report.string(), {easy, tight, lost}, error)) << error;
    const std::string md = engine::testing::readText(report);
    // The time left is 100 - 30 = 70 s, or 70% of the time given; 9 dishes in 30 s make 18.0 a
    // minute.
    EXPECT_NE(md.find("| 1 | 4 of 4 | 100 | 30 | 70 | 70% | 9 | 18.0 | won |"), std::string::npos)
        << md;
    // Here 10 of 120 s are left, 8.3%, shown as 8%.
    EXPECT_NE(md.find("| 2 | 4 of 4 | 120 | 110 | 10 | 8% | 9 | 9.0 | won |"), std::string::npos)
        << md;
    EXPECT_NE(md.find("| 3 | 2 of 6 | 140 | 140 | 0 | 0% |"), std::string::npos) << md;
    // The tightest first: the lost level, then level 2.
    EXPECT_LT(md.find("- Level 3:"), md.find("- Level 2:")) << md;
    // The link holds the bare file name, so it works as long as report and chart stay in the same
    // folder.
    EXPECT_NE(md.find("](balance.svg)"), std::string::npos) << md;
    const std::string svg = engine::testing::readText(autoplay::chartFileFor(report.string()));
    // Searching backwards from position 0 can only match at the very start, so this checks that
    // the file begins with the tag.
    EXPECT_EQ(svg.rfind("<svg", 0), 0u);
    EXPECT_NE(svg.find("#c0392b"), std::string::npos) << "a lost level's bar is red";
    // A file that can't be written gives false and a message naming the path.
    EXPECT_FALSE(autoplay::writeBalanceReport("/nonexistent-folder/x.md", {easy}, error));
    EXPECT_NE(error.find("/nonexistent-folder/x.md"), std::string::npos);
}

TEST(Bot, CommandLineOptionsAndTheirConflicts) {
    struct Case {
        std::vector<const char*> args;
        int status; // -1: accepted
    };
    // The refused cases are options lacking the one they depend on, such as a report without
    // autoplay, pairs that exclude each other, and an unknown pace.
    const Case cases[] = {
        // clang-format off
        {{"--headless", "--autoplay", "1-45", "--report", "r.md", "--flow"}, -1},
        {{"--autoplay", "7", "--bot-pace", "quick", "--record-replay", "x.replay"}, -1},
        {{"--monkey", "3", "--monkey-time", "600"}, -1},
        {{"--report", "r.md"}, 2},
        {{"--flow"}, 2},
        {{"--monkey-time", "60"}, 2},
        {{"--autoplay", "1", "--monkey", "2"}, 2},
        {{"--autoplay", "1", "--start", "playing"}, 2},
        {{"--autoplay", "1", "--bot-pace", "slow"}, 2},
        {{"--record-replay", "x.replay"}, 2},
        // clang-format on
    };
    for (const Case& c : cases) {
        // The parser expects the program's name first, as in main, before the options of the case.
        std::vector<const char*> argv{"tarvolin"};
        argv.insert(argv.end(), c.args.begin(), c.args.end());
        ProgramOptions options;
        std::ostringstream out, errors;
        const std::optional<int> status = parseProgramOptions(
            static_cast<int>(argv.size()), argv.data(), startSceneNames(), options, out, errors);
        // An accepted command line gives no status, which is turned into -1 here to compare with
        // the table.
        EXPECT_EQ(status.value_or(-1), c.status) << c.args.front() << " ... " << errors.str();
    }
    ProgramOptions options;
    std::ostringstream out, errors;
    const char* argv[] = {"tarvolin", "--monkey", "12", "--monkey-time", "90"};
    // An empty result means the program should go on, so false is the success here; the 5 counts
    // the program's name too.
    ASSERT_FALSE(parseProgramOptions(5, argv, startSceneNames(), options, out, errors));
    EXPECT_EQ(options.monkeySeed, 12u);
    EXPECT_EQ(options.monkeyTime, 90);
}

} // namespace
