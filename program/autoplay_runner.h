// The bot's runs of the program: `--autoplay LEVELS` plays each level afresh (or, with --flow,
// all of them in one launch through the menus), prints one line per level, and with --report
// writes the balance report.
#pragma once

#include <iosfwd>
#include <vector>

#include "bot/level_watch.h"
#include "program/options.h"

namespace autoplay {

struct AutoplayResult {
    std::vector<LevelOutcome> levels;
    double simulatedSeconds = 0;
    double wallSeconds = 0;
    std::string error;       // why the run stopped early, if it did
    std::string saveProblem; // why the progress could not be saved, if it could not
};

// Plays `levels`. Each level line goes to `out` as it ends.
AutoplayResult playLevels(const ProgramOptions& options, const std::vector<int>& levels,
                          std::ostream& out);

// The whole --autoplay run; the program's exit status: 0 when every level was won, 1 when one
// was lost (or the report could not be written), 2 when the run could not start.
int runAutoplay(const ProgramOptions& options, std::ostream& out, std::ostream& errors);

} // namespace autoplay
