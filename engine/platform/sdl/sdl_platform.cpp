// The desktop window and GL context through SDL2.
#include "engine/platform/sdl/sdl_platform.h"

#include <SDL.h>

#include <chrono>

#ifdef __GLIBC__
#include <malloc.h>
#endif

#include "engine/base/log.h"
#include "engine/director.h"

namespace engine {

SdlPlatform::SdlPlatform(SdlWindowOptions options) : options_(options) {
    opener_ = [](const std::string& url) {
        if (SDL_OpenURL(url.c_str()) != 0) {
            logError("cannot open URL '%s': %s", url.c_str(), SDL_GetError());
            return false;
        }
        return true;
    };
}

SdlPlatform::~SdlPlatform() {
    destroyView();
    if (videoStarted_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

namespace {

// The GL driver takes the memory for each frame's commands from the C heap and gives it back when
// the frame is done. glibc returns the free top of its heap to the system as soon as it exceeds
// 128 KB, so every frame of many quads faulted in tens of megabytes afresh, which cost as much main
// thread time as drawing them. Keeping up to this much free at the top lets frames reuse it; what
// a frame needs is far less.
constexpr int kKeptFreeHeap = 64 << 20;

void keepHeapForFrames() {
#ifdef __GLIBC__
    static const bool once = mallopt(M_TRIM_THRESHOLD, kKeptFreeHeap) != 0;
    (void)once;
#endif
}

} // namespace

double SdlPlatform::now() const {
    using Clock = std::chrono::steady_clock;
    return std::chrono::duration<double>(Clock::now().time_since_epoch()).count();
}

bool SdlPlatform::startVideo() {
    if (videoStarted_) return true;
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error_ = std::string("cannot start SDL video: ") + SDL_GetError();
        return false;
    }
    videoStarted_ = true;
    return true;
}

bool SdlPlatform::createView(const std::string& title, const ContextAttributes& attributes) {
    if (window_) {
        SDL_SetWindowTitle(window_, title.c_str());
        return true;
    }
    if (!startVideo()) return false;
    keepHeapForFrames();
    if (tryCreate(title, attributes)) return true;
    // Offscreen and software configurations often lack a depth or stencil buffer; the renderer
    // needs neither, so ask again without them before giving up.
    ContextAttributes plain = attributes;
    plain.depthBits = 0;
    plain.stencilBits = 0;
    if (tryCreate(title, plain)) return true;
    plain.alphaBits = 0;
    return tryCreate(title, plain);
}

bool SdlPlatform::tryCreate(const std::string& title, const ContextAttributes& attributes) {
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, attributes.redBits);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, attributes.greenBits);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, attributes.blueBits);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, attributes.alphaBits);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, attributes.depthBits);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, attributes.stencilBits);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);

    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options_.resizable) flags |= SDL_WINDOW_RESIZABLE;
    if (options_.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    flags |= options_.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN;
    window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                               options_.width, options_.height, flags);
    if (!window_) {
        error_ = std::string("cannot open the window: ") + SDL_GetError();
        return false;
    }
    context_ = SDL_GL_CreateContext(window_);
    if (!context_) {
        error_ = std::string("cannot create an OpenGL ES 2 context: ") + SDL_GetError();
        SDL_DestroyWindow(window_);
        window_ = nullptr;
        return false;
    }
    SDL_GL_MakeCurrent(window_, context_);
    // Tear-free presentation where the driver allows it; the loop paces frames either way.
    if (SDL_GL_SetSwapInterval(-1) != 0) SDL_GL_SetSwapInterval(1);
    error_.clear();
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window_, &w, &h);
    logInfo("window of %d x %d pixels on SDL's '%s' video driver", w, h,
            SDL_GetCurrentVideoDriver());
    return true;
}

void SdlPlatform::destroyView() {
    if (context_) {
        SDL_GL_DeleteContext(context_);
        context_ = nullptr;
    }
    if (window_) {
        SDL_DestroyWindow(window_);
        window_ = nullptr;
    }
}

bool SdlPlatform::openURL(const std::string& url) {
    if (!isOpenableUrl(url)) {
        logError("refused to open URL '%s': only http and https addresses are opened",
                 printableForLog(url).c_str());
        return false;
    }
    if (!opener_ || !opener_(url)) return false;
    urls_.push_back(url);
    logInfo("opened URL '%s'", url.c_str());
    return true;
}

std::string SdlPlatform::videoDriver() const {
    const char* driver = videoStarted_ ? SDL_GetCurrentVideoDriver() : nullptr;
    return driver ? driver : "";
}

Size SdlPlatform::windowSize() const {
    if (!window_) return {};
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    return {float(w), float(h)};
}

Size SdlPlatform::drawableSize() const {
    if (!window_) return {};
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window_, &w, &h);
    return {float(w), float(h)};
}

void SdlPlatform::present() {
    if (window_) SDL_GL_SwapWindow(window_);
}

bool SdlPlatform::isFullscreen() const {
    return window_ && (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
}

void SdlPlatform::toggleFullscreen() {
    if (!window_) return;
    const bool goFull = !isFullscreen();
    if (SDL_SetWindowFullscreen(window_, goFull ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
        logWarning("cannot switch fullscreen %s: %s", goFull ? "on" : "off", SDL_GetError());
    }
}

} // namespace engine
