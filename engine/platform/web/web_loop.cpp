// The browser's frame loop.
#include "engine/platform/web/web_loop.h"

#include <emscripten/emscripten.h>

#include <algorithm>

#include "engine/application.h"
#include "engine/audio/audio_engine.h"
#include "engine/base/log.h"
#include "engine/director.h"
#include "engine/platform/web/web_platform.h"

namespace engine {

WebLoop::WebLoop(WebPlatform& platform, Application& application, AudioEngine* audio)
    : platform_(platform), application_(application), audio_(audio),
      input_(Director::getInstance().getEventDispatcher(), platform,
             WebInput::Handlers{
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

void WebLoop::updateSizes() {
    platform_.fitDrawableToPage();
    const Size pixels = platform_.drawableSize();
    if (pixels.width > 0 && pixels.height > 0) Director::getInstance().setFrameSize(pixels);
}

void WebLoop::start(Hooks hooks) {
    if (started_) return;
    started_ = true;
    hooks_ = std::move(hooks);
    input_.attach();
    updateSizes();
    // A page that opens hidden (a background tab) starts in the background.
    if (input_.isInBackground()) {
        application_.applicationDidEnterBackground();
        if (audio_) audio_->pauseAll();
    }
    // 0 frames per second: the browser's own display rate (requestAnimationFrame).
    emscripten_set_main_loop_arg([](void* loop) { static_cast<WebLoop*>(loop)->tick(); }, this, 0,
                                 EM_FALSE);
}

void WebLoop::tick() {
    Director& director = Director::getInstance();
    if (!director.isAnimating()) {
        resetClock_ = true;
        return;
    }
    const double now = platform_.now();
    const double interval = director.getAnimationInterval();
    if (resetClock_) {
        last_ = now - interval;
        resetClock_ = false;
    }
    const double elapsed = now - last_;
    // Displays faster than the animation interval skip a call now and then; a millisecond of slack
    // keeps a 100 Hz interval from dropping frames of a 100 Hz display.
    if (elapsed + 0.001 < interval) return;
    last_ = now;
    director.frame(float(std::min(elapsed, kMaxFrameStep)));
    ++frames_;
    if (hooks_.afterFrame) hooks_.afterFrame(frames_);
}

} // namespace engine
