/*
 * Delivers touches and keys to listeners tied to scene nodes, the node drawn last hearing first. A
 * touch is offered to them once, when it begins; those that accept become its claimers, and its
 * moves and end go to them alone. Keys go to each listener whose node runs in the current scene.
 * Since deliveries hold raw pointers to entries, removal only marks an entry, and purge frees it
 * at once when no delivery runs, or else when the outermost one ends. The running scene, the
 * visible size and the fade flag are read from the engine context's frame.
 */
#include "engine/input/event_dispatcher.h"

#include <algorithm>
#include <functional>
#include <iterator>
#include <unordered_map>

#include "engine/base/log.h"
#include "engine/context/engine_context.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"

namespace engine {

// One registration. Either touch or key is set, depending on the list that holds the entry. Test
// removed before using owner, which is null from the moment of removal.
struct EventDispatcher::Entry {
    Ref<TouchListener> touch;
    Ref<KeyListener> key;
    Node* owner = nullptr; // never dereferenced once removed (the owner may be gone)
    uint64_t serial = 0;   // registration order
    bool removed = false;
};

// A finger that is down. It is shared so that a call-back may end the touch, taking it out of
// touches_, while the delivery in progress still uses it. The claimers point into touchEntries_,
// so purge must drop them before their entries go.
struct EventDispatcher::ActiveTouch {
    Touch touch;
    std::vector<Entry*> claimers; // in the order they claimed it
};

namespace {

// Keeps the delivery depth balanced and frees removed entries when the outermost one ends.
class DeliveryScope {
  public:
    DeliveryScope(int& depth, std::function<void()> onLast)
        : depth_(depth), onLast_(std::move(onLast)) {
        ++depth_;
    }
    ~DeliveryScope() {
        // A touch begun inside another's call-back raises the depth to 2; its end brings it back
        // to 1 and frees nothing, as the outer loop still holds entry pointers.
        if (--depth_ == 0) onLast_();
    }
    DeliveryScope(const DeliveryScope&) = delete;
    DeliveryScope& operator=(const DeliveryScope&) = delete;

  private:
    int& depth_;
    std::function<void()> onLast_;
};

struct Ranked {
    float globalZ;
    // Counts from 1; 0 means the walk never met the node.
    size_t drawIndex;
};

// Numbers the nodes of interest in draw order: children of negative z, the node, the rest, ties
// by arrival.
void numberInDrawOrder(Node* node, std::unordered_map<Node*, Ranked>& wanted, size_t& counter,
                       std::vector<Node*>& scratch) {
    const auto& children = node->getChildren();
    // The scratch vector serves the whole recursion as a stack: this call owns the elements from
    // base to end, and deeper calls push above them and cut back. Elements are reached by index
    // because a deeper push may move the storage.
    size_t base = scratch.size();
    for (const auto& c : children)
        scratch.push_back(c.get());
    std::sort(scratch.begin() + static_cast<std::ptrdiff_t>(base), scratch.end(),
              [](Node* a, Node* b) {
                  if (a->getLocalZOrder() != b->getLocalZOrder())
                      return a->getLocalZOrder() < b->getLocalZOrder();
                  return a->getOrderOfArrival() < b->getOrderOfArrival();
              });
    size_t end = scratch.size();
    size_t i = base;
    for (; i < end && scratch[i]->getLocalZOrder() < 0; ++i)
        numberInDrawOrder(scratch[i], wanted, counter, scratch);
    auto it = wanted.find(node);
    // Only wanted nodes take a number. If a node and its children at z -1 and 0 are all wanted,
    // the child at -1 gets 1, the node 2 and the other child 3.
    if (it != wanted.end()) it->second = {node->getGlobalZOrder(), ++counter};
    for (; i < end; ++i)
        numberInDrawOrder(scratch[i], wanted, counter, scratch);
    scratch.resize(base);
}

} // namespace

EventDispatcher::EventDispatcher() = default;

EventDispatcher::~EventDispatcher() = default;

void EventDispatcher::addTouchListener(const Ref<TouchListener>& listener, Node* owner) {
    if (!listener) {
        logError("EventDispatcher::addTouchListener: null listener");
        return;
    }
    if (!owner) {
        logError("EventDispatcher::addTouchListener: null node");
        return;
    }
    for (const auto& e : touchEntries_) {
        // A removed entry may linger until the delivery ends, so it doesn't count as a duplicate:
        // a call-back can remove a listener and add it again straight away.
        if (!e->removed && e->touch == listener) {
            logWarning("EventDispatcher::addTouchListener: listener already added");
            return;
        }
    }
    auto e = std::make_unique<Entry>();
    e->touch = listener;
    e->owner = owner;
    e->serial = ++nextSerial_;
    touchEntries_.push_back(std::move(e));
}

void EventDispatcher::addKeyListener(const Ref<KeyListener>& listener, Node* owner) {
    if (!listener) {
        logError("EventDispatcher::addKeyListener: null listener");
        return;
    }
    if (!owner) {
        logError("EventDispatcher::addKeyListener: null node");
        return;
    }
    for (const auto& e : keyEntries_) {
        if (!e->removed && e->key == listener) {
            logWarning("EventDispatcher::addKeyListener: listener already added");
            return;
        }
    }
    auto e = std::make_unique<Entry>();
    e->key = listener;
    e->owner = owner;
    e->serial = ++nextSerial_;
    keyEntries_.push_back(std::move(e));
}

void EventDispatcher::markRemoved(Entry* entry) {
    if (entry->removed) return;
    entry->removed = true;
    // The node may be destroyed before the entry is purged, so the pointer is dropped now.
    entry->owner = nullptr;
    purgePending_ = true;
}

void EventDispatcher::removeListener(TouchListener* listener) {
    if (!listener) return;
    for (const auto& e : touchEntries_)
        if (e->touch.get() == listener) markRemoved(e.get());
    if (dispatching_ == 0) purge();
}

void EventDispatcher::removeListener(KeyListener* listener) {
    if (!listener) return;
    for (const auto& e : keyEntries_)
        if (e->key.get() == listener) markRemoved(e.get());
    if (dispatching_ == 0) purge();
}

void EventDispatcher::removeListenersFor(Node* owner) {
    if (!owner) return;
    for (const auto& e : touchEntries_)
        if (e->owner == owner) markRemoved(e.get());
    for (const auto& e : keyEntries_)
        if (e->owner == owner) markRemoved(e.get());
    if (dispatching_ == 0) purge();
}

void EventDispatcher::removeAllListeners() {
    for (const auto& e : touchEntries_)
        markRemoved(e.get());
    for (const auto& e : keyEntries_)
        markRemoved(e.get());
    // Touches in progress are forgotten without a cancel call-back; their later moves and ends
    // find no touch and do nothing.
    touches_.clear();
    if (dispatching_ == 0) purge();
}

void EventDispatcher::purge() {
    if (!purgePending_) return;
    // Cleared before anything is released, so that a removal made while a listener is being
    // destroyed sets it again and gets a purge of its own.
    purgePending_ = false;
    // Claims go first: once the entries are freed, these pointers would dangle.
    for (auto& [id, active] : touches_) {
        auto& c = active->claimers;
        c.erase(std::remove_if(c.begin(), c.end(), [](Entry* e) { return e->removed; }), c.end());
    }
    // The removed entries leave the lists first and are destroyed once the lists are whole again:
    // letting go of a listener may call back in here.
    Entries gone;
    auto sweep = [&gone](Entries& entries) {
        auto keep =
            std::stable_partition(entries.begin(), entries.end(),
                                  [](const std::unique_ptr<Entry>& e) { return !e->removed; });
        std::move(keep, entries.end(), std::back_inserter(gone));
        entries.erase(keep, entries.end());
    };
    sweep(touchEntries_);
    sweep(keyEntries_);
}

std::vector<EventDispatcher::Entry*>
EventDispatcher::listenersInPriorityOrder(const Entries& entries) {
    std::vector<Entry*> out;
    Scene* scene = EngineContext::get().frame().runningScene;
    if (!scene) return out;
    std::unordered_map<Node*, Ranked> wanted;
    // A node with several listeners gets one place in the map, so they share a rank and only their
    // serials separate them.
    for (const auto& e : entries)
        if (!e->removed && e->owner->isRunning()) wanted.emplace(e->owner, Ranked{0, 0});
    if (wanted.empty()) return out;

    size_t counter = 0;
    std::vector<Node*> scratch;
    numberInDrawOrder(scene, wanted, counter, scratch);
    for (const auto& e : entries) {
        if (e->removed) continue;
        auto it = wanted.find(e->owner);
        // An index still 0 means the node is running but isn't in the running scene's tree, so it
        // hears nothing.
        if (it != wanted.end() && it->second.drawIndex > 0) out.push_back(e.get());
    }
    // What is drawn last (highest global z, then latest in the walk) hears first; listeners of
    // one node keep the order they were added in.
    std::stable_sort(out.begin(), out.end(), [&wanted](Entry* a, Entry* b) {
        const Ranked& ra = wanted[a->owner];
        const Ranked& rb = wanted[b->owner];
        // Global z outweighs the walk: a node with global z 5 and index 1 hears before one with
        // global z 0 and index 9.
        if (ra.globalZ != rb.globalZ) return ra.globalZ > rb.globalZ;
        if (ra.drawIndex != rb.drawIndex) return ra.drawIndex > rb.drawIndex;
        return a->serial < b->serial;
    });
    return out;
}

std::vector<EventDispatcher::Entry*> EventDispatcher::touchListenersInPriorityOrder() {
    return listenersInPriorityOrder(touchEntries_);
}

// Asked only when a touch begins and for keys. Moves, ends and cancels skip it, so a gesture begun
// before a fade can still be finished during it.
bool EventDispatcher::inputAllowed() const {
    const EngineContext::Frame& frame = EngineContext::get().frame();
    return enabled_ && !frame.inTransition && frame.runningScene != nullptr;
}

void EventDispatcher::touchBegan(int id, Vec2 location) {
    // A second "began" for a finger still down means its end was lost: cancel the old gesture.
    if (touches_.count(id)) touchCancelled(id);
    if (!inputAllowed()) return;
    const Size area = EngineContext::get().frame().visibleSize;
    // The edges count as inside: with an area of 960 by 640, x = 960 is accepted and x = -1 is
    // not. A refused touch is never recorded, so its moves and end are ignored too.
    if (location.x < 0 || location.y < 0 || location.x > area.width || location.y > area.height)
        return;

    DeliveryScope scope(dispatching_, [this] { purge(); });
    auto active = std::make_shared<ActiveTouch>();
    active->touch.id = id;
    active->touch.location = active->touch.previousLocation = active->touch.startLocation =
        location;
    // Recorded before any listener is asked, so that a call-back using cancelTouchesOf reaches
    // this touch and the claims made so far.
    touches_[id] = active;

    for (Entry* e : touchListenersInPriorityOrder()) {
        // The list was filtered when it was built, but an earlier call-back may since have removed
        // the entry, disabled the listener or stopped its node.
        if (e->removed || !e->touch->isEnabled() || !e->owner->isRunning()) continue;
        Ref<TouchListener> listener = e->touch; // alive through its own call-back
        if (!listener->onTouchBegan || !listener->onTouchBegan(&active->touch)) continue;
        // A listener that removed itself while accepting makes no claim and swallows nothing, so
        // the touch goes on to the next one.
        if (e->removed) continue;
        active->claimers.push_back(e);
        // Reached only by a listener that claimed the touch; one that declined lets it through
        // even if it is set to swallow.
        if (listener->isSwallowTouches()) break;
    }
}

void EventDispatcher::touchMoved(int id, Vec2 location) {
    auto it = touches_.find(id);
    if (it == touches_.end()) return;
    std::shared_ptr<ActiveTouch> active = it->second;
    DeliveryScope scope(dispatching_, [this] { purge(); });
    active->touch.previousLocation = active->touch.location;
    active->touch.location = location;
    // A copy, because a call-back may use cancelTouchesOf, which erases from the original.
    std::vector<Entry*> claimers = active->claimers;
    for (Entry* e : claimers) {
        if (e->removed || !e->owner->isRunning()) continue;
        Ref<TouchListener> listener = e->touch;
        if (listener->onTouchMoved) listener->onTouchMoved(&active->touch);
    }
}

// Takes the touches away from listeners on root and on the nodes below it; claimers elsewhere keep
// the gesture. Ancestry is read through getParent, so call this while the subtree is still linked.
// Unlike the other deliveries it doesn't ask whether the node is running.
void EventDispatcher::cancelTouchesOf(Node* root) {
    if (!root) return;
    DeliveryScope scope(dispatching_, [this] { purge(); });
    auto under = [root](const Entry* e) {
        if (e->removed) return false;
        for (const Node* n = e->owner; n; n = n->getParent())
            if (n == root) return true;
        return false;
    };
    // A call-back may end or begin touches: work on a copy, and on touches still down.
    std::vector<std::shared_ptr<ActiveTouch>> touches;
    for (const auto& [id, active] : touches_)
        touches.push_back(active);
    for (const std::shared_ptr<ActiveTouch>& active : touches) {
        std::vector<Entry*> letGo;
        auto& claimers = active->claimers;
        // All claims under root are erased before the first call-back, so if that call-back ends
        // the same touch, these listeners aren't told a second time.
        for (auto it = claimers.begin(); it != claimers.end();) {
            if (under(*it)) {
                letGo.push_back(*it);
                it = claimers.erase(it);
            } else {
                ++it;
            }
        }
        for (Entry* e : letGo) {
            if (e->removed) continue;
            Ref<TouchListener> listener = e->touch;
            if (listener->onTouchCancelled) listener->onTouchCancelled(&active->touch);
        }
    }
}

void EventDispatcher::touchEnded(int id, Vec2 location) { finishTouch(id, &location, false); }

void EventDispatcher::touchCancelled(int id) { finishTouch(id, nullptr, true); }

void EventDispatcher::finishTouch(int id, const Vec2* location, bool cancelled) {
    auto it = touches_.find(id);
    if (it == touches_.end()) return;
    std::shared_ptr<ActiveTouch> active = it->second;
    // Erased before the call-backs, so ending the same id again from one of them does nothing, and
    // a new touch may reuse the id. It also puts the claimers out of reach of cancelTouchesOf, so
    // the loop below needs no copy.
    touches_.erase(it);
    DeliveryScope scope(dispatching_, [this] { purge(); });
    // A cancel brings no location; the touch keeps its last one.
    if (location) {
        active->touch.previousLocation = active->touch.location;
        active->touch.location = *location;
    }
    for (Entry* e : active->claimers) {
        if (e->removed || !e->owner->isRunning()) continue;
        Ref<TouchListener> listener = e->touch;
        auto& handler = cancelled ? listener->onTouchCancelled : listener->onTouchEnded;
        if (handler) handler(&active->touch);
    }
}

void EventDispatcher::keyPressed(KeyCode key) {
    if (!inputAllowed()) return;
    DeliveryScope scope(dispatching_, [this] { purge(); });
    // Keys have no claim or swallowing: a listener can't keep a key from those after it.
    for (Entry* e : listenersInPriorityOrder(keyEntries_)) {
        if (e->removed || !e->owner->isRunning()) continue;
        Ref<KeyListener> listener = e->key;
        if (listener->onKeyPressed) listener->onKeyPressed(key);
    }
}

void EventDispatcher::keyReleased(KeyCode key) {
    if (!inputAllowed()) return;
    DeliveryScope scope(dispatching_, [this] { purge(); });
    // Ranked afresh, with nothing kept from the press: a listener added in between hears the
    // release alone.
    for (Entry* e : listenersInPriorityOrder(keyEntries_)) {
        if (e->removed || !e->owner->isRunning()) continue;
        Ref<KeyListener> listener = e->key;
        if (listener->onKeyReleased) listener->onKeyReleased(key);
    }
}

} // namespace engine
