// Placeholder touch handling and cooking timeline of the playing scene, so that the scene links
// and plays its timeline before the kitchen gesture exists. The touch-handling files replace it.
#include "playing/playing_scene.h"

bool PlayingScene::onTouchBegan(engine::Touch* touch) {
    (void)touch;
    return true;
}

void PlayingScene::onTouchMoved(engine::Touch* touch) { (void)touch; }

void PlayingScene::onTouchEnded(engine::Touch* touch) { (void)touch; }

void PlayingScene::onTouchCancelled(engine::Touch* touch) { (void)touch; }

void PlayingScene::changeColor(Food* food) { (void)food; }

void PlayingScene::startJumping(Food* food) { (void)food; }

void PlayingScene::startBurn(Food* food) { (void)food; }

void PlayingScene::showWhiteSmoke(Food* food) { (void)food; }

void PlayingScene::showDarkSmoke(Food* food) { (void)food; }

void PlayingScene::writeCarryingState(engine::JsonWriter& out) const {
    (void)out;
}
