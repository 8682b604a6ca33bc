// The tarvolin program's command line.
#pragma once

#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

#include "app/stand_in_host.h"

struct ShotRequest {
    double time = 0;  // simulated seconds
    std::string file; // PNG to write
};

struct HostOptions {
    // Seconds of simulated time after the first interstitial is shown until the host reports it
    // closed (by default the host's short showing of the loading scene); unset: the host has no
    // advertising methods at all (--host-interstitial none).
    std::optional<double> interstitialClosedAfter = HostSettings::kLoadingShowing;
};

struct ProgramOptions {
    std::string assetsDir;         // empty: beside the program, then the installed data folder
    std::string dataDir;           // empty: the XDG data folder (desktop) or memory (headless)
    int width = 960, height = 640; // window in screen points, or the headless frame in pixels
    // The picture set: 1 or 2 pixels a design point; 0 (auto) chooses by the frame's density.
    int assetScale = 0;
    bool stretch = false; // stretch the design area over the frame instead of fitting it
    bool fullscreen = false;
    bool headless = false;
    std::optional<double> runFor; // simulated seconds
    std::string replayFile;
    std::vector<ShotRequest> shots; // sorted by time
    std::string dumpStateFile;      // empty: none; "-": standard output
    std::string startScene;         // empty: the game's own first scene
    int level = 1;
    HostOptions host;
    std::string developerUrl, storeUrl, privacyUrl; // empty: the built-in addresses
    // The bot and the reliability runs (bot/ and program/); all of them run headless.
    std::string autoplayLevels; // --autoplay LEVELS ("7", "1-45"); empty: no bot
    std::string reportFile;     // --report FILE.md: the balance report of an autoplay run
    bool flow = false;          // --flow: the levels in one launch, through the menus
    std::optional<unsigned long long> monkeySeed; // --monkey SEED
    double monkeyTime = 300;       // --monkey-time: simulated seconds of the monkey run
    std::string recordReplayFile;  // --record-replay FILE: the touches as a replay script
    std::string botPace = "human"; // --bot-pace: "human" or "quick"
};

// Reads the command line into `options`. Returns an exit status when the program must stop at once
// (0 after --help or --version, 2 after a usage error, with the message written to `errors`),
// nothing when it should run. `sceneNames` are the names --start accepts.
std::optional<int> parseProgramOptions(int argc, const char* const* argv,
                                       const std::vector<std::string>& sceneNames,
                                       ProgramOptions& options, std::ostream& out,
                                       std::ostream& errors);

// "closed-after:SECONDS" -> seconds; "none" -> unset (no advertising methods); false for anything
// else.
bool parseInterstitialOption(const std::string& text, std::optional<double>& seconds);
// "WxH" -> width, height (each 1..16384).
bool parseSizeOption(const std::string& text, int& width, int& height);
// "T:FILE" -> shot.
bool parseShotOption(const std::string& text, ShotRequest& shot);

// The program's version, as --version prints it.
const char* programVersion();
