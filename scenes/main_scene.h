// MainScene: the title screen with the play, more-fun and rate-us buttons.
#pragma once

#include "engine.h"

class MainScene : public engine::Layer {
public:
    static engine::Ref<MainScene> create();
    static engine::Ref<engine::Scene> createScene();
    const char* typeName() const override { return "MainScene"; }
    bool init() override;
};
