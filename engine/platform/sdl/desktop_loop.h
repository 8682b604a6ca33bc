// DesktopLoop: drives a launched application on the SDL platform. Pumps events into input, calls
// Director::frame when the frame driver says a frame is due and presents; in the background
// (minimised, hidden, unfocused) the animation stops and the loop only waits for events.
#pragma once

#include <functional>

#include "engine/frame_driver.h"
#include "engine/platform/sdl/sdl_input.h"

namespace engine {

class Application;
class AudioEngine;
class SdlPlatform;

class DesktopLoop {
  public:
    struct Hooks {
        // Before each frame, with the director's time (scripted input).
        std::function<void(double time)> beforeFrame;
        // After the frame is drawn and before it is presented (screenshots).
        std::function<void(double time)> afterDraw;
        // After presenting: true ends the loop.
        std::function<bool(double time)> finished;
    };

    DesktopLoop(SdlPlatform& platform, Application& application, AudioEngine* audio);

    // Runs until the window is closed, quit() is called or a hook says it is finished.
    void run(const Hooks& hooks);
    void quit() { quit_ = true; }

  private:
    void updateSizes();

    SdlPlatform& platform_;
    FrameDriver driver_;
    SdlInput input_;
    bool quit_ = false;
    bool exposed_ = false; // the window asked to be drawn again
};

} // namespace engine
