// The tarvolin program as a user starts it: exit statuses and the one line that explains them.
#include <gtest/gtest.h>

#include <cstdio>
#include <sstream>
#include <sys/wait.h>

#include "json_reader.h"
#include "test_images.h"

namespace {

struct Outcome {
    int status = -1;
    std::string output; // standard output and error together
};

// Runs the program without any display in its environment (unless `environment` sets one).
Outcome run(const std::string& arguments, const std::string& environment = "") {
    const std::string command =
        "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER SDL_AUDIODRIVER=dummy " +
        environment + " '" + TARVOLIN_PROGRAM + "' " + arguments + " 2>&1";
    Outcome outcome;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return outcome;
    char buffer[4096];
    size_t n = 0;
    while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0)
        outcome.output.append(buffer, n);
    const int raw = pclose(pipe);
    outcome.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    return outcome;
}

TEST(ProgramCommandLine, WithoutADisplayItSaysHowToRunHeadless) {
    const Outcome outcome = run("");
    EXPECT_EQ(outcome.status, 1);
    EXPECT_NE(outcome.output.find("tarvolin: no display to open a window on"), std::string::npos)
        << outcome.output;
    EXPECT_NE(outcome.output.find("--headless"), std::string::npos) << outcome.output;
}

TEST(ProgramCommandLine, ADisplayThatCannotBeReachedIsNoWindow) {
    // SDL would quietly draw into memory instead; the player must hear there is no window.
    engine::testing::TempDir data;
    const Outcome outcome = run("--run-for 1 --data '" + data.str() + "'",
                                "DISPLAY=:7777 XDG_RUNTIME_DIR=" + data.str());
    EXPECT_EQ(outcome.status, 1);
    EXPECT_NE(outcome.output.find("tarvolin: cannot open a window on the display ':7777'"),
              std::string::npos)
        << outcome.output;
}

TEST(ProgramCommandLine, ABrokenReplayStopsBeforeTheStart) {
    engine::testing::TempDir dir;
    const std::string script =
        dir.writeText("bad.replay", "# ok\n0.5 down 1 2\n0.7 jump 1 2\n").string();
    const Outcome outcome = run("--headless --replay '" + script + "'");
    EXPECT_EQ(outcome.status, 2);
    EXPECT_NE(outcome.output.find(script + ":3: unknown event 'jump'"), std::string::npos)
        << outcome.output;
    EXPECT_EQ(outcome.output.find("creating the application"), std::string::npos)
        << "the game must not start";
}

TEST(ProgramCommandLine, HelpVersionAndUsageErrors) {
    EXPECT_EQ(run("--help").status, 0);
    const Outcome version = run("--version");
    EXPECT_EQ(version.status, 0);
    EXPECT_EQ(version.output.rfind("tarvolin ", 0), 0u) << version.output;
    const Outcome unknown = run("--start nowhere --headless");
    EXPECT_EQ(unknown.status, 2);
    EXPECT_NE(unknown.output.find("unknown scene 'nowhere'"), std::string::npos) << unknown.output;
}

TEST(ProgramCommandLine, AHeadlessRunDumpsItsStateToStandardOutput) {
    const Outcome outcome =
        run("--headless --start demo --run-for 0.5 --dump-state - --assets /nonexistent");
    EXPECT_EQ(outcome.status, 0) << outcome.output;
    // The dump is the one line of standard output that is a JSON object; the log goes beside it.
    std::istringstream lines(outcome.output);
    std::string line, dump;
    while (std::getline(lines, line))
        if (line.rfind("{\"", 0) == 0) dump = line;
    ASSERT_FALSE(dump.empty()) << outcome.output;
    const engine::testing::JsonValue state = engine::testing::JsonValue::parse(dump);
    EXPECT_EQ(state["scene"].asString(), "DemoLayer") << dump;
    EXPECT_EQ(state["time"].asNumber(), 0.5);
}

} // namespace

// Inputs and outputs that are not what they seem stop the run with one clear line and a non-zero
// status: a folder or an endless device as the script, a full disk under the recorded script.
TEST(ProgramCommandLine, ScriptsThatAreNotFilesOrCannotBeWrittenAreErrors) {
    engine::testing::TempDir dir;
    struct Case {
        std::string arguments;
        int status;
        std::string line;
    } cases[] = {
        {"--headless --replay '" + dir.str() + "'", 2,
         "tarvolin: " + dir.str() + ": cannot read the replay script: it is a folder"},
        {"--headless --replay /dev/zero", 2,
         "tarvolin: /dev/zero: the replay script is longer than the limit of 16 MB"},
        {"--autoplay 1 --bot-pace quick --record-replay /dev/full", 1,
         "tarvolin: cannot write the replay script '/dev/full'"},
        {"--monkey 3 --monkey-time 2 --record-replay /dev/full", 2,
         "tarvolin: cannot write the replay script '/dev/full'"},
    };
    for (const Case& c : cases) {
        const Outcome outcome = run(c.arguments);
        EXPECT_EQ(outcome.status, c.status) << c.arguments << "\n" << outcome.output;
        EXPECT_NE(outcome.output.find(c.line), std::string::npos) << c.arguments << "\n"
                                                                  << outcome.output;
    }
}
