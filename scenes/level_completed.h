// LevelCompleted: the result scene after a won level, with a sparkle and a burst of stars.
#pragma once

#include "scenes/result_scene.h"

class LevelCompleted : public ResultScene {
  public:
    static engine::Ref<LevelCompleted> create();
    static engine::Ref<engine::Scene> createScene();
    const char* typeName() const override { return "LevelCompleted"; }
    bool init() override;

    // The star burst over the middle of the screen, above the title and the buttons.
    void showParitcles();

    // Null when the particle file can't be loaded.
    engine::ParticleSystem* starParticles = nullptr;
};
