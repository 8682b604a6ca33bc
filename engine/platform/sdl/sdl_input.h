// SdlInput: turns SDL events into the engine's touches, keys and window changes. The mouse is
// touch 0 (SDL's own mouse events made from touches are ignored, so a finger never counts twice);
// fingers are touches 1, 2, ...; Escape and the Android back key are the back key.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <utility>

#include "engine/base/geometry.h"
#include "engine/input/key_code.h"

union SDL_Event;

namespace engine {

class EventDispatcher;

class SdlInput {
  public:
    struct Handlers {
        std::function<void()> quit;
        std::function<void()> toggleFullscreen; // F11, Alt+Enter
        std::function<void()> enterBackground;  // minimised, hidden or focus lost
        std::function<void()> enterForeground;  // back from all of those
        std::function<void()> resized;          // the drawable size may have changed
        std::function<void()> exposed;          // the window's picture was lost: draw it again
    };

    SdlInput(EventDispatcher& dispatcher, Handlers handlers);

    // The window's size in screen points and its drawable's in pixels, for converting positions.
    void setSizes(Size windowPoints, Size framePixels);
    void handle(const SDL_Event& event);

    bool isInBackground() const { return minimized_ || hidden_ || !focused_; }
    bool isMouseDown() const { return mouseDown_; }
    size_t fingersDown() const { return fingers_.size(); }

    // The key code the game sees for an SDL key code.
    static KeyCode translateKey(int32_t sdlKey);

  private:
    Vec2 windowToDesign(float x, float y) const;
    void windowEvent(const SDL_Event& event);
    void setBackgroundFlags(bool minimized, bool hidden, bool focused);
    void cancelTouches();
    int fingerTouchId(int64_t device, int64_t finger);

    EventDispatcher& dispatcher_;
    Handlers handlers_;
    Size windowPoints_{960, 640};
    Size framePixels_{960, 640};
    bool mouseDown_ = false;
    std::map<std::pair<int64_t, int64_t>, int> fingers_;
    bool minimized_ = false, hidden_ = false, focused_ = true;
    int32_t swallowedKeyUp_ = 0; // the key of a toggle whose release must not reach the game
};

} // namespace engine
