// Reading and advancing the stored progress.
#include "levels/progress.h"

#include <algorithm>

#include "engine/engine.h"
#include "levels/level_table.h"

int storedProgress() {
    return engine::Director::getInstance().getStore().getIntegerForKey(kUnlockLevelNumKey, 0);
}

void storeLevelWon(int levelNum) {
    engine::KeyValueStore& store = engine::Director::getInstance().getStore();
    int stored = store.getIntegerForKey(kUnlockLevelNumKey, 0);
    if (stored <= levelNum) {
        store.setIntegerForKey(kUnlockLevelNumKey, levelNum + 1);
        store.flush();
    }
}

int highestOpenLevel(int progress) { return std::clamp(progress, 1, kLevelCount); }
