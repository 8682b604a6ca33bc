// The browser's frame loop.
#include "engine/platform/web/web_loop.h"

#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>

#include "engine/application.h"
#include "engine/audio/audio_engine.h"
#include "engine/base/log.h"
#include "engine/director.h"
#include "engine/platform/web/web_glue.h"
#include "engine/platform/web/web_platform.h"

namespace engine {

WebLoop::WebLoop(WebPlatform& platform, Application& application, AudioEngine* audio)
    : platform_(platform), application_(application), audio_(audio),
      input_(Director::getInstance().getEventDispatcher(), platform,
             WebInput::Handlers{
                 [this] { setAway(kHidden, true); },
                 [this] { setAway(kHidden, false); },
                 [this] { updateSizes(); },
             }) {}

void WebLoop::updateSizes() {
    platform_.fitDrawableToPage();
    const Size pixels = platform_.drawableSize();
    if (pixels.width > 0 && pixels.height > 0) Director::getInstance().setFrameSize(pixels);
}

void WebLoop::setAway(unsigned reason, bool on) {
    const unsigned before = away_;
    away_ = on ? (away_ | reason) : (away_ & ~reason);
    if (before == 0 && away_ != 0) {
        application_.applicationDidEnterBackground();
        if (audio_) audio_->pauseAll();
    } else if (before != 0 && away_ == 0) {
        if (audio_) audio_->resumeAll();
        application_.applicationWillEnterForeground();
        // Time spent away does not count: the level clock must not jump.
        resetClock_ = true;
    }
}

void WebLoop::start(Hooks hooks) {
    if (started_) return;
    started_ = true;
    hooks_ = std::move(hooks);
    input_.attach();
    updateSizes();
    platform_.watchContext(
        [this] {
            logWarning("the WebGL context is lost; the game waits for the browser to restore it");
            setAway(kContextLost, true);
        },
        [this] {
            logInfo("the WebGL context is restored; rebuilding the pictures");
            if (hooks_.contextRestored) hooks_.contextRestored();
            setAway(kContextLost, false);
        });
    // A page that opens hidden (a background tab) starts in the background.
    if (input_.isInBackground()) setAway(kHidden, true);
    emscripten_request_animation_frame_loop(
        [](double timestampMs, void* loop) -> EM_BOOL {
            static_cast<WebLoop*>(loop)->tick(timestampMs);
            return EM_TRUE;
        },
        this);
}

void WebLoop::tick(double timestampMs) {
    setAway(kHeld, tarvolin_page_held() != 0);
    Director& director = Director::getInstance();
    if (away_ || !director.isAnimating()) {
        resetClock_ = true;
        return;
    }
    // The callback's timestamp is when the browser began this display frame: frames follow the
    // display, whatever the wall clock says about when the callback happened to run.
    const double now = timestampMs / 1000.0;
    const double interval = director.getAnimationInterval();
    if (resetClock_) {
        last_ = now - interval;
        resetClock_ = false;
    }
    const double elapsed = now - last_;
    if (elapsed < interval * kEarlyShare) return;
    last_ = now;
    director.frame(float(std::min(elapsed, kMaxFrameStep)));
    ++frames_;
    if (hooks_.afterFrame) hooks_.afterFrame(frames_);
}

} // namespace engine
