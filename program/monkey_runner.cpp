// The monkey run: gestures, frames and checks.
#include "program/monkey_runner.h"

#include <chrono>
#include <cstdio>
#include <deque>
#include <ostream>

#include "app/headless_session.h"
#include "bot/kitchen_invariants.h"
#include "bot/kitchen_view.h"
#include "bot/monkey.h"
#include "program/startup.h"
#include "scenes/playing/playing_scene.h"

namespace autoplay {

namespace {

// The back-ends' records are dropped this often, so that a long run's memory is the game's.
constexpr unsigned long long kForgetEvery = 2000;
constexpr int kFingers = 3;

// Also works between scenes: with no running scene the name is "(none)", which then serves as a
// gesture's prefix and as a key in secondsInScene.
std::string runningSceneName() {
    const engine::Scene* scene = engine::Director::getInstance().getRunningScene();
    return scene ? scene->contentTypeName() : "(none)";
}

} // namespace

// Each pass of the loop is one frame. When all fingers are at rest, the last gesture is checked
// and the next one chosen; then the fingers feed their touches in and the frame runs. A failure to
// start or to open the script returns early with `error` set, while a broken rule ends the loop
// and still goes through the closing steps, so the script is closed and the times are filled in.
MonkeyResult runMonkeySeed(const ProgramOptions& options, uint64_t seed, double seconds) {
    MonkeyResult result;
    result.seed = seed;
    const auto wallStart = std::chrono::steady_clock::now();
    HeadlessSession session(botSettings(options), botHostSettings(), options.dataDir);
    std::string error;
    if (!session.start(error)) {
        result.error = "cannot start the game: " + error;
        return result;
    }
    std::FILE* script = nullptr;
    if (!options.recordReplayFile.empty()) {
        script = std::fopen(options.recordReplayFile.c_str(), "w");
        if (!script) {
            result.error = "cannot write the replay script '" + options.recordReplayFile + "'";
            return result;
        }
        std::fprintf(script, "# tarvolin --headless --replay THIS (monkey seed %llu)\n",
                     static_cast<unsigned long long>(seed));
    }
    // Three fingers: the monkey now and then puts several down together.
    std::vector<Finger> fingers;
    for (int id = 0; id < kFingers; ++id) {
        fingers.emplace_back(Finger::quickPace(), id);
        // The script is null unless recording was asked for, and goes to the fingers as it is.
        fingers.back().record(script);
    }
    Monkey monkey(seed, fingers);
    // A finger counts as at rest only when it is idle and also lifted, so a held touch keeps the
    // next gesture waiting.
    auto allIdle = [&] {
        for (const Finger& finger : fingers)
            if (!finger.idle() || finger.fingerDown()) return false;
        return true;
    };
    // The gestures before the current one, oldest first and 12 at most. The current one joins only
    // when its successor is chosen, so a failure at gesture 14 lists gestures 2 to 13 here and the
    // 14th as failedGesture.
    std::deque<std::string> recent;
    std::string current;
    // False only until the first gesture is chosen: there is nothing to check before it.
    bool checkPending = false;
    auto failWith = [&](std::vector<std::string> broken) {
        result.failures = std::move(broken);
        result.failedGesture = current;
        result.failedAt = result.gestures;
        result.failedTime = session.now();
        result.lastGestures.assign(recent.begin(), recent.end());
    };
    while (session.now() < seconds) {
        if (allIdle()) {
            if (checkPending) {
                checkPending = false;
                // The pause rules are checked in whatever scene is running, the kitchen's only in
                // a playing scene, so `checks` can be smaller than `gestures`.
                std::vector<std::string> broken =
                    pauseViolations(engine::Director::getInstance().getRunningScene());
                if (const PlayingScene* kitchen = runningPlayingScene()) {
                    ++result.checks;
                    for (std::string& line : kitchenViolations(*kitchen))
                        broken.push_back(std::move(line));
                }
                if (!broken.empty()) {
                    failWith(std::move(broken));
                    break;
                }
            }
            if (!current.empty()) {
                recent.push_back(current);
                if (recent.size() > 12) recent.pop_front();
            }
            current = runningSceneName() + ": " + monkey.next();
            ++result.gestures;
            checkPending = true;
            if (result.gestures % kForgetEvery == 0) session.forgetRecordedCalls();
        }
        result.secondsInScene[runningSceneName()] += 0.01;
        // Touches go in before the frame, at the time it begins, so this same frame sees them.
        for (Finger& finger : fingers)
            finger.tick(session.input(), session.now());
        session.frame();
        // While a gesture is in progress the kitchen holds only what it carries.
        if (!allIdle()) {
            if (const PlayingScene* kitchen = runningPlayingScene()) {
                std::vector<std::string> broken = kitchenViolationsDuringGesture(*kitchen);
                if (!broken.empty()) {
                    failWith(std::move(broken));
                    break;
                }
            }
        }
    }
    // What the result needs from the session is read before stop() ends it.
    result.severalFingerGestures = monkey.severalFingerGestures();
    result.simulatedSeconds = session.now();
    result.saveProblem = session.saveProblem();
    session.stop();
    // A full disk only shows when the script is closed.
    if (script) {
        // ferror has to come before fclose, after which the stream may not be used. In the
        // condition below fclose stands first, so it runs even when an earlier write has failed.
        const bool written = std::ferror(script) == 0;
        if ((std::fclose(script) != 0 || !written) && result.error.empty())
            result.error = "cannot write the replay script '" + options.recordReplayFile + "'";
    }
    result.wallSeconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
    return result;
}

int runMonkey(const ProgramOptions& options, std::ostream& out, std::ostream& errors) {
    const uint64_t seed = options.monkeySeed.value_or(1);
    out << "monkey: seed " << seed << ", " << options.monkeyTime << " simulated s" << std::endl;
    const MonkeyResult result = runMonkeySeed(options, seed, options.monkeyTime);
    if (!result.error.empty()) {
        errors << "tarvolin: " << result.error << "\n";
        return 2;
    }
    // Shared by the summary and the scene lines; snprintf cuts a longer text off at 199
    // characters.
    char line[200];
    std::snprintf(line, sizeof line,
                  "monkey: %llu gestures, %llu kitchen checks, %llu with several fingers, %.0f "
                  "simulated s in %.2f wall s",
                  result.gestures, result.checks, result.severalFingerGestures,
                  result.simulatedSeconds, result.wallSeconds);
    out << line << "\n  time in each scene:";
    for (const auto& [scene, time] : result.secondsInScene) {
        std::snprintf(line, sizeof line, " %s %.0f s;", scene.c_str(), time);
        out << line;
    }
    out << "\n";
    if (result.failures.empty()) {
        out << "monkey: every check held\n";
        // Looked at only when every check held, so a broken rule's status 1 takes precedence over
        // 3.
        if (!result.saveProblem.empty()) {
            errors << "tarvolin: progress could not be saved: " << result.saveProblem << "\n";
            return 3;
        }
        return 0;
    }
    errors << "monkey: seed " << seed << " broke the kitchen after gesture " << result.failedAt
           << " at " << result.failedTime << " s: " << result.failedGesture << "\n";
    for (const std::string& failure : result.failures)
        errors << "  - " << failure << "\n";
    errors << "  the gestures before it:\n";
    for (const std::string& gesture : result.lastGestures)
        errors << "    " << gesture << "\n";
    // The loop runs only while the time is below the limit, so a limit equal to the failure's time
    // could end the run just before the check. With a failure at 42.5 s the printed limit is 43.5.
    errors << "  replay: tarvolin --monkey " << seed << " --monkey-time " << result.failedTime + 1
           << "\n";
    return 1;
}

} // namespace autoplay
