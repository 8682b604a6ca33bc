// Command-line parsing with CLI11.
#include "program/options.h"

#include <CLI/CLI.hpp>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <ostream>

#ifndef TARVOLIN_VERSION
// Used only when the build does not define the version itself.
#define TARVOLIN_VERSION "0.0.0"
#endif

namespace {

// Takes the whole text or nothing: "2.5" gives 2.5, while "2.5s" stops short of the end and is
// refused. from_chars also reads "inf" and "nan", hence the isfinite test. The upper bound is a
// day, 86400 s. `value` may have been written even when the result is false, so callers pass a
// local and copy it on success.
bool readSeconds(std::string_view text, double& value) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    return !text.empty() && ec == std::errc() && ptr == end && std::isfinite(value) && value >= 0 &&
           value <= 86400.0;
}

// Whole text only, as in readSeconds: "12x" and an empty text are refused, and so is a number too
// large for an int. Negative numbers pass, so the caller checks the range.
bool readInt(std::string_view text, int& value) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    return !text.empty() && ec == std::errc() && ptr == end;
}

} // namespace

const char* programVersion() { return TARVOLIN_VERSION; }

// "none" empties `seconds`, while "closed-after:2" sets it to 2. On any other text the result is
// false and `seconds` keeps its old value.
bool parseInterstitialOption(const std::string& text, std::optional<double>& seconds) {
    if (text == "none") {
        seconds.reset();
        return true;
    }
    static constexpr std::string_view kPrefix = "closed-after:";
    // compare() clips to the text's length, so a text shorter than the prefix simply differs from
    // it.
    if (text.compare(0, kPrefix.size(), kPrefix) != 0) return false;
    double value = 0;
    if (!readSeconds(std::string_view(text).substr(kPrefix.size()), value)) return false;
    seconds = value;
    return true;
}

// Splits at the first 'x': "960x640" gives 960 and 640. In "1x2x3" the second part is "2x3", which
// readInt refuses. Both outputs are written only once both numbers are in range, so a false result
// leaves the caller's size as it was.
bool parseSizeOption(const std::string& text, int& width, int& height) {
    const size_t x = text.find('x');
    if (x == std::string::npos) return false;
    int w = 0, h = 0;
    if (!readInt(std::string_view(text).substr(0, x), w) ||
        !readInt(std::string_view(text).substr(x + 1), h))
        return false;
    if (w < 1 || h < 1 || w > 16384 || h > 16384) return false;
    width = w;
    height = h;
    return true;
}

// Splits at the first colon, so the file name may hold more of them: "2.5:a:b.png" is time 2.5 and
// file "a:b.png". An empty file name is refused, and `shot` is written only on success.
bool parseShotOption(const std::string& text, ShotRequest& shot) {
    const size_t colon = text.find(':');
    if (colon == std::string::npos || colon + 1 >= text.size()) return false;
    double time = 0;
    if (!readSeconds(std::string_view(text).substr(0, colon), time)) return false;
    shot.time = time;
    shot.file = text.substr(colon + 1);
    return true;
}

namespace {

// Reads and checks the options of the bot and the monkey; the first error, or empty.
std::string readBotOptions(const CLI::App& app, const std::string& monkeySeed,
                           ProgramOptions& options) {
    if (app.count("--monkey")) {
        // Read here rather than by the parser, which takes "-1" and seeds past 2^64 as the
        // largest seed without a word.
        unsigned long long seed = 0;
        const char* end = monkeySeed.data() + monkeySeed.size();
        const auto [ptr, ec] = std::from_chars(monkeySeed.data(), end, seed);
        if (monkeySeed.empty() || ec != std::errc() || ptr != end)
            return "--monkey wants a seed from 0 to 18446744073709551615, not '" + monkeySeed + "'";
        options.monkeySeed = seed;
    }
    // The seed is stored by now, so from here on monkeySeed tells whether a monkey run was asked
    // for.
    if (!options.autoplayLevels.empty() && options.monkeySeed)
        return "--autoplay and --monkey exclude each other";
    if ((!options.reportFile.empty() || options.flow) && options.autoplayLevels.empty())
        return "--report and --flow need --autoplay";
    // Checked only when the option was given, so the default time needs no --monkey. NaN has to be
    // tested by itself, since it would slip through both comparisons.
    if (app.count("--monkey-time") && (!options.monkeySeed || !std::isfinite(options.monkeyTime) ||
                                       options.monkeyTime <= 0 || options.monkeyTime > 86400.0))
        return "--monkey-time wants --monkey and seconds from 0 to 86400";
    if (!options.recordReplayFile.empty() && options.autoplayLevels.empty() && !options.monkeySeed)
        return "--record-replay needs --autoplay or --monkey";
    if ((!options.autoplayLevels.empty() || options.monkeySeed) &&
        (!options.startScene.empty() || !options.replayFile.empty()))
        return "--autoplay and --monkey choose their own scenes and touches (no --start or "
               "--replay)";
    return {};
}

} // namespace

// An empty result means that the program goes on with `options`; a number is the exit status to
// end with, 0 after help or version and 2 after an error, which is already printed. Parsing writes
// straight into some fields of `options`, and the rest are read into locals and checked
// afterwards, so after an error `options` may be partly filled.
std::optional<int> parseProgramOptions(int argc, const char* const* argv,
                                       const std::vector<std::string>& sceneNames,
                                       ProgramOptions& options, std::ostream& out,
                                       std::ostream& errors) {
    CLI::App app{"Tarvolin: a cooking-and-serving game at the seaside.", "tarvolin"};
    app.set_version_flag("--version", std::string("tarvolin ") + programVersion());

    // These stay empty when their option is absent. default_str only sets what the help shows, so
    // the real default is whatever `options` already holds, or what the code below makes of the
    // empty text.
    std::string size, interstitial, assetScale;
    std::vector<std::string> shots;
    double runFor = -1;
    std::string sceneList;
    for (const std::string& name : sceneNames)
        sceneList += (sceneList.empty() ? "" : ", ") + name;

    app.add_option("--assets", options.assetsDir, "Folder of the asset files");
    app.add_option("--data", options.dataDir, "Folder of the saved progress (store.txt)");
    app.add_option("--size", size, "Window size in points, or the headless frame in pixels (WxH)")
        ->default_str("960x640");
    app.add_option("--asset-scale", assetScale,
                   "Picture set: 1 or 2 pixels a point, or auto (2 from 1.5 frame pixels a point)")
        ->default_str("auto");
    std::string fit;
    app.add_option("--fit", fit,
                   "How the 3:2 game meets a screen of another shape: whole and centred, the "
                   "scenery going on at the sides (uniform), or stretched over it (stretch)")
        ->type_name("uniform|stretch")
        ->default_str("uniform")
        ->check(CLI::IsMember({"uniform", "stretch"}));
    app.add_flag("--fullscreen", options.fullscreen,
                 "Start in desktop fullscreen (F11 or Alt+Enter toggles)");
    app.add_flag("--headless", options.headless,
                 "No window: run in fixed steps of simulated time as fast as possible");
    app.add_option("--run-for", runFor, "Seconds of simulated time to run, then quit");
    app.add_option("--replay", options.replayFile, "Replay script of touches and keys");
    app.add_option("--shot", shots, "Write a PNG of the frame at simulated time T (repeatable)")
        ->type_name("T:FILE");
    app.add_option("--dump-state", options.dumpStateFile,
                   "Write the final state as JSON ('-': stdout)");
    app.add_option("--start", options.startScene, "Begin in this scene: " + sceneList);
    app.add_option("--level", options.level,
                   "Level for --start playing, completed or gameover (1 to 45; default 1)");
    app.add_option(
           "--host-interstitial", interstitial,
           "The host's interstitial closes SECONDS after it shows (default 1.5), or the host has "
           "no advertising methods (none: the loading scene runs its whole time)")
        ->type_name("closed-after:SECONDS|none");
    app.add_option("--developer-url", options.developerUrl, "Replace the developer page address");
    app.add_option("--store-url", options.storeUrl, "Replace the store page address");
    app.add_option("--privacy-url", options.privacyUrl, "Replace the privacy-policy address");
    std::string monkeySeed;
    app.add_option("--autoplay", options.autoplayLevels,
                   "Let the bot play these levels (7, 1-45, 1,3,5)")
        ->type_name("LEVELS");
    app.add_option("--report", options.reportFile,
                   "With --autoplay: write the balance report (and an SVG chart)")
        ->type_name("FILE.md");
    app.add_flag("--flow", options.flow,
                 "With --autoplay: one launch through the menus, level after level");
    app.add_option("--monkey", monkeySeed,
                   "Random gestures in every scene from this seed, checking the kitchen")
        ->type_name("SEED");
    app.add_option("--monkey-time", options.monkeyTime, "Simulated seconds of the --monkey run")
        ->type_name("SECONDS")
        ->default_str("300");
    app.add_option("--bot-pace", options.botPace,
                   "With --autoplay: the finger's pace, human or quick")
        ->type_name("PACE")
        ->check(CLI::IsMember({"human", "quick"}));
    app.add_option("--record-replay", options.recordReplayFile,
                   "Write the --autoplay or --monkey touches as a replay script")
        ->type_name("FILE");

    try {
        // CLI11 reports help and version by exceptions derived from ParseError, so their handlers
        // have to stand before the general one, or both would end as errors with status 2.
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp&) {
        out << app.help();
        return 0;
    } catch (const CLI::CallForVersion&) {
        out << "tarvolin " << programVersion() << "\n";
        return 0;
    } catch (const CLI::ParseError& e) {
        errors << "tarvolin: " << e.what() << "\n"
               << "Run with --help for the options.\n";
        return 2;
    }

    auto fail = [&errors](const std::string& message) {
        errors << "tarvolin: " << message << "\n";
        return 2;
    };
    // Runs before the checks below, so --monkey with an unknown --start is told that the two don't
    // go together, not that the scene is unknown.
    if (const std::string error = readBotOptions(app, monkeySeed, options); !error.empty())
        return fail(error);
    if (!assetScale.empty()) {
        if (assetScale != "1" && assetScale != "2" && assetScale != "auto")
            return fail("--asset-scale wants 1, 2 or auto, not '" + assetScale + "'");
        // 0 stands for auto; otherwise the one digit becomes its number, '2' - '0' = 2.
        options.assetScale = assetScale == "auto" ? 0 : assetScale[0] - '0';
    }
    // An absent --fit leaves the text empty, which counts as uniform.
    options.stretch = fit == "stretch";
    if (!size.empty() && !parseSizeOption(size, options.width, options.height))
        return fail("--size wants WxH with whole numbers from 1 to 16384, not '" + size + "'");
    // count() tells an absent option from a given one, so --run-for 0 is a valid run of no length
    // and --run-for -1 is an error, although -1 is also the starting value.
    if (app.count("--run-for")) {
        if (!std::isfinite(runFor) || runFor < 0 || runFor > 86400.0)
            return fail("--run-for wants seconds from 0 to 86400");
        options.runFor = runFor;
    }
    for (const std::string& text : shots) {
        ShotRequest shot;
        if (!parseShotOption(text, shot))
            return fail("--shot wants T:FILE with T in seconds from 0 to 86400, not '" + text +
                        "'");
        options.shots.push_back(shot);
    }
    // Sorted by time for the check against --run-for below, which looks only at the last shot. A
    // stable sort keeps shots of equal time in the order they were given.
    std::stable_sort(options.shots.begin(), options.shots.end(),
                     [](const ShotRequest& a, const ShotRequest& b) { return a.time < b.time; });
    if (!interstitial.empty()) {
        if (!parseInterstitialOption(interstitial, options.host.interstitialClosedAfter))
            return fail("--host-interstitial wants closed-after:SECONDS or none, not '" +
                        interstitial + "'");
    }
    if (!options.startScene.empty() &&
        std::find(sceneNames.begin(), sceneNames.end(), options.startScene) == sceneNames.end())
        return fail("unknown scene '" + options.startScene + "' for --start (known: " + sceneList +
                    ")");
    const bool takesLevel = options.startScene == "playing" || options.startScene == "completed" ||
                            options.startScene == "gameover";
    // Tests whether the option was given, not its value, so even --level 1 is refused without a
    // scene that takes a level.
    if (app.count("--level") && !takesLevel)
        return fail(options.startScene.empty()
                        ? "--level needs --start playing, completed or gameover (for example "
                          "--start playing --level 3)"
                        : "--level goes with --start playing, completed or gameover; the scene '" +
                              options.startScene + "' takes no level");
    // A shot at the very end is allowed, and the small margin absorbs rounding: with --run-for 5 a
    // shot at 5 passes and one at 5.1 is refused.
    if (options.runFor && !options.shots.empty() &&
        options.shots.back().time > *options.runFor + 1e-9)
        return fail("--shot at " + std::to_string(options.shots.back().time) +
                    " s is after the end of --run-for");
    return std::nullopt;
}
