// Screenshots through the GL renderer on a hidden SDL window.
#include "program/shot_renderer.h"

#include <cstdlib>
#include <filesystem>

#include "engine/application.h"
#include "engine/director.h"
#include "engine/platform/sdl/png_writer.h"
#include "engine/platform/sdl/sdl_platform.h"
#include "engine/render/draw_list.h"
#include "engine/render/gl/gl_renderer.h"

namespace {

class GlShotRenderer : public ShotRenderer {
  public:
    GlShotRenderer(int width, int height)
        : width_(width), height_(height),
          platform_(engine::SdlWindowOptions{width, height, false, true, false}) {}

    ~GlShotRenderer() override {
        renderer_.releaseGl();
        platform_.destroyView();
    }

    bool start(std::string& error) {
        // Without a display, SDL's offscreen driver renders through Mesa's EGL.
        if (!std::getenv("SDL_VIDEODRIVER") && !std::getenv("DISPLAY") &&
            !std::getenv("WAYLAND_DISPLAY"))
            setenv("SDL_VIDEODRIVER", "offscreen", 1);
        if (!platform_.createView("Tarvolin", engine::Application::getContextAttributes())) {
            error = platform_.lastError();
            return false;
        }
        // A frame the GL cannot hold would fail later with a bare GL error: say so plainly now.
        const int limit = engine::GlRenderer::maxFrameSide();
        if (width_ > limit || height_ > limit) {
            error = "a frame of " + std::to_string(width_) + " x " + std::to_string(height_) +
                    " pixels is larger than this GL renderer draws (at most " +
                    std::to_string(limit) + " x " + std::to_string(limit) +
                    "); use a smaller --size";
            return false;
        }
        // The window stays hidden, so its own pixels are not to be trusted: draw into a
        // framebuffer.
        renderer_.setOffscreen(true);
        return true;
    }

    bool shoot(const std::string& file, std::string& error) override {
        engine::Director& director = engine::Director::getInstance();
        director.buildDrawList(list_);
        renderer_.render(list_, engine::Size(float(width_), float(height_)),
                         director.getViewRect().size);
        engine::Image image;
        if (!renderer_.isUsable() || !renderer_.readPixels(image)) {
            error = "the frame for '" + file + "' could not be rendered";
            return false;
        }
        // The folder must exist: a mistyped path fails with its reason instead of a new folder.
        return engine::writePng(image, std::filesystem::path(file), error);
    }

  private:
    int width_, height_;
    engine::SdlPlatform platform_;
    engine::GlRenderer renderer_;
    engine::DrawList list_;
};

} // namespace

std::unique_ptr<ShotRenderer> createShotRenderer(int width, int height, std::string& error) {
    auto shooter = std::make_unique<GlShotRenderer>(width, height);
    if (!shooter->start(error)) return nullptr;
    return shooter;
}
