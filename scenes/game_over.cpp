// GameOver: the result scene after a lost level.
#include "scenes/game_over.h"

engine::Ref<GameOver> GameOver::create() { return engine::createLayer<GameOver>(); }

engine::Ref<engine::Scene> GameOver::createScene() { return engine::Scene::createWith(create().get()); }

bool GameOver::init() { return true; }
