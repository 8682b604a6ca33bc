// The desktop event and frame loop.
#include "engine/platform/sdl/desktop_loop.h"

#include <SDL.h>

#include <algorithm>

#include "engine/application.h"
#include "engine/audio/audio_engine.h"
#include "engine/director.h"
#include "engine/platform/sdl/sdl_platform.h"

namespace engine {

DesktopLoop::DesktopLoop(SdlPlatform& platform, Application& application, AudioEngine* audio)
    : platform_(platform), application_(application), audio_(audio),
      input_(Director::getInstance().getEventDispatcher(),
             SdlInput::Handlers{
                 [this] { quit_ = true; },
                 [this] { platform_.toggleFullscreen(); },
                 [this] {
                     application_.applicationDidEnterBackground();
                     if (audio_) audio_->pauseAll();
                 },
                 [this] {
                     if (audio_) audio_->resumeAll();
                     application_.applicationWillEnterForeground();
                     // Time spent away does not count: the level clock must not jump.
                     resetClock_ = true;
                 },
                 [this] { updateSizes(); },
             }) {}

void DesktopLoop::updateSizes() {
    const Size pixels = platform_.drawableSize();
    input_.setSizes(platform_.windowSize(), pixels);
    if (pixels.width > 0 && pixels.height > 0) Director::getInstance().setFrameSize(pixels);
}

void DesktopLoop::run(const Hooks& hooks) {
    Director& director = Director::getInstance();
    updateSizes();
    double last = platform_.now();
    SDL_Event event;
    while (!quit_) {
        while (!quit_ && SDL_PollEvent(&event))
            input_.handle(event);
        if (quit_) break;

        if (!director.isAnimating()) {
            // Nothing to draw: sleep until something happens.
            if (SDL_WaitEventTimeout(&event, 200)) input_.handle(event);
            resetClock_ = true;
            continue;
        }
        const double now = platform_.now();
        if (resetClock_) {
            last = now - director.getAnimationInterval();
            resetClock_ = false;
        }
        const double elapsed = now - last;
        const double interval = director.getAnimationInterval();
        if (elapsed < interval) {
            const double waitMs = (interval - elapsed) * 1000.0;
            if (waitMs >= 1.0) SDL_Delay(Uint32(waitMs));
            continue;
        }
        last = now;
        const double step = std::min(elapsed, kMaxFrameStep);

        if (hooks.beforeFrame) hooks.beforeFrame(director.getTotalTime());
        director.frame(float(step));
        if (hooks.afterDraw) hooks.afterDraw(director.getTotalTime());
        platform_.present();
        if (hooks.finished && hooks.finished(director.getTotalTime())) break;
    }
}

} // namespace engine
