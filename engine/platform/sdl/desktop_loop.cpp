// The desktop event and frame loop.
#include "engine/platform/sdl/desktop_loop.h"

#include <SDL.h>

#include <optional>

#include "engine/director.h"
#include "engine/platform/sdl/sdl_platform.h"

namespace engine {
namespace {

// The window's one reason to be away: minimised, hidden or unfocused.
constexpr unsigned kInBackground = 1;

} // namespace

DesktopLoop::DesktopLoop(SdlPlatform& platform, Application& application, AudioEngine* audio)
    : platform_(platform), driver_(application, audio),
      input_(Director::getInstance().getEventDispatcher(),
             SdlInput::Handlers{
                 [this] { quit_ = true; },
                 [this] { platform_.toggleFullscreen(); },
                 [this] { driver_.setAway(kInBackground, true); },
                 [this] { driver_.setAway(kInBackground, false); },
                 [this] { updateSizes(); },
                 [this] { exposed_ = true; },
             }) {}

void DesktopLoop::updateSizes() {
    const Size pixels = platform_.drawableSize();
    input_.setSizes(platform_.windowSize(), pixels);
    if (pixels.width > 0 && pixels.height > 0) Director::getInstance().setFrameSize(pixels);
}

void DesktopLoop::run(const Hooks& hooks) {
    Director& director = Director::getInstance();
    updateSizes();
    SDL_Event event;
    while (!quit_) {
        while (!quit_ && SDL_PollEvent(&event))
            input_.handle(event);
        if (quit_) break;

        if (!driver_.playing()) {
            // Paused: nothing moves, but a window uncovered meanwhile gets its picture back
            // instead of keeping whatever lay over it.
            if (exposed_) {
                exposed_ = false;
                director.drawAgain();
                platform_.present();
            }
            // Sleep until something happens.
            if (SDL_WaitEventTimeout(&event, 200)) input_.handle(event);
            driver_.restartClock();
            continue;
        }
        exposed_ = false; // the next frame draws everything anyway
        const double now = platform_.now();
        const std::optional<double> step = driver_.due(now);
        if (!step) {
            const double waitMs = driver_.untilDue(now) * 1000.0;
            if (waitMs >= 1.0) SDL_Delay(Uint32(waitMs));
            continue;
        }

        if (hooks.beforeFrame) hooks.beforeFrame(director.getTotalTime());
        director.frame(float(*step));
        if (hooks.afterDraw) hooks.afterDraw(director.getTotalTime());
        platform_.present();
        if (hooks.finished && hooks.finished(director.getTotalTime())) break;
    }
}

} // namespace engine
