// Picture effects that need the pixels: the greyed "locked" look and drawing a sub-picture.
#pragma once

#include <cairo.h>

#include <functional>

namespace art {

// Draws `draw` (a w x h picture) at (x, y) of cr, turned to grey with `keep` of its colour left.
void drawGreyed(cairo_t* cr, double x, double y, int w, int h,
                const std::function<void(cairo_t*)>& draw, double keep = 0.15,
                double lighten = 0.1);
// A padlock of height h with its centre at (cx, cy).
void padlock(cairo_t* cr, double cx, double cy, double h);

} // namespace art
