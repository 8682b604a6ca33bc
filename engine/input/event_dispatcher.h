// EventDispatcher: routes touches and keys from the platform to listeners.
//
// Touch priority follows the scene graph: the listener whose node is drawn on top hears first.
// A listener that claims a touch and swallows keeps it from the rest. Input is off while the
// director runs a transition.
#pragma once

#include <map>
#include <vector>

#include "input/listeners.h"

namespace engine {

class Node;

class EventDispatcher {
public:
    EventDispatcher();
    ~EventDispatcher();

    void addTouchListener(const Ref<TouchListener>& listener, Node* owner);
    void addKeyListener(const Ref<KeyListener>& listener, Node* owner);
    void removeListener(TouchListener* listener);
    void removeListener(KeyListener* listener);
    // Every listener tied to the node (nodes call this when they are destroyed).
    void removeListenersFor(Node* owner);
    void removeAllListeners();

    // Input from the platform, in design points. Safe to call at any time: during a transition
    // or with no running scene, touches are dropped (a gesture that began before keeps its
    // listeners and is ended or cancelled normally).
    void touchBegan(int id, Vec2 location);
    void touchMoved(int id, Vec2 location);
    void touchEnded(int id, Vec2 location);
    void touchCancelled(int id);
    void keyPressed(KeyCode key);
    void keyReleased(KeyCode key);

    void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isEnabled() const { return enabled_; }
    // Number of touches currently down.
    size_t activeTouchCount() const { return touches_.size(); }

private:
    struct Entry;
    struct ActiveTouch;
    std::vector<Entry*> touchListenersInPriorityOrder();

    std::vector<Entry*> touchEntries_;
    std::vector<Entry*> keyEntries_;
    std::map<int, ActiveTouch*> touches_;
    bool enabled_ = true;
    bool dispatching_ = false;
};

} // namespace engine
