// SDL events to engine input.
#include "engine/platform/sdl/sdl_input.h"

#include <SDL.h>

#include <algorithm>

#include "engine/director.h"
#include "engine/input/event_dispatcher.h"

namespace engine {

// Turns SDL events into touches and keys for the dispatcher, and window changes into handler
// calls. Events come in through handle(), which passes window events on to windowEvent(). The
// mouse is touch 0 and fingers take ids from 1 up, so the two can't collide. Pointer positions go
// through windowToDesign(), which relies on the sizes last given to setSizes(). Going to the
// background cancels whatever is held, and the later release of a cancelled touch is then ignored.
SdlInput::SdlInput(EventDispatcher& dispatcher, Handlers handlers)
    : dispatcher_(dispatcher), handlers_(std::move(handlers)) {}

// Finger positions are scaled by the window size, so this has to run before the first touch and
// again after each resize.
void SdlInput::setSizes(Size windowPoints, Size framePixels) {
    windowPoints_ = windowPoints;
    framePixels_ = framePixels;
}

// With a window 800 points wide and a frame of 1600 pixels, sx is 2 and x = 100 becomes pixel 200
// before the director converts it. A zero window size falls back to a scale of 1 instead of
// dividing by zero.
Vec2 SdlInput::windowToDesign(float x, float y) const {
    // Mouse positions come in screen points; on high-DPI screens the drawable has more pixels.
    const float sx = windowPoints_.width > 0 ? framePixels_.width / windowPoints_.width : 1.0f;
    const float sy = windowPoints_.height > 0 ? framePixels_.height / windowPoints_.height : 1.0f;
    return Director::getInstance().convertToDesign(Vec2(x * sx, y * sy));
}

KeyCode SdlInput::translateKey(int32_t sdlKey) {
    switch (sdlKey) {
    case SDLK_ESCAPE:
    case SDLK_AC_BACK:
        return KeyCode::Back;
    case SDLK_MENU:
    case SDLK_APPLICATION:
        return KeyCode::Menu;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
        return KeyCode::Enter;
    case SDLK_SPACE:
        return KeyCode::Space;
    case SDLK_F11:
        return KeyCode::F11;
    default:
        return KeyCode::Other;
    }
}

int SdlInput::fingerTouchId(int64_t device, int64_t finger) {
    auto key = std::make_pair(device, finger);
    auto found = fingers_.find(key);
    if (found != fingers_.end()) return found->second;
    // The lowest free id from 1 up: SDL's finger ids are large and arbitrary, the game's are small.
    int id = 1;
    // With ids 1 and 3 taken, the search stops at 2.
    while (std::any_of(fingers_.begin(), fingers_.end(),
                       [id](const auto& entry) { return entry.second == id; }))
        ++id;
    fingers_[key] = id;
    return id;
}

void SdlInput::cancelTouches() {
    if (mouseDown_) {
        // Cleared before the call, so that a listener leading back here doesn't cancel the same
        // touch twice.
        mouseDown_ = false;
        dispatcher_.touchCancelled(0);
    }
    // The map is emptied before any listener runs, so the loop walks a copy that call-backs can't
    // change. The clear() is there because a moved-from map has no guaranteed content.
    auto fingers = std::move(fingers_);
    fingers_.clear();
    for (const auto& [key, id] : fingers)
        dispatcher_.touchCancelled(id);
}

// Handlers hear only a change of the combined state. If minimising has already put the window in
// the background, a focus loss after it is stored but reported to nobody.
void SdlInput::setBackgroundFlags(bool minimized, bool hidden, bool focused) {
    const bool wasBackground = isInBackground();
    minimized_ = minimized;
    hidden_ = hidden;
    focused_ = focused;
    const bool nowBackground = isInBackground();
    if (nowBackground == wasBackground) return;
    if (nowBackground) {
        // A gesture can't go on while the window is away: its listeners hear a cancel.
        cancelTouches();
        if (handlers_.enterBackground) handlers_.enterBackground();
    } else if (handlers_.enterForeground) {
        handlers_.enterForeground();
    }
}

void SdlInput::windowEvent(const SDL_Event& event) {
    switch (event.window.event) {
    case SDL_WINDOWEVENT_MINIMIZED:
        setBackgroundFlags(true, hidden_, focused_);
        break;
    // Maximising also ends a minimised state, so both clear the same flag.
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_MAXIMIZED:
        setBackgroundFlags(false, hidden_, focused_);
        break;
    case SDL_WINDOWEVENT_HIDDEN:
        setBackgroundFlags(minimized_, true, focused_);
        break;
    case SDL_WINDOWEVENT_SHOWN:
        setBackgroundFlags(minimized_, false, focused_);
        break;
    case SDL_WINDOWEVENT_FOCUS_LOST:
        setBackgroundFlags(minimized_, hidden_, false);
        break;
    case SDL_WINDOWEVENT_FOCUS_GAINED:
        setBackgroundFlags(minimized_, hidden_, true);
        break;
    case SDL_WINDOWEVENT_SIZE_CHANGED:
    case SDL_WINDOWEVENT_RESIZED:
        if (handlers_.resized) handlers_.resized();
        break;
    case SDL_WINDOWEVENT_CLOSE:
        if (handlers_.quit) handlers_.quit();
        break;
    case SDL_WINDOWEVENT_EXPOSED:
        if (handlers_.exposed) handlers_.exposed();
        break;
    default:
        break;
    }
}

void SdlInput::handle(const SDL_Event& event) {
    switch (event.type) {
    case SDL_QUIT:
        if (handlers_.quit) handlers_.quit();
        break;
    // Shares the minimised flag with the window events, so a restore from either source clears it.
    case SDL_APP_WILLENTERBACKGROUND:
        setBackgroundFlags(true, hidden_, focused_);
        break;
    case SDL_APP_DIDENTERFOREGROUND:
        setBackgroundFlags(false, hidden_, focused_);
        break;
    case SDL_WINDOWEVENT:
        windowEvent(event);
        break;

    case SDL_MOUSEBUTTONDOWN:
        // SDL also reports fingers as a simulated mouse; taking those events too would make every
        // finger a second touch.
        if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT)
            break;
        if (mouseDown_) break;
        mouseDown_ = true;
        dispatcher_.touchBegan(0, windowToDesign(float(event.button.x), float(event.button.y)));
        break;
    case SDL_MOUSEMOTION:
        // Motion without the button held is only hovering and belongs to no touch.
        if (event.motion.which == SDL_TOUCH_MOUSEID || !mouseDown_) break;
        dispatcher_.touchMoved(0, windowToDesign(float(event.motion.x), float(event.motion.y)));
        break;
    case SDL_MOUSEBUTTONUP:
        if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT)
            break;
        if (!mouseDown_) break;
        mouseDown_ = false;
        dispatcher_.touchEnded(0, windowToDesign(float(event.button.x), float(event.button.y)));
        break;

    case SDL_FINGERDOWN: {
        auto key = std::make_pair(int64_t(event.tfinger.touchId), int64_t(event.tfinger.fingerId));
        if (fingers_.count(key)) break;
        const int id = fingerTouchId(key.first, key.second);
        // SDL gives finger positions as fractions of the window: 0.5 in a window 800 points wide
        // is point 400, which windowToDesign() then takes like a mouse position.
        dispatcher_.touchBegan(id, windowToDesign(event.tfinger.x * windowPoints_.width,
                                                  event.tfinger.y * windowPoints_.height));
        break;
    }
    case SDL_FINGERMOTION: {
        auto found =
            fingers_.find({int64_t(event.tfinger.touchId), int64_t(event.tfinger.fingerId)});
        // A finger already cancelled is no longer in the map, so its remaining motion is dropped
        // until it goes down again.
        if (found == fingers_.end()) break;
        dispatcher_.touchMoved(found->second,
                               windowToDesign(event.tfinger.x * windowPoints_.width,
                                              event.tfinger.y * windowPoints_.height));
        break;
    }
    case SDL_FINGERUP: {
        auto found =
            fingers_.find({int64_t(event.tfinger.touchId), int64_t(event.tfinger.fingerId)});
        if (found == fingers_.end()) break;
        // Copied out first, since erasing the entry invalidates the iterator.
        const int id = found->second;
        fingers_.erase(found);
        dispatcher_.touchEnded(id, windowToDesign(event.tfinger.x * windowPoints_.width,
                                                  event.tfinger.y * windowPoints_.height));
        break;
    }

    case SDL_KEYDOWN: {
        // A held key counts as one press, however long it repeats.
        if (event.key.repeat) break;
        const int32_t key = event.key.keysym.sym;
        const bool altEnter =
            (key == SDLK_RETURN || key == SDLK_KP_ENTER) && (event.key.keysym.mod & KMOD_ALT);
        if (key == SDLK_F11 || altEnter) {
            // The press never reaches the dispatcher, so its release is held back too; otherwise
            // listeners would hear a release without a press.
            swallowedKeyUp_ = key;
            if (handlers_.toggleFullscreen) handlers_.toggleFullscreen();
            break;
        }
        dispatcher_.keyPressed(translateKey(key));
        break;
    }
    case SDL_KEYUP: {
        const int32_t key = event.key.keysym.sym;
        // Compares the key alone, so Enter is still caught when Alt was let go first.
        if (key == swallowedKeyUp_) {
            swallowedKeyUp_ = 0;
            break;
        }
        dispatcher_.keyReleased(translateKey(key));
        break;
    }
    default:
        break;
    }
}

} // namespace engine
