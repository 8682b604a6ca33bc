// LoadingScene: stands between the menus and the game, gives the host room for an interstitial,
// then routes to the scene that sceneNum names.
#pragma once

#include "engine.h"

class LoadingScene : public engine::Layer {
public:
    // 1 level selection, 2 level completed, 3 game over.
    static int sceneNum;
    // Loading time left, in seconds.
    static float currentTime;

    static engine::Ref<LoadingScene> create();
    static engine::Ref<engine::Scene> createScene();
    const char* typeName() const override { return "LoadingScene"; }
    bool init() override;
};
