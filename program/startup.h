// What the program's options say about starting the game: where the assets are, the scene to
// begin in (the game's scenes and the engine demo), the host and the web addresses.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "app/game_session.h"
#include "program/options.h"

// The names --start accepts: the game's scenes and "demo".
std::vector<std::string> startSceneNames();

// The asset root: --assets, else "assets" beside the program, else the installed data folder
// (found from the program's own folder first, then at its configured absolute path).
// Logs a warning when none of them exists (the game still runs, without pictures).
std::filesystem::path findAssetRoot(const std::string& option);

// The session's settings from the command line: --assets, --start, --level and the web
// addresses.
SessionSettings sessionSettings(const ProgramOptions& options);
// The stand-in host's from the command line: --host-interstitial.
HostSettings hostSettings(const ProgramOptions& options);
// The same for a run without a window, whose frame is --size pixels.
SessionSettings headlessSettings(const ProgramOptions& options);
// The same for the bot and the monkey: the game's own first scene until the driver names another.
SessionSettings botSettings(const ProgramOptions& options);
// The bot's and the monkey's host: its own short showing of the loading scene, whatever the
// command line says.
HostSettings botHostSettings();
