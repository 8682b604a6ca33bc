// WebPlatform: the browser back-end's canvas with its WebGL 1 context, the clock and the browser's
// own tabs for web pages. The canvas's drawing buffer follows its size on the page in device
// pixels, so the picture stays sharp on high-density screens.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/platform/platform.h"

namespace engine {

class WebPlatform : public Platform {
  public:
    // The canvas is found by a CSS selector ("#canvas" in the page shell).
    explicit WebPlatform(std::string canvas = "#canvas");
    WebPlatform(const WebPlatform&) = delete;
    WebPlatform& operator=(const WebPlatform&) = delete;

    const char* name() const override { return "web"; }
    // Makes a WebGL 1 context on the canvas current and sizes its drawing buffer. A second call
    // only renames the page. False, with lastError() saying why, when the browser has no WebGL.
    bool createView(const std::string& title, const ContextAttributes& attributes) override;
    // Checks the URL again (http and https only) and opens it in a new tab.
    bool openURL(const std::string& url) override;
    double now() const override;

    bool hasView() const { return context_ != 0; }
    const std::string& lastError() const { return error_; }
    const std::string& canvas() const { return canvas_; }
    // The canvas on the page in CSS pixels and its drawing buffer in pixels.
    Size cssSize() const;
    Size drawableSize() const override;
    // Resizes the drawing buffer to the canvas's size on the page times the device pixel ratio, at
    // most two; true when it changed.
    bool fitDrawableToPage();

    // Calls `lost` when the browser takes the WebGL context away and `restored` when it gives it
    // back (empty: every texture, buffer and program is gone). Asks the browser to restore it.
    void watchContext(std::function<void()> lost, std::function<void()> restored);

    // The URLs handed on, in order.
    const std::vector<std::string>& openedUrls() const { return urls_; }

  private:
    std::string canvas_;
    int context_ = 0; // the WebGL context's handle; 0 when there is none
    std::string error_;
    std::vector<std::string> urls_;
    std::function<void()> lost_, restored_;
};

} // namespace engine
