// SdlPlatform: the desktop window with its OpenGL ES 2 context, the clock and the web browser.
// With SDL's offscreen video driver the same window renders without a display (through Mesa).
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/platform/platform.h"

struct SDL_Window;

namespace engine {

struct SdlWindowOptions {
    int width = 960; // window size in screen points
    int height = 640;
    bool fullscreen = false; // desktop fullscreen from the start
    bool hidden = false;     // never shown (screenshots)
    bool resizable = true;
};

class SdlPlatform : public Platform {
  public:
    explicit SdlPlatform(SdlWindowOptions options = {});
    ~SdlPlatform() override;
    SdlPlatform(const SdlPlatform&) = delete;
    SdlPlatform& operator=(const SdlPlatform&) = delete;

    const char* name() const override { return "sdl"; }
    // Starts SDL's video, opens the window and makes a GL ES 2.0 context current. A second call
    // only renames the window. False, with lastError() saying why, when there is no window.
    bool createView(const std::string& title, const ContextAttributes& attributes) override;
    // Starts SDL's video alone, ahead of createView. Its start may fork a helper (the session bus's
    // launcher), which is only safe before the program starts threads of its own: call this first.
    // False, with lastError() saying why, when video cannot start; createView then says so too.
    bool startVideo();
    // Checks the URL again (http and https only) and hands it to the system's browser.
    bool openURL(const std::string& url) override;
    double now() const override;

    bool hasView() const { return window_ != nullptr; }
    // SDL's video driver in use ("x11", "wayland", "offscreen", ...), or "" before createView.
    std::string videoDriver() const;
    SDL_Window* window() const { return window_; }
    const std::string& lastError() const { return error_; }
    // The window in screen points and its drawable in pixels (larger on high-DPI screens).
    Size windowSize() const;
    Size drawableSize() const override;
    void present();
    void toggleFullscreen();
    bool isFullscreen() const;
    // Deletes the context and the window (call after releasing the renderer's GL objects).
    void destroyView();

    // Who opens checked URLs; SDL_OpenURL unless a test replaces it.
    using UrlOpener = std::function<bool(const std::string& url)>;
    void setUrlOpener(UrlOpener opener) { opener_ = std::move(opener); }
    // The URLs handed on, in order.
    const std::vector<std::string>& openedUrls() const { return urls_; }

  private:
    bool tryCreate(const std::string& title, const ContextAttributes& attributes);

    SdlWindowOptions options_;
    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    bool videoStarted_ = false;
    std::string error_;
    UrlOpener opener_;
    std::vector<std::string> urls_;
};

} // namespace engine
