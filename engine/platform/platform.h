// Platform: what a back-end offers the director (view, URLs, clock). The back-end also drives
// the application, feeds input to the dispatcher and calls Director::frame.
#pragma once

#include <string>

#include "engine/application.h"
#include "engine/base/geometry.h"

namespace engine {

class Platform {
  public:
    virtual ~Platform() = default;
    virtual const char* name() const = 0; // "null", "sdl", "web"
    // Creates the window or canvas; false when there is none to create.
    virtual bool createView(const std::string& title, const ContextAttributes& attributes) = 0;
    // Opens an already checked http(s) URL.
    virtual bool openURL(const std::string& url) = 0;
    // Monotonic seconds.
    virtual double now() const = 0;
    // The view's drawable size in pixels; zero where the back-end has none (the frame size is
    // then set by whoever runs it).
    virtual Size drawableSize() const { return {}; }
};

} // namespace engine
