// What every run of the program sets up before the engine starts: where the assets are, the
// scene to begin in, and the web addresses.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "program/options.h"

// The names --start accepts: the game's scenes and "demo".
std::vector<std::string> startSceneNames();

// The asset root: --assets, else "assets" beside the program, else the installed data folder
// (found from the program's own folder first, then at its configured absolute path).
// Logs a warning when none of them exists (the game still runs, without pictures).
std::filesystem::path findAssetRoot(const std::string& option);

// Where the scene named by --start reports a failure to be built (empty: it was built).
struct StartReport {
    std::string error;
};

// Points the game's first scene at --start (or leaves the game's own choice when it is empty).
// The report is filled when the scene is created, during the launch.
void configureFirstScene(const ProgramOptions& options, std::shared_ptr<StartReport> report);

// Applies --developer-url, --store-url and --privacy-url.
void applyWebAddresses(const ProgramOptions& options);
