// The tarvolin program: reads the command line and runs the game in a window or headless.
#pragma once

#include <vector>

#include "program/options.h"
#include "program/replay.h"

// The whole program; returns its exit status.
int runProgram(int argc, const char* const* argv);

// The windowed run on the SDL back-end (exit status).
int runDesktop(const ProgramOptions& options, const std::vector<ReplayEvent>& events);
