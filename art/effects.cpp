/*
 * Greys a picture by rendering it off screen and rewriting its pixels, and draws a padlock from
 * plain cairo shapes. The two functions share no state.
 */
#include "effects.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "paint.h"
#include "picture.h"

namespace art {

void drawGreyed(cairo_t* cr, double x, double y, int w, int h,
                const std::function<void(cairo_t*)>& draw, double keep, double lighten) {
    Picture pic = render({w, h, draw}, drawingScale(cr));
    cairo_surface_t* s = pic.surface();
    unsigned char* data = cairo_image_surface_get_data(s);
    int stride = cairo_image_surface_get_stride(s);
    for (int row = 0; row < pic.height(); ++row) {
        auto* px = reinterpret_cast<uint32_t*>(data + row * stride);
        for (int col = 0; col < pic.width(); ++col) {
            uint32_t p = px[col];
            double a = (p >> 24) & 0xff, r = (p >> 16) & 0xff, g = (p >> 8) & 0xff, b = p & 0xff;
            double l = 0.3 * r + 0.59 * g + 0.11 * b;
            // Moves a channel towards the grey l, then towards alpha, which is white in
            // premultiplied colour. With the default values opaque pure red becomes (118, 84, 84).
            // The clamp keeps the channel within alpha, as the format requires.
            auto mixc = [&](double c) {
                double v = l + (c - l) * keep;
                v = v + (a - v) * lighten; // premultiplied: lighten towards alpha
                return uint32_t(std::clamp(std::lround(v), 0L, long(a)));
            };
            px[col] = (uint32_t(a) << 24) | (mixc(r) << 16) | (mixc(g) << 8) | mixc(b);
        }
    }
    // Cairo must be told that the pixels were changed behind its back before it paints from them.
    cairo_surface_mark_dirty(s);
    cairo_set_source_surface(cr, s, x, y);
    cairo_paint(cr);
}

void padlock(cairo_t* cr, double cx, double cy, double h) {
    double bw = h * 0.78, bh = h * 0.55;
    double top = cy - h / 2;
    // Drops any open path, or the arc would be joined to its last point by a line.
    cairo_new_path(cr);
    cairo_arc(cr, cx, top + h * 0.36, h * 0.24, M_PI, 2 * M_PI);
    setColor(cr, pal::outline);
    // The wider dark stroke leaves a rim of 0.04 h on each side of the steel one.
    cairo_set_line_width(cr, h * 0.17);
    cairo_stroke(cr);
    cairo_arc(cr, cx, top + h * 0.36, h * 0.24, M_PI, 2 * M_PI);
    setColor(cr, pal::steel);
    cairo_set_line_width(cr, h * 0.09);
    cairo_stroke(cr);
    roundedRect(cr, cx - bw / 2, cy + h / 2 - bh, bw, bh, h * 0.09);
    fillShaded(cr, hex(0xf2b632), std::max(1.2, h * 0.06));
    ellipse(cr, cx, cy + h / 2 - bh * 0.55, h * 0.07, h * 0.07);
    fillFlat(cr, pal::outline);
    roundedRect(cr, cx - h * 0.03, cy + h / 2 - bh * 0.55, h * 0.06, bh * 0.3, h * 0.02);
    fillFlat(cr, pal::outline);
}

} // namespace art
