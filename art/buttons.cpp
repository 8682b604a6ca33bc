/*
 * Draws glossy buttons and their mostly white icons with cairo, layer upon layer, so the order of
 * the calls decides what covers what. A button gets a dark base, a shaded face set a little
 * higher, a highlight and last its icon or label. Pressing darkens the face, moves it 1.5 px down
 * over the fixed base and leaves out the highlight. The icon functions scale their shapes from the
 * centre and radius passed in.
 */
#include "buttons.h"

#include <algorithm>
#include <cmath>

#include "text.h"

namespace art {

void roundButton(cairo_t* cr, double w, double h, const Rgb& colour, bool pressed,
                 const std::function<void(cairo_t*, double, double, double)>& icon) {
    // The drop shadow below ends 1.5 px above the bottom edge: nothing is cut flat.
    const double cx = w / 2, r = std::min(w, h) / 2 - 3.5;
    const double cy = h / 2 + (pressed ? 1.5 : 0);
    const Rgb base = pressed ? colour.darker(0.18) : colour;
    // The shadow ignores `pressed`: it reaches 4 px below the face at rest and 2.5 px when
    // pressed, which makes the face look pushed in.
    ellipse(cr, cx, h / 2 + 2, r, r);
    fillFlat(cr, colour.darker(0.45));
    ellipse(cr, cx, cy - 1, r, r - 1);
    fillShaded(cr, base, 2.2, 0.28);
    ellipse(cr, cx, cy - 1, r * 0.8, r * 0.8);
    stroke(cr, base.lighter(0.35).withAlpha(0.6), 1.5);
    if (!pressed) shine(cr, cx - r * 0.3, cy - r * 0.5, r * 0.45, r * 0.25, 0.55);
    // Sharing cy keeps the icon on the moving face. With w = h = 107, r is 50 and the icon's
    // radius 31.
    icon(cr, cx, cy - 1, r * 0.62);
}

void pillButton(cairo_t* cr, double w, double h, const Rgb& colour, const std::string& label,
                double textSize, bool pressed) {
    const Rgb base = pressed ? colour.darker(0.18) : colour;
    const double dy = pressed ? 1.5 : 0;
    roundedRect(cr, 2, 4, w - 4, h - 6, (h - 6) / 2);
    fillFlat(cr, colour.darker(0.45));
    // One pixel shorter than the shadow and starting 2 px higher, so a 3 px lip shows below it, or
    // 1.5 px when pressed.
    roundedRect(cr, 2, 2 + dy, w - 4, h - 7, (h - 7) / 2);
    fillShaded(cr, base, 2.2, 0.28);
    if (!pressed) shine(cr, w * 0.35, h * 0.3, w * 0.28, h * 0.14, 0.55);
    text::Style st;
    st.size = textSize;
    st.fill = pal::white;
    st.outline = base.darker(0.5);
    // The same heavy look at every size: outline and heft grow with the label.
    const double weight = std::max(1.0, textSize / 19.0);
    // Size 38 gives weight 2, so an outline of 4.4 and a heft of 1.6; sizes up to 19 keep weight
    // 1.
    st.outlineWidth = 2.2 * weight;
    st.heft = 0.8 * weight;
    text::draw(cr, label, w / 2, h / 2 - 1 + dy, text::Align::Centre, st);
}

static void white(cairo_t* cr, double lw = 0) {
    if (lw > 0) {
        stroke(cr, pal::white, lw);
    } else {
        fillFlat(cr, pal::white);
    }
}

void iconSpeaker(cairo_t* cr, double cx, double cy, double r, bool on) {
    cairo_move_to(cr, cx - r * 0.9, cy - r * 0.3);
    cairo_line_to(cr, cx - r * 0.45, cy - r * 0.3);
    cairo_line_to(cr, cx + r * 0.05, cy - r * 0.8);
    cairo_line_to(cr, cx + r * 0.05, cy + r * 0.8);
    cairo_line_to(cr, cx - r * 0.45, cy + r * 0.3);
    cairo_line_to(cr, cx - r * 0.9, cy + r * 0.3);
    cairo_close_path(cr);
    white(cr);
    if (on) {
        for (int k = 1; k <= 2; ++k) {
            // Without a new sub-path cairo would draw a straight line from the first arc's end to
            // the second one's start.
            cairo_new_sub_path(cr);
            cairo_arc(cr, cx + r * 0.05, cy, r * 0.38 * k, -0.8, 0.8);
        }
        white(cr, r * 0.16);
    } else {
        cairo_move_to(cr, cx + r * 0.3, cy - r * 0.4);
        cairo_line_to(cr, cx + r * 0.95, cy + r * 0.4);
        cairo_move_to(cr, cx + r * 0.95, cy - r * 0.4);
        cairo_line_to(cr, cx + r * 0.3, cy + r * 0.4);
        white(cr, r * 0.18);
    }
}

void iconNote(cairo_t* cr, double cx, double cy, double r, bool on) {
    ellipse(cr, cx - r * 0.45, cy + r * 0.55, r * 0.3, r * 0.22);
    ellipse(cr, cx + r * 0.45, cy + r * 0.4, r * 0.3, r * 0.22);
    white(cr);
    // One open line makes both stems and the beam; the stems stand 0.05 r inside the heads' right
    // edges.
    cairo_move_to(cr, cx - r * 0.2, cy + r * 0.55);
    cairo_line_to(cr, cx - r * 0.2, cy - r * 0.7);
    cairo_line_to(cr, cx + r * 0.7, cy - r * 0.85);
    cairo_line_to(cr, cx + r * 0.7, cy + r * 0.4);
    white(cr, r * 0.16);
    if (!on) {
        cairo_move_to(cr, cx - r * 0.9, cy - r * 0.9);
        cairo_line_to(cr, cx + r * 0.9, cy + r * 0.9);
        stroke(cr, pal::red.darker(0.1), r * 0.22);
    }
}

void iconHome(cairo_t* cr, double cx, double cy, double r) {
    cairo_move_to(cr, cx - r, cy - r * 0.05);
    cairo_line_to(cr, cx, cy - r * 0.9);
    cairo_line_to(cr, cx + r, cy - r * 0.05);
    cairo_line_to(cr, cx + r * 0.7, cy - r * 0.05);
    cairo_line_to(cr, cx + r * 0.7, cy + r * 0.8);
    cairo_line_to(cr, cx + r * 0.2, cy + r * 0.8);
    cairo_line_to(cr, cx + r * 0.2, cy + r * 0.3);
    cairo_line_to(cr, cx - r * 0.2, cy + r * 0.3);
    cairo_line_to(cr, cx - r * 0.2, cy + r * 0.8);
    cairo_line_to(cr, cx - r * 0.7, cy + r * 0.8);
    cairo_line_to(cr, cx - r * 0.7, cy - r * 0.05);
    cairo_close_path(cr);
    white(cr);
}

void iconGear(cairo_t* cr, double cx, double cy, double r) {
    star(cr, cx, cy, r, r * 0.72, 8, 0);
    white(cr);
    ellipse(cr, cx, cy, r * 0.62, r * 0.62);
    white(cr);
    // The hub is painted in a fixed colour, not cut out, so the button's own colour does not show
    // through.
    ellipse(cr, cx, cy, r * 0.28, r * 0.28);
    fillFlat(cr, hex(0x2b6f8f));
}

void iconGrid(cairo_t* cr, double cx, double cy, double r) {
    for (int i = 0; i < 4; ++i) {
        // i % 2 picks the column and i / 2 the row, so i = 2 is the lower left square. The gap
        // between squares is 0.2 r.
        double x = cx + (i % 2 ? 0.1 : -0.85) * r, y = cy + (i / 2 ? 0.1 : -0.85) * r;
        roundedRect(cr, x, y, r * 0.75, r * 0.75, r * 0.15);
    }
    white(cr);
}

void iconReplay(cairo_t* cr, double cx, double cy, double r) {
    // Most of a circle, with a broad arrowhead at its open end pointing along the turn.
    cairo_new_sub_path(cr);
    cairo_arc(cr, cx, cy, r * 0.62, -M_PI * 0.2, M_PI * 1.4);
    white(cr, r * 0.24);
    // Must equal the arc's start angle, or the arrowhead leaves the ring. With r = 10 around (0,
    // 0), its base is centred on (5.0, -3.6) and its tip is at (1.5, -8.5).
    const double a = -M_PI * 0.2;
    const double tx = cx + r * 0.62 * std::cos(a), ty = cy + r * 0.62 * std::sin(a);
    // Outward normal (cos a, sin a) and the turn's direction at the end (sin a, -cos a).
    const double nx = std::cos(a), ny = std::sin(a), dx = std::sin(a), dy = -std::cos(a);
    cairo_move_to(cr, tx + nx * r * 0.45, ty + ny * r * 0.45);
    cairo_line_to(cr, tx - nx * r * 0.45, ty - ny * r * 0.45);
    cairo_line_to(cr, tx + dx * r * 0.6, ty + dy * r * 0.6);
    cairo_close_path(cr);
    white(cr);
}

void iconNext(cairo_t* cr, double cx, double cy, double r) {
    for (int k = 0; k < 2; ++k) {
        // The first tip reaches 0.05 r past the second triangle's base, so the two join into one
        // sign.
        double x = cx - r * 0.75 + k * r * 0.75;
        cairo_move_to(cr, x, cy - r * 0.75);
        cairo_line_to(cr, x + r * 0.8, cy);
        cairo_line_to(cr, x, cy + r * 0.75);
        cairo_close_path(cr);
    }
    white(cr);
}

} // namespace art
