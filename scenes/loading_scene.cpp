#include "scenes/loading_scene.h"

engine::Ref<LoadingScene> LoadingScene::create() { return engine::createLayer<LoadingScene>(); }

engine::Ref<engine::Scene> LoadingScene::createScene() { return engine::Scene::createWith(create().get()); }

bool LoadingScene::init() { return true; }
