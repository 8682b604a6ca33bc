/*
 * Draws shapes on a cairo context in the palette's style. A caller builds a path, by hand or with
 * roundedRect, ellipse or star, and then calls a fill or stroke helper, which uses the path up.
 * The shaded and flat fills set a source and share fillThenOutline for the rest, while shine and
 * groundShadow build and fill their own shape in one call.
 */
#include "paint.h"

#include <algorithm>
#include <cmath>

namespace art {

// Moves each channel the fraction k of its way to 1, so 0.2 with k 0.5 becomes 0.6. Alpha is left
// alone.
Rgb Rgb::lighter(double k) const { return {r + (1 - r) * k, g + (1 - g) * k, b + (1 - b) * k, a}; }
Rgb Rgb::darker(double k) const { return {r * (1 - k), g * (1 - k), b * (1 - k), a}; }
Rgb Rgb::mix(const Rgb& o, double k) const {
    return {r + (o.r - r) * k, g + (o.g - g) * k, b + (o.b - b) * k, a + (o.a - a) * k};
}

void setColor(cairo_t* cr, const Rgb& c) { cairo_set_source_rgba(cr, c.r, c.g, c.b, c.a); }

static void addStop(cairo_pattern_t* p, double at, const Rgb& c) {
    cairo_pattern_add_color_stop_rgba(p, at, c.r, c.g, c.b, c.a);
}

void stroke(cairo_t* cr, const Rgb& c, double lineWidth) {
    setColor(cr, c);
    cairo_set_line_width(cr, lineWidth);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
}

// Fills the current path with the source already set, then outlines it when lineWidth > 0.
static void fillThenOutline(cairo_t* cr, const Rgb& base, double lineWidth) {
    // The path must survive the fill for the outline to follow it. The outline takes the base's
    // alpha, so a translucent shape gets an equally translucent edge.
    if (lineWidth > 0) {
        cairo_fill_preserve(cr);
        stroke(cr, pal::outline.withAlpha(base.a), lineWidth);
    } else {
        cairo_fill(cr);
    }
}

void fillShaded(cairo_t* cr, const Rgb& base, double lineWidth, double shade) {
    double x0, y0, x1, y1;
    cairo_fill_extents(cr, &x0, &y0, &x1, &y1);
    // y grows downwards, so the lighter stop is at the top. The end is kept at least 1 below the
    // start, which gives a flat or empty path a gradient of nonzero length.
    cairo_pattern_t* p = cairo_pattern_create_linear(0, y0, 0, std::max(y1, y0 + 1));
    addStop(p, 0, base.lighter(shade));
    addStop(p, 0.45, base);
    addStop(p, 1, base.darker(shade));
    cairo_set_source(cr, p);
    fillThenOutline(cr, base, lineWidth);
    cairo_pattern_destroy(p);
}

void fillFlat(cairo_t* cr, const Rgb& base, double lineWidth) {
    setColor(cr, base);
    fillThenOutline(cr, base, lineWidth);
}

void fillRound(cairo_t* cr, const Rgb& base, double lineWidth, double shade) {
    double x0, y0, x1, y1;
    cairo_fill_extents(cr, &x0, &y0, &x1, &y1);
    // The highlight sits up and left of the middle: a 100 by 100 box at the origin gets centre
    // (38, 32) and radius 80.
    double cx = x0 + (x1 - x0) * 0.38, cy = y0 + (y1 - y0) * 0.32;
    double r = std::max(x1 - x0, y1 - y0) * 0.8;
    cairo_pattern_t* p = cairo_pattern_create_radial(cx, cy, 0, cx, cy, std::max(r, 1.0));
    addStop(p, 0, base.lighter(shade));
    addStop(p, 0.55, base);
    addStop(p, 1, base.darker(shade));
    cairo_set_source(cr, p);
    fillThenOutline(cr, base, lineWidth);
    cairo_pattern_destroy(p);
}

void roundedRect(cairo_t* cr, double x, double y, double w, double h, double r) {
    // Limits the radius so that opposite corners cannot overlap: a 40 by 10 box asked for 8 gets
    // 5.
    r = std::min({r, w / 2, h / 2});
    // Without a new sub-path, cairo would draw a line from the current point to the first arc.
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - r, y + r, r, -M_PI / 2, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, M_PI / 2);
    cairo_arc(cr, x + r, y + h - r, r, M_PI / 2, M_PI);
    cairo_arc(cr, x + r, y + r, r, M_PI, 3 * M_PI / 2);
    cairo_close_path(cr);
}

void ellipse(cairo_t* cr, double cx, double cy, double rx, double ry) {
    // A zero scale would put the cairo context into an error state.
    if (rx <= 0 || ry <= 0) return;
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, rx, ry);
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_close_path(cr);
    // Restoring undoes the scaling but keeps the path, so a later outline has an even width all
    // round.
    cairo_restore(cr);
}

void star(cairo_t* cr, double cx, double cy, double outer, double inner, int points,
          double rotationDeg) {
    cairo_new_sub_path(cr);
    for (int i = 0; i < points * 2; ++i) {
        // Outer and inner corners alternate: five points give ten corners 36 degrees apart. The
        // default -90 turns the first tip straight up.
        double a = rotationDeg * M_PI / 180 + i * M_PI / points;
        double r = (i % 2 == 0) ? outer : inner;
        double x = cx + r * std::cos(a), y = cy + r * std::sin(a);
        if (i == 0)
            cairo_move_to(cr, x, y);
        else
            cairo_line_to(cr, x, y);
    }
    cairo_close_path(cr);
}

void shine(cairo_t* cr, double cx, double cy, double rx, double ry, double alpha) {
    if (rx <= 0 || ry <= 0) return;
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, rx, ry);
    cairo_pattern_t* p = cairo_pattern_create_radial(0, 0, 0, 0, 0, 1);
    cairo_pattern_add_color_stop_rgba(p, 0, 1, 1, 1, alpha);
    cairo_pattern_add_color_stop_rgba(p, 1, 1, 1, 1, 0);
    cairo_set_source(cr, p);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_fill(cr);
    cairo_restore(cr);
    cairo_pattern_destroy(p);
}

void groundShadow(cairo_t* cr, double cx, double cy, double rx, double ry, double alpha) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, rx, ry);
    cairo_pattern_t* p = cairo_pattern_create_radial(0, 0, 0, 0, 0, 1);
    cairo_pattern_add_color_stop_rgba(p, 0, 0.1, 0.06, 0.03, alpha);
    cairo_pattern_add_color_stop_rgba(p, 1, 0.1, 0.06, 0.03, 0);
    cairo_set_source(cr, p);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_fill(cr);
    cairo_restore(cr);
    cairo_pattern_destroy(p);
}

void punch(cairo_t* cr) {
    cairo_save(cr);
    // The clear operator erases inside the path whatever the source is; restoring brings the
    // former operator back for later drawing.
    cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
    cairo_fill(cr);
    cairo_restore(cr);
}

} // namespace art
