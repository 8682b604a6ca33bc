// Action: a timed change of a node, stepped by the action manager.
//
// step(dt) advances by dt seconds and returns true when the action is done; on completion dt holds
// the time the action did not use, which a sequence or repeat hands to its next step so that
// loops never drift. A zero-duration action completes on its first step. The final step of an
// interval action sets exactly its end value (a move ends exactly on its target).
#pragma once

#include <limits>

#include "engine/base/ref.h"

namespace engine {

class Node;

class Action : public RefCounted {
  public:
    static constexpr int kInvalidTag = -1;

    virtual void startWithTarget(Node* target);
    virtual bool step(float& dt) = 0;
    virtual void stop();
    virtual bool isDone() const { return done_; }
    virtual float getDuration() const = 0; // +infinity for actions that never end

    Node* getTarget() const { return target_; }
    void setTag(int tag) { tag_ = tag; }
    int getTag() const { return tag_; }

  protected:
    Node* target_ = nullptr; // the action manager keeps the target alive while stepping
    bool done_ = false;
    int tag_ = kInvalidTag;
};

// An action with a known, finite duration (possibly 0).
class FiniteTimeAction : public Action {
  public:
    float getDuration() const override { return duration_; }

  protected:
    explicit FiniteTimeAction(float duration) : duration_(duration < 0 ? 0 : duration) {}
    float duration_;
};

// An action that interpolates over its duration: update(t) receives t in [0, 1].
class ActionInterval : public FiniteTimeAction {
  public:
    void startWithTarget(Node* target) override;
    bool step(float& dt) override;
    virtual void update(float t) = 0;
    float getElapsed() const { return elapsed_; }

  protected:
    explicit ActionInterval(float duration)
        : FiniteTimeAction(duration), inverseDuration_(duration_ > 0 ? 1.0 / duration_ : 0.0) {}
    double elapsed_ = 0;
    bool firstStep_ = true;

  private:
    double inverseDuration_; // a multiply per step instead of a divide
};

// An action that does its work at once and is done.
class ActionInstant : public FiniteTimeAction {
  public:
    bool step(float& dt) override; // runs execute() once, leaves dt unchanged
    virtual void execute() = 0;

  protected:
    ActionInstant() : FiniteTimeAction(0) {}
};

} // namespace engine
