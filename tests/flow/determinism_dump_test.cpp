// Determinism: the program given the same replay script ends in the same state dump on every run,
// and on the null back-end and the offscreen GL back-end alike. The scripts are the bot's own
// touches: a whole level, and a launch from the privacy notice through the menus into a level.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>

#include <unistd.h>

#include "json_reader.h"
#include "program/replay.h"
#include "test_images.h"

namespace {

namespace fs = std::filesystem;
using engine::testing::JsonValue;

// The program sits at the top of the build folder, beside the assets the tests use.
fs::path program() { return fs::path(TARVOLIN_TEST_ASSET_DIR).parent_path() / "tarvolin"; }

// Files of the run, in a folder that goes when the tests end.
fs::path scratch(const std::string& name) {
    static const engine::testing::TempDir dir;
    return dir.path() / name;
}

std::string quoted(const fs::path& path) { return "'" + path.string() + "'"; }

// Runs the program with `arguments`; its exit status, with its error output in `errors`.
int run(const std::string& arguments, std::string& errors, const std::string& environment = "") {
    const fs::path errorFile = scratch("errors.txt");
    const std::string command = environment + " " + quoted(program()) + " --assets " +
                                quoted(TARVOLIN_TEST_ASSET_DIR) + " " + arguments +
                                " >/dev/null 2>" + quoted(errorFile);
    const int status = std::system(command.c_str());
    errors = engine::testing::readText(errorFile);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

class DeterminismTest : public ::testing::Test {
  protected:
    void SetUp() override {
        if (!fs::exists(program()))
            GTEST_SKIP() << "no program at " << program() << " (a build without a back-end)";
    }

    // The bot plays and records its touches; the script's last event time.
    double record(const std::string& autoplay, const fs::path& script) {
        std::string errors;
        EXPECT_EQ(run(autoplay + " --record-replay " + quoted(script), errors), 0) << errors;
        std::vector<ReplayEvent> events;
        std::string error;
        EXPECT_TRUE(loadReplayFile(script.string(), events, error)) << error;
        return events.empty() ? 0 : events.back().time;
    }

    // The dump after replaying `script` with `arguments`.
    std::string dump(const std::string& arguments, const fs::path& script, const std::string& name,
                     const std::string& environment = "") {
        const fs::path file = scratch(name);
        std::string errors;
        exitStatus = run("--headless " + arguments + " --replay " + quoted(script) +
                             " --dump-state " + quoted(file),
                         errors, environment);
        lastErrors = errors;
        return engine::testing::readText(file);
    }

    int exitStatus = 0;
    std::string lastErrors;
};

TEST_F(DeterminismTest, TheSameScriptEndsInTheSameDumpOnEveryRun) {
    struct Case {
        const char* name;
        std::string autoplay; // the bot's run that writes the script
        std::string replay;   // how the script is played back
        double tail;          // simulated seconds after its last touch
        const char* endsIn;   // members the dump ends with, as JSON
    };
    const Case cases[] = {
        {"a whole level", "--autoplay 2", "--start playing --level 2", 2, R"({"progress":3})"},
        // Past the loading scene after the level: 12 s and the cross-fade.
        {"menus and a level", "--autoplay 1 --flow", "", 14, R"({"scene":"LevelCompleted"})"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path script = scratch("script.replay");
        const double last = record(c.autoplay, script);
        ASSERT_GT(last, 10);
        const std::string arguments = c.replay + " --run-for " + std::to_string(last + c.tail);
        const std::string first = dump(arguments, script, "first.json");
        ASSERT_EQ(exitStatus, 0) << lastErrors;
        const std::string second = dump(arguments, script, "second.json");
        ASSERT_EQ(exitStatus, 0) << lastErrors;
        const JsonValue ending = JsonValue::parse(first);
        const JsonValue expected = JsonValue::parse(c.endsIn);
        for (const auto& [key, value] : expected.members())
            EXPECT_EQ(ending[key], value) << key << " in " << first;
        EXPECT_EQ(first, second);
    }
}

// SDL's offscreen video driver; under the address sanitizer the GL driver's own few allocations
// that outlive the process are not this test's business (the soak checks the program's leaks).
constexpr const char* kGlEnvironment = "SDL_VIDEODRIVER=offscreen ASAN_OPTIONS=detect_leaks=0";

TEST_F(DeterminismTest, TheNullAndTheGlBackEndsEndInTheSameDump) {
    const fs::path script = scratch("level.replay");
    const double last = record("--autoplay 5", script);
    ASSERT_GT(last, 10);
    const std::string arguments = "--start playing --level 5 --run-for " + std::to_string(last + 2);
    const std::string plain = dump(arguments, script, "null.json");
    ASSERT_EQ(exitStatus, 0) << lastErrors;
    // Shots in the middle of the level make the GL renderer draw those frames.
    const fs::path shot = scratch("mid-level.png");
    const std::string drawn =
        dump(arguments + " --shot 8:" + quoted(shot) + " --shot " + std::to_string(last / 2) + ":" +
                 quoted(scratch("later.png")),
             script, "gl.json", kGlEnvironment);
    if (exitStatus != 0 && lastErrors.find("cannot take screenshots") != std::string::npos)
        GTEST_SKIP() << "no GL context here: " << lastErrors;
    ASSERT_EQ(exitStatus, 0) << lastErrors;
    EXPECT_TRUE(fs::exists(shot));
    // The dump of the GL run logs its window, its renderer and its shots; apart from those lines
    // the two are the same.
    const std::regex shotLines(R"(,?"info: (wrote the frame at|window of|GL renderer on) [^"]*")");
    EXPECT_NE(drawn.find("info: wrote the frame at 8.000 s"), std::string::npos) << drawn;
    EXPECT_EQ(std::regex_replace(drawn, shotLines, ""), plain);
}

} // namespace
