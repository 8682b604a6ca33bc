/*
 * Wraps a cairo image surface that a Picture owns alone, and fills it from a PictureSpec. render
 * creates the surface, runs the spec's draw function in layout units and returns the picture,
 * which writePng can then save.
 */
#include "picture.h"

#include <cmath>
#include <system_error>

namespace art {

Picture::Picture(int width, int height, double scale)
    : width_(int(std::lround(width * scale))), height_(int(std::lround(height * scale))),
      scale_(scale) {
    // The surface has scaled pixels while drawing keeps layout units: width 32 at scale 2 gives 64
    // pixels.
    surface_ = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width_, height_);
    cairo_surface_set_device_scale(surface_, scale, scale);
}

Picture::~Picture() {
    if (surface_) cairo_surface_destroy(surface_);
}

Picture::Picture(Picture&& o) noexcept
    : surface_(o.surface_), width_(o.width_), height_(o.height_), scale_(o.scale_) {
    // Leaves the source without a surface, so its destructor does not release the one handed over.
    o.surface_ = nullptr;
}

Picture& Picture::operator=(Picture&& o) noexcept {
    if (this != &o) {
        if (surface_) cairo_surface_destroy(surface_);
        surface_ = o.surface_;
        width_ = o.width_;
        height_ = o.height_;
        scale_ = o.scale_;
        o.surface_ = nullptr;
    }
    return *this;
}

bool Picture::writePng(const std::filesystem::path& file, std::string& error) const {
    std::error_code ec;
    // A folder that already exists is not an error here.
    std::filesystem::create_directories(file.parent_path(), ec);
    if (ec) {
        error = "cannot create folder " + file.parent_path().string() + ": " + ec.message();
        return false;
    }
    cairo_surface_flush(surface_);
    cairo_status_t st = cairo_surface_write_to_png(surface_, file.c_str());
    if (st != CAIRO_STATUS_SUCCESS) {
        error = "cannot write " + file.string() + ": " + cairo_status_to_string(st);
        return false;
    }
    return true;
}

Picture render(const PictureSpec& layout, double scale) {
    Picture pic(layout.width, layout.height, scale);
    cairo_t* cr = cairo_create(pic.surface());
    cairo_set_antialias(cr, CAIRO_ANTIALIAS_GOOD);
    // A spec without a draw function gives a fully transparent picture.
    if (layout.draw) layout.draw(cr);
    cairo_destroy(cr);
    cairo_surface_flush(pic.surface());
    return pic;
}

} // namespace art

namespace art {

double drawingScale(cairo_t* cr) {
    double x = 1, y = 1;
    // Asks the group target so that the answer also holds inside a pushed group. x is enough, as
    // Picture sets both scales alike.
    cairo_surface_get_device_scale(cairo_get_group_target(cr), &x, &y);
    return x;
}

} // namespace art
