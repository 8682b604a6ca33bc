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
    engine::Ref<engine::ParticleSystem> stars =
        engine::ParticleSystem::create("particles/giftShopSuccessStars.plist");
    if (!stars) return;
    stars->setPosition(visibleSize.width / 2, visibleSize.height / 2);
    stars->setDuration(1);
    stars->setScale(3);
    addChild(stars, 30);
    stars->resetSystem();
    starParticles = stars;
}
