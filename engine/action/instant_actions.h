// Instant actions: call-backs, show, hide, remove.
#pragma once

#include <functional>

#include "engine/action/action.h"

namespace engine {

// Calls a function without arguments; an empty function is skipped.
class CallFunc : public ActionInstant {
  public:
    static Ref<CallFunc> create(std::function<void()> fn);
    explicit CallFunc(std::function<void()> fn) : fn_(std::move(fn)) {}
    void execute() override;

  private:
    // Whatever the function captures lives at least as long as this action holds it.
    std::function<void()> fn_;
};

// Calls back with the node the action runs on.
class CallFuncN : public ActionInstant {
  public:
    static Ref<CallFuncN> create(std::function<void(Node*)> fn);
    explicit CallFuncN(std::function<void(Node*)> fn) : fn_(std::move(fn)) {}
    // Passes the target on as it is, null included, so the function must allow for that.
    void execute() override;

  private:
    std::function<void(Node*)> fn_;
};

class Show : public ActionInstant {
  public:
    static Ref<Show> create();
    void execute() override;
};

class Hide : public ActionInstant {
  public:
    static Ref<Hide> create();
    void execute() override;
};

// Asks for cleanup along with the removal, and does nothing without a target.
class RemoveSelf : public ActionInstant {
  public:
    static Ref<RemoveSelf> create();
    void execute() override;
};

} // namespace engine
