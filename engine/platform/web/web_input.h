// WebInput: turns the browser's html5 events into the engine's touches, keys and page changes.
// The mouse is touch 0 and fingers are touches 1, 2, ... (touch events are taken whole, so the
// browser makes no mouse events of them and a finger never counts twice); Escape is the back key.
// Positions go from CSS pixels on the canvas to design points.
#pragma once

#include <functional>
#include <map>
#include <string>

#include "engine/base/geometry.h"
#include "engine/input/key_code.h"

namespace engine {

class EventDispatcher;
class WebPlatform;

class WebInput {
  public:
    struct Handlers {
        std::function<void()> enterBackground; // the page is hidden (another tab, minimised)
        std::function<void()> enterForeground; // visible again
        std::function<void()> resized;         // the window, and so the canvas, changed size
    };

    WebInput(EventDispatcher& dispatcher, WebPlatform& platform, Handlers handlers);
    ~WebInput();
    WebInput(const WebInput&) = delete;
    WebInput& operator=(const WebInput&) = delete;

    // Registers the callbacks on the canvas, the window and the document.
    void attach();

    bool isInBackground() const { return hidden_; }
    bool isMouseDown() const { return mouseDown_; }
    size_t fingersDown() const { return fingers_.size(); }

    // The key code the game sees for a KeyboardEvent's `key`.
    static KeyCode translateKey(const std::string& key);

    // Browser-side entry points (the html5 callbacks call these).
    bool mouseDown(int button, double canvasX, double canvasY);
    bool mouseMove(double windowX, double windowY);
    bool mouseUp(int button, double windowX, double windowY);
    enum class TouchPhase { Began, Moved, Ended, Cancelled };
    void touch(TouchPhase phase, long identifier, double canvasX, double canvasY);
    bool key(bool pressed, const std::string& key, bool repeat);
    void visibility(bool hidden);

  private:
    Vec2 canvasToDesign(double x, double y) const;
    Vec2 windowToDesign(double x, double y) const;
    void cancelTouches();
    int fingerTouchId(long identifier);

    EventDispatcher& dispatcher_;
    WebPlatform& platform_;
    Handlers handlers_;
    bool attached_ = false;
    bool mouseDown_ = false;
    std::map<long, int> fingers_; // the browser's touch identifier to the game's touch id
    bool hidden_ = false;
};

} // namespace engine
