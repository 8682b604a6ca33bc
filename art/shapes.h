// Outlines as point lists, so a food's silhouette can be made bumpy (crumbed, cooked) or
// jagged and shrunken (burned) while staying the same food.
#pragma once

#include <cairo.h>

#include <vector>

#include "rng.h"

namespace art {

struct Pt {
    double x = 0, y = 0;
};
using Contour = std::vector<Pt>;

Contour ellipseContour(double cx, double cy, double rx, double ry, int n = 48);
Contour roundedRectContour(double x, double y, double w, double h, double r, int perCorner = 6);
// Moves every point outwards from the centre by amp * sin(waves * angle): a crumbed edge.
Contour bumpy(const Contour& c, double amp, int waves);
// Random notches inwards and a slight shrink towards the centre: a charred edge.
Contour charred(const Contour& c, Rng& rng, double depth, double shrink);
Contour scaled(const Contour& c, double sx, double sy, Pt about);
Pt centroid(const Contour& c);
// A closed smooth path through the points (Catmull-Rom turned into Bezier curves).
void smoothPath(cairo_t* cr, const Contour& c);
void polyPath(cairo_t* cr, const Contour& c);

} // namespace art
