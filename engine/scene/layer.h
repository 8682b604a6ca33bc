// Layer: the base of every game scene's content. Offers the one-by-one touch handlers and the
// key-released handler as virtuals, wired to the dispatcher on request.
#pragma once

#include "engine/input/key_code.h"
#include "engine/input/touch.h"
#include "engine/scene/node.h"

namespace engine {

class TouchListener;
class KeyListener;

class Layer : public Node {
  public:
    static Ref<Layer> create();
    Layer(); // content size = the visible size
    ~Layer() override;
    const char* typeName() const override { return "Layer"; }

    // Game scenes override init to build themselves; false means the scene could not be built.
    virtual bool init();

    // Registers a one-by-one touch listener calling the four handlers below, with this layer's
    // scene-graph priority. Calling it again replaces the earlier listener.
    TouchListener* enableTouchHandlers(bool swallow);
    void disableTouchHandlers();
    // Key releases reach onKeyReleased while enabled.
    void setKeypadEnabled(bool enabled);
    bool isKeypadEnabled() const { return keyListener_ != nullptr; }

    virtual bool onTouchBegan(Touch* touch) {
        (void)touch;
        return false;
    }
    virtual void onTouchMoved(Touch* touch) { (void)touch; }
    virtual void onTouchEnded(Touch* touch) { (void)touch; }
    virtual void onTouchCancelled(Touch* touch) { (void)touch; }
    virtual void onKeyReleased(KeyCode key) { (void)key; }

  private:
    Ref<TouchListener> touchListener_;
    Ref<KeyListener> keyListener_;
};

// Creates T (a Layer subclass with a default constructor) and runs its init; null on failure.
template <class T> Ref<T> createLayer() {
    Ref<T> layer = makeRef<T>();
    if (!layer->init()) return nullptr;
    return layer;
}

} // namespace engine
