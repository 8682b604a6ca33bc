// ActionManager: steps every running action once a frame. Actions of a paused target (or of a
// node not in the running scene) wait. Call-backs may add or remove actions and nodes freely:
// targets are kept alive while they are stepped.
//
// Targets step in the order they first received an action, and each target's actions in the order
// they were added. An action added during update() (from a call-back) starts with its target at
// once and, when its target is not paused, takes a first step of zero time after the walk, in the
// same frame: an instant action (a jump, a fade to nothing, a call-back) shows no frame of the old
// state, while time starts counting only in the next frame, so a call-back that restarts an action
// never sees it advance twice in one frame. A target's paused state lives as long as it has
// actions; the paused flag of addAction applies when the target has none yet (nodes pass their own
// state).
#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/action/action.h"

namespace engine {

class ActionManager {
  public:
    ActionManager();
    ~ActionManager();
    ActionManager(const ActionManager&) = delete;
    ActionManager& operator=(const ActionManager&) = delete;

    void addAction(const Ref<Action>& action, Node* target, bool paused);
    void removeAction(Action* action);
    void removeActionByTag(int tag, Node* target);
    void removeAllActionsFromTarget(Node* target);
    void removeAllActions();
    size_t getNumberOfRunningActionsInTarget(const Node* target) const;

    void pauseTarget(Node* target);
    void resumeTarget(Node* target);
    bool isTargetPaused(const Node* target) const;

    void update(float dt);

  private:
    struct Element;
    Element* find(const Node* target) const;
    Element* newElement(Node* target, bool paused);
    void recycle(Element* element);
    void dropElement(Element* element, std::vector<Ref<Action>>& released);
    void finishStep(Element* element, size_t slot, Action* action);
    void stepFresh();
    void compact();

    std::vector<Element*> elements_; // in stepping order
    std::unordered_map<const Node*, Element*> index_;
    // Elements live in a pool rather than one allocation each, so that the walk of update() reads
    // them from neighbouring memory; freed ones are reused.
    std::vector<std::unique_ptr<Element[]>> pool_;
    size_t poolUsed_ = 0; // elements handed out of the last chunk
    std::vector<Element*> free_;
    std::vector<Ref<Action>> parked_; // removed during update(), released when it is over
    std::vector<Ref<Action>> fresh_;  // added during update(), in order: their zero-time first step
    uint64_t frame_ = 0; // stamps actions so that those added during an update wait a frame
    bool updating_ = false;
    bool dirty_ = false; // something was removed: compact() has work to do
};

} // namespace engine
