// The back key in every scene: it asks the host for the exit dialogue and does nothing else (the
// scene stays, its state is untouched, its clock goes on); any other key is only logged.
#include <gtest/gtest.h>

#include "app/scene_registry.h"
#include "scenes_test_helpers.h"
#include "services/state_contributor.h"

namespace {

struct BackKeyCase {
    const char* scene; // as the scene registry names it
    bool clockRuns;    // its own state moves on with time (a counter, a clock)
};

class BackKeyTest : public SceneTest, public ::testing::WithParamInterface<BackKeyCase> {
  protected:
    // What the running scene's layers write into the state dump.
    std::string sceneState() const {
        engine::JsonWriter out;
        out.beginObject();
        if (engine::Scene* scene = runningScene())
            for (const auto& child : scene->getChildren())
                if (auto* part = dynamic_cast<const StateContributor*>(child.get()))
                    part->writeState(out);
        out.endObject();
        return out.str();
    }
};

TEST_P(BackKeyTest, AsksForTheExitDialogueAndLeavesTheSceneAsItWas) {
    const BackKeyCase& c = GetParam();
    std::string error;
    engine::Ref<engine::Scene> created = createSceneByName(c.scene, 1, error);
    ASSERT_NE(created, nullptr) << error;
    director().runWithScene(created);
    advance(1.0);
    engine::Scene* scene = runningScene();
    const std::string before = sceneState();
    host().clearCalls();
    logs().clear();

    keyRelease(engine::KeyCode::Menu);
    EXPECT_EQ(host().callCount("showExitDialogue"), 0u);
    EXPECT_TRUE(logs().contains("You pressed back button")) << "every key is logged";

    pressBack();
    EXPECT_EQ(host().callCount("showExitDialogue"), 1u);
    EXPECT_EQ(host().calls().size(), 1u) << "the dialogue is the only thing asked of the host";
    EXPECT_EQ(sceneState(), before);
    EXPECT_FALSE(director().isPaused());

    advance(1.0);
    EXPECT_EQ(runningScene(), scene);
    EXPECT_FALSE(director().isInTransition());
    EXPECT_EQ(host().callCount("showExitDialogue"), 1u);
    if (c.clockRuns) {
        EXPECT_NE(sceneState(), before) << "the scene's clock goes on";
    }
}

INSTANTIATE_TEST_SUITE_P(
    EveryScene, BackKeyTest,
    ::testing::Values(BackKeyCase{"privacy", false}, BackKeyCase{"tutorial", false},
                      BackKeyCase{"main", false}, BackKeyCase{"loading", true},
                      BackKeyCase{"selection", false}, BackKeyCase{"playing", true},
                      BackKeyCase{"completed", false}, BackKeyCase{"gameover", false}),
    [](const auto& test) { return std::string(test.param.scene); });

} // namespace
