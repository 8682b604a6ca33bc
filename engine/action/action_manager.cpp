// The action manager: per-target lists of actions, stepped once a frame.
//
// While update() walks the lists nothing is erased from them: removals only empty their slot (and
// mark a whole target dead), and the lists are compacted when the walk is over. Released actions
// are let go only once the lists are consistent again, because dropping the last reference to an
// action can destroy a node (held by a call-back) whose destructor calls back into the manager.
#include "action/action_manager.h"

#include <algorithm>

#include "base/log.h"
#include "scene/node.h"

namespace engine {

struct ActionManager::Element {
    struct Entry {
        Ref<Action> action;   // null once removed
        uint64_t frame;       // the frame it was added in
    };

    Node* target = nullptr;
    std::vector<Entry> actions;
    size_t live = 0;          // non-null entries
    bool paused = false;
    bool dead = false;        // all its actions were removed during an update
};

namespace {

// A node nobody owns yet (count 0) must not be retained and released: that would delete it.
Ref<Node> keepAlive(Node* node) { return node->referenceCount() > 0 ? Ref<Node>(node) : Ref<Node>(); }

} // namespace

ActionManager::ActionManager() = default;

ActionManager::~ActionManager() {
    std::vector<Element*> elements;
    elements.swap(elements_);
    index_.clear();
    for (Element* e : elements) delete e;
}

ActionManager::Element* ActionManager::find(const Node* target) const {
    auto it = index_.find(target);
    return it == index_.end() ? nullptr : it->second;
}

void ActionManager::addAction(const Ref<Action>& action, Node* target, bool paused) {
    if (!action) {
        logError("ActionManager::addAction: null action");
        return;
    }
    if (!target) {
        logError("ActionManager::addAction: null target");
        return;
    }
    Element* e = find(target);
    if (!e) {
        e = new Element;
        e->target = target;
        e->paused = paused;
        elements_.push_back(e);
        index_.emplace(target, e);
    } else {
        for (const auto& entry : e->actions) {
            if (entry.action == action) {
                logError("ActionManager::addAction: action already running on this target");
                return;
            }
        }
    }
    e->actions.push_back({action, frame_});
    ++e->live;
    action->startWithTarget(target);
}

void ActionManager::dropElement(Element* e, std::vector<Ref<Action>>& released) {
    for (auto& entry : e->actions) {
        if (!entry.action) continue;
        entry.action->stop();
        released.push_back(std::move(entry.action));
        entry.action = nullptr;
    }
    e->live = 0;
    index_.erase(e->target);
    if (updating_) {
        e->dead = true;   // compact() deletes it when the walk is over
        return;
    }
    elements_.erase(std::find(elements_.begin(), elements_.end(), e));
    delete e;
}

void ActionManager::removeAction(Action* action) {
    if (!action) {
        logError("ActionManager::removeAction: null action");
        return;
    }
    std::vector<Ref<Action>> released;
    auto removeFrom = [&](Element* e) {
        for (auto& entry : e->actions) {
            if (entry.action.get() != action) continue;
            action->stop();
            released.push_back(std::move(entry.action));
            entry.action = nullptr;
            --e->live;
            if (!updating_) compact();
            return true;
        }
        return false;
    };
    // A stopped action has forgotten its target: then every list is searched.
    if (Element* e = find(action->getTarget()); e && removeFrom(e)) return;
    for (size_t i = 0; i < elements_.size(); ++i)
        if (!elements_[i]->dead && removeFrom(elements_[i])) return;
}

void ActionManager::removeActionByTag(int tag, Node* target) {
    if (!target) {
        logError("ActionManager::removeActionByTag: null target");
        return;
    }
    if (tag == Action::kInvalidTag) {
        logError("ActionManager::removeActionByTag: invalid tag");
        return;
    }
    Element* e = find(target);
    if (!e) return;
    for (auto& entry : e->actions) {
        if (entry.action && entry.action->getTag() == tag) {
            removeAction(entry.action);
            return;
        }
    }
}

void ActionManager::removeAllActionsFromTarget(Node* target) {
    if (!target) {
        logError("ActionManager::removeAllActionsFromTarget: null target");
        return;
    }
    Element* e = find(target);
    if (!e) return;
    std::vector<Ref<Action>> released;
    dropElement(e, released);
}

void ActionManager::removeAllActions() {
    std::vector<Ref<Action>> released;
    while (!index_.empty()) dropElement(index_.begin()->second, released);
}

size_t ActionManager::getNumberOfRunningActionsInTarget(const Node* target) const {
    const Element* e = find(target);
    return e ? e->live : 0;
}

void ActionManager::pauseTarget(Node* target) {
    if (Element* e = find(target)) e->paused = true;
}

void ActionManager::resumeTarget(Node* target) {
    if (Element* e = find(target)) e->paused = false;
}

bool ActionManager::isTargetPaused(const Node* target) const {
    const Element* e = find(target);
    return e && e->paused;
}

void ActionManager::update(float dt) {
    if (updating_) {
        logError("ActionManager::update: called from inside an update");
        return;
    }
    updating_ = true;
    ++frame_;
    std::vector<Ref<Action>> released;
    // Indices, not iterators: call-backs may append targets and actions while we walk.
    for (size_t i = 0; i < elements_.size(); ++i) {
        Element* e = elements_[i];
        if (e->dead || e->paused || e->live == 0) continue;
        Ref<Node> keep = keepAlive(e->target);
        for (size_t j = 0; j < e->actions.size() && !e->dead && !e->paused; ++j) {
            if (!e->actions[j].action || e->actions[j].frame == frame_) continue;
            Ref<Action> action = e->actions[j].action;
            float stepDt = dt;
            if (!action->step(stepDt)) continue;
            // Finished; its own call-back may have removed it already.
            auto& entry = e->actions[j];
            if (entry.action != action) continue;
            action->stop();
            released.push_back(std::move(entry.action));
            entry.action = nullptr;
            --e->live;
        }
    }
    compact();
    updating_ = false;
    // `released` goes out of scope here, with the lists consistent and updating_ cleared.
}

void ActionManager::compact() {
    size_t out = 0;
    for (Element* e : elements_) {
        if (!e->dead && e->live > 0) {
            if (e->live != e->actions.size())
                std::erase_if(e->actions, [](const Element::Entry& entry) { return !entry.action; });
            elements_[out++] = e;
            continue;
        }
        if (!e->dead) index_.erase(e->target);
        delete e;   // holds only empty entries by now, so nothing is released here
    }
    elements_.resize(out);
}

} // namespace engine
