// The browser's frame loop.
#include "engine/platform/web/web_loop.h"

#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

#include <optional>

#include "engine/base/log.h"
#include "engine/director.h"
#include "engine/platform/web/web_glue.h"
#include "engine/platform/web/web_platform.h"

namespace engine {

WebLoop::WebLoop(WebPlatform& platform, Application& application, AudioEngine* audio)
    : platform_(platform), driver_(application, audio, kEarlyShare),
      input_(Director::getInstance().getEventDispatcher(), platform,
             WebInput::Handlers{
                 [this] { driver_.setAway(kHidden, true); },
                 [this] { driver_.setAway(kHidden, false); },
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
    platform_.watchContext(
        [this] {
            logWarning("the WebGL context is lost; the game waits for the browser to restore it");
            driver_.setAway(kContextLost, true);
        },
        [this] {
            logInfo("the WebGL context is restored; rebuilding the pictures");
            if (hooks_.contextRestored) hooks_.contextRestored();
            driver_.setAway(kContextLost, false);
        });
    // A page that opens hidden (a background tab) starts in the background.
    if (input_.isInBackground()) driver_.setAway(kHidden, true);
    emscripten_request_animation_frame_loop(
        [](double timestampMs, void* loop) -> EM_BOOL {
            static_cast<WebLoop*>(loop)->tick(timestampMs);
            return EM_TRUE;
        },
        this);
}

void WebLoop::tick(double timestampMs) {
    driver_.setAway(kHeld, tarvolin_page_held() != 0);
    // The callback's timestamp is when the browser began this display frame: frames follow the
    // display, whatever the wall clock says about when the callback happened to run.
    const std::optional<double> step = driver_.due(timestampMs / 1000.0);
    if (!step) return;
    Director::getInstance().frame(float(*step));
    ++frames_;
    if (hooks_.afterFrame) hooks_.afterFrame(frames_);
}

} // namespace engine
