// Starting a level: the record from the table, then the playing scene.
#include "scenes/level_start.h"

#include "engine/engine.h"
#include "levels/level_table.h"
#include "scenes/playing/playing_scene.h"
#include "scenes/selection_scene.h"

// Swaps the shared level record for one filled from the level table and, when a level is started,
// cross-fades to the playing scene.
bool resetLevelRecordFromTable(int n) {
    if (!levelInTable(n)) return false;
    auto* fresh = new LevelInfo();
    applyLevelRow(n, *fresh);
    delete SelectionScene::levelInfo;
    SelectionScene::levelInfo = fresh;
    return true;
}

void startLevelFromTable(int n) {
    if (!levelInTable(n)) return;
    engine::Director& director = engine::Director::getInstance();
    director.getAudio().playEffect("sound/click.mp3");
    // The record is replaced before createScene runs, so the new scene is built with level n's
    // data in place.
    resetLevelRecordFromTable(n);
    director.replaceScene(PlayingScene::createScene(), 0.5f);
}
