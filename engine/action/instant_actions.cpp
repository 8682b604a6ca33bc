// Call-backs and one-off changes of a node, done within a single step.
#include "engine/action/instant_actions.h"

#include "engine/scene/node.h"

namespace engine {

Ref<CallFunc> CallFunc::create(std::function<void()> fn) {
    return makeRef<CallFunc>(std::move(fn));
}

void CallFunc::execute() {
    if (fn_) fn_();
}

Ref<CallFuncN> CallFuncN::create(std::function<void(Node*)> fn) {
    return makeRef<CallFuncN>(std::move(fn));
}

void CallFuncN::execute() {
    if (fn_) fn_(target_);
}

Ref<Show> Show::create() { return makeRef<Show>(); }

void Show::execute() {
    if (target_) target_->setVisible(true);
}

Ref<Hide> Hide::create() { return makeRef<Hide>(); }

void Hide::execute() {
    if (target_) target_->setVisible(false);
}

Ref<RemoveSelf> RemoveSelf::create() { return makeRef<RemoveSelf>(); }

void RemoveSelf::execute() {
    // The action manager holds the target while it steps it, so the node outlives this call even
    // when its parent held the last reference.
    if (target_) target_->removeFromParentAndCleanup(true);
}

} // namespace engine
