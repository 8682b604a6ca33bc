// LevelCompleted: the result scene after a won level.
#include "scenes/level_completed.h"

engine::Ref<LevelCompleted> LevelCompleted::create() { return engine::createLayer<LevelCompleted>(); }

engine::Ref<engine::Scene> LevelCompleted::createScene() { return engine::Scene::createWith(create().get()); }

bool LevelCompleted::init() { return true; }
