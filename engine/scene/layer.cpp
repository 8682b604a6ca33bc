/*
 * Connects a layer to the event dispatcher: touch and key listeners are made on request, and their
 * lambdas forward each event to the layer's virtual handlers. Those lambdas hold a bare `this`, so
 * the destructor unregisters whatever is still registered. A listener member is non-null exactly
 * while that kind of input is switched on.
 */
#include "engine/scene/layer.h"

#include "engine/context/engine_context.h"
#include "engine/input/event_dispatcher.h"
#include "engine/input/listeners.h"

namespace engine {

Ref<Layer> Layer::create() {
    Ref<Layer> layer = makeRef<Layer>();
    layer->init();
    return layer;
}

Layer::Layer() { setContentSize(EngineContext::get().frame().visibleSize); }

Layer::~Layer() {
    EventDispatcher& dispatcher = EngineContext::get().dispatcher();
    if (touchListener_) dispatcher.removeListener(touchListener_.get());
    if (keyListener_) dispatcher.removeListener(keyListener_.get());
}

bool Layer::init() { return true; }

TouchListener* Layer::enableTouchHandlers(bool swallow) {
    // Dropping the earlier listener first keeps one touch from reaching the handlers twice, and
    // lets a repeated call change `swallow`.
    disableTouchHandlers();
    Ref<TouchListener> listener = TouchListener::create();
    listener->onTouchBegan = [this](Touch* t) { return onTouchBegan(t); };
    listener->onTouchMoved = [this](Touch* t) { onTouchMoved(t); };
    listener->onTouchEnded = [this](Touch* t) { onTouchEnded(t); };
    listener->onTouchCancelled = [this](Touch* t) { onTouchCancelled(t); };
    listener->setSwallowTouches(swallow);
    EngineContext::get().dispatcher().addTouchListener(listener, this);
    touchListener_ = listener;
    return touchListener_.get();
}

void Layer::disableTouchHandlers() {
    if (!touchListener_) return;
    EngineContext::get().dispatcher().removeListener(touchListener_.get());
    touchListener_.reset();
}

void Layer::setKeypadEnabled(bool enabled) {
    EventDispatcher& dispatcher = EngineContext::get().dispatcher();
    if (!enabled) {
        if (keyListener_) dispatcher.removeListener(keyListener_.get());
        keyListener_.reset();
        return;
    }
    // A second listener would report each release twice, and overwriting the member would leave
    // the first one out of the destructor's reach.
    if (keyListener_) return;
    Ref<KeyListener> listener = KeyListener::create();
    listener->onKeyReleased = [this](KeyCode key) { onKeyReleased(key); };
    dispatcher.addKeyListener(listener, this);
    keyListener_ = listener;
}

} // namespace engine
