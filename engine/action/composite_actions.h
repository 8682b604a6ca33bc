// Composite actions: sequence, spawn (side by side), repeat n times, repeat forever.
#pragma once

#include <initializer_list>
#include <vector>

#include "engine/action/action.h"

namespace engine {

// Runs its children in list order on one target, one at a time. Null entries are dropped at
// construction, and an empty sequence is done at its first step.
class Sequence : public FiniteTimeAction {
  public:
    static Ref<Sequence> create(std::initializer_list<Ref<FiniteTimeAction>> actions);
    static Ref<Sequence> createWithVector(const std::vector<Ref<FiniteTimeAction>>& actions);
    explicit Sequence(std::vector<Ref<FiniteTimeAction>> actions);
    void startWithTarget(Node* target) override;
    // `dt` goes in as the time available and comes out as what the children left unused. With
    // children of 0.2 s and 0.3 s and a first step of 0.25 s, the second child starts in the same
    // step with the remaining 0.05 s.
    bool stepSequence(float& dt);
    void stop() override;

  private:
    std::vector<Ref<FiniteTimeAction>> actions_;
    size_t current_ = 0;
    // actions_[current_], or null past the end: the step reaches it without the vector.
    FiniteTimeAction* child_ = nullptr;
    // False between moving on to a child and starting it, so that stop() leaves an unstarted child
    // alone.
    bool started_ = false;
};

class Spawn : public FiniteTimeAction {
  public:
    static Ref<Spawn> create(std::initializer_list<Ref<FiniteTimeAction>> actions);
    explicit Spawn(std::vector<Ref<FiniteTimeAction>> actions);
    void startWithTarget(Node* target) override;
    // Gives each unfinished child its own copy of `dt`. If the last two children finish in one
    // step with 0.04 s and 0.01 s over, `dt` comes back as 0.01 s.
    bool stepSpawn(float& dt);
    void stop() override;

  private:
    std::vector<Ref<FiniteTimeAction>> actions_;
    // One flag per child, sized in startWithTarget() and empty before it, hence the size check in
    // stop().
    std::vector<bool> finished_;
};

class Repeat : public FiniteTimeAction {
  public:
    static Ref<Repeat> create(const Ref<FiniteTimeAction>& action, unsigned times);
    Repeat(Ref<FiniteTimeAction> action, unsigned times);
    void startWithTarget(Node* target) override;
    bool stepRepeat(float& dt);
    void stop() override;

  private:
    Ref<FiniteTimeAction> inner_;
    // `doneCount_` counts finished rounds and goes back to 0 on every start.
    unsigned times_, doneCount_ = 0;
};

// Derives from Action, not FiniteTimeAction, so the type system keeps it out of sequences, spawns
// and repeats.
class RepeatForever : public Action {
  public:
    static Ref<RepeatForever> create(const Ref<FiniteTimeAction>& action);
    explicit RepeatForever(Ref<FiniteTimeAction> action);
    void startWithTarget(Node* target) override;
    // Returns true once `done_` is set, which a missing inner action causes at the first step.
    bool stepForever(float& dt); // never done
    void stop() override;
    float getDuration() const override { return std::numeric_limits<float>::infinity(); }

  private:
    Ref<FiniteTimeAction> inner_;
};

} // namespace engine
