// Picture: an owned ARGB cairo image surface of a fixed size, with PNG output, and the
// catalogue entry that says how one picture of the game is drawn. A picture is laid out in
// points and drawn at some pixels a point (its scale): the surface's device scale, so that
// drawing code works in points whatever the scale.
#pragma once

#include <cairo.h>

#include <filesystem>
#include <functional>
#include <string>

namespace art {

class Picture {
  public:
    Picture() = default;
    // A picture of width x height points at `scale` pixels a point.
    Picture(int width, int height, double scale = 1);
    ~Picture();
    Picture(Picture&& o) noexcept;
    Picture& operator=(Picture&& o) noexcept;
    Picture(const Picture&) = delete;
    Picture& operator=(const Picture&) = delete;

    // In pixels.
    int width() const { return width_; }
    int height() const { return height_; }
    double scale() const { return scale_; }
    cairo_surface_t* surface() const { return surface_; }
    bool valid() const { return surface_ != nullptr; }

    // Writes the picture as a PNG, creating the folders on the way. False with error filled.
    bool writePng(const std::filesystem::path& file, std::string& error) const;

  private:
    cairo_surface_t* surface_ = nullptr;
    int width_ = 0, height_ = 0;
    double scale_ = 1;
};

// How to draw one picture: its size in design points and a function that paints it, in points,
// on a cleared context whose origin is the picture's top-left corner, y down.
struct PictureSpec {
    int width = 0;
    int height = 0;
    std::function<void(cairo_t*)> draw;
};

// The picture drawn at `scale` pixels a point.
Picture render(const PictureSpec& layout, double scale = 1);

// The pixels a point of what `cr` draws into (for drawing code that makes a picture of its own
// to paint, so that it is as fine as the one it lands in).
double drawingScale(cairo_t* cr);

// Converts a y measured upwards from a picture's bottom edge (the engine's convention) into the
// picture's own y-down pixel row.
inline double up(double height, double y) { return height - y; }

} // namespace art
