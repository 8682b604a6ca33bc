// The kitchen's feedback: pops, the "+1", the counter's bump, the wrong dish's shake, the cooking
// ring and the clock's last seconds.
#include "scenes/playing/playing_feedback.h"

#include <algorithm>
#include <string>

#include "scenes/playing/playing_interaction.h"
#include "services/game_nodes.h"

namespace kitchen_feedback {

namespace {

using engine::Vec2;

// Tags of the actions this file runs on the kitchen's own nodes, so that a new one replaces the
// last one instead of fighting it.
constexpr int kRingProgressTag = 0x5249; // on the food: the ring's frames
constexpr int kRingWarningTag = 0x5257;  // on the food: the crackle two seconds before burning
constexpr int kShakeTag = 0x5348;        // on a window
constexpr int kBumpTag = 0x4255;         // on the served counter
constexpr int kClockPulseTag = 0x434C;   // on the clock's label

// The feedback pictures fly above the windows and the stations, under what is carried.
constexpr int kPopZ = 9;
constexpr float kPopTime = 0.25f;

engine::AudioEngine& audio() { return engine::Director::getInstance().getAudio(); }

// A picture showing what `source` shows now, or an empty sprite for a source without one.
engine::Ref<engine::Sprite> copyOfPicture(const engine::Node* source) {
    engine::Ref<engine::Sprite> copy = engine::Sprite::create();
    const auto* sprite = dynamic_cast<const engine::Sprite*>(source);
    if (!sprite) return copy;
    if (engine::SpriteFrame* frame = sprite->getSpriteFrame())
        copy->setSpriteFrame(frame);
    else if (engine::Texture* texture = sprite->getTexture()) {
        copy->setTexture(texture);
        copy->setTextureRect(sprite->getTextureRect());
    }
    return copy;
}

// `node`'s scale as drawn in the scene (its own times its parents', up to the scene).
float sceneScale(const engine::Node* node, const engine::Node* scene) {
    float scale = 1;
    for (const engine::Node* n = node; n && n != scene; n = n->getParent())
        scale *= n->getScale();
    return scale;
}

// A copy of `source`'s picture over it in the scene that grows by `growth` and fades out, then
// goes.
void popCopyOf(PlayingScene& scene, const engine::Node* source, const char* name, int z,
               float growth) {
    if (!source || !source->getParent()) return;
    engine::Ref<engine::Sprite> copy = copyOfPicture(source);
    copy->setName(name);
    copy->setPosition(scene.convertToNodeSpace(kitchen_gesture::worldPosition(source)));
    const float scale = sceneScale(source, &scene);
    copy->setScale(scale);
    scene.addChild(copy, z);
    copy->runAction(engine::Sequence::create(
        {engine::Spawn::create({engine::ScaleTo::create(kPopTime, scale * growth),
                                engine::FadeOut::create(kPopTime)}),
         engine::RemoveSelf::create()}));
}

// Shows the ring's frames one after another over `seconds` of the food's own time, so that they
// hold while the food is carried, as its cooking does.
class RingProgress : public engine::ActionInterval {
  public:
    RingProgress(float seconds, engine::Sprite* ring, const char* prefix)
        : ActionInterval(seconds), ring_(ring), prefix_(prefix) {}
    void update(float t) override {
        const int step = std::clamp(1 + static_cast<int>(t * kRingSteps), 1, kRingSteps);
        if (step == shown_ || !ring_) return;
        shown_ = step;
        engine::SpriteFrameCache& frames = engine::Director::getInstance().getSpriteFrameCache();
        if (engine::SpriteFrame* frame =
                frames.getSpriteFrameByName(prefix_ + std::to_string(step) + ".png"))
            ring_->setSpriteFrame(frame);
    }

  private:
    engine::Ref<engine::Sprite> ring_;
    std::string prefix_;
    int shown_ = 0;
};

engine::Sprite* ringOf(Food* food) {
    return food ? dynamic_cast<engine::Sprite*>(food->getChildByName(kCookingRing)) : nullptr;
}

void runRing(Food* food, engine::Sprite* ring, float seconds, const char* prefix) {
    food->stopActionByTag(kRingProgressTag);
    engine::Ref<RingProgress> progress = engine::makeRef<RingProgress>(seconds, ring, prefix);
    progress->setTag(kRingProgressTag);
    food->runAction(progress);
}

} // namespace

void dishServed(PlayingScene& scene, const engine::Node* orderItem) {
    popCopyOf(scene, orderItem, kServedPop, kPopZ, 1.8f);
    audio().vibrate(kServeBuzz);
}

void customerServed(PlayingScene& scene, const OrderGrid* window) {
    if (window) {
        // The window frame alone: the customer and the order go with the window at once.
        popCopyOf(scene, window, kWindowPop, 1, 1.12f);
        engine::Ref<engine::Sprite> plus = makeSprite("playingScene/plusOne.png");
        plus->setName(kPlusOne);
        const engine::Rect box = window->getBoundingBox();
        const Vec2 from = scene.convertToNodeSpace(
            window->getParent()->convertToWorldSpace(Vec2(box.getMidX(), box.getMaxY() - 40)));
        plus->setPosition(from);
        plus->setScale(0.6f);
        scene.addChild(plus, kPopZ);
        plus->runAction(engine::Sequence::create(
            {engine::Spawn::create(
                 {engine::EaseElasticOut::create(engine::ScaleTo::create(0.4f, 1.0f), 0.5f),
                  engine::MoveBy::create(0.8f, Vec2(0, 60)),
                  engine::Sequence::create(
                      {engine::DelayTime::create(0.45f), engine::FadeOut::create(0.35f)})}),
             engine::RemoveSelf::create()}));
    }
    if (engine::Label* counter = scene.servedCustomerLabel) {
        // The counter's own scale is where the bump ends.
        const float rest = 1.2f;
        counter->stopActionByTag(kBumpTag);
        counter->setScale(rest);
        engine::Ref<engine::Sequence> bump = engine::Sequence::create(
            {engine::ScaleTo::create(0.08f, rest * 1.6f), engine::ScaleTo::create(0.17f, rest)});
        bump->setTag(kBumpTag);
        counter->runAction(bump);
    }
}

void wrongDish(PlayingScene& scene, OrderGrid* window, int gridNum) {
    (void)scene;
    if (!window) return;
    audio().playEffect("sound/not this.mp3");
    audio().vibrate(kWrongDishBuzz);
    // A few quick sideways swings that die away and end where the window stands.
    const Vec2 rest = kitchen_gesture::orderWindowPosition(gridNum);
    window->stopActionByTag(kShakeTag);
    window->setPosition(rest);
    const float swings[] = {9, -8, 6, -4, 2};
    engine::Ref<engine::Sequence> shake =
        engine::Sequence::create({engine::MoveTo::create(0.05f, Vec2(rest.x + swings[0], rest.y)),
                                  engine::MoveTo::create(0.06f, Vec2(rest.x + swings[1], rest.y)),
                                  engine::MoveTo::create(0.06f, Vec2(rest.x + swings[2], rest.y)),
                                  engine::MoveTo::create(0.06f, Vec2(rest.x + swings[3], rest.y)),
                                  engine::MoveTo::create(0.06f, Vec2(rest.x + swings[4], rest.y)),
                                  engine::MoveTo::create(0.05f, rest)});
    shake->setTag(kShakeTag);
    window->runAction(shake);
}

void startCookingRing(PlayingScene& scene, Food* food) {
    if (!food) return;
    loadSpriteSheet(kRingSheet);
    engine::Ref<engine::Sprite> ring = makeFrameSprite("cookRing1.png");
    ring->setName(kCookingRing);
    const engine::Size size = food->getContentSize();
    ring->setPosition(size.width / 2, size.height / 2);
    // Wide enough to go round the food lying flat on its station.
    const engine::Size ringSize = ring->getContentSize();
    if (ringSize.width > 0 && ringSize.height > 0)
        ring->setScale(std::clamp((size.width + 18) / ringSize.width, 0.8f, 1.3f));
    food->addChild(ring, -1);
    runRing(food, ring, scene.timeToChangeColor + scene.timeToCook, "cookRing");
}

void startBurningRing(PlayingScene& scene, Food* food) {
    engine::Sprite* ring = ringOf(food);
    if (!ring) return;
    runRing(food, ring, scene.timeToBurn, "burnRing");
    food->stopActionByTag(kRingWarningTag);
    engine::Ref<engine::Sequence> warning = engine::Sequence::create(
        {engine::DelayTime::create(std::max(0.0f, scene.timeToBurn - kWarningBeforeBurn)),
         engine::CallFunc::create([ring] {
             audio().playEffect("sound/crackle.mp3");
             const float scale = ring->getScale();
             ring->runAction(engine::RepeatForever::create(
                 engine::Sequence::create({engine::ScaleTo::create(0.15f, scale * 1.2f),
                                           engine::ScaleTo::create(0.15f, scale)})));
         })});
    warning->setTag(kRingWarningTag);
    food->runAction(warning);
}

void foodBurnt(PlayingScene& scene, Food* food) {
    (void)scene;
    if (!food) return;
    food->stopActionByTag(kRingProgressTag);
    food->stopActionByTag(kRingWarningTag);
    food->removeChildByName(kCookingRing);
    audio().playEffect("sound/food burnt.mp3");
    audio().vibrate(kBurnBuzz);
}

void clockChanged(PlayingScene& scene) {
    engine::Sprite* clock = scene.clock;
    engine::Label* label = scene.levelTimeLabel;
    if (!clock || !label) return;
    // The last ten seconds, while the ticking plays: the clock turns red and its figure beats
    // with each second.
    if (scene.remainingTime > 10 || scene.remainingTime <= 0) {
        clock->setColor(engine::Color3B::white());
        return;
    }
    clock->setColor(engine::Color3B{255, 196, 186});
    const float rest = 1.5f;
    label->stopActionByTag(kClockPulseTag);
    label->setScale(rest);
    engine::Ref<engine::Sequence> pulse = engine::Sequence::create(
        {engine::EaseQuadInOut::create(engine::ScaleTo::create(0.12f, rest * 1.35f)),
         engine::EaseQuadInOut::create(engine::ScaleTo::create(0.3f, rest))});
    pulse->setTag(kClockPulseTag);
    label->runAction(pulse);
}

} // namespace kitchen_feedback
