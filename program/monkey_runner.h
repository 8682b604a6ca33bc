// The monkey run: one launch of the game from its first scene, random gestures from a seed for a
// stretch of simulated time, the kitchen's rules checked after every gesture.
#pragma once

#include <cstdint>
#include <iosfwd>
#include <map>
#include <string>
#include <vector>

#include "program/options.h"

namespace autoplay {

struct MonkeyResult {
    uint64_t seed = 0;
    unsigned long long gestures = 0;
    unsigned long long checks = 0;                // gestures after which the kitchen was checked
    unsigned long long severalFingerGestures = 0; // of them, with two or more fingers at once
    double simulatedSeconds = 0;
    double wallSeconds = 0;
    std::map<std::string, double> secondsInScene; // by the running scene's layer class
    std::vector<std::string> failures;            // the broken rules, empty when all held
    std::string failedGesture;                    // the gesture after which they were found
    unsigned long long failedAt = 0;              // its number, from 1
    double failedTime = 0;
    std::vector<std::string> lastGestures; // the ones before it
    std::string error;                     // the run could not start, or its script not be written
    std::string saveProblem;               // why the progress could not be saved, if it could not
};

// Runs the monkey for `seconds` of simulated time (stopping at the first broken rule).
MonkeyResult runMonkeySeed(const ProgramOptions& options, uint64_t seed, double seconds);

// The program's --monkey run; its exit status: 0 when every check held, 1 at the first that
// failed (its seed and gesture are printed), 2 when the run could not start.
int runMonkey(const ProgramOptions& options, std::ostream& out, std::ostream& errors);

} // namespace autoplay
