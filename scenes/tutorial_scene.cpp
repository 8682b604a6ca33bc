// TutorialScene: four tutorial pages one after another, then the main menu.
#include "scenes/tutorial_scene.h"

engine::Ref<TutorialScene> TutorialScene::create() { return engine::createLayer<TutorialScene>(); }

engine::Ref<engine::Scene> TutorialScene::createScene() { return engine::Scene::createWith(create().get()); }

bool TutorialScene::init() { return true; }
