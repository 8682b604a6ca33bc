// Faces with moving eyes: a body picture with open (transparent) eye holes, the eyeballs and
// pupils drawn behind it, and overlays (closed eyes, a sad mouth) cut from the same face so
// they match its colours exactly. Used by the nine customers and the two cooks.
#pragma once

#include <cairo.h>

#include <functional>

#include "paint.h"

namespace art {

struct EyeSet {
    double x = 0, y = 0; // centre between the eyes, picture pixels (y down)
    double spacing = 12; // from the centre to each eye
    double rx = 7.5, ry = 8.5;
};

// Punches the eye holes into what is drawn so far and rings them with the outline.
void punchEyes(cairo_t* cr, const EyeSet& e);
// The eyeball picture (whites, slightly larger than the holes) and the pupils, both w x h
// with the eyes centred.
void drawEyeballs(cairo_t* cr, const EyeSet& e, double w, double h);
void drawPupils(cairo_t* cr, const EyeSet& e, double w, double h, double radius);

// An overlay of size w x h whose centre sits at (cx, cy) of the body picture (pixels, y
// down): `skin` paints the body's face in body coordinates; the overlay shows it inside
// `clipShape` (in body coordinates) and then `extra` on top (also in body coordinates).
void drawOverlay(cairo_t* cr, double w, double h, double cx, double cy,
                 const std::function<void(cairo_t*)>& skin,
                 const std::function<void(cairo_t*)>& clipShape,
                 const std::function<void(cairo_t*)>& extra);

// Closed lids over the eyes (for drawOverlay's clip and extra steps).
void lidShapes(cairo_t* cr, const EyeSet& e);
void lashes(cairo_t* cr, const EyeSet& e);

} // namespace art
