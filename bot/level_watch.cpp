// LevelWatch: the clock and the served count, read every frame.
#include "bot/level_watch.h"

#include "bot/kitchen_view.h"
#include "levels/level_stars.h"
#include "scenes/selection_scene.h"

namespace autoplay {

// Samples the scene's clock and served count each frame into one outcome, freezes it once the last
// customer is served, and adds the win or loss when asked at the end.
std::string LevelOutcome::line() const {
    return "level " + std::to_string(level) + ": " + (won ? "won" : "lost") + ", used " +
           std::to_string(timeUsed) + " of " + std::to_string(timeGiven) + " s, served " +
           std::to_string(served) + " of " + std::to_string(customers);
}

void LevelWatch::observe(const PlayingScene& scene, double now) {
    const LevelInfo* level = SelectionScene::levelInfo;
    if (!seen_) {
        seen_ = true;
        outcome_.level = level ? level->getLevelNum() : 0;
        outcome_.timeGiven = level ? static_cast<int>(level->getLevelTime()) : 0;
        outcome_.customers = level ? level->getNumOfCustomer() : 0;
    }
    // A negative playStart_ means the clock has not ticked yet, so playSeconds leaves out time
    // before play.
    const KitchenClock clock = clockOf(scene);
    if (playStart_ < 0 && clock.running) playStart_ = now;
    if (finished_) return;
    outcome_.served = clock.servedCustomers;
    outcome_.timeUsed = outcome_.timeGiven - clock.remainingTime;
    outcome_.playSeconds = playStart_ < 0 ? 0 : now - playStart_;
    // Set after the numbers are stored, so the finishing frame still counts. Without the customers
    // check, a missing level would finish at once, as 0 >= 0.
    if (outcome_.customers > 0 && clock.servedCustomers >= outcome_.customers) finished_ = true;
}

LevelOutcome LevelWatch::outcome(bool won) const {
    LevelOutcome result = outcome_;
    result.won = won;
    result.stars = won ? lastEarnedStars() : 0;
    if (!won) result.timeUsed = result.timeGiven;
    return result;
}

} // namespace autoplay
