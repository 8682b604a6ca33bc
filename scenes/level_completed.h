// LevelCompleted: the result scene after a won level, with a sparkle, a burst of stars and the
// stars the win earned lighting up one after another on the panel.
#pragma once

#include <array>

#include "scenes/result_scene.h"

class LevelCompleted : public ResultScene {
  public:
    static engine::Ref<LevelCompleted> create();
    static engine::Ref<engine::Scene> createScene();
    const char* typeName() const override { return "LevelCompleted"; }
    bool init() override;

    // The star burst over the middle of the screen, above the title and the buttons.
    void showParitcles();

    // The result scene's state and `stars`, what the win earned (0 to 3).
    void writeState(engine::JsonWriter& out) const override;

    // Null when the particle file can't be loaded.
    engine::ParticleSystem* starParticles = nullptr;
    // The stars lit on the panel ("earnedStar1" to "earnedStar3", children of the title): only
    // the first `earnedStars` are shown.
    std::array<engine::Sprite*, 3> earnedStarSprites{};
    int earnedStars = 0;

  private:
    void lightEarnedStars();
};
