// The browser's canvas, WebGL context and tabs.
#include "engine/platform/web/web_platform.h"

#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/base/log.h"
#include "engine/director.h"
#include "engine/platform/web/web_glue.h"

namespace engine {
namespace {

constexpr double kMostPixelsPerCssPixel = 2;

} // namespace

WebPlatform::WebPlatform(std::string canvas) : canvas_(std::move(canvas)) {}

double WebPlatform::now() const { return emscripten_get_now() / 1000.0; }

bool WebPlatform::createView(const std::string& title, const ContextAttributes& attributes) {
    emscripten_set_window_title(title.c_str());
    if (context_) return true;

    EmscriptenWebGLContextAttributes gl;
    emscripten_webgl_init_context_attributes(&gl);
    gl.majorVersion = 1; // the ES 2 subset the renderer is written for
    gl.minorVersion = 0;
    // An opaque drawing buffer: blending leaves the destination's alpha below 1 where sprites
    // overlap, which the page would otherwise show through the picture.
    gl.alpha = EM_FALSE;
    gl.depth = attributes.depthBits > 0;
    gl.stencil = attributes.stencilBits > 0;
    gl.antialias = EM_FALSE;
    gl.premultipliedAlpha = EM_TRUE;
    gl.preserveDrawingBuffer = EM_FALSE;
    EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context = emscripten_webgl_create_context(canvas_.c_str(), &gl);
    if (context <= 0) {
        // Without depth and stencil (the renderer needs neither) before giving up.
        gl.depth = EM_FALSE;
        gl.stencil = EM_FALSE;
        context = emscripten_webgl_create_context(canvas_.c_str(), &gl);
    }
    if (context <= 0) {
        error_ = "the browser offers no WebGL 1 context for the canvas '" + canvas_ + "' (error " +
                 std::to_string(context) + ")";
        return false;
    }
    if (emscripten_webgl_make_context_current(context) != EMSCRIPTEN_RESULT_SUCCESS) {
        error_ = "cannot make the WebGL context current";
        emscripten_webgl_destroy_context(context);
        return false;
    }
    context_ = context;
    fitDrawableToPage();
    error_.clear();
    return true;
}

void WebPlatform::watchContext(std::function<void()> lost, std::function<void()> restored) {
    lost_ = std::move(lost);
    restored_ = std::move(restored);
    // Answering true prevents the event's default, which is what tells the browser that the page
    // can rebuild, so that it restores the context when it can.
    emscripten_set_webglcontextlost_callback(canvas_.c_str(), this, EM_FALSE,
                                             [](int, const void*, void* self) -> EM_BOOL {
                                                 auto* platform = static_cast<WebPlatform*>(self);
                                                 if (platform->lost_) platform->lost_();
                                                 return EM_TRUE;
                                             });
    emscripten_set_webglcontextrestored_callback(
        canvas_.c_str(), this, EM_FALSE, [](int, const void*, void* self) -> EM_BOOL {
            auto* platform = static_cast<WebPlatform*>(self);
            if (platform->context_) emscripten_webgl_make_context_current(platform->context_);
            if (platform->restored_) platform->restored_();
            return EM_TRUE;
        });
}

bool WebPlatform::openURL(const std::string& url) {
    if (!isOpenableUrl(url)) {
        logError("refused to open URL '%s': only http and https addresses are opened",
                 printableForLog(url).c_str());
        return false;
    }
    if (!tarvolin_page_open_url(url.c_str())) {
        logError("cannot open URL '%s': the browser did not open a window (pop-ups blocked?)",
                 url.c_str());
        return false;
    }
    urls_.push_back(url);
    logInfo("opened URL '%s'", url.c_str());
    return true;
}

Size WebPlatform::cssSize() const {
    double width = 0, height = 0;
    if (emscripten_get_element_css_size(canvas_.c_str(), &width, &height) !=
        EMSCRIPTEN_RESULT_SUCCESS)
        return {};
    return {float(width), float(height)};
}

Size WebPlatform::drawableSize() const {
    int width = 0, height = 0;
    if (emscripten_get_canvas_element_size(canvas_.c_str(), &width, &height) !=
        EMSCRIPTEN_RESULT_SUCCESS)
        return {};
    return {float(width), float(height)};
}

bool WebPlatform::fitDrawableToPage() {
    const Size css = cssSize();
    // At most two pixels a CSS pixel: a denser buffer costs fill the pictures cannot use (their
    // finest set has two pixels a point, and the design area fills the page at about a point a
    // CSS pixel), and the browser magnifies the buffer the rest of the way.
    const double ratio = std::min(tarvolin_page_pixel_ratio(), kMostPixelsPerCssPixel);
    // A hidden or collapsed canvas keeps its buffer: a zero-sized one cannot be drawn into.
    if (!(css.width > 0) || !(css.height > 0)) return false;
    const int width = std::max(1, int(std::lround(css.width * ratio)));
    const int height = std::max(1, int(std::lround(css.height * ratio)));
    const Size current = drawableSize();
    if (int(current.width) == width && int(current.height) == height) return false;
    emscripten_set_canvas_element_size(canvas_.c_str(), width, height);
    return true;
}

} // namespace engine
