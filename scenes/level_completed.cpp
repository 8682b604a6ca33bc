// LevelCompleted: the won level's result screen.
#include "scenes/level_completed.h"

engine::Ref<LevelCompleted> LevelCompleted::create() {
    return engine::createLayer<LevelCompleted>();
}

engine::Ref<engine::Scene> LevelCompleted::createScene() {
    return engine::Scene::createWith(create().get());
}

bool LevelCompleted::init() {
    return initResult("LastScene/level-completed.png", [this] {
        engine::Director::getInstance().getAudio().playEffect("sound/sparkle.mp3");
        showParitcles();
    });
}

void LevelCompleted::showParitcles() {
    if (engine::ParticleSystem* stars = addSuccessStars(this, visibleSize)) starParticles = stars;
}
