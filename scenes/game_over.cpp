// GameOver: the lost level's result screen.
#include "scenes/game_over.h"

// Builds the lost level's result screen through initResult, with null where the won level passes
// its sparkle callback.
engine::Ref<GameOver> GameOver::create() { return engine::createLayer<GameOver>(); }

engine::Ref<engine::Scene> GameOver::createScene() {
    return engine::Scene::createWith(create().get());
}

bool GameOver::init() { return initResult("LastScene/gameover.png", nullptr); }
