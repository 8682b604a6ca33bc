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
// status, told once: a folder or an endless device as the script, a full disk under the recorded
// script, names longer than the file system takes.
TEST(ProgramCommandLine, ScriptsThatAreNotFilesOrCannotBeWrittenAreErrors) {
    engine::testing::TempDir dir;
    const std::string tooLong = dir.str() + "/" + std::string(300, 'x');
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
        {"--headless --replay '" + tooLong + "'", 2,
         "tarvolin: " + tooLong + ": cannot read the replay script: File name too long"},
        {"--headless --run-for 0.2 --data '" + tooLong + "'", 3,
         "tarvolin: progress could not be saved: the data folder's name is too long"},
        {"--headless --run-for 0.2 --dump-state '" + tooLong + "'", 1,
         "tarvolin: cannot write the state dump to '" + tooLong + "': File name too long"},
    };
    for (const Case& c : cases) {
        const Outcome outcome = run(c.arguments);
        EXPECT_EQ(outcome.status, c.status) << c.arguments << "\n" << outcome.output;
        const size_t at = outcome.output.find(c.line);
        EXPECT_NE(at, std::string::npos) << c.arguments << "\n" << outcome.output;
        // What went wrong is told once, in the line, not again in the log before it.
        const std::string what = c.line.substr(std::string("tarvolin: ").size());
        EXPECT_EQ(outcome.output.find(what), at + 10) << c.arguments << "\n" << outcome.output;
        EXPECT_EQ(outcome.output.find("cannot be read"), std::string::npos) << outcome.output;
    }
}

// A machine without a sound card: the sound library's own messages stay out of the terminal
// (one line, "no audio device", says it), unless TARVOLIN_SOUND_DEBUG asks for them. An ALSA
// device that is not there stands for the missing card. (Under the sanitizers, what the GL
// driver keeps at exit is not this test's concern.)
TEST(ProgramCommandLine, TheSoundLibrarysOwnMessagesShowOnlyWhenAskedFor) {
    engine::testing::TempDir data;
    const std::string missingCard = "SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=alsa "
                                    "AUDIODEV=no-such-card ASAN_OPTIONS=detect_leaks=0 "
                                    "XDG_RUNTIME_DIR=" +
                                    data.str();
    const std::string arguments = "--run-for 0.3 --data '" + data.str() + "'";
    const Outcome asked = run(arguments, missingCard + " TARVOLIN_SOUND_DEBUG=1");
    if (asked.status != 0 || asked.output.find("ALSA lib") == std::string::npos)
        GTEST_SKIP() << "no window on SDL's offscreen driver, or no ALSA here:\n" << asked.output;
    const Outcome quiet = run(arguments, missingCard);
    EXPECT_EQ(quiet.status, 0) << quiet.output;
    EXPECT_EQ(quiet.output.find("ALSA lib"), std::string::npos) << quiet.output;
    EXPECT_NE(quiet.output.find("no audio device (ALSA: "), std::string::npos) << quiet.output;
    EXPECT_NE(quiet.output.find("TARVOLIN_SOUND_DEBUG=1 shows the sound library's own messages"),
              std::string::npos)
        << quiet.output;
}
