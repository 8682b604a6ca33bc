// GameOver: the result scene after a lost level.
#pragma once

#include "scenes/result_scene.h"

class GameOver : public ResultScene {
  public:
    static engine::Ref<GameOver> create();
    static engine::Ref<engine::Scene> createScene();
    const char* typeName() const override { return "GameOver"; }
    bool init() override;
};
