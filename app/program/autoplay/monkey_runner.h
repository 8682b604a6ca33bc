// The monkey run of the program: `--monkey SEED [--monkey-time SECONDS]`.
#pragma once

#include <iosfwd>

#include "app/program/options.h"

namespace autoplay {

// The program's exit status: 0 when every check held, 1 at the first that failed (its seed and
// gesture are printed), 2 when the run could not start.
int runMonkey(const ProgramOptions& options, std::ostream& out, std::ostream& errors);

} // namespace autoplay
