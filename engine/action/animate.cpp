// Frame animations: a list of sprite frames and the action that shows them in turn.
#include "engine/action/animate.h"

#include <algorithm>

#include "engine/assets/sprite_frame.h"
#include "engine/base/log.h"
#include "engine/scene/sprite.h"

namespace engine {

Ref<Animation> Animation::create(float delayPerFrame) { return makeRef<Animation>(delayPerFrame); }

void Animation::addSpriteFrame(const Ref<SpriteFrame>& frame) {
    if (!frame) {
        logError("Animation: null sprite frame skipped");
        return;
    }
    frames_.emplace_back(frame);
}

namespace {

Ref<Animation> checkedAnimation(Ref<Animation> animation) {
    if (animation) return animation;
    logError("Animate: null animation");
    return makeRef<Animation>(0.0f);
}

} // namespace

Ref<Animate> Animate::create(const Ref<Animation>& animation) {
    return makeRef<Animate>(animation);
}

Animate::Animate(Ref<Animation> animation)
    : ActionInterval(animation ? animation->getDuration() : 0),
      animation_(checkedAnimation(std::move(animation))) {}

void Animate::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    shown_ = -1;
}

void Animate::update(float t) {
    const auto& frames = animation_->getFrames();
    if (frames.empty()) return;
    const int count = static_cast<int>(frames.size());
    // Frame i shows from t = i / n. Elapsed time arrives as a sum of float frame times, which
    // lands a hair short of exact boundaries; the small allowance keeps a frame from showing one
    // step late.
    int index = static_cast<int>(t * static_cast<float>(count) + 1e-4f);
    index = std::clamp(index, 0, count - 1);
    if (index == shown_) return;
    shown_ = index;
    if (auto* sprite = dynamic_cast<Sprite*>(target_))
        sprite->setSpriteFrame(frames[size_t(index)]);
}

} // namespace engine
