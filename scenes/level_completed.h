// LevelCompleted: the result scene after a won level.
#pragma once

#include "engine.h"

class LevelCompleted : public engine::Layer {
public:
    static engine::Ref<LevelCompleted> create();
    static engine::Ref<engine::Scene> createScene();
    const char* typeName() const override { return "LevelCompleted"; }
    bool init() override;
};
