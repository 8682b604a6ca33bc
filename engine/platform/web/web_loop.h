// WebLoop: drives a launched application in the browser. The browser calls it once per display
// frame (requestAnimationFrame through emscripten_set_main_loop); it calls Director::frame with the
// time since the last one, and the browser shows what was drawn. While the page is hidden the
// animation stops and, with it, the sound.
#pragma once

#include <functional>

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
    };

    WebLoop(WebPlatform& platform, Application& application, AudioEngine* audio);

    // Hands the loop to the browser and returns at once; the loop must outlive the page (the
    // program never frees it).
    void start(Hooks hooks);
    // One display frame (the browser's call).
    void tick();
    unsigned long long framesDrawn() const { return frames_; }

    // Longest step one frame may take: after a stall the game slows down instead of jumping.
    static constexpr double kMaxFrameStep = 0.25;

  private:
    void updateSizes();

    WebPlatform& platform_;
    Application& application_;
    AudioEngine* audio_;
    WebInput input_;
    Hooks hooks_;
    bool started_ = false;
    bool resetClock_ = true;
    double last_ = 0;
    unsigned long long frames_ = 0;
};

} // namespace engine
