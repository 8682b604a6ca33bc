// The headless run: no window and no sound device. The engine advances in fixed steps of the
// animation interval as fast as it can (simulated time), replaying scripted input, and draws
// only the frames that shots ask for. Needs no display unless a shot is asked for.
#pragma once

#include <string>
#include <vector>

#include "program/options.h"
#include "program/replay.h"

struct HeadlessResult {
    int exitCode = 0;  // 0, or 1 (a shot or the dump failed), or 2 (cannot start)
    std::string error; // why, when exitCode is not 0
    std::string state; // the state dump, also when it is not written anywhere
    double time = 0;   // simulated seconds run
    unsigned long long frames = 0;
};

HeadlessResult runHeadless(const ProgramOptions& options, const std::vector<ReplayEvent>& events);
