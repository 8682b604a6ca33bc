// WebLoop: drives a launched application in the browser. The browser calls it once per display
// frame (requestAnimationFrame); the frame driver paces Director::frame by the callbacks' own
// timestamps, and the browser shows what was drawn. The game is away (paused, and its sound
// with it) while the page is hidden, while the page holds it (an upright phone) and while the
// WebGL context is lost; when the context comes back the renderer rebuilds what it had on the GPU.
#pragma once

#include <functional>

#include "engine/frame_driver.h"
#include "engine/platform/web/web_input.h"

namespace engine {

class Application;
class AudioEngine;
class WebPlatform;

class WebLoop {
  public:
    struct Hooks {
        // After each frame drawn, with the frames drawn so far.
        std::function<void(unsigned long long frames)> afterFrame;
        // The WebGL context is back, empty: everything the renderer had on the GPU is gone.
        std::function<void()> contextRestored;
    };

    // Why the game is away; it plays only when none holds.
    enum Away : unsigned { kHidden = 1, kHeld = 2, kContextLost = 4 };

    WebLoop(WebPlatform& platform, Application& application, AudioEngine* audio);

    // Hands the loop to the browser and returns at once; the loop must outlive the page (the
    // program never frees it).
    void start(Hooks hooks);
    // One display frame, at the animation callback's timestamp (milliseconds).
    void tick(double timestampMs);
    unsigned away() const { return driver_.away(); }

    // A callback earlier than this share of the animation interval is skipped (a 120 Hz display
    // draws every other one at 60 frames a second); one at the display's own rate never is.
    static constexpr double kEarlyShare = 0.75;

  private:
    void updateSizes();

    WebPlatform& platform_;
    FrameDriver driver_;
    WebInput input_;
    Hooks hooks_;
    bool started_ = false;
    unsigned long long frames_ = 0;
};

} // namespace engine
