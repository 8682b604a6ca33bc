// A fixture that starts a level's playing scene on the null back-end.
#pragma once

#include "app/game_application.h"
#include "engine_test.h"
#include "levels/level_table.h"
#include "scenes/level_start.h"
#include "scenes/playing/playing_scene.h"
#include "scenes/selection_scene.h"

class PlayingTest : public engine::testing::EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        GameApplication::prepareFreshGame();
    }

    // Fills the level record from the table and runs a new playing scene at time 0.
    PlayingScene* startLevel(int n) {
        EXPECT_TRUE(resetLevelRecordFromTable(n));
        return startWithCurrentRecord();
    }

    PlayingScene* startWithCurrentRecord() {
        engine::Ref<engine::Scene> scene = PlayingScene::createScene();
        EXPECT_TRUE(scene);
        if (!scene) return nullptr;
        director().runWithScene(scene);
        frames(1);
        return runningLayer<PlayingScene>();
    }

    // The centre of a node in design points.
    static engine::Vec2 worldCentre(const engine::Node* node) {
        return node->getParent()->convertToWorldSpace(node->getPosition());
    }
};
