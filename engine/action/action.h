// Action: a timed change of a node, stepped by the action manager.
//
// step(dt) advances by dt seconds and returns true when the action is done; on completion dt holds
// the time the action did not use, which a sequence or repeat hands to its next step so that
// loops never drift. A zero-duration action completes on its first step. The final step of an
// interval action sets exactly its end value (a move ends exactly on its target).
#pragma once

#include <cstdint>
#include <limits>

#include "engine/base/object_pool.h"
#include "engine/base/ref.h"

namespace engine {

class Node;

class Action : public RefCounted {
  public:
    static constexpr int kInvalidTag = -1;

    // Actions live in the object pool: those of neighbouring nodes lie close together, as the
    // action manager steps them.
    static void* operator new(size_t bytes) { return object_pool::allocate(bytes); }
    static void operator delete(void* p, size_t bytes) noexcept { object_pool::release(p, bytes); }

    virtual void startWithTarget(Node* target);
    // Not virtual: the engine's own kinds of action are stepped by a switch on their kind, so a
    // plain interval (most steps of a frame) costs no call through a table, and a sequence or a
    // repeat reaches its child directly.
    bool step(float& dt);
    virtual void stop();
    virtual bool isDone() const { return done_; }
    virtual float getDuration() const = 0; // +infinity for actions that never end

    Node* getTarget() const { return target_; }
    void setTag(int tag) { tag_ = tag; }
    int getTag() const { return tag_; }

  protected:
    // How step() proceeds; every action is one of these.
    enum class Kind : uint8_t { Interval, Instant, Sequence, Spawn, Repeat, RepeatForever };
    explicit Action(Kind kind) : kind_(kind) {}

    Node* target_ = nullptr; // the action manager keeps the target alive while stepping
    bool done_ = false;
    Kind kind_;
    int tag_ = kInvalidTag;

  private:
    bool stepComposite(float& dt);
};

// An action with a known, finite duration (possibly 0).
class FiniteTimeAction : public Action {
  public:
    float getDuration() const override { return duration_; }

  protected:
    FiniteTimeAction(Kind kind, float duration)
        : Action(kind), duration_(duration < 0 ? 0 : duration) {}
    float duration_;
};

// An action that interpolates over its duration: update(t) receives t in [0, 1].
class ActionInterval : public FiniteTimeAction {
  public:
    void startWithTarget(Node* target) override;
    bool stepInterval(float& dt);
    virtual void update(float t) = 0;
    float getElapsed() const { return elapsed_; }

  protected:
    explicit ActionInterval(float duration)
        : FiniteTimeAction(Kind::Interval, duration),
          inverseDuration_(duration_ > 0 ? 1.0 / duration_ : 0.0) {}
    double elapsed_ = 0;
    bool firstStep_ = true;

  private:
    double inverseDuration_; // a multiply per step instead of a divide
};

// An action that does its work at once and is done.
class ActionInstant : public FiniteTimeAction {
  public:
    bool stepInstant(); // runs execute() once; the step's time is left to whatever follows
    virtual void execute() = 0;

  protected:
    ActionInstant() : FiniteTimeAction(Kind::Instant, 0) {}
};

inline bool Action::step(float& dt) {
    if (kind_ == Kind::Interval) return static_cast<ActionInterval*>(this)->stepInterval(dt);
    if (kind_ == Kind::Instant) return static_cast<ActionInstant*>(this)->stepInstant();
    return stepComposite(dt);
}

} // namespace engine
