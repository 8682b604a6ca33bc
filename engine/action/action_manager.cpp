// The action manager: per-target lists of actions, stepped once a frame.
//
// While update() walks the lists nothing is erased from them: removals only empty their slot (and
// mark a whole target dead), and the lists are compacted when the walk is over. Removed actions
// are parked until then and let go only once the lists are consistent again, because dropping the
// last reference to an action can destroy a node (held by a call-back) whose destructor calls back
// into the manager.
#include "engine/action/action_manager.h"

#include <algorithm>
#include <cassert>

#include "engine/base/log.h"
#include "engine/scene/node.h"

namespace engine {

namespace {

struct Entry {
    Ref<Action> action; // null once removed
    uint64_t frame = 0; // the frame it was added in
};

constexpr size_t kPoolChunk = 64;
constexpr size_t kPrefetchAhead = 4;
// Call-backs that start actions whose first step starts more actions again: after this many rounds
// within one frame the rest wait for the next frame, so a chain that restarts itself cannot spin.
constexpr int kFreshRounds = 16;

// A node nobody owns yet (count 0) must not be retained and released: that would delete it.
Ref<Node> keepAlive(Node* node) {
    return node->referenceCount() > 0 ? Ref<Node>(node) : Ref<Node>();
}

} // namespace

// A target's actions in order of addition: the first in place (most targets run one at a time, and
// the walk then touches no further memory), the others after it.
struct ActionManager::Element {
    Node* target = nullptr;
    uint32_t live = 0; // non-null slots
    bool paused = false;
    bool dead = false; // all its actions were removed during an update
    Entry head;
    std::vector<Entry> rest;

    size_t slots() const { return 1 + rest.size(); }
    Entry& slot(size_t j) { return j == 0 ? head : rest[j - 1]; }
    const Entry& slot(size_t j) const { return j == 0 ? head : rest[j - 1]; }

    void add(Ref<Action> action, uint64_t frame) {
        if (!head.action && rest.empty())
            head = {std::move(action), frame};
        else
            rest.push_back({std::move(action), frame});
        ++live;
    }
    // Closes the gaps left by removed actions, keeping the order.
    void tidy() {
        std::vector<Entry> all;
        all.reserve(live);
        for (size_t j = 0; j < slots(); ++j)
            if (slot(j).action) all.push_back(std::move(slot(j)));
        head = Entry();
        rest.clear();
        for (auto& entry : all) {
            if (!head.action)
                head = std::move(entry);
            else
                rest.push_back(std::move(entry));
        }
    }
    // Moves every action out (stopped) into `into`.
    void takeAll(std::vector<Ref<Action>>& into) {
        for (size_t j = 0; j < slots(); ++j) {
            Entry& entry = slot(j);
            if (!entry.action) continue;
            entry.action->stop();
            into.push_back(std::move(entry.action));
            entry.action = nullptr;
        }
        live = 0;
    }
};

ActionManager::ActionManager() = default;

ActionManager::~ActionManager() {
    std::vector<Ref<Action>> released;
    released.swap(parked_);
    for (Element* e : elements_)
        for (size_t j = 0; j < e->slots(); ++j)
            if (e->slot(j).action) released.push_back(std::move(e->slot(j).action));
    elements_.clear();
    index_.clear();
    // `released` goes first (destroyed at the end of this body), with the manager already empty
    // for any node destructor that calls back in.
}

ActionManager::Element* ActionManager::find(const Node* target) const {
    auto it = index_.find(target);
    return it == index_.end() ? nullptr : it->second;
}

ActionManager::Element* ActionManager::newElement(Node* target, bool paused) {
    Element* e;
    if (!free_.empty()) {
        e = free_.back();
        free_.pop_back();
    } else {
        if (pool_.empty() || poolUsed_ == kPoolChunk) {
            pool_.push_back(std::make_unique<Element[]>(kPoolChunk));
            poolUsed_ = 0;
        }
        e = &pool_.back()[poolUsed_++];
    }
    e->target = target;
    e->paused = paused;
    e->dead = false;
    e->live = 0;
    elements_.push_back(e);
    index_.emplace(target, e);
    return e;
}

void ActionManager::recycle(Element* e) {
    // Every slot is empty by now, so nothing is released here.
    e->head = Entry();
    e->rest.clear();
    e->target = nullptr;
    free_.push_back(e);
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
        e = newElement(target, paused);
    } else {
        for (size_t j = 0; j < e->slots(); ++j) {
            if (e->slot(j).action == action) {
                assert(!"ActionManager::addAction: action already running on this target");
                logError("ActionManager::addAction: action already running on this target");
                return;
            }
        }
    }
    e->add(action, frame_);
    action->startWithTarget(target);
    if (updating_) fresh_.push_back(action);
}

void ActionManager::dropElement(Element* e, std::vector<Ref<Action>>& released) {
    e->takeAll(released);
    index_.erase(e->target);
    if (updating_) {
        e->dead = true; // compact() recycles it when the walk is over
        dirty_ = true;
        return;
    }
    elements_.erase(std::find(elements_.begin(), elements_.end(), e));
    recycle(e);
}

void ActionManager::removeAction(Action* action) {
    if (!action) {
        logError("ActionManager::removeAction: null action");
        return;
    }
    std::vector<Ref<Action>> local;
    std::vector<Ref<Action>>& released = updating_ ? parked_ : local;
    auto removeFrom = [&](Element* e) {
        for (size_t j = 0; j < e->slots(); ++j) {
            Entry& entry = e->slot(j);
            if (entry.action.get() != action) continue;
            action->stop();
            released.push_back(std::move(entry.action));
            entry.action = nullptr;
            --e->live;
            dirty_ = true;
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
    for (size_t j = 0; j < e->slots(); ++j) {
        Action* a = e->slot(j).action.get();
        if (a && a->getTag() == tag) {
            removeAction(a);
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
    std::vector<Ref<Action>> local;
    dropElement(e, updating_ ? parked_ : local);
}

void ActionManager::removeAllActions() {
    std::vector<Ref<Action>> local;
    std::vector<Ref<Action>>& released = updating_ ? parked_ : local;
    while (!index_.empty())
        dropElement(index_.begin()->second, released);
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
    // A programmer's error: stops debug and sanitizer builds; a release build refuses it.
    assert(!updating_ && "ActionManager::update: called from inside an update");
    if (updating_) {
        logError("ActionManager::update: called from inside an update");
        return;
    }
    updating_ = true;
    ++frame_;
    // Indices, not iterators: call-backs may append targets and actions while we walk. Elements
    // themselves stay put (pooled) and are not recycled before the walk ends.
    for (size_t i = 0; i < elements_.size(); ++i) {
        Element* e = elements_[i];
        // The walk is bound by memory latency: a few targets ahead, start fetching the action
        // and node that will be touched there.
        if (i + kPrefetchAhead < elements_.size()) {
            const Element* ahead = elements_[i + kPrefetchAhead];
            __builtin_prefetch(ahead->head.action.get());
            __builtin_prefetch(ahead->target);
        }
        if (e->dead || e->paused || e->live == 0) continue;
        Ref<Node> keep = keepAlive(e->target);
        for (size_t j = 0; j < e->slots() && !e->dead && !e->paused; ++j) {
            const Entry& entry = e->slot(j);
            if (!entry.action || entry.frame == frame_) continue;
            // Most steps finish nothing: only a finished action goes on to finishStep's tidying.
            Action* action = entry.action.get();
            float left = dt;
            if (action->step(left)) finishStep(e, j, action);
        }
    }
    stepFresh();
    compact();
    std::vector<Ref<Action>> released;
    released.swap(parked_);
    updating_ = false;
    // `released` goes out of scope here, with the lists consistent and updating_ cleared.
}

// A finished action leaves its slot (parked until the end of the update).
void ActionManager::finishStep(Element* e, size_t j, Action* action) {
    // Finished. Its own call-back may have removed it already; the slot is fetched again because
    // the list may have grown meanwhile.
    Entry& after = e->slot(j);
    if (after.action.get() != action) return;
    action->stop();
    parked_.push_back(std::move(after.action));
    after.action = nullptr;
    --e->live;
    dirty_ = true;
}

// The zero-time first steps of the actions added during this update, in the order they were added;
// those that these steps add in turn follow in the next round.
void ActionManager::stepFresh() {
    size_t begin = 0;
    for (int round = 0; round < kFreshRounds && begin < fresh_.size(); ++round) {
        const size_t end = fresh_.size();
        for (size_t k = begin; k < end; ++k) {
            Action* action = fresh_[k].get();
            Node* target = action->getTarget(); // null once stopped or removed
            Element* e = target ? find(target) : nullptr;
            if (!e || e->dead || e->paused) continue;
            for (size_t j = 0; j < e->slots(); ++j) {
                if (e->slot(j).action.get() != action) continue;
                Ref<Node> keep = keepAlive(target);
                float none = 0.0f;
                if (action->step(none)) finishStep(e, j, action);
                break;
            }
        }
        begin = end;
    }
    // Let go only now: an action dropped here may hold the last reference to a node.
    std::vector<Ref<Action>> done;
    done.swap(fresh_);
    for (auto& action : done)
        parked_.push_back(std::move(action));
}

void ActionManager::compact() {
    if (!dirty_) return;
    dirty_ = false;
    size_t out = 0;
    for (Element* e : elements_) {
        if (!e->dead && e->live > 0) {
            if (e->live != e->slots()) e->tidy();
            elements_[out++] = e;
            continue;
        }
        if (!e->dead) index_.erase(e->target);
        recycle(e);
    }
    elements_.resize(out);
}

} // namespace engine
