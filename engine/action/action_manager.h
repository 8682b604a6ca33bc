// ActionManager: steps every running action once a frame. Actions of a paused target (or of a
// node not in the running scene) wait. Call-backs may add or remove actions and nodes freely:
// targets are kept alive while they are stepped.
#pragma once

#include <vector>

#include "action/action.h"

namespace engine {

class ActionManager {
public:
    ActionManager();
    ~ActionManager();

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
    std::vector<Element*> elements_;
    bool updating_ = false;
};

} // namespace engine
