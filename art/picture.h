// Picture: an owned ARGB cairo image surface of a fixed size, with PNG output, and the
// catalogue entry that says how one picture of the game is drawn.
#pragma once

#include <cairo.h>

#include <filesystem>
#include <functional>
#include <string>

namespace art {

class Picture {
  public:
    Picture() = default;
    Picture(int width, int height);
    ~Picture();
    Picture(Picture&& o) noexcept;
    Picture& operator=(Picture&& o) noexcept;
    Picture(const Picture&) = delete;
    Picture& operator=(const Picture&) = delete;

    int width() const { return width_; }
    int height() const { return height_; }
    cairo_surface_t* surface() const { return surface_; }
    bool valid() const { return surface_ != nullptr; }

    // Writes the picture as a PNG, creating the folders on the way. False with error filled.
    bool writePng(const std::filesystem::path& file, std::string& error) const;

  private:
    cairo_surface_t* surface_ = nullptr;
    int width_ = 0, height_ = 0;
};

// How to draw one picture: its size in pixels (= design points at scale 1) and a function that
// paints it on a cleared context whose origin is the picture's top-left corner, y down.
struct PictureSpec {
    int width = 0;
    int height = 0;
    std::function<void(cairo_t*)> draw;
};

Picture render(const PictureSpec& layout);

// Converts a y measured upwards from a picture's bottom edge (the engine's convention) into the
// picture's own y-down pixel row.
inline double up(double height, double y) { return height - y; }

} // namespace art
