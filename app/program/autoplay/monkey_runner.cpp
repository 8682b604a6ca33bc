/*
 * Plays no game: runMonkey ignores its options, prints nothing and returns 2, the status for a run
 * that could not start.
 */
#include "app/program/autoplay/monkey_runner.h"

namespace autoplay {
int runMonkey(const ProgramOptions&, std::ostream&, std::ostream&) { return 2; }
}
