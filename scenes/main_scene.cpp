// MainScene: the title screen with the play, more-fun and rate-us buttons.
#include "scenes/main_scene.h"

engine::Ref<MainScene> MainScene::create() { return engine::createLayer<MainScene>(); }

engine::Ref<engine::Scene> MainScene::createScene() { return engine::Scene::createWith(create().get()); }

bool MainScene::init() { return true; }
