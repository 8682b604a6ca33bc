// Scenes by name: the program's --start option and the tests reach every scene through here.
#include "app/scene_registry.h"

#include "levels/level_table.h"
#include "scenes/game_over.h"
#include "scenes/level_completed.h"
#include "scenes/level_start.h"
#include "scenes/loading_scene.h"
#include "scenes/main_scene.h"
#include "scenes/playing/playing_scene.h"
#include "scenes/privacy_policy.h"
#include "scenes/selection_scene.h"
#include "scenes/tutorial_scene.h"

namespace {

struct SceneEntry {
    const char* name;
    engine::Ref<engine::Scene> (*create)();
};

const SceneEntry kScenes[] = {
    // clang-format off
    {"privacy", &PrivacyPolicy::createScene},
    {"tutorial", &TutorialScene::createScene},
    {"main", &MainScene::createScene},
    {"loading", &LoadingScene::createScene},
    {"selection", &SelectionScene::createScene},
    {"playing", &PlayingScene::createScene},
    {"completed", &LevelCompleted::createScene},
    {"gameover", &GameOver::createScene},
    // clang-format on
};

} // namespace

engine::Ref<engine::Scene> createSceneByName(const std::string& name, int level,
                                             std::string& error) {
    for (const SceneEntry& entry : kScenes) {
        if (name != entry.name) continue;
        // The kitchen and the two result scenes play or replay the level of the record: it is
        // filled from the table, so that Replay after --start completed or gameover plays a
        // whole level.
        const bool hasLevel = name == "playing" || name == "completed" || name == "gameover";
        if (hasLevel && !resetLevelRecordFromTable(level)) {
            error = "no level " + std::to_string(level) + " (levels are 1 to " +
                    std::to_string(kLevelCount) + ")";
            return nullptr;
        }
        engine::Ref<engine::Scene> scene = entry.create();
        if (!scene) error = "the scene \"" + name + "\" could not be built";
        return scene;
    }
    error = "unknown scene \"" + name + "\"";
    return nullptr;
}

std::vector<std::string> sceneNames() {
    std::vector<std::string> names;
    for (const SceneEntry& entry : kScenes)
        names.emplace_back(entry.name);
    return names;
}
