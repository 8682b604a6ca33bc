// EventDispatcher: routes touches and keys from the platform to listeners.
//
// Touch priority follows the scene graph: the listener whose node is drawn on top hears first.
// A listener that claims a touch and swallows keeps it from the rest. Input is off while the
// director runs a transition. Only listeners of running nodes hear anything: a scene that stops
// settles its touches as cancelled (cancelTouchesOf) and then hears no more.
#pragma once

#include <map>
#include <memory>
#include <vector>

#include "engine/input/listeners.h"

namespace engine {

class Node;

class EventDispatcher {
  public:
    EventDispatcher();
    ~EventDispatcher();
    // It owns its entries: a copy would free them twice.
    EventDispatcher(const EventDispatcher&) = delete;
    EventDispatcher& operator=(const EventDispatcher&) = delete;

    void addTouchListener(const Ref<TouchListener>& listener, Node* owner);
    void addKeyListener(const Ref<KeyListener>& listener, Node* owner);
    void removeListener(TouchListener* listener);
    void removeListener(KeyListener* listener);
    // Every listener tied to the node (nodes call this when they are destroyed).
    void removeListenersFor(Node* owner);
    void removeAllListeners();

    // Input from the platform, in design points. Safe to call at any time: during a transition
    // or with no running scene, touches are dropped (a gesture that began before keeps its
    // listeners and is ended or cancelled normally). A touch that begins outside the design area
    // (in the bands around it) is dropped too; one that began inside goes on wherever it moves.
    void touchBegan(int id, Vec2 location);
    void touchMoved(int id, Vec2 location);
    void touchEnded(int id, Vec2 location);
    void touchCancelled(int id);
    void keyPressed(KeyCode key);
    void keyReleased(KeyCode key);
    // A node (a scene, as it stops) lets go of every touch it or a node under it holds: each of
    // those listeners hears the touch cancelled now, and nothing of it afterwards.
    void cancelTouchesOf(Node* root);

    void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isEnabled() const { return enabled_; }
    // Number of touches currently down.
    size_t activeTouchCount() const { return touches_.size(); }

  private:
    struct Entry;
    struct ActiveTouch;
    // Live entries of running nodes in the running scene, the node drawn on top first.
    std::vector<Entry*> touchListenersInPriorityOrder();
    using Entries = std::vector<std::unique_ptr<Entry>>;
    std::vector<Entry*> listenersInPriorityOrder(const Entries& entries);
    bool inputAllowed() const;
    void finishTouch(int id, const Vec2* location, bool cancelled);
    // Entries are only marked while events are being delivered and freed afterwards, so that a
    // call-back may remove any listener, its own included.
    void markRemoved(Entry* entry);
    void purge();

    Entries touchEntries_;
    Entries keyEntries_;
    std::map<int, std::shared_ptr<ActiveTouch>> touches_;
    bool enabled_ = true;
    int dispatching_ = 0; // depth of deliveries in progress
    bool purgePending_ = false;
    uint64_t nextSerial_ = 0;
};

} // namespace engine
