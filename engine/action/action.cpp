// The stepping rules shared by every action: interval timing with leftover time, instants.
#include "engine/action/action.h"

#include <algorithm>

namespace engine {

namespace {

// Frame times arrive as floats, so n frames of a nominal 0.01 s add up to a little less than
// n * 0.01. An interval counts as complete when it is within this fraction of its duration, so
// that a 5.5 s delay ends on frame 550 and not on frame 551. The shortfall is forgiven rather than
// carried on (the leftover never goes negative), so that it cannot pile up over many loops.
constexpr double kCompletionTolerance = 1e-6;

} // namespace

void Action::startWithTarget(Node* target) {
    target_ = target;
    done_ = false;
}

void Action::stop() {
    // Composites check done_ after every child step, so an action stopped from inside one of its
    // own call-backs goes no further.
    target_ = nullptr;
    done_ = true;
}

void ActionInterval::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    elapsed_ = 0;
    firstStep_ = true;
}

bool ActionInterval::stepInterval(float& dt) {
    if (done_) return true;
    firstStep_ = false;
    const double duration = duration_;
    if (!(duration > 0)) {
        update(1.0f);
        done_ = true;
        return true;
    }
    elapsed_ += dt;
    if (elapsed_ >= duration * (1.0 - kCompletionTolerance)) {
        dt = static_cast<float>(std::max(0.0, elapsed_ - duration));
        elapsed_ = duration;
        update(1.0f);
        done_ = true;
        return true;
    }
    dt = 0;
    // Rounding to float may reach 1 a hair early; the end value belongs to the final step alone.
    update(std::min(static_cast<float>(std::max(0.0, elapsed_) * inverseDuration_), 0.99999994f));
    return false;
}

bool ActionInstant::stepInstant() {
    if (done_) return true;
    done_ = true;
    execute();
    return true;
}

} // namespace engine
