// TutorialScene: four tutorial pages one after another, then the main menu.
#pragma once

#include "engine.h"

class TutorialScene : public engine::Layer {
public:
    static engine::Ref<TutorialScene> create();
    static engine::Ref<engine::Scene> createScene();
    const char* typeName() const override { return "TutorialScene"; }
    bool init() override;
};
