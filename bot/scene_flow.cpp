// SceneFlow: one tap at a time through the menus.
#include "bot/scene_flow.h"

#include "bot/kitchen_view.h"
#include "scenes/game_over.h"
#include "scenes/level_completed.h"
#include "scenes/loading_scene.h"
#include "scenes/main_scene.h"
#include "scenes/playing/playing_scene.h"
#include "scenes/privacy_policy.h"
#include "scenes/selection_scene.h"
#include "scenes/tutorial_scene.h"

namespace autoplay {

namespace {

// A new scene gets this long to settle before it is touched, and a tap this long to take effect.
constexpr int kSettleFrames = 30;
constexpr int kRetapFrames = 60;

} // namespace

// A null node, an unsettled scene or a recent tap gives a one-frame pause instead of a tap, so
// update() can call this again and again while the same scene stays up.
void SceneFlow::tapOnce(const engine::Node* node) {
    if (!node || framesInScene_ < kSettleFrames || framesSinceTap_ < kRetapFrames) {
        finger_.pause(1);
        return;
    }
    finger_.tap(worldCentre(node));
    framesSinceTap_ = 0;
}

bool SceneFlow::update(int level, AfterResult after) {
    // True means only that the way is not shut, not that a tap was made. Calls that find the
    // finger busy return here, before the counters, so both waits count only calls with an idle
    // finger.
    if (!finger_.idle()) return true;
    engine::Director& director = engine::Director::getInstance();
    const engine::Scene* scene = director.getRunningScene();
    if (scene != scene_) {
        scene_ = scene;
        framesInScene_ = 0;
        // The retap wait starts as already served, so the first tap in a new scene waits only for
        // kSettleFrames; a tap made in the previous scene does not delay it.
        framesSinceTap_ = kRetapFrames;
    }
    ++framesInScene_;
    ++framesSinceTap_;
    if (!scene || director.isInTransition() || runningLayer<PlayingScene>() ||
        runningLayer<LoadingScene>()) {
        finger_.pause(1);
        return true;
    }
    if (auto* privacy = runningLayer<PrivacyPolicy>()) {
        tapOnce(privacy->okBtn);
    } else if (auto* tutorial = runningLayer<TutorialScene>()) {
        tapOnce(tutorial->skipBtn);
    } else if (auto* menu = runningLayer<MainScene>()) {
        tapOnce(menu->playItem);
    } else if (auto* completed = runningLayer<LevelCompleted>()) {
        tapOnce(after == AfterResult::Next ? completed->nextItem : completed->replayItem);
    } else if (auto* over = runningLayer<GameOver>()) {
        tapOnce(after == AfterResult::Next ? over->nextItem : over->replayItem);
    } else if (auto* selection = runningLayer<SelectionScene>()) {
        // Levels and boards count from 1. With 20 levels a board, level 20 would give 19 / 20 + 1
        // = 1 and level 21 would give 20 / 20 + 1 = 2.
        const int board = (level - 1) / SelectionScene::kLevelsPerBoard + 1;
        for (int b = 1; b <= SelectionScene::kBoards; ++b) {
            if (selection->levelWindow(b) &&
                selection->levelWindow(b)->getNumberOfRunningActions() > 0) {
                finger_.pause(1); // the boards are still sliding
                return true;
            }
        }
        // One arrow tap at most per call; the current board is compared afresh on later calls
        // until it matches.
        if (selection->currentWindow < board) {
            tapOnce(selection->nextArrow);
        } else if (selection->currentWindow > board) {
            tapOnce(selection->prevArrow);
        } else if (engine::Sprite* number = selection->levelButton(level);
                   number && number->isVisible()) {
            tapOnce(number);
        } else {
            // Reached only on the level's own board with its boards at rest, so a missing or
            // hidden number is not just a board still on its way.
            error_ = "level " + std::to_string(level) + " is not open in the level selection";
            return false;
        }
    } else {
        finger_.pause(1);
    }
    return true;
}

} // namespace autoplay
