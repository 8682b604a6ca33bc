/*
 * Builds closed outlines as lists of points, reshapes them and adds them to a cairo path. bumpy,
 * charred and scaled return a changed copy with as many points in the same order, so they can be
 * chained before smoothPath or polyPath closes the loop. Filling or stroking is left to the
 * caller.
 */
#include "shapes.h"

#include <cmath>

namespace art {

Contour ellipseContour(double cx, double cy, double rx, double ry, int n) {
    Contour c;
    for (int i = 0; i < n; ++i) {
        double a = 2 * M_PI * i / n;
        c.push_back({cx + rx * std::cos(a), cy + ry * std::sin(a)});
    }
    return c;
}

// Each arc has perCorner + 1 points, so the default 6 gives 28 in all; the straight sides are the
// gaps between arcs. perCorner must be at least 1.
Contour roundedRectContour(double x, double y, double w, double h, double r, int perCorner) {
    Contour c;
    const Pt centres[4] = {
        {x + w - r, y + r}, {x + w - r, y + h - r}, {x + r, y + h - r}, {x + r, y + r}};
    for (int k = 0; k < 4; ++k) {
        double a0 = -M_PI / 2 + k * M_PI / 2;
        for (int i = 0; i <= perCorner; ++i) {
            double a = a0 + (M_PI / 2) * i / perCorner;
            c.push_back({centres[k].x + r * std::cos(a), centres[k].y + r * std::sin(a)});
        }
    }
    return c;
}

Pt centroid(const Contour& c) {
    Pt p;
    for (const auto& q : c) {
        p.x += q.x;
        p.y += q.y;
    }
    if (!c.empty()) {
        p.x /= double(c.size());
        p.y /= double(c.size());
    }
    return p;
}

Contour bumpy(const Contour& c, double amp, int waves) {
    Pt m = centroid(c);
    Contour out;
    for (size_t i = 0; i < c.size(); ++i) {
        // t follows the index, and a whole number of waves lets the last bump meet the first. With
        // 48 points and 12 waves the sine runs 0, 1, 0, -1, so points also move inwards.
        double t = 2 * M_PI * double(i) / double(c.size());
        double dx = c[i].x - m.x, dy = c[i].y - m.y;
        double len = std::max(1e-6, std::hypot(dx, dy));
        double k = amp * std::sin(waves * t);
        out.push_back({c[i].x + dx / len * k, c[i].y + dy / len * k});
    }
    return out;
}

Contour charred(const Contour& c, Rng& rng, double depth, double shrink) {
    Pt m = centroid(c);
    Contour out;
    for (size_t i = 0; i < c.size(); ++i) {
        double dx = c[i].x - m.x, dy = c[i].y - m.y;
        double len = std::max(1e-6, std::hypot(dx, dy));
        // With depth 10, one point in three is cut by 4 to 10, the rest by 3 at most. At distance
        // 50, shrink 0.9 and notch 4 leave 41.
        double notch = (i % 3 == 1) ? rng.uniform(0.4, 1.0) * depth : rng.uniform(0, 0.3) * depth;
        double k = shrink;
        out.push_back({m.x + dx * k - dx / len * notch, m.y + dy * k - dy / len * notch});
    }
    return out;
}

Contour scaled(const Contour& c, double sx, double sy, Pt about) {
    Contour out;
    for (const auto& p : c)
        out.push_back({about.x + (p.x - about.x) * sx, about.y + (p.y - about.y) * sy});
    return out;
}

void smoothPath(cairo_t* cr, const Contour& c) {
    const size_t n = c.size();
    if (n < 3) return;
    cairo_new_sub_path(cr);
    cairo_move_to(cr, c[0].x, c[0].y);
    for (size_t i = 0; i < n; ++i) {
        // Adding n first keeps the unsigned index from wrapping below zero: i = 0 with n = 48
        // gives 47.
        const Pt& p0 = c[(i + n - 1) % n];
        const Pt& p1 = c[i];
        const Pt& p2 = c[(i + 1) % n];
        const Pt& p3 = c[(i + 2) % n];
        cairo_curve_to(cr, p1.x + (p2.x - p0.x) / 6, p1.y + (p2.y - p0.y) / 6,
                       p2.x - (p3.x - p1.x) / 6, p2.y - (p3.y - p1.y) / 6, p2.x, p2.y);
    }
    cairo_close_path(cr);
}

void polyPath(cairo_t* cr, const Contour& c) {
    if (c.empty()) return;
    cairo_new_sub_path(cr);
    cairo_move_to(cr, c[0].x, c[0].y);
    for (size_t i = 1; i < c.size(); ++i)
        cairo_line_to(cr, c[i].x, c[i].y);
    cairo_close_path(cr);
}

} // namespace art
