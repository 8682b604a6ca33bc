// html5 events to engine input.
#include "engine/platform/web/web_input.h"

#include <emscripten/html5.h>

#include <algorithm>

#include "engine/base/log.h"
#include "engine/director.h"
#include "engine/input/event_dispatcher.h"
#include "engine/platform/web/web_glue.h"
#include "engine/platform/web/web_platform.h"

namespace engine {

namespace {

// Receives browser events through C callbacks, whose user data is the WebInput itself, and passes
// them to the dispatcher as touches and keys. attach registers the callbacks and the destructor
// removes them. Positions go through canvasToDesign, window positions by way of windowToDesign
// first. mouseDown_ and fingers_ record which touches are open, so that moves and ends without a
// beginning are dropped and cancelTouches can close the rest when the page is hidden. The boolean
// results travel back to the browser, where true suppresses its default action.
WebInput& self(void* userData) { return *static_cast<WebInput*>(userData); }

EM_BOOL onMouse(int type, const EmscriptenMouseEvent* event, void* userData) {
    switch (type) {
    // Down is heard on the canvas (targetX/Y are canvas positions); move and up on the window,
    // so that a drag that leaves the canvas still ends (there targetX/Y are window positions).
    case EMSCRIPTEN_EVENT_MOUSEDOWN:
        return self(userData).mouseDown(event->button, double(event->targetX),
                                        double(event->targetY));
    case EMSCRIPTEN_EVENT_MOUSEMOVE:
        return self(userData).mouseMove(double(event->targetX), double(event->targetY));
    case EMSCRIPTEN_EVENT_MOUSEUP:
        return self(userData).mouseUp(event->button, double(event->targetX),
                                      double(event->targetY));
    default:
        return EM_FALSE;
    }
}

EM_BOOL onTouch(int type, const EmscriptenTouchEvent* event, void* userData) {
    WebInput::TouchPhase phase = WebInput::TouchPhase::Began;
    switch (type) {
    case EMSCRIPTEN_EVENT_TOUCHSTART:
        phase = WebInput::TouchPhase::Began;
        break;
    case EMSCRIPTEN_EVENT_TOUCHMOVE:
        phase = WebInput::TouchPhase::Moved;
        break;
    case EMSCRIPTEN_EVENT_TOUCHEND:
        phase = WebInput::TouchPhase::Ended;
        break;
    case EMSCRIPTEN_EVENT_TOUCHCANCEL:
        phase = WebInput::TouchPhase::Cancelled;
        break;
    default:
        return EM_FALSE;
    }
    // The event's touches array has 32 entries, so the count is held to what can be indexed.
    const int count = std::clamp(event->numTouches, 0, 32);
    for (int i = 0; i < count; ++i) {
        const EmscriptenTouchPoint& point = event->touches[i];
        // The event also lists fingers that did not change. Without this test, lifting one finger
        // would end the touches of those still down.
        if (!point.isChanged) continue;
        self(userData).touch(phase, point.identifier, double(point.targetX), double(point.targetY));
    }
    // Taken whole: no scrolling, zooming or mouse events made from the touch.
    return EM_TRUE;
}

EM_BOOL onKey(int type, const EmscriptenKeyboardEvent* event, void* userData) {
    return self(userData).key(type == EMSCRIPTEN_EVENT_KEYDOWN, event->key, event->repeat);
}

EM_BOOL onVisibility(int, const EmscriptenVisibilityChangeEvent* event, void* userData) {
    self(userData).visibility(event->hidden);
    return EM_FALSE;
}

} // namespace

WebInput::WebInput(EventDispatcher& dispatcher, WebPlatform& platform, Handlers handlers)
    : dispatcher_(dispatcher), platform_(platform), handlers_(std::move(handlers)) {}

WebInput::~WebInput() {
    // The browser side holds this object's address as user data, so the callbacks must go before
    // the object does. The canvas name is read from platform_, which must therefore still be alive
    // here.
    if (!attached_) return;
    const char* canvas = platform_.canvas().c_str();
    emscripten_set_mousedown_callback(canvas, nullptr, EM_FALSE, nullptr);
    emscripten_set_mousemove_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_FALSE, nullptr);
    emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_FALSE, nullptr);
    emscripten_set_touchstart_callback(canvas, nullptr, EM_FALSE, nullptr);
    emscripten_set_touchmove_callback(canvas, nullptr, EM_FALSE, nullptr);
    emscripten_set_touchend_callback(canvas, nullptr, EM_FALSE, nullptr);
    emscripten_set_touchcancel_callback(canvas, nullptr, EM_FALSE, nullptr);
    emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_FALSE, nullptr);
    emscripten_set_keyup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_FALSE, nullptr);
    emscripten_set_visibilitychange_callback(nullptr, EM_FALSE, nullptr);
    emscripten_set_resize_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_FALSE, nullptr);
}

void WebInput::attach() {
    // A second call changes nothing. A canvas that cannot be heard is logged, and the remaining
    // callbacks are still registered.
    if (attached_) return;
    attached_ = true;
    const char* canvas = platform_.canvas().c_str();
    if (emscripten_set_mousedown_callback(canvas, this, EM_TRUE, onMouse) !=
        EMSCRIPTEN_RESULT_SUCCESS)
        logError("cannot hear the mouse on the canvas '%s'", canvas);
    emscripten_set_mousemove_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, onMouse);
    emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, onMouse);
    if (emscripten_set_touchstart_callback(canvas, this, EM_TRUE, onTouch) !=
        EMSCRIPTEN_RESULT_SUCCESS)
        logError("cannot hear touches on the canvas '%s'", canvas);
    emscripten_set_touchmove_callback(canvas, this, EM_TRUE, onTouch);
    emscripten_set_touchend_callback(canvas, this, EM_TRUE, onTouch);
    emscripten_set_touchcancel_callback(canvas, this, EM_TRUE, onTouch);
    emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, onKey);
    emscripten_set_keyup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, onKey);
    emscripten_set_visibilitychange_callback(this, EM_FALSE, onVisibility);
    emscripten_set_resize_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_FALSE,
                                   [](int, const EmscriptenUiEvent*, void* userData) -> EM_BOOL {
                                       WebInput& input = self(userData);
                                       // A handler may be left unset, and calling an empty
                                       // std::function throws.
                                       if (input.handlers_.resized) input.handlers_.resized();
                                       return EM_FALSE;
                                   });
    EmscriptenVisibilityChangeEvent status;
    // Takes the page's present state as the starting point, so that visibility() reacts only to a
    // change from it. No handler is called for a page that starts hidden.
    if (emscripten_get_visibility_status(&status) == EMSCRIPTEN_RESULT_SUCCESS)
        hidden_ = status.hidden;
}

Vec2 WebInput::canvasToDesign(double x, double y) const {
    // CSS pixels on the canvas to pixels of its drawing buffer, which the director's frame is.
    const Size css = platform_.cssSize();
    const Size pixels = platform_.drawableSize();
    // A canvas 480 CSS pixels wide with a 960 pixel buffer gives a factor of 2, so x = 240 becomes
    // 480. A size of zero falls back to 1 instead of dividing by it.
    const double sx = css.width > 0 ? pixels.width / css.width : 1.0;
    const double sy = css.height > 0 ? pixels.height / css.height : 1.0;
    return Director::getInstance().convertToDesign(Vec2(float(x * sx), float(y * sy)));
}

Vec2 WebInput::windowToDesign(double x, double y) const {
    double left = 0, top = 0;
    // Asked afresh for each event, since scrolling or a new layout moves the canvas. With the
    // canvas at left = 100, window x = 340 is canvas x = 240.
    tarvolin_page_canvas_offset(platform_.canvas().c_str(), &left, &top);
    return canvasToDesign(x - left, y - top);
}

KeyCode WebInput::translateKey(const std::string& key) {
    if (key == "Escape" || key == "GoBack" || key == "BrowserBack") return KeyCode::Back;
    if (key == "ContextMenu") return KeyCode::Menu;
    if (key == "Enter") return KeyCode::Enter;
    if (key == " ") return KeyCode::Space;
    if (key == "F11") return KeyCode::F11;
    return KeyCode::Other;
}

bool WebInput::mouseDown(int button, double canvasX, double canvasY) {
    // Only the main button (0) counts, and a press while one is open is refused, so touch 0 can't
    // begin twice. False leaves the event to the browser.
    if (button != 0 || mouseDown_) return false;
    mouseDown_ = true;
    dispatcher_.touchBegan(0, canvasToDesign(canvasX, canvasY));
    return true;
}

bool WebInput::mouseMove(double windowX, double windowY) {
    // Movement without a press is not a touch and stays with the browser.
    if (!mouseDown_) return false;
    dispatcher_.touchMoved(0, windowToDesign(windowX, windowY));
    return true;
}

bool WebInput::mouseUp(int button, double windowX, double windowY) {
    // The window hears releases from the whole page; only one that closes a press begun on the
    // canvas is taken.
    if (button != 0 || !mouseDown_) return false;
    mouseDown_ = false;
    dispatcher_.touchEnded(0, windowToDesign(windowX, windowY));
    return true;
}

int WebInput::fingerTouchId(long identifier) {
    auto found = fingers_.find(identifier);
    if (found != fingers_.end()) return found->second;
    // The lowest free id from 1 up: the browser's identifiers may be large, the game's are small.
    int id = 1;
    // Ids are reused once their finger is gone: with 1 and 3 in use, the next finger gets 2. The
    // mouse has 0, so the search starts above it.
    while (std::any_of(fingers_.begin(), fingers_.end(),
                       [id](const auto& entry) { return entry.second == id; }))
        ++id;
    fingers_[identifier] = id;
    return id;
}

void WebInput::touch(TouchPhase phase, long identifier, double canvasX, double canvasY) {
    auto found = fingers_.find(identifier);
    switch (phase) {
    case TouchPhase::Began:
        if (found != fingers_.end()) return;
        dispatcher_.touchBegan(fingerTouchId(identifier), canvasToDesign(canvasX, canvasY));
        return;
    case TouchPhase::Moved:
        // A finger cancelled by cancelTouches may still be on the screen; its later moves and its
        // end find no entry and are ignored until it touches anew.
        if (found == fingers_.end()) return;
        dispatcher_.touchMoved(found->second, canvasToDesign(canvasX, canvasY));
        return;
    case TouchPhase::Ended:
    case TouchPhase::Cancelled: {
        if (found == fingers_.end()) return;
        // Copied out first, because erase invalidates the iterator. The entry goes before the
        // dispatch, so a listener that leads to cancelTouches can't cancel this touch a second
        // time.
        const int id = found->second;
        fingers_.erase(found);
        if (phase == TouchPhase::Ended)
            dispatcher_.touchEnded(id, canvasToDesign(canvasX, canvasY));
        else
            dispatcher_.touchCancelled(id);
        return;
    }
    }
}

bool WebInput::key(bool pressed, const std::string& key, bool repeat) {
    const KeyCode code = translateKey(key);
    // The browser keeps its own keys (reload, developer tools, fullscreen with F11).
    if (code == KeyCode::Other || code == KeyCode::F11) return false;
    // A held key is still claimed from the browser, but the game hears just the first press.
    if (repeat) return true;
    if (pressed)
        dispatcher_.keyPressed(code);
    else
        dispatcher_.keyReleased(code);
    return true;
}

void WebInput::cancelTouches() {
    if (mouseDown_) {
        mouseDown_ = false;
        dispatcher_.touchCancelled(0);
    }
    // The map is emptied before any listener runs, so code called from a cancel already sees no
    // open fingers. The clear is needed because a moved-from map has no guaranteed contents.
    auto fingers = std::move(fingers_);
    fingers_.clear();
    for (const auto& [identifier, id] : fingers)
        dispatcher_.touchCancelled(id);
}

void WebInput::visibility(bool hidden) {
    // A repeated report of the same state is dropped, so the background and foreground handlers
    // run once per change.
    if (hidden == hidden_) return;
    hidden_ = hidden;
    if (hidden) {
        // A gesture can't go on while the page is away: its listeners hear a cancel.
        cancelTouches();
        if (handlers_.enterBackground) handlers_.enterBackground();
    } else if (handlers_.enterForeground) {
        handlers_.enterForeground();
    }
}

} // namespace engine
