// Sequences, spawns and repeats. Each hands the time its children leave unused to the next child
// (or the next round) within the same step, so chains and loops stay in step with the clock.
#include "engine/action/composite_actions.h"

#include <algorithm>

#include "engine/base/log.h"

namespace engine {

namespace {

std::vector<Ref<FiniteTimeAction>> withoutNulls(std::vector<Ref<FiniteTimeAction>> actions,
                                                const char* owner) {
    auto isNull = [](const Ref<FiniteTimeAction>& a) { return !a; };
    if (std::any_of(actions.begin(), actions.end(), isNull)) {
        logError("%s: null action skipped", owner);
        actions.erase(std::remove_if(actions.begin(), actions.end(), isNull), actions.end());
    }
    return actions;
}

float totalDuration(const std::vector<Ref<FiniteTimeAction>>& actions) {
    double sum = 0;
    for (const auto& a : actions)
        if (a) sum += a->getDuration();
    return static_cast<float>(sum);
}

float longestDuration(const std::vector<Ref<FiniteTimeAction>>& actions) {
    float longest = 0;
    for (const auto& a : actions)
        if (a) longest = std::max(longest, a->getDuration());
    return longest;
}

Ref<FiniteTimeAction> checkedInner(Ref<FiniteTimeAction> action, const char* owner) {
    if (!action) logError("%s: null action", owner);
    return action;
}

} // namespace

// --- Sequence ---

Ref<Sequence> Sequence::create(std::initializer_list<Ref<FiniteTimeAction>> actions) {
    return makeRef<Sequence>(std::vector<Ref<FiniteTimeAction>>(actions));
}

Ref<Sequence> Sequence::createWithVector(const std::vector<Ref<FiniteTimeAction>>& actions) {
    return makeRef<Sequence>(actions);
}

Sequence::Sequence(std::vector<Ref<FiniteTimeAction>> actions)
    : FiniteTimeAction(Kind::Sequence, totalDuration(actions)),
      actions_(withoutNulls(std::move(actions), "Sequence")) {}

void Sequence::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    current_ = 0;
    child_ = actions_.empty() ? nullptr : actions_[0].get();
    started_ = false;
    // The first child starts now, like any action run on a node; later children start when their
    // turn comes, so that they pick up the node as the earlier ones left it.
    if (child_) {
        child_->startWithTarget(target);
        started_ = true;
    }
}

bool Sequence::stepSequence(float& dt) {
    if (done_) return true;
    while (FiniteTimeAction* child = child_) {
        if (!started_) {
            child->startWithTarget(target_);
            started_ = true;
        }
        if (!child->step(dt)) return false;
        if (done_) return true; // stopped by the child's own call-back
        ++current_;
        child_ = current_ < actions_.size() ? actions_[current_].get() : nullptr;
        started_ = false;
    }
    done_ = true;
    return true;
}

void Sequence::stop() {
    if (started_ && child_) child_->stop();
    Action::stop();
}

// --- Spawn ---

Ref<Spawn> Spawn::create(std::initializer_list<Ref<FiniteTimeAction>> actions) {
    return makeRef<Spawn>(std::vector<Ref<FiniteTimeAction>>(actions));
}

Spawn::Spawn(std::vector<Ref<FiniteTimeAction>> actions)
    : FiniteTimeAction(Kind::Spawn, longestDuration(actions)),
      actions_(withoutNulls(std::move(actions), "Spawn")) {}

void Spawn::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    finished_.assign(actions_.size(), false);
    for (auto& a : actions_)
        a->startWithTarget(target);
}

bool Spawn::stepSpawn(float& dt) {
    if (done_) return true;
    bool allFinished = true;
    bool anyFinishedNow = false;
    float leftover = dt;
    for (size_t i = 0; i < actions_.size(); ++i) {
        if (finished_[i]) continue;
        float childDt = dt;
        if (actions_[i]->step(childDt)) {
            finished_[i] = true;
            // The spawn ends with the child that used the most of this step.
            leftover = anyFinishedNow ? std::min(leftover, childDt) : childDt;
            anyFinishedNow = true;
        } else {
            allFinished = false;
        }
        if (done_) return true;
    }
    if (!allFinished) {
        dt = 0;
        return false;
    }
    dt = leftover;
    done_ = true;
    return true;
}

void Spawn::stop() {
    for (size_t i = 0; i < actions_.size(); ++i)
        if (i < finished_.size() && !finished_[i]) actions_[i]->stop();
    Action::stop();
}

// --- Repeat ---

Ref<Repeat> Repeat::create(const Ref<FiniteTimeAction>& action, unsigned times) {
    return makeRef<Repeat>(action, times);
}

Repeat::Repeat(Ref<FiniteTimeAction> action, unsigned times)
    : FiniteTimeAction(Kind::Repeat,
                       action ? action->getDuration() * static_cast<float>(times) : 0),
      inner_(checkedInner(std::move(action), "Repeat")), times_(times) {}

void Repeat::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    doneCount_ = 0;
    if (inner_) inner_->startWithTarget(target);
}

bool Repeat::stepRepeat(float& dt) {
    if (done_) return true;
    if (!inner_ || times_ == 0) {
        done_ = true;
        return true;
    }
    const bool timed = inner_->getDuration() > 0;
    for (;;) {
        const float before = dt;
        if (!inner_->step(dt)) return false;
        if (done_) return true; // stopped by a call-back inside the round
        if (++doneCount_ >= times_) {
            done_ = true;
            return true;
        }
        inner_->startWithTarget(target_);
        // A round too short to consume any of the float time left would loop without end; the
        // next round waits for the next step instead.
        if (timed && !(dt < before)) {
            dt = 0;
            return false;
        }
    }
}

void Repeat::stop() {
    if (inner_) inner_->stop();
    Action::stop();
}

// --- RepeatForever ---

Ref<RepeatForever> RepeatForever::create(const Ref<FiniteTimeAction>& action) {
    return makeRef<RepeatForever>(action);
}

RepeatForever::RepeatForever(Ref<FiniteTimeAction> action)
    : Action(Kind::RepeatForever), inner_(checkedInner(std::move(action), "RepeatForever")) {}

void RepeatForever::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    if (inner_) inner_->startWithTarget(target);
}

bool RepeatForever::stepForever(float& dt) {
    if (done_) return true;
    if (!inner_) { // nothing to repeat: done rather than idling in the manager for ever
        done_ = true;
        return true;
    }
    for (;;) {
        const float before = dt;
        if (!inner_->step(dt)) return false;
        if (done_) return true;
        inner_->startWithTarget(target_);
        // A round of zero length runs once a step; so does one too short to consume float time.
        if (!(inner_->getDuration() > 0) || !(dt < before)) {
            dt = 0;
            return false;
        }
    }
}

void RepeatForever::stop() {
    if (inner_) inner_->stop();
    Action::stop();
}

// --- stepping by kind ---

// Here, beside the composites' own steps, so that the switch reaches them without a call.
bool Action::stepComposite(float& dt) {
    switch (kind_) {
    case Kind::Sequence:
        return static_cast<Sequence*>(this)->stepSequence(dt);
    case Kind::Spawn:
        return static_cast<Spawn*>(this)->stepSpawn(dt);
    case Kind::Repeat:
        return static_cast<Repeat*>(this)->stepRepeat(dt);
    case Kind::RepeatForever:
        return static_cast<RepeatForever*>(this)->stepForever(dt);
    case Kind::Interval:
        return static_cast<ActionInterval*>(this)->stepInterval(dt);
    case Kind::Instant:
        return static_cast<ActionInstant*>(this)->stepInstant();
    }
    return true;
}

} // namespace engine
