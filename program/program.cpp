// The program's entry: options, the replay script, then the desktop or the headless run.
#include "program/program.h"

#include <iostream>

#include "program/autoplay_runner.h"
#include "program/headless_runner.h"
#include "program/monkey_runner.h"
#include "program/startup.h"

int runProgram(int argc, const char* const* argv) {
    ProgramOptions options;
    if (std::optional<int> status =
            parseProgramOptions(argc, argv, startSceneNames(), options, std::cout, std::cerr))
        return *status;

    // The bot and the monkey drive the game themselves, headless.
    if (!options.autoplayLevels.empty())
        return autoplay::runAutoplay(options, std::cout, std::cerr);
    if (options.monkeySeed) return autoplay::runMonkey(options, std::cout, std::cerr);

    // A broken script stops the program before anything starts.
    std::vector<ReplayEvent> events;
    if (!options.replayFile.empty()) {
        std::string error;
        if (!loadReplayFile(options.replayFile, events, error)) {
            std::cerr << "tarvolin: " << error << "\n";
            return 2;
        }
    }
    if (!options.headless) return runDesktop(options, events);

    const HeadlessResult result = runHeadless(options, events);
    if (result.exitCode != 0) std::cerr << "tarvolin: " << result.error << "\n";
    return result.exitCode;
}
