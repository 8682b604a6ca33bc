// Listeners for touches and keys. A listener is tied to a node: it hears events only while that
// node is running, and goes away with it.
#pragma once

#include <functional>

#include "engine/base/ref.h"
#include "engine/input/key_code.h"
#include "engine/input/touch.h"

namespace engine {

class TouchListener : public RefCounted {
  public:
    static Ref<TouchListener> create() { return makeRef<TouchListener>(); }

    // Returning true claims the touch: moved, ended and cancelled then reach this listener.
    std::function<bool(Touch*)> onTouchBegan;
    std::function<void(Touch*)> onTouchMoved;
    std::function<void(Touch*)> onTouchEnded;
    std::function<void(Touch*)> onTouchCancelled;

    // A claimed touch that is swallowed reaches no listener of lower priority.
    void setSwallowTouches(bool swallow) { swallow_ = swallow; }
    bool isSwallowTouches() const { return swallow_; }
    void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isEnabled() const { return enabled_; }

  private:
    bool swallow_ = false;
    bool enabled_ = true;
};

class KeyListener : public RefCounted {
  public:
    static Ref<KeyListener> create() { return makeRef<KeyListener>(); }
    std::function<void(KeyCode)> onKeyPressed;
    std::function<void(KeyCode)> onKeyReleased;
};

} // namespace engine
