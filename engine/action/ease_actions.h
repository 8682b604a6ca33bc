// Easing: wraps an interval action and reshapes its time. Each curve maps 0 to 0 and 1 to
// exactly 1, so an eased move still ends exactly on its target.
#pragma once

#include "engine/action/action.h"

namespace engine {

namespace ease {
// Returns 0 below the range and 1 above it.
float quadInOut(float t);
// The elastic curves leave 0..1 on the way: with a period of 0.3, elasticIn(0.85) is about -0.35.
// Inner actions must accept such times in update().
float elasticIn(float t, float period);
float elasticOut(float t, float period);
float elasticInOut(float t, float period);
} // namespace ease

// Takes over the timing of the inner action: its start, update and stop are forwarded, but its own
// step is not called. The duration is copied at construction.
class EaseAction : public ActionInterval {
  public:
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;

  protected:
    explicit EaseAction(Ref<ActionInterval> inner);
    // Called for every time except exactly 1, and may return values outside 0..1.
    virtual float ease(float t) const = 0;
    // May be null, which is logged at construction; the action then has a duration of 0 and
    // changes nothing.
    Ref<ActionInterval> inner_;
};

class EaseQuadInOut : public EaseAction {
  public:
    static Ref<EaseQuadInOut> create(const Ref<ActionInterval>& inner);
    explicit EaseQuadInOut(Ref<ActionInterval> inner) : EaseAction(std::move(inner)) {}

  protected:
    float ease(float t) const override { return ease::quadInOut(t); }
};

// Holds the period for the elastic curves and leaves ease() abstract.
class EaseElastic : public EaseAction {
  protected:
    EaseElastic(Ref<ActionInterval> inner, float period)
        : EaseAction(std::move(inner)), period_(period) {}
    // Kept as given. A value that is not positive is replaced inside the curve, by 0.3 or, for the
    // in-out form, by about 0.45.
    float period_;
};

class EaseElasticIn : public EaseElastic {
  public:
    static Ref<EaseElasticIn> create(const Ref<ActionInterval>& inner, float period = 0.3f);
    EaseElasticIn(Ref<ActionInterval> inner, float period)
        : EaseElastic(std::move(inner), period) {}

  protected:
    float ease(float t) const override { return ease::elasticIn(t, period_); }
};

class EaseElasticOut : public EaseElastic {
  public:
    static Ref<EaseElasticOut> create(const Ref<ActionInterval>& inner, float period = 0.3f);
    EaseElasticOut(Ref<ActionInterval> inner, float period)
        : EaseElastic(std::move(inner), period) {}

  protected:
    float ease(float t) const override { return ease::elasticOut(t, period_); }
};

class EaseElasticInOut : public EaseElastic {
  public:
    static Ref<EaseElasticInOut> create(const Ref<ActionInterval>& inner, float period = 0.3f);
    EaseElasticInOut(Ref<ActionInterval> inner, float period)
        : EaseElastic(std::move(inner), period) {}

  protected:
    float ease(float t) const override { return ease::elasticInOut(t, period_); }
};

} // namespace engine
