// The game-wide state that outlives scenes: the current level record, the key of the stored
// progress, and the loading scene's routing number and clock.
#include "levels/progress.h"
#include "scenes/loading_scene.h"
#include "scenes/selection_scene.h"

// One record exists from program start; picking a level replaces it.
LevelInfo* SelectionScene::levelInfo = new LevelInfo();
const char* const SelectionScene::UNLOCK_LEVEL_NUM = kUnlockLevelNumKey;

int LoadingScene::sceneNum = 1;
float LoadingScene::currentTime = 12.0f;
