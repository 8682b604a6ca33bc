// The headless run on the engine's null back-end.
#include "program/headless_runner.h"

#include <memory>

#include "app/headless_session.h"
#include "app/state_dump.h"
#include "engine/engine.h"
#include "program/script_player.h"
#include "program/shot_renderer.h"
#include "program/startup.h"

HeadlessResult runHeadless(const ProgramOptions& options, const std::vector<ReplayEvent>& events) {
    HeadlessResult result;
    engine::clearRecentLogLines(); // the dump's log is this run's
    HeadlessSession session(headlessSettings(options), hostSettings(options), options.dataDir);
    std::string error;
    if (!session.start(error)) {
        result.exitCode = 2;
        result.error = "cannot start in the scene '" + options.startScene + "': " + error;
        return result;
    }

    std::unique_ptr<ShotRenderer> shooter;
    if (!options.shots.empty()) {
        shooter = createShotRenderer(options.width, options.height, error);
        if (!shooter) {
            result.exitCode = 1;
            result.error = "cannot take screenshots: " + error;
            return result;
        }
    }

    // The run's first failure is its error, which the program prints as it ends; any later one
    // is logged, so that each is told once.
    auto fail = [&result](const std::string& why) {
        if (result.error.empty()) {
            result.exitCode = 1;
            result.error = why;
        } else {
            engine::logError("%s", why.c_str());
        }
    };
    ScriptPlayer player(events, options.shots, options.runFor);
    while (true) {
        const double now = session.now();
        player.dispatchDue(now, session.input());
        for (const ShotRequest& shot : player.takeDueShots(now)) {
            if (shooter->shoot(shot.file, error)) {
                engine::logInfo("wrote the frame at %.3f s to '%s'", now, shot.file.c_str());
            } else {
                fail(error);
            }
        }
        if (player.isFinished(now)) break;
        session.frame();
    }
    result.time = session.now();
    result.frames = session.frames();
    shooter.reset();

    result.state = session.stateDump();
    if (!options.dumpStateFile.empty()) {
        if (!writeStateDump(options.dumpStateFile, result.state, error)) fail(error);
    }
    // Progress that could not be saved is the run's failure too, told after the dump.
    const std::string saveProblem = session.saveProblem();
    if (!saveProblem.empty() && result.exitCode == 0) {
        result.exitCode = 3;
        result.error = "progress could not be saved: " + saveProblem;
    }
    return result;
}
