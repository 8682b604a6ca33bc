// Frame animation: shows sprite frames one after another on a sprite.
#pragma once

#include <vector>

#include "engine/action/action.h"

namespace engine {

class SpriteFrame;

class Animation : public RefCounted {
  public:
    static Ref<Animation> create(float delayPerFrame = 0.1f);
    explicit Animation(float delayPerFrame) : delay_(delayPerFrame) {}
    // A null frame (a name missing from the cache) is skipped with a logged error.
    void addSpriteFrame(const Ref<SpriteFrame>& frame);
    const std::vector<Ref<SpriteFrame>>& getFrames() const { return frames_; }
    float getDelayPerUnit() const { return delay_; }
    float getDuration() const { return delay_ * static_cast<float>(frames_.size()); }

  private:
    float delay_;
    std::vector<Ref<SpriteFrame>> frames_;
};

// Plays the animation once on a Sprite target (other targets: nothing is shown, time still runs).
class Animate : public ActionInterval {
  public:
    static Ref<Animate> create(const Ref<Animation>& animation);
    explicit Animate(Ref<Animation> animation);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    Animation* getAnimation() const { return animation_; }

  private:
    Ref<Animation> animation_;
    int shown_ = -1;
};

} // namespace engine
