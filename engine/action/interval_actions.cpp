// Moves, scales, turns, skews and fades of a node's properties over time.
//
// Every update(1) writes the end value itself rather than start + delta * 1, because the game
// compares positions and scales with == after a move.
#include "engine/action/interval_actions.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/node.h"

namespace engine {

namespace {

// The branch at 1 matters because floats round: with a = 100000000 and b = 0.1, b - a rounds to
// -100000000 and the sum would be 0. Times outside 0..1 extrapolate, which lets eased actions
// overshoot.
float lerp(float a, float b, float t) { return t == 1.0f ? b : a + (b - a) * t; }

// Tests t itself so that the end vector is returned whole.
Vec2 lerp(Vec2 a, Vec2 b, float t) {
    return t == 1.0f ? b : Vec2(lerp(a.x, b.x, t), lerp(a.y, b.y, t));
}

} // namespace

// --- MoveTo ---

Ref<MoveTo> MoveTo::create(float duration, Vec2 target) {
    return makeRef<MoveTo>(duration, target);
}

MoveTo::MoveTo(float duration, Vec2 target) : ActionInterval(duration), end_(target) {}

void MoveTo::startWithTarget(Node* node) {
    ActionInterval::startWithTarget(node);
    // Read at the start, not at creation, so a move later in a sequence begins where the earlier
    // ones left the node.
    if (node) start_ = node->getPosition();
}

void MoveTo::update(float t) {
    // Writes an absolute position, so moves made by others meanwhile are overwritten.
    if (target_) target_->setPosition(lerp(start_, end_, t));
}

// --- MoveBy ---

Ref<MoveBy> MoveBy::create(float duration, Vec2 delta) { return makeRef<MoveBy>(duration, delta); }

MoveBy::MoveBy(float duration, Vec2 delta) : ActionInterval(duration), delta_(delta) {}

void MoveBy::startWithTarget(Node* node) {
    ActionInterval::startWithTarget(node);
    // Both begin at the current position; otherwise the first update would take the difference for
    // a move made by others.
    if (node) start_ = previous_ = node->getPosition();
}

void MoveBy::update(float t) {
    if (!target_) return;
    // Moves made by others since the last step (another MoveBy, a jump) are kept: the offset
    // rides on top of wherever the node is now.
    Vec2 now = target_->getPosition();
    // With start 0 and delta 100, t = 0.5 writes 50. If something else then moves the node to 60,
    // the next update shifts the start to 10, and t = 0.6 writes 10 + 60 = 70.
    start_ += now - previous_;
    Vec2 next = t == 1.0f ? start_ + delta_ : start_ + delta_ * t;
    target_->setPosition(next);
    // Remembers what was written here, so that the next update doesn't count this action's own
    // movement as an outside one.
    previous_ = next;
}

// --- ScaleTo ---

Ref<ScaleTo> ScaleTo::create(float duration, float scale) {
    // One factor serves both axes.
    return makeRef<ScaleTo>(duration, scale, scale);
}

Ref<ScaleTo> ScaleTo::create(float duration, float scaleX, float scaleY) {
    return makeRef<ScaleTo>(duration, scaleX, scaleY);
}

ScaleTo::ScaleTo(float duration, float scaleX, float scaleY)
    : ActionInterval(duration), endX_(scaleX), endY_(scaleY) {}

void ScaleTo::startWithTarget(Node* node) {
    ActionInterval::startWithTarget(node);
    if (!node) return;
    startX_ = node->getScaleX();
    startY_ = node->getScaleY();
}

void ScaleTo::update(float t) {
    // Each axis runs from its own start, so a node with unequal scales changes at a different rate
    // on each.
    if (target_) target_->setScale(lerp(startX_, endX_, t), lerp(startY_, endY_, t));
}

// --- RotateTo ---

Ref<RotateTo> RotateTo::create(float duration, float degrees) {
    return makeRef<RotateTo>(duration, degrees);
}

RotateTo::RotateTo(float duration, float degrees) : ActionInterval(duration), end_(degrees) {}

void RotateTo::startWithTarget(Node* node) {
    ActionInterval::startWithTarget(node);
    if (!node) return;
    // Work in [0, 360) so that the turn takes the shorter way whatever the angles' windings.
    start_ = std::fmod(node->getRotation(), 360.0f);
    // fmod keeps the sign of its input, so -90 stays -90 and becomes 270 here.
    if (start_ < 0) start_ += 360.0f;
    float end = std::fmod(end_, 360.0f);
    if (end < 0) end += 360.0f;
    // From 350 to 10 the plain difference is -340, which becomes +20: the turn passes through 360.
    // A difference of exactly 180 either way is kept, so 0 to 180 turns up and 180 to 0 turns
    // down.
    delta_ = end - start_;
    if (delta_ > 180.0f) delta_ -= 360.0f;
    if (delta_ < -180.0f) delta_ += 360.0f;
}

void RotateTo::update(float t) {
    // The end is written as the caller gave it, not reduced: a turn from 0 to 370 covers 10
    // degrees and then sets 370.
    if (target_) target_->setRotation(t == 1.0f ? end_ : start_ + delta_ * t);
}

// --- RotateBy ---

Ref<RotateBy> RotateBy::create(float duration, float degrees) {
    return makeRef<RotateBy>(duration, degrees);
}

RotateBy::RotateBy(float duration, float degrees) : ActionInterval(duration), delta_(degrees) {}

void RotateBy::startWithTarget(Node* node) {
    ActionInterval::startWithTarget(node);
    // Not reduced to one turn: 350 turned by 90 ends at 440.
    if (node) start_ = node->getRotation();
}

void RotateBy::update(float t) {
    // The start stays fixed, so unlike in MoveBy a rotation set by others meanwhile is
    // overwritten.
    if (target_) target_->setRotation(t == 1.0f ? start_ + delta_ : start_ + delta_ * t);
}

// --- SkewTo ---

Ref<SkewTo> SkewTo::create(float duration, float skewX, float skewY) {
    return makeRef<SkewTo>(duration, skewX, skewY);
}

SkewTo::SkewTo(float duration, float skewX, float skewY)
    : ActionInterval(duration), endX_(skewX), endY_(skewY) {}

void SkewTo::startWithTarget(Node* node) {
    ActionInterval::startWithTarget(node);
    if (!node) return;
    startX_ = node->getSkewX();
    startY_ = node->getSkewY();
}

void SkewTo::update(float t) {
    if (!target_) return;
    target_->setSkewX(lerp(startX_, endX_, t));
    target_->setSkewY(lerp(startY_, endY_, t));
}

// --- FadeTo, FadeIn, FadeOut ---

Ref<FadeTo> FadeTo::create(float duration, uint8_t opacity) {
    return makeRef<FadeTo>(duration, opacity);
}

FadeTo::FadeTo(float duration, uint8_t opacity) : ActionInterval(duration), end_(opacity) {}

void FadeTo::startWithTarget(Node* node) {
    ActionInterval::startWithTarget(node);
    if (node) start_ = node->getOpacity();
}

void FadeTo::update(float t) {
    if (!target_) return;
    // Writes the end as an integer, with no trip through float.
    if (t == 1.0f) {
        target_->setOpacity(end_);
        return;
    }
    // Eased fades may overshoot; opacity stays within 0..255.
    float value = std::round(lerp(float(start_), float(end_), t));
    // Clamping must come before the cast, because converting an out-of-range float to uint8_t is
    // undefined. Fading 255 to 0 with an eased time of 1.2 gives -51, which becomes 0.
    target_->setOpacity(static_cast<uint8_t>(std::clamp(value, 0.0f, 255.0f)));
}

Ref<FadeIn> FadeIn::create(float duration) { return makeRef<FadeIn>(duration); }

Ref<FadeOut> FadeOut::create(float duration) { return makeRef<FadeOut>(duration); }

// --- DelayTime ---

Ref<DelayTime> DelayTime::create(float duration) { return makeRef<DelayTime>(duration); }

} // namespace engine
