// Shared by the menu-scene tests: a fixture that starts a scene and touches nodes where they are
// drawn, so that the tests follow the real pictures' sizes.
#pragma once

#include <string>
#include <vector>

#include "app/game_application.h"
#include "engine_test.h"
#include "levels/level_table.h"
#include "scenes/level_start.h"
#include "scenes/loading_scene.h"
#include "scenes/selection_scene.h"
#include "services/web_addresses.h"

class SceneTest : public engine::testing::EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        GameApplication::prepareFreshGame();
        resetLevelRecordFromTable(1);
    }

    // Runs a fresh T as the only scene and lets one frame pass.
    template <class T> T* start() {
        director().runWithScene(T::createScene());
        frames(1);
        return runningLayer<T>();
    }

    // Replaces the running scene at once with a fresh T.
    template <class T> T* replaceWith() {
        director().replaceScene(T::createScene());
        frames(1);
        return runningLayer<T>();
    }

    // The centre of a node's content, in design points.
    static engine::Vec2 centreOf(const engine::Node* node) {
        const engine::Size& size = node->getContentSize();
        return node->convertToWorldSpace(engine::Vec2(size.width / 2, size.height / 2));
    }

    void tapNode(const engine::Node* node) {
        engine::Vec2 p = centreOf(node);
        tap(p.x, p.y);
    }

    // Touches the point of `parent`'s own space where a child would stand.
    void tapIn(const engine::Node* parent, engine::Vec2 local) {
        engine::Vec2 p = parent->convertToWorldSpace(local);
        tap(p.x, p.y);
    }

    size_t countEffect(const std::string& file) const {
        size_t n = 0;
        for (const std::string& played : effectsPlayed())
            n += played == file;
        return n;
    }

    // The first effect started since the calls were last cleared, or "" for none.
    std::string firstEffect() const {
        std::vector<std::string> played = effectsPlayed();
        return played.empty() ? std::string() : played.front();
    }

    // The running scene's layer once any cross-fade to it has begun.
    const char* runningTypeName() const {
        engine::Scene* scene = runningScene();
        return scene ? scene->contentTypeName() : "";
    }
};
