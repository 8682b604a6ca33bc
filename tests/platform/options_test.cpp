// The program's command line: values read, and usage errors stopping it with status 2.
#include <gtest/gtest.h>

#include <sstream>

#include "program/options.h"

namespace {

// Feeds argument lists to the option parser and checks the values, the exit status and the text it
// writes. The tests go through parse(), which adds a program name and catches both output streams,
// except for the last, which calls the small format parsers directly. Usage errors are a table of
// arguments and message parts run through one parameterised test. This scene list is passed in
// with each call, so it decides which names --start accepts and what the help and the unknown
// scene message print.
const std::vector<std::string> kScenes = {"privacy", "playing", "demo"};

// An empty status means the program should go on and run. A value means it should stop with that
// exit status: 0 after help or version, 2 after a usage error.
struct Parsed {
    std::optional<int> status;
    ProgramOptions options;
    std::string out, errors;
};

Parsed parse(std::vector<const char*> args) {
    // As in main, the first argument is the program's own name; without it the first option would
    // stand in that place.
    args.insert(args.begin(), "tarvolin");
    Parsed parsed;
    std::ostringstream out, errors;
    parsed.status =
        parseProgramOptions(int(args.size()), args.data(), kScenes, parsed.options, out, errors);
    parsed.out = out.str();
    parsed.errors = errors.str();
    return parsed;
}

TEST(ProgramOptions, ReadsAHeadlessScriptedRun) {
    // clang-format off
    const Parsed p = parse({"--headless", "--start", "playing", "--level", "7", "--run-for", "12.5",
                            "--shot", "3:/tmp/b.png", "--shot", "1.5:a.png", "--size", "480x320",
                            "--replay", "r.txt", "--dump-state", "-",
                            "--host-interstitial", "closed-after:2.5", "--data", "/tmp/d",
                            "--asset-scale", "2", "--fit", "stretch"});
    // clang-format on
    ASSERT_FALSE(p.status) << p.errors;
    const ProgramOptions& o = p.options;
    EXPECT_TRUE(o.headless);
    EXPECT_EQ(o.startScene, "playing");
    EXPECT_EQ(o.level, 7);
    ASSERT_TRUE(o.runFor);
    EXPECT_DOUBLE_EQ(*o.runFor, 12.5);
    // The shots were given as 3 and then 1.5, so the checks below also prove that the parser sorts
    // them and keeps each file with its time.
    ASSERT_EQ(o.shots.size(), 2u);
    EXPECT_DOUBLE_EQ(o.shots[0].time, 1.5); // in time order
    EXPECT_EQ(o.shots[0].file, "a.png");
    EXPECT_EQ(o.shots[1].file, "/tmp/b.png");
    EXPECT_EQ(o.width, 480);
    EXPECT_EQ(o.height, 320);
    EXPECT_EQ(o.replayFile, "r.txt");
    EXPECT_EQ(o.dumpStateFile, "-");
    ASSERT_TRUE(o.host.interstitialClosedAfter);
    EXPECT_DOUBLE_EQ(*o.host.interstitialClosedAfter, 2.5);
    EXPECT_EQ(o.dataDir, "/tmp/d");
    EXPECT_EQ(o.assetScale, 2);
    EXPECT_TRUE(o.stretch);
}

TEST(ProgramOptions, TakesEveryMonkeySeedUpToTheLargest) {
    // The last seed is 2^64 - 1, which fits only an unsigned 64-bit number; a parser going through
    // a signed number or a double would lose it.
    for (const char* seed : {"0", "7", "18446744073709551615"}) {
        const Parsed p = parse({"--monkey", seed});
        ASSERT_FALSE(p.status) << p.errors;
        EXPECT_EQ(p.options.monkeySeed, std::stoull(seed));
    }
}

TEST(ProgramOptions, DefaultsToAWindowOfTheDesignSize) {
    const Parsed p = parse({});
    ASSERT_FALSE(p.status);
    EXPECT_FALSE(p.options.headless);
    EXPECT_EQ(p.options.width, 960);
    EXPECT_EQ(p.options.height, 640);
    EXPECT_FALSE(p.options.runFor);
    ASSERT_TRUE(p.options.host.interstitialClosedAfter);
    // Without the option the interstitial is present and closes after a set time. Turning it off
    // takes an explicit "none".
    EXPECT_DOUBLE_EQ(*p.options.host.interstitialClosedAfter, HostSettings::kLoadingShowing);
    EXPECT_TRUE(p.options.startScene.empty());
    EXPECT_EQ(p.options.assetScale, 0); // auto
    EXPECT_FALSE(p.options.stretch);    // fitted whole, not stretched
}

TEST(ProgramOptions, HelpAndVersionEndWithSuccess) {
    const Parsed help = parse({"--help"});
    // An optional that is empty does not equal 0, so this also proves that the parser asked the
    // program to stop.
    EXPECT_EQ(help.status, 0);
    EXPECT_NE(help.out.find("--headless"), std::string::npos);
    // The names come from kScenes, in its order, not from a list fixed in the help text.
    EXPECT_NE(help.out.find("privacy, playing, demo"), std::string::npos);
    const Parsed version = parse({"--version"});
    EXPECT_EQ(version.status, 0);
    EXPECT_EQ(version.out, std::string("tarvolin ") + programVersion() + "\n");
}

// `message` need only be a part of the error output, so a case can leave out the rest of the line.
struct UsageError {
    std::vector<const char*> args;
    const char* message;
};

// GoogleTest finds this by its name and argument type, and prints a failing case as the words
// typed instead of raw bytes.
void PrintTo(const UsageError& c, std::ostream* out) {
    for (const char* arg : c.args)
        *out << arg << " ";
}

class ProgramUsageError : public ::testing::TestWithParam<UsageError> {};

TEST_P(ProgramUsageError, StopsWithStatusTwoAndSaysWhy) {
    const Parsed p = parse(GetParam().args);
    EXPECT_EQ(p.status, 2);
    EXPECT_NE(p.errors.find(GetParam().message), std::string::npos) << p.errors;
}

// Several cases sit just past a limit or a valid form: 18446744073709551616 is one more than the
// largest seed, 960x640x2 is a good size with something left over, and a shot at 3 s comes after a
// run of 2 s. The two --level cases without a fitting scene show that options are also checked
// against each other, whatever their order.
INSTANTIATE_TEST_SUITE_P(
    Cases, ProgramUsageError,
    ::testing::Values(
        UsageError{{"--size", "960"}, "--size wants WxH"},
        UsageError{{"--size", "0x640"}, "--size wants WxH"},
        UsageError{{"--size", "960x640x2"}, "--size wants WxH"},
        UsageError{{"--shot", "png"}, "--shot wants T:FILE"},
        UsageError{{"--shot", "-1:a.png"}, "--shot wants T:FILE"},
        UsageError{{"--shot", "2:"}, "--shot wants T:FILE"},
        UsageError{{"--run-for", "-3"}, "--run-for wants seconds"},
        UsageError{{"--run-for", "2", "--shot", "3:a.png"}, "is after the end of --run-for"},
        UsageError{{"--host-interstitial", "closed-after:soon"},
                   "--host-interstitial wants closed-after:SECONDS"},
        UsageError{{"--host-interstitial", "open"},
                   "--host-interstitial wants closed-after:SECONDS"},
        UsageError{{"--start", "kitchen"},
                   "unknown scene 'kitchen' for --start (known: privacy, playing, demo)"},
        UsageError{{"--level", "3"}, "--level needs --start"},
        UsageError{{"--asset-scale", "3"}, "--asset-scale wants 1, 2 or auto, not '3'"},
        UsageError{
            {"--level", "3", "--start", "privacy"},
            "--level goes with --start playing, completed or gameover; the scene 'privacy' takes "
            "no level"},
        UsageError{{"--monkey", "-1"}, "--monkey wants a seed from 0 to 18446744073709551615"},
        UsageError{{"--monkey", "18446744073709551616"}, "--monkey wants a seed from 0 to"},
        UsageError{{"--monkey", "0x10"}, "--monkey wants a seed from 0 to"},
        UsageError{{"--level", "three", "--start", "playing"}, "Run with --help"},
        UsageError{{"--fit", "crop"}, "--fit"}, UsageError{{"--frobnicate"}, "Run with --help"}));

TEST(ProgramOptions, ReadsTheSmallFormats) {
    std::optional<double> seconds;
    // Zero is a valid delay, and is not the same as having no interstitial.
    EXPECT_TRUE(parseInterstitialOption("closed-after:0", seconds));
    EXPECT_EQ(seconds, 0.0);
    EXPECT_TRUE(parseInterstitialOption("none", seconds));
    // The 0.0 left by the call before must be cleared, or "none" would still count as a delay of
    // zero.
    EXPECT_FALSE(seconds) << "none: no advertising methods at all";
    // The number is required and must reach the end of the text: an empty one and one with a
    // trailing space are both refused. The word "none" is matched by exact case.
    EXPECT_FALSE(parseInterstitialOption("closed-after:", seconds));
    EXPECT_FALSE(parseInterstitialOption("closed-after:1 ", seconds));
    EXPECT_FALSE(parseInterstitialOption("None", seconds));
    int w = 0, h = 0;
    // Covers both ends of the range for a side, 1 and 16384; one more is refused below.
    EXPECT_TRUE(parseSizeOption("1x16384", w, h));
    EXPECT_EQ(h, 16384);
    EXPECT_FALSE(parseSizeOption("16385x1", w, h));
    EXPECT_FALSE(parseSizeOption("-5x5", w, h));
    ShotRequest shot;
    // Only the first colon parts the time from the file, so 0.25 is the time and the later colon
    // stays in the name.
    EXPECT_TRUE(parseShotOption("0.25:dir/with:colon.png", shot));
    EXPECT_DOUBLE_EQ(shot.time, 0.25);
    EXPECT_EQ(shot.file, "dir/with:colon.png");
}

} // namespace
