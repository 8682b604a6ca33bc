// The stars a win earns and the best of each level in the store.
#include "levels/level_stars.h"

#include <algorithm>

#include "engine/engine.h"
#include "levels/progress.h"

namespace {

int lastStars = 0;

} // namespace

int starsForTimeLeft(int secondsLeft, float levelTime) {
    if (levelTime <= 0) return 1;
    const double share = static_cast<double>(secondsLeft) / static_cast<double>(levelTime);
    if (share >= kThreeStarsShareLeft) return 3;
    if (share >= kTwoStarsShareLeft) return 2;
    return 1;
}

std::string bestStarsKey(int levelNum) { return "stars." + std::to_string(levelNum); }

int bestStars(int levelNum) {
    const int stored =
        engine::Director::getInstance().getStore().getIntegerForKey(bestStarsKey(levelNum), 0);
    // A value edited or damaged outside the game shows as what it can mean.
    return std::clamp(stored, 0, kMaxStars);
}

bool storeLevelResult(int levelNum, int stars) {
    engine::KeyValueStore& store = engine::Director::getInstance().getStore();
    stars = std::clamp(stars, 1, kMaxStars);
    const bool better = stars > bestStars(levelNum);
    if (better) store.raiseIntegerForKeyUnflushed(bestStarsKey(levelNum), stars);
    // The progress's own save, when it advances, carries the stars with it.
    if (better && storedProgress() > levelNum) return store.flush();
    return storeLevelWon(levelNum);
}

void recordWin(const LevelInfo& level, int secondsLeft) {
    const int stars = starsForTimeLeft(secondsLeft, level.getLevelTime());
    setLastEarnedStars(stars);
    storeLevelResult(level.getLevelNum(), stars);
}

int lastEarnedStars() { return lastStars; }

void setLastEarnedStars(int stars) { lastStars = std::clamp(stars, 0, kMaxStars); }
