// The autoplay run: the bot in each level, the menus between them in a flow run.
#include "program/autoplay_runner.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <ostream>

#include "app/headless_session.h"
#include "bot/autoplay_bot.h"
#include "bot/balance_report.h"
#include "bot/kitchen_view.h"
#include "bot/level_range.h"
#include "bot/process_memory.h"
#include "bot/scene_flow.h"
#include "engine/assets/texture_cache.h"
#include "levels/level_table.h"
#include "program/startup.h"
#include "scenes/game_over.h"
#include "scenes/level_completed.h"
#include "scenes/loading_scene.h"
#include "scenes/playing/playing_scene.h"
#include "scenes/selection_scene.h"

namespace autoplay {

namespace {

using Clock = std::chrono::steady_clock;

// Real time, for the speed figures only. Limits and timeouts in the run use session.now(), the
// simulated clock, so a slow machine does not change how a run ends.
double secondsSince(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// A level that runs this long past its clock has hung.
constexpr double kOvertime = 60.0;
// Attempts at one level in a flow run before it gives up.
constexpr int kAttempts = 3;
// The menus between two levels take about half a minute (most of it the loading scene); this
// long means the flow is stuck.
constexpr double kMenuTimeLimit = 600.0;

// Owns the open script file. The destructor covers the early returns, but it drops the result of
// close(), so a path that must report a lost script calls close() itself first. Don't copy a
// Recorder with an open file: both copies would close the same handle.
struct Recorder {
    std::FILE* file = nullptr;
    // Closes the script; false when some of it was lost (a full disk only shows here).
    bool close() {
        // Recording nothing counts as success, which also makes a second call harmless.
        if (!file) return true;
        // The error flag has to be read before fclose(), because the handle may not be used
        // afterwards.
        const bool written = std::ferror(file) == 0;
        const bool closed = std::fclose(file) == 0;
        file = nullptr;
        return written && closed;
    }
    ~Recorder() { close(); }
};

// One attempt at the level whose playing scene runs now; returns when the scene has gone (or the
// level overran). The session runs the frames, the finger carries the bot's gestures.
LevelOutcome playRunningLevel(HeadlessSession& session, Finger& finger) {
    // A new bot and watch for each attempt, so the counts and the journal cover this attempt
    // alone.
    AutoplayBot bot(finger);
    LevelWatch watch;
    const Clock::time_point wallStart = Clock::now();
    // Negative means not set yet: the time given is only known once the watch has seen the scene.
    double limit = -1;
    while (PlayingScene* scene = runningPlayingScene()) {
        watch.observe(*scene, session.now());
        // Set once, on the first pass. A level first seen at 40 s with 90 s on its clock gets 40 +
        // 90 + 60 = 190 s.
        if (limit < 0) limit = session.now() + watch.current().timeGiven + kOvertime;
        if (session.now() > limit) break;
        // The bot decides first, the finger then turns its gesture into input, and the frame runs
        // with that input. Another order would make the game react a frame late.
        bot.update(*scene);
        finger.tick(session.input(), session.now());
        session.frame();
    }
    // Won as the game decides it: the last customer served and the won route taken.
    const bool won =
        watch.current().served >= watch.current().customers && LoadingScene::sceneNum == 2;
    LevelOutcome outcome = watch.outcome(won);
    outcome.counts = bot.counts();
    outcome.wallSeconds = secondsSince(wallStart);
    if (!won) outcome.journal = bot.journal();
    return outcome;
}

// Flushed after each level, so a long run shows its progress even when the output goes to a file.
void printLevel(std::ostream& out, const LevelOutcome& level) {
    out << level.line() << "\n";
    if (!level.won && !level.journal.empty()) out << "  the bot's last moves:\n" << level.journal;
    out << std::flush;
}

// Uses residentKb and heapInUseKb from the outcome, so the caller fills them in before calling.
void printMemory(std::ostream& out, const LevelOutcome& level) {
    out << "  memory after level " << level.level << ": VmRSS " << level.residentKb
        << " kB, heap in use " << level.heapInUseKb << " kB, "
        << engine::Director::getInstance().getTextureCache().size() << " pictures cached\n"
        << std::flush;
}

} // namespace

// Without options.flow the session is started and stopped once per level; with it, one start
// serves all levels. A failure ends the run with result.error set, and the attempts finished
// before it stay in result.levels.
AutoplayResult playLevels(const ProgramOptions& options, const std::vector<int>& levels,
                          std::ostream& out) {
    AutoplayResult result;
    const Clock::time_point wallStart = Clock::now();
    HeadlessSession session(botSettings(options), botHostSettings(), options.dataDir);
    Finger::Pace pace = Finger::humanPace();
    Finger::paceNamed(options.botPace, pace);
    Finger finger(pace);
    Recorder recorder;
    if (!options.recordReplayFile.empty()) {
        recorder.file = std::fopen(options.recordReplayFile.c_str(), "w");
        if (!recorder.file) {
            result.error = "cannot write the replay script '" + options.recordReplayFile + "'";
            return result;
        }
        // The script opens with the command line that replays it. Outside a flow run that names
        // levels.front(), so the list must not be empty; runAutoplay() also sees to it that it
        // holds just one level there.
        if (options.flow)
            std::fprintf(recorder.file, "# tarvolin --headless --replay THIS\n");
        else
            std::fprintf(recorder.file,
                         "# tarvolin --headless --start playing --level %d --replay THIS\n",
                         levels.front());
        finger.record(recorder.file);
    }

    if (!options.flow) {
        // Each level afresh, as if the program were started in it.
        for (int level : levels) {
            std::string error;
            // The scene and level must be set before start(), which is what begins the level.
            session.settings().startScene = "playing";
            session.settings().level = level;
            if (!session.start(error)) {
                result.error = "cannot start level " + std::to_string(level) + ": " + error;
                break;
            }
            // A new finger drops any gesture left over from the previous level. It also replaces
            // the finger that was recording, so the file has to be handed over again.
            finger = Finger(pace);
            if (recorder.file) finger.record(recorder.file);
            LevelOutcome outcome = playRunningLevel(session, finger);
            // Summed here because each level has its own start; the flow run reads the clock once,
            // at its end.
            result.simulatedSeconds += session.now();
            printLevel(out, outcome);
            result.levels.push_back(outcome);
            session.stop();
        }
        result.wallSeconds = secondsSince(wallStart);
        result.saveProblem = session.saveProblem();
        // An error from the run itself is kept in preference to the one about the script.
        if (!recorder.close() && result.error.empty())
            result.error = "cannot write the replay script '" + options.recordReplayFile + "'";
        return result;
    }

    // The flow: one launch; menus, loading, the level, the result scene, next.
    std::string error;
    if (!session.start(error)) {
        result.error = "cannot start the game: " + error;
        return result;
    }
    SceneFlow flow(finger);
    // The index of the level to win next. It moves on only after a win, and attempts counts the
    // tries at that level alone.
    size_t next = 0;
    int attempts = 0;
    bool lastWon = true;
    // One simulated day, 86400 s. Levels not won by then make runAutoplay() return 1.
    const double limit = 3600.0 * 24;
    double menusSince = 0;
    while (next < levels.size() && session.now() < limit) {
        if (session.now() - menusSince > kMenuTimeLimit) {
            const engine::Scene* scene = engine::Director::getInstance().getRunningScene();
            result.error = "the way to level " + std::to_string(levels[next]) + " is stuck in " +
                           (scene ? scene->contentTypeName() : std::string("no scene"));
            break;
        }
        // The whole attempt is played within one pass of the outer loop, up to its result scene.
        if (runningPlayingScene()) {
            LevelOutcome outcome = playRunningLevel(session, finger);
            lastWon = outcome.won;
            ++attempts;
            // Wait for the result scene (the loading scene takes 12 s): by then the level's scene
            // has been let go.
            const double resultBy = session.now() + 120;
            while (engine::Director::getInstance().isInTransition() ||
                   (!runningLayer<LevelCompleted>() && !runningLayer<GameOver>())) {
                if (session.now() > resultBy) {
                    result.error =
                        "no result scene came after level " + std::to_string(outcome.level);
                    break;
                }
                // The bot is no longer asked for moves, but the finger keeps ticking so that a
                // gesture under way can finish.
                finger.tick(session.input(), session.now());
                session.frame();
            }
            // The break above leaves only the waiting loop. The outcome is still printed and kept,
            // so the report includes this attempt.
            if (!result.error.empty()) {
                printLevel(out, outcome);
                result.levels.push_back(outcome);
                break;
            }
            session.forgetRecordedCalls();
            // The menu time starts over at each result scene, so the length of a level never
            // counts towards kMenuTimeLimit.
            menusSince = session.now();
            // Read at the same point after each attempt, with the transition over, so that the
            // figures of different levels can be compared.
            const ProcessMemory memory = readProcessMemory();
            outcome.residentKb = memory.residentKb;
            outcome.heapInUseKb = memory.heapInUseKb;
            printLevel(out, outcome);
            printMemory(out, outcome);
            result.levels.push_back(outcome);
            // A first or second loss falls through to the continue below, and the menus then
            // choose Replay. A third loss makes attempts 3 and ends the run, since later levels
            // would stay closed.
            if (outcome.won || attempts >= kAttempts) {
                if (!outcome.won) {
                    result.error = "level " + std::to_string(outcome.level) + " was lost " +
                                   std::to_string(attempts) + " times";
                    break;
                }
                ++next;
                attempts = 0;
            }
            if (next >= levels.size()) break;
            continue;
        }
        // Walks the menus one step per frame towards levels[next]; lastWon decides which way to
        // leave the result scene. A false return ends the run with the flow's own error.
        if (!flow.update(levels[next],
                         lastWon ? SceneFlow::AfterResult::Next : SceneFlow::AfterResult::Replay)) {
            result.error = flow.error();
            break;
        }
        finger.tick(session.input(), session.now());
        session.frame();
    }
    result.simulatedSeconds = session.now();
    result.saveProblem = session.saveProblem();
    session.stop();
    if (!recorder.close() && result.error.empty())
        result.error = "cannot write the replay script '" + options.recordReplayFile + "'";
    result.wallSeconds = secondsSince(wallStart);
    return result;
}

// Besides the statuses 0, 1 and 2, it returns 3 when all levels were won but the progress could
// not be saved.
int runAutoplay(const ProgramOptions& options, std::ostream& out, std::ostream& errors) {
    std::vector<int> levels;
    std::string error;
    if (!parseLevelList(options.autoplayLevels, kLevelCount, levels, error)) {
        errors << "tarvolin: --autoplay: " << error << "\n";
        return 2;
    }
    if (!options.recordReplayFile.empty() && !options.flow && levels.size() > 1) {
        errors << "tarvolin: --record-replay records one level (or a --flow run): its script "
                  "starts in that level\n";
        return 2;
    }
    if (options.flow) {
        // The flow opens levels by winning them: it plays from level 1 up to the last one asked
        // for.
        int last = 0;
        for (int level : levels)
            last = std::max(last, level);
        // Asking for 5 and 3 gives last = 5 and the list 1, 2, 3, 4, 5; the order asked for and
        // repeats no longer matter.
        levels.clear();
        for (int level = 1; level <= last; ++level)
            levels.push_back(level);
    }
    const AutoplayResult result = playLevels(options, levels, out);
    int won = 0;
    double played = 0, playWall = 0;
    std::vector<int> wonLevels;
    for (const LevelOutcome& level : result.levels) {
        if (level.won) {
            ++won;
            wonLevels.push_back(level.level);
        }
        played += level.playSeconds;
        playWall += level.wallSeconds;
    }
    char summary[240];
    // The total is in attempts, not levels: a level lost once and then won counts as two. The
    // ratios are guarded against a zero wall time; 3600 simulated s in 12 wall s prints as 300 x.
    std::snprintf(summary, sizeof summary,
                  "autoplay: %d of %zu attempts won; %.0f simulated s in %.2f wall s (%.0f x); the "
                  "kitchen alone: "
                  "%.0f s of play in %.2f wall s (%.0f x)",
                  won, result.levels.size(), result.simulatedSeconds, result.wallSeconds,
                  result.wallSeconds > 0 ? result.simulatedSeconds / result.wallSeconds : 0.0,
                  played, playWall, playWall > 0 ? played / playWall : 0.0);
    out << summary << "\n";
    // One won attempt is enough for a level, whatever was lost before it. A level that was never
    // reached counts as not won.
    bool allWon = true;
    for (int level : levels)
        if (std::find(wonLevels.begin(), wonLevels.end(), level) == wonLevels.end()) allWon = false;
    int status = allWon ? 0 : 1;
    if (!result.error.empty()) {
        errors << "tarvolin: " << result.error << "\n";
        // An error gives 2 when no attempt finished and 1 otherwise, even if all levels were won,
        // as when only the replay script failed.
        status = result.levels.empty() ? 2 : 1;
    }
    if (!result.saveProblem.empty()) {
        errors << "tarvolin: progress could not be saved: " << result.saveProblem << "\n";
        // Replaces success only, so a lost level or an error keeps its own status.
        if (status == 0) status = 3;
    }
    // Written after a run that stopped early too, from the attempts that finished. A failure here
    // sets 1, even over a 3.
    if (!options.reportFile.empty() && !result.levels.empty()) {
        if (writeBalanceReport(options.reportFile, result.levels, error)) {
            out << "autoplay: wrote the balance report to " << options.reportFile << " and "
                << chartFileFor(options.reportFile) << "\n";
        } else {
            errors << "tarvolin: " << error << "\n";
            status = 1;
        }
    }
    return status;
}

} // namespace autoplay
