// PlayingScene: the timeline of a food on a pan or grill. It lies raw, becomes cooked (new
// picture, a bounce, a sound) and, when nobody takes it, burns (burnt picture, flames). Each stage
// is a delayed call-back on the food itself, so pausing the food while it is carried holds the
// timeline, and removing the food ends it.
#include "scenes/playing/playing_feedback.h"
#include "scenes/playing/playing_interaction.h"
#include "scenes/playing/playing_scene.h"
#include "services/game_nodes.h"

namespace {

// Runs `stage` on `food` after `delay` seconds of the food's own time.
void after(PlayingScene* scene, Food* food, float delay, void (PlayingScene::*stage)(Food*)) {
    food->runAction(engine::Sequence::create(
        {engine::DelayTime::create(delay),
         engine::CallFunc::create([scene, food, stage] { (scene->*stage)(food); })}));
}

// A looping effect over the food: the first frame of a loaded sheet, animated forever.
engine::Sprite* addEffect(PlayingScene& scene, Food* food, const char* sheet,
                          const char* firstFrame, const char* pattern, int frames, float lift) {
    loadSpriteSheet(sheet);
    engine::Ref<engine::Sprite> effect = makeFrameSprite(firstFrame);
    const engine::Size size = food->getContentSize();
    effect->setPosition(size.width / 2, size.height / 2 + lift);
    food->addChild(effect);
    effect->runAction(engine::RepeatForever::create(scene.animation(pattern, frames, 0.06f)));
    return effect;
}

} // namespace

void PlayingScene::changeColor(Food* food) {
    if (!food) return;
    food->setTexture(food->getResourceName());
    after(this, food, timeToCook, &PlayingScene::startJumping);
}

void PlayingScene::startJumping(Food* food) {
    if (!food) return;
    engine::Director::getInstance().getAudio().playEffect("sound/right item served.wav");
    food->setTexture(kitchen_gesture::stagePicture(food->getResourceName(), "2.png"));
    food->SetCanDrag(true);
    food->SetIsCoocked(true);
    food->SetIsBurned(false);
    const engine::Vec2 rest = food->getPosition();
    food->runAction(engine::RepeatForever::create(engine::Sequence::create(
        {engine::EaseQuadInOut::create(engine::MoveTo::create(0.2f, {rest.x, rest.y + 3})),
         engine::MoveTo::create(0.1f, rest)})));
    after(this, food, timeToBurn, &PlayingScene::startBurn);
    kitchen_feedback::startBurningRing(*this, food);
}

void PlayingScene::startBurn(Food* food) {
    if (!food) return;
    food->removeChildByName("whiteSmoke");
    food->setTexture(kitchen_gesture::stagePicture(food->getResourceName(), "3.png"));
    food->SetCanDrag(true);
    food->SetIsBurned(true);
    food->SetIsCoocked(false);
    kitchen_feedback::foodBurnt(*this, food);
    // The bounce goes on under the flames.
    food->runAction(engine::CallFunc::create([this, food] { showDarkSmoke(food); }));
}

void PlayingScene::showWhiteSmoke(Food* food) {
    if (!food) return;
    engine::Sprite* smoke =
        addEffect(*this, food, "playingScene/cookingFood/smoke/smoke white.plist",
                  "whiteSmoke1.png", "whiteSmoke%d.png", 3, 20);
    smoke->setName("whiteSmoke");
}

void PlayingScene::showDarkSmoke(Food* food) {
    if (!food) return;
    addEffect(*this, food, "playingScene/cookingFood/smoke/flame.plist", "1.png", "%d.png", 5, 15);
}
