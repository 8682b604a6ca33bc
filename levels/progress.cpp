// Reading and advancing the stored progress.
#include "levels/progress.h"

#include <algorithm>

#include "engine.h"
#include "levels/level_table.h"
#include "scenes/selection_scene.h"

int storedProgress() {
    return engine::Director::getInstance().getStore().getIntegerForKey(
        SelectionScene::UNLOCK_LEVEL_NUM, 0);
}

void storeLevelWon(int levelNum) {
    engine::KeyValueStore& store = engine::Director::getInstance().getStore();
    int stored = store.getIntegerForKey(SelectionScene::UNLOCK_LEVEL_NUM, 0);
    if (stored <= levelNum) {
        store.setIntegerForKey(SelectionScene::UNLOCK_LEVEL_NUM, levelNum + 1);
        store.flush();
    }
}

int highestOpenLevel(int progress) { return std::clamp(progress, 1, kLevelCount); }
