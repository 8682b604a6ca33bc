// Reading and advancing the stored progress.
#include "levels/progress.h"

#include <algorithm>

#include "engine/engine.h"
#include "levels/level_table.h"

int storedProgress() {
    return engine::Director::getInstance().getStore().getIntegerForKey(kUnlockLevelNumKey, 0);
}

bool storeLevelWon(int levelNum) {
    engine::KeyValueStore& store = engine::Director::getInstance().getStore();
    int stored = store.getIntegerForKey(kUnlockLevelNumKey, 0);
    // Nothing to raise, but a save that failed earlier is tried again: the progress held in
    // memory may be above what is on disk.
    if (stored > levelNum) return store.retrySave();
    // Raising rather than setting: another copy of the game may have stored more meanwhile.
    return store.raiseIntegerForKey(kUnlockLevelNumKey, levelNum + 1);
}

std::string progressSaveProblem() {
    engine::Director& director = engine::Director::getInstance();
    return director.isBooted() ? director.getStore().saveProblem() : std::string();
}

std::string saveNoticeText() {
    const std::string problem = progressSaveProblem();
    return problem.empty() ? std::string() : "Progress could not be saved: " + problem;
}

int highestOpenLevel(int progress) { return std::clamp(progress, 1, kLevelCount); }
