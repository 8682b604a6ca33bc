// Easing curves and the wrapper that feeds an eased time to an interval action.
//
// The curves are worked out in double precision and pin t = 0 and t = 1 exactly, so an eased
// action still starts and ends on its exact values.
#include "engine/action/ease_actions.h"

#include <cmath>
#include <numbers>

#include "engine/base/log.h"

namespace engine {

namespace ease {

namespace {

constexpr double kTwoPi = 2.0 * std::numbers::pi;
constexpr float kDefaultPeriod = 0.3f;

// A zero, negative or NaN period fails the comparison and gives the fallback, so the curves never
// divide by zero.
double validPeriod(float period, double fallback) { return period > 0 ? double(period) : fallback; }

} // namespace

// Two parabolas that meet at t = 0.5. Input outside 0..1 is clamped, unlike in the elastic curves.
float quadInOut(float t) {
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    // t = 0.25 gives u = 0.5 and 0.5 * 0.25 = 0.125. t = 0.75 gives u = 1.5, then 0.5 after the
    // shift, and the result 0.875, the mirror image of the first half.
    double u = double(t) * 2.0;
    if (u < 1.0) return static_cast<float>(0.5 * u * u);
    u -= 1.0;
    return static_cast<float>(-0.5 * (u * (u - 2.0) - 1.0));
}

float elasticIn(float t, float period) {
    // The formula misses 0 slightly at t = 0: with a period of 0.3 it gives about -0.0005, so the
    // ends are returned as they are.
    if (t == 0 || t == 1) return t;
    const double p = validPeriod(period, kDefaultPeriod);
    // u runs from -1 to 0, so the power grows the swing from 2^-10 to 1. The p / 4 shift puts the
    // sine at -1 when u = 0, which brings the curve to 1.
    const double u = double(t) - 1.0;
    return static_cast<float>(-std::pow(2.0, 10.0 * u) * std::sin((u - p / 4.0) * kTwoPi / p));
}

float elasticOut(float t, float period) {
    if (t == 0 || t == 1) return t;
    const double p = validPeriod(period, kDefaultPeriod);
    const double u = double(t);
    // The swing shrinks around 1 as t grows. With a period of 0.3, t = 0.15 puts the sine at its
    // peak and returns about 1.35, well past the end value.
    return static_cast<float>(std::pow(2.0, -10.0 * u) * std::sin((u - p / 4.0) * kTwoPi / p) +
                              1.0);
}

float elasticInOut(float t, float period) {
    if (t == 0 || t == 1) return t;
    // The longer fallback, about 0.45, applies when the period given is not positive; a caller's
    // 0.3 is used as 0.3.
    const double p = validPeriod(period, kDefaultPeriod * 1.5);
    const double u = double(t) * 2.0 - 1.0;
    const double wave = std::sin((u - p / 4.0) * kTwoPi / p);
    // Both halves reach 0.5 at u = 0, where the wave is -1, so there is no jump in the middle.
    if (u < 0) return static_cast<float>(-0.5 * std::pow(2.0, 10.0 * u) * wave);
    return static_cast<float>(0.5 * std::pow(2.0, -10.0 * u) * wave + 1.0);
}

} // namespace ease

// The base is initialised before `inner_`, so the duration is read while `inner` still holds its
// action.
EaseAction::EaseAction(Ref<ActionInterval> inner)
    : ActionInterval(inner ? inner->getDuration() : 0), inner_(std::move(inner)) {
    if (!inner_) logError("EaseAction: null action");
}

void EaseAction::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // The inner action must be started too, since its update() works from the target and start
    // values recorded there.
    if (inner_) inner_->startWithTarget(target);
}

void EaseAction::stop() {
    if (inner_) inner_->stop();
    ActionInterval::stop();
}

void EaseAction::update(float t) {
    // At exactly 1 the curve is bypassed, so the inner action takes its own exact end branch.
    if (inner_) inner_->update(t == 1.0f ? 1.0f : ease(t));
}

Ref<EaseQuadInOut> EaseQuadInOut::create(const Ref<ActionInterval>& inner) {
    return makeRef<EaseQuadInOut>(inner);
}

Ref<EaseElasticIn> EaseElasticIn::create(const Ref<ActionInterval>& inner, float period) {
    return makeRef<EaseElasticIn>(inner, period);
}

Ref<EaseElasticOut> EaseElasticOut::create(const Ref<ActionInterval>& inner, float period) {
    return makeRef<EaseElasticOut>(inner, period);
}

Ref<EaseElasticInOut> EaseElasticInOut::create(const Ref<ActionInterval>& inner, float period) {
    return makeRef<EaseElasticInOut>(inner, period);
}

} // namespace engine
