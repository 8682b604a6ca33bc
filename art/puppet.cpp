/*
 * Draws the layers of a face whose eyes can move, and the overlays that close them. One EyeSet
 * ties the layers together: holes, lids and lashes sit at its x and y, while the eyeball and pupil
 * pictures use only its spacing and radii and centre themselves in their own w x h. An overlay
 * repaints the body's own skin through a clip, so lidShapes can serve as the clip and lashes as
 * the extra on top.
 */
#include "puppet.h"

#include <cmath>

namespace art {

void punchEyes(cairo_t* cr, const EyeSet& e) {
    for (int s = -1; s <= 1; s += 2)
        ellipse(cr, e.x + s * e.spacing, e.y, e.rx, e.ry);
    // Copied before punch so that the ring follows the same two ellipses; the copy belongs to this
    // function and is destroyed below.
    cairo_path_t* holes = cairo_copy_path(cr);
    punch(cr);
    cairo_append_path(cr, holes);
    stroke(cr, pal::outline, 1.8);
    cairo_path_destroy(holes);
}

void drawEyeballs(cairo_t* cr, const EyeSet& e, double w, double h) {
    for (int s = -1; s <= 1; s += 2)
        ellipse(cr, w / 2 + s * e.spacing, h / 2, e.rx + 2.5, e.ry + 2.5);
    fillShaded(cr, pal::white, 0, 0.12);
}

void drawPupils(cairo_t* cr, const EyeSet& e, double w, double h, double radius) {
    for (int s = -1; s <= 1; s += 2) {
        double x = w / 2 + s * e.spacing, y = h / 2;
        ellipse(cr, x, y, radius, radius * 1.1);
        fillRound(cr, hex(0x3b2a20), 0, 0.3);
        ellipse(cr, x, y, radius * 0.55, radius * 0.6);
        fillFlat(cr, pal::black);
        ellipse(cr, x - radius * 0.35, y - radius * 0.4, radius * 0.28, radius * 0.28);
        fillFlat(cr, pal::white);
    }
}

void drawOverlay(cairo_t* cr, double w, double h, double cx, double cy,
                 const std::function<void(cairo_t*)>& skin,
                 const std::function<void(cairo_t*)>& clipShape,
                 const std::function<void(cairo_t*)>& extra) {
    cairo_save(cr);
    // Moves body point (cx, cy) to the overlay's centre: with w 40 and cx 100 the shift is -80, so
    // body x 100 lands at 20.
    cairo_translate(cr, w / 2 - cx, h / 2 - cy);
    // The inner save limits the clip to the skin; extra may draw outside clipShape.
    cairo_save(cr);
    clipShape(cr);
    cairo_clip(cr);
    skin(cr);
    cairo_restore(cr);
    extra(cr);
    cairo_restore(cr);
}

void lidShapes(cairo_t* cr, const EyeSet& e) {
    for (int s = -1; s <= 1; s += 2)
        ellipse(cr, e.x + s * e.spacing, e.y, e.rx + 2.2, e.ry + 2.2);
}

void lashes(cairo_t* cr, const EyeSet& e) {
    for (int s = -1; s <= 1; s += 2) {
        double x = e.x + s * e.spacing;
        cairo_move_to(cr, x - e.rx, e.y + 1);
        cairo_curve_to(cr, x - e.rx * 0.4, e.y + e.ry * 0.55, x + e.rx * 0.4, e.y + e.ry * 0.55,
                       x + e.rx, e.y + 1);
        stroke(cr, pal::outline, 1.8);
        for (int k = -1; k <= 1; ++k) {
            cairo_move_to(cr, x + k * e.rx * 0.5, e.y + e.ry * 0.42);
            cairo_line_to(cr, x + k * e.rx * 0.65, e.y + e.ry * 0.8);
        }
        stroke(cr, pal::outline, 1.2);
    }
}

} // namespace art
