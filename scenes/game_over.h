// GameOver: the result scene after a lost level.
#pragma once

#include "engine.h"

class GameOver : public engine::Layer {
public:
    static engine::Ref<GameOver> create();
    static engine::Ref<engine::Scene> createScene();
    const char* typeName() const override { return "GameOver"; }
    bool init() override;
};
