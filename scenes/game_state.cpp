// The game-wide state that outlives scenes: the current level record, the key of the stored
// progress, and the loading scene's routing number and clock.
#include "scenes/game_state.h"

#include "engine/base/random.h"
#include "levels/progress.h"
#include "scenes/loading_scene.h"
#include "scenes/selection_scene.h"
#include "services/web_addresses.h"

namespace {

constexpr int kFirstRoute = 1;
constexpr float kFirstLoadingTime = 12.0f;

} // namespace

// One record exists from program start; picking a level replaces it.
LevelInfo* SelectionScene::levelInfo = new LevelInfo();
const char* const SelectionScene::UNLOCK_LEVEL_NUM = kUnlockLevelNumKey;

int LoadingScene::sceneNum = kFirstRoute;
float LoadingScene::currentTime = kFirstLoadingTime;

void resetGameState() {
    engine::gameRandom().reset();
    WebAddresses::resetToDefaults();
    LoadingScene::sceneNum = kFirstRoute;
    LoadingScene::currentTime = kFirstLoadingTime;
    *SelectionScene::levelInfo = LevelInfo();
}
