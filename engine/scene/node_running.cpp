// Node life cycle, actions and timers: what decides when a node's actions and timers advance.
#include "engine/action/action.h"
#include "engine/action/action_manager.h"
#include "engine/base/log.h"
#include "engine/context/engine_context.h"
#include "engine/scene/node.h"
#include "engine/time/scheduler.h"

namespace engine {
namespace {

constexpr const char* kUpdateKey = "engine.node.update";

} // namespace

// --- life cycle ---

void Node::onEnter() {
    running_ = true;
    if (!paused_) resumeTimersAndActions();
    // A snapshot: an enter handler may add or remove siblings.
    std::vector<Ref<Node>> snapshot = children_;
    for (auto& c : snapshot)
        if (c->parent_ == this && !c->running_) c->onEnter();
}

void Node::onExit() {
    std::vector<Ref<Node>> snapshot = children_;
    for (auto& c : snapshot)
        if (c->parent_ == this && c->running_) c->onExit();
    pauseTimersAndActions();
    running_ = false;
}

void Node::cleanup() {
    // Listeners stay: a node taken out and put back elsewhere (a dragged item changing parent)
    // keeps hearing touches; they go with the node when it is destroyed, and hear nothing while
    // it is out of the running scene.
    stopAllActions();
    unscheduleAllCallbacks();
    std::vector<Ref<Node>> snapshot = children_;
    for (auto& c : snapshot)
        c->cleanup();
}

void Node::pauseTimersAndActions() {
    EngineContext& engine = EngineContext::get();
    engine.scheduler().pauseTarget(this);
    engine.actions().pauseTarget(this);
}

void Node::resumeTimersAndActions() {
    EngineContext& engine = EngineContext::get();
    engine.scheduler().resumeTarget(this);
    engine.actions().resumeTarget(this);
}

// --- actions ---

Action* Node::runAction(const Ref<Action>& action) {
    if (!action) {
        logError("Node::runAction: null action");
        return nullptr;
    }
    EngineContext::get().actions().addAction(action, this, !running_ || paused_);
    return action.get();
}

void Node::stopAllActions() { EngineContext::get().actions().removeAllActionsFromTarget(this); }

void Node::stopAction(Action* action) {
    if (!action) return;
    EngineContext::get().actions().removeAction(action);
}

void Node::stopActionByTag(int tag) { EngineContext::get().actions().removeActionByTag(tag, this); }

size_t Node::getNumberOfRunningActions() const {
    return EngineContext::get().actions().getNumberOfRunningActionsInTarget(this);
}

void Node::pause() {
    paused_ = true;
    pauseTimersAndActions();
}

void Node::resume() {
    paused_ = false;
    if (running_) resumeTimersAndActions();
}

// --- timers ---

void Node::schedule(std::function<void(float)> callback, float interval, const std::string& key) {
    schedule(std::move(callback), interval, kRepeatForever, 0.0f, key);
}

void Node::schedule(std::function<void(float)> callback, float interval, unsigned repeat,
                    float delay, const std::string& key) {
    if (!callback) {
        logError("Node::schedule: empty call-back for key '%s'", key.c_str());
        return;
    }
    EngineContext::get().scheduler().schedule(std::move(callback), this, interval, repeat, delay,
                                              !running_ || paused_, key);
}

void Node::scheduleOnce(std::function<void(float)> callback, float delay, const std::string& key) {
    schedule(std::move(callback), delay, 0, 0.0f, key);
}

void Node::unschedule(const std::string& key) {
    EngineContext::get().scheduler().unschedule(key, this);
}

bool Node::isScheduled(const std::string& key) const {
    return EngineContext::get().scheduler().isScheduled(key, this);
}

void Node::unscheduleAllCallbacks() {
    EngineContext::get().scheduler().unscheduleAllForTarget(this);
}

void Node::scheduleUpdate() {
    schedule([this](float dt) { update(dt); }, 0.0f, kUpdateKey);
}

void Node::unscheduleUpdate() { unschedule(kUpdateKey); }

void Node::update(float dt) { (void)dt; }

} // namespace engine
