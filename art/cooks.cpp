// The cook of the main menu and of the level selection: a big friendly chef whose eyes look
// about and blink, with the main menu's glass display counter and the selection's shadow.
#include <cmath>

#include "catalog.h"
#include "puppet.h"
#include "rng.h"

namespace art {
namespace {

struct Cook {
    int w, h;
    EyeSet eyes;
    double headRx = 58, headRy = 62;
};

Cook mainCook() { return {600, 420, {278.42, 420 - 319.49, 22, 12, 14}}; }
// Tall enough that the face sits low, under the right arrow at (914.86, 301.91).
Cook selectionCook() { return {490, 520, {242.98, 520 - 259.59, 22, 12, 14}}; }

const Rgb kSkin = hex(0xf6c49c);

void cookSkin(cairo_t* cr, const Cook& k) {
    const double cx = k.eyes.x, cy = k.eyes.y + 14;
    for (int s = -1; s <= 1; s += 2) {
        ellipse(cr, cx + s * (k.headRx - 2), cy, 11, 15);
        fillShaded(cr, kSkin, 2);
    }
    ellipse(cr, cx, cy, k.headRx, k.headRy);
    fillShaded(cr, kSkin, 2.4, 0.16);
}

void cookBody(cairo_t* cr, const Cook& k, bool pointing) {
    const double cx = k.eyes.x, headBottom = k.eyes.y + 14 + k.headRy;
    // Jacket with two rows of buttons, red neckerchief.
    cairo_move_to(cr, cx - 110, k.h + 2);
    cairo_line_to(cr, cx - 108, headBottom + 50);
    cairo_curve_to(cr, cx - 100, headBottom + 6, cx - 40, headBottom - 6, cx, headBottom - 6);
    cairo_curve_to(cr, cx + 40, headBottom - 6, cx + 100, headBottom + 6, cx + 108,
                   headBottom + 50);
    cairo_line_to(cr, cx + 110, k.h + 2);
    cairo_close_path(cr);
    fillShaded(cr, pal::white, 2.6, 0.12);
    for (int s = -1; s <= 1; s += 2)
        for (int r = 0; r < 4; ++r) {
            ellipse(cr, cx + s * 22, headBottom + 40 + r * 30, 5, 5);
            fillShaded(cr, hex(0x2b6f8f), 1.4);
        }
    cairo_move_to(cr, cx - 36, headBottom - 2);
    cairo_line_to(cr, cx + 36, headBottom - 2);
    cairo_line_to(cr, cx, headBottom + 30);
    cairo_close_path(cr);
    fillShaded(cr, pal::red, 2);
    if (pointing) {
        // An arm reaching left towards the level boards, finger pointing.
        cairo_move_to(cr, cx - 100, headBottom + 40);
        cairo_curve_to(cr, cx - 118, headBottom + 32, cx - 128, headBottom + 20, cx - 136,
                       headBottom + 12);
        cairo_line_to(cr, cx - 130, headBottom + 40);
        cairo_curve_to(cr, cx - 122, headBottom + 48, cx - 114, headBottom + 70, cx - 104,
                       headBottom + 80);
        cairo_close_path(cr);
        fillShaded(cr, pal::white, 2.4, 0.12);
        ellipse(cr, cx - 140, headBottom + 24, 14, 13);
        fillShaded(cr, kSkin, 2);
        roundedRect(cr, cx - 166, headBottom + 14, 24, 8, 4);
        fillShaded(cr, kSkin, 1.8);
    }
    cookSkin(cr, k);
    // Toque.
    const double hatBase = k.eyes.y + 14 - k.headRy + 18;
    // Toque: a band and three puffs, low enough to fit above the main menu cook's face.
    roundedRect(cr, cx - 50, hatBase - 24, 100, 28, 6);
    fillShaded(cr, pal::white, 2.4, 0.1);
    for (int b = -1; b <= 1; ++b)
        ellipse(cr, cx + b * 31, hatBase - 38 - (b == 0 ? 6 : 0), b == 0 ? 23 : 25, 23);
    fillShaded(cr, pal::white, 2.4, 0.1);
    roundedRect(cr, cx - 48, hatBase - 28, 96, 10, 4);
    fillFlat(cr, pal::white);
    // Brows, nose, moustache and smile.
    for (int s = -1; s <= 1; s += 2) {
        double x = cx + s * k.eyes.spacing;
        cairo_move_to(cr, x - 11, k.eyes.y - 22);
        cairo_curve_to(cr, x - 4, k.eyes.y - 28, x + 4, k.eyes.y - 28, x + 11, k.eyes.y - 22);
        stroke(cr, hex(0x5a3520), 4);
        ellipse(cr, x + s * 8, k.eyes.y + 34, 10, 6);
        fillFlat(cr, hex(0xff6f6f, 0.35));
    }
    ellipse(cr, cx, k.eyes.y + 22, 10, 8);
    fillRound(cr, kSkin.darker(0.08), 2);
    cairo_move_to(cr, cx - 18, k.eyes.y + 52);
    cairo_curve_to(cr, cx - 8, k.eyes.y + 66, cx + 8, k.eyes.y + 66, cx + 18, k.eyes.y + 52);
    cairo_close_path(cr);
    fillShaded(cr, hex(0xa8322c), 2);
    cairo_move_to(cr, cx - 40, k.eyes.y + 46);
    cairo_curve_to(cr, cx - 30, k.eyes.y + 26, cx - 8, k.eyes.y + 28, cx, k.eyes.y + 36);
    cairo_curve_to(cr, cx + 8, k.eyes.y + 28, cx + 30, k.eyes.y + 26, cx + 40, k.eyes.y + 46);
    cairo_curve_to(cr, cx + 24, k.eyes.y + 42, cx + 10, k.eyes.y + 42, cx, k.eyes.y + 44);
    cairo_curve_to(cr, cx - 10, k.eyes.y + 42, cx - 24, k.eyes.y + 42, cx - 40, k.eyes.y + 46);
    cairo_close_path(cr);
    fillShaded(cr, hex(0x5a3520), 2);
    punchEyes(cr, k.eyes);
}

void closed(cairo_t* cr, const Cook& k, double x, double y) {
    drawOverlay(
        cr, 80, 40, x, k.h - y, [&](cairo_t* c) { cookSkin(c, k); },
        [&](cairo_t* c) { lidShapes(c, k.eyes); }, [&](cairo_t* c) { lashes(c, k.eyes); });
}

// The donut case in front of the main menu cook. Only its top 63 rows are on screen (the
// picture sits low on the cook), so the glass front and its donuts fill those rows and the
// wooden cabinet below runs off the bottom of the screen.
void glassCounter(cairo_t* cr) {
    const double w = 380, h = 110;
    roundedRect(cr, 4, 54, w - 8, h - 58, 6);
    fillShaded(cr, pal::darkWood, 2.4);
    roundedRect(cr, 8, 8, w - 16, 50, 8);
    fillShaded(cr, hex(0xeaf6fb), 2.2, 0.12);
    // A shelf of donuts: a ring with icing, a hole and sprinkles.
    const Rgb icing[] = {hex(0xff8fb8), hex(0x7a4424), hex(0xffd23f), hex(0xf4f1ea),
                         hex(0xa8e06a), hex(0xff8fb8), hex(0x7a4424)};
    const Rgb sprinkles[] = {pal::white, hex(0xff5d8f), pal::blue, pal::yellow};
    Rng rng("donuts");
    for (int i = 0; i < 7; ++i) {
        const double x = 40 + i * 50, y = 36;
        ellipse(cr, x, y, 20, 12);
        fillShaded(cr, hex(0xe3a552), 1.8);
        cairo_move_to(cr, x - 18, y - 1);
        cairo_curve_to(cr, x - 18, y - 13, x + 18, y - 13, x + 18, y - 1);
        cairo_curve_to(cr, x + 12, y + 6, x + 4, y + 2, x, y + 5);
        cairo_curve_to(cr, x - 4, y + 2, x - 12, y + 6, x - 18, y - 1);
        cairo_close_path(cr);
        fillShaded(cr, icing[i], 1.2, 0.12);
        ellipse(cr, x, y - 2, 5.5, 3);
        fillFlat(cr, hex(0x8a5a2a), 1.2);
        for (int k = 0; k < 7; ++k) {
            const double a = rng.uniform(0, 2 * M_PI), r = rng.uniform(8, 14);
            roundedRect(cr, x + r * std::cos(a) - 1.5, y - 3 + r * 0.5 * std::sin(a) - 0.6, 3, 1.3,
                        0.6);
            setColor(cr, sprinkles[(i + k) % 4]);
            cairo_fill(cr);
        }
    }
    // The glass front over them, with two glints; the rail runs along its top edge only.
    roundedRect(cr, 8, 8, w - 16, 50, 8);
    cairo_set_source_rgba(cr, 0.75, 0.92, 1, 0.22);
    cairo_fill(cr);
    cairo_move_to(cr, 30, 14);
    cairo_line_to(cr, 18, 38);
    cairo_move_to(cr, 52, 14);
    cairo_line_to(cr, 44, 30);
    stroke(cr, pal::white.withAlpha(0.75), 3);
    roundedRect(cr, 4, 4, w - 8, 8, 4);
    fillShaded(cr, pal::wood, 2);
}

} // namespace

void addCooks(Catalog& c) {
    const Cook m = mainCook(), s = selectionCook();
    c.addImage("main/cook/cook.png", m.w, m.h, [m](cairo_t* cr) { cookBody(cr, m, false); });
    c.addImage("main/cook/eyeBall.png", 80, 40,
               [m](cairo_t* cr) { drawEyeballs(cr, m.eyes, 80, 40); });
    c.addImage("main/cook/lense.png", 80, 40,
               [m](cairo_t* cr) { drawPupils(cr, m.eyes, 80, 40, 7); });
    c.addImage("main/cook/closeEyes.png", 80, 40,
               [m](cairo_t* cr) { closed(cr, m, 278.42, 319.49); });
    c.addImage("main/glass.png", 380, 110, glassCounter);
    c.addImage("selection/bg/character/cook.png", s.w, s.h,
               [s](cairo_t* cr) { cookBody(cr, s, true); });
    c.addImage("selection/bg/character/eyeBall.png", 80, 40,
               [s](cairo_t* cr) { drawEyeballs(cr, s.eyes, 80, 40); });
    c.addImage("selection/bg/character/lense.png", 80, 40,
               [s](cairo_t* cr) { drawPupils(cr, s.eyes, 80, 40, 7); });
    c.addImage("selection/bg/character/closeEyes.png", 80, 40,
               [s](cairo_t* cr) { closed(cr, s, 244.67, 259.59); });
    c.addImage("selection/bg/character/shadow.png", s.w, s.h, [s](cairo_t* cr) {
        groundShadow(cr, s.eyes.x + 10, s.eyes.y + 150, 150, 190, 0.35);
    });
}

} // namespace art
