#include "scenes/selection_scene.h"

engine::Ref<SelectionScene> SelectionScene::create() { return engine::createLayer<SelectionScene>(); }

engine::Ref<engine::Scene> SelectionScene::createScene() { return engine::Scene::createWith(create().get()); }

bool SelectionScene::init() { return true; }
