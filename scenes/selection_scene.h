// SelectionScene: the level selection, and the holder of the game-wide level record and the key
// of the stored progress.
#pragma once

#include "engine.h"
#include "levels/level_info.h"

class SelectionScene : public engine::Layer {
public:
    // The current level record; never null while the program runs.
    static LevelInfo* levelInfo;
    // Key of the progress integer in the store.
    static const char* const UNLOCK_LEVEL_NUM;

    static engine::Ref<SelectionScene> create();
    static engine::Ref<engine::Scene> createScene();
    const char* typeName() const override { return "SelectionScene"; }
    bool init() override;
};
