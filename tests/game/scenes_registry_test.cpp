// Scenes by name: every name builds its scene; a wrong name or level is an error, not a crash.
#include <gtest/gtest.h>

#include "app/scene_registry.h"
#include "scenes/playing/playing_scene.h"
#include "scenes/result_scene.h"
#include "scenes_test_helpers.h"

namespace {

class SceneRegistryTest : public SceneTest {};

TEST_F(SceneRegistryTest, EveryNameBuildsItsScene) {
    struct Entry {
        const char* name;
        const char* type;
    };
    const Entry entries[] = {
        // clang-format off
        {"privacy", "PrivacyPolicy"},    {"tutorial", "TutorialScene"},
        {"main", "MainScene"},           {"loading", "LoadingScene"},
        {"selection", "SelectionScene"}, {"playing", "PlayingScene"},
        {"completed", "LevelCompleted"}, {"gameover", "GameOver"},
        // clang-format on
    };
    EXPECT_EQ(sceneNames().size(), std::size(entries));
    for (const Entry& entry : entries) {
        SCOPED_TRACE(entry.name);
        std::string error;
        engine::Ref<engine::Scene> scene = createSceneByName(entry.name, 3, error);
        ASSERT_NE(scene, nullptr) << error;
        EXPECT_STREQ(scene->contentTypeName(), entry.type);
        EXPECT_TRUE(error.empty());
    }
    // "playing" filled the record from the table first.
    EXPECT_EQ(SelectionScene::levelInfo->getLevelNum(), 3);
    EXPECT_EQ(SelectionScene::levelInfo->getNumOfCustomer(), 6);
}

// Started in a result scene, the game has played no level yet: Replay plays the level asked
// for (or level 1) in full, not an empty record.
TEST_F(SceneRegistryTest, AResultSceneStartedByNameReplaysAWholeLevel) {
    for (const char* name : {"completed", "gameover"}) {
        SCOPED_TRACE(name);
        *SelectionScene::levelInfo = LevelInfo(); // as at the program's start
        std::string error;
        engine::Ref<engine::Scene> scene = createSceneByName(name, 4, error);
        ASSERT_NE(scene, nullptr) << error;
        director().replaceScene(scene);
        frames(1);
        ResultScene* result = runningLayer<ResultScene>();
        ASSERT_NE(result, nullptr);
        tapNode(result->replayItem);
        advance(4);
        PlayingScene* kitchen = runningLayer<PlayingScene>();
        ASSERT_NE(kitchen, nullptr);
        EXPECT_EQ(SelectionScene::levelInfo->getLevelNum(), 4);
        EXPECT_EQ(SelectionScene::levelInfo->getNumOfCustomer(), 7);
        EXPECT_GT(kitchen->remainingTime, 60);
    }
}

TEST_F(SceneRegistryTest, UnknownNamesAndLevelsAreErrors) {
    std::string error;
    EXPECT_EQ(createSceneByName("credits", 1, error), nullptr);
    EXPECT_EQ(error, "unknown scene \"credits\"");
    for (int level : {0, 46}) {
        error.clear();
        EXPECT_EQ(createSceneByName("playing", level, error), nullptr);
        EXPECT_EQ(error, "no level " + std::to_string(level) + " (levels are 1 to 45)");
    }
    EXPECT_EQ(SelectionScene::levelInfo->getLevelNum(), 1); // the record is untouched
}

} // namespace

namespace {

// Without a single picture, sheet, particle file or sound every scene still builds, counts its
// time and answers touches.
class ScenesWithoutAssetsTest : public SceneTest {
  protected:
    std::string assetRoot() const override { return "/nonexistent/tarvolin-assets"; }
};

TEST_F(ScenesWithoutAssetsTest, EverySceneBuildsRunsAndTakesTouches) {
    for (const std::string& name : sceneNames()) {
        SCOPED_TRACE(name);
        std::string error;
        engine::Ref<engine::Scene> scene = createSceneByName(name, 1, error);
        ASSERT_NE(scene, nullptr) << error;
        if (runningScene())
            director().replaceScene(scene);
        else
            director().runWithScene(scene);
        frames(1);
        for (engine::Vec2 p : {engine::Vec2(480, 320), engine::Vec2(904.86f, 529.43f),
                               engine::Vec2(59.49f, 515.46f), engine::Vec2(914.86f, 301.91f)}) {
            tap(p.x, p.y);
            advance(0.3);
        }
        drag(engine::Vec2(100, 100), engine::Vec2(300, 200));
        advance(2);
    }
    EXPECT_GT(logs().count(engine::LogLevel::Error), 0u); // the missing files were reported
}

} // namespace
