// The cook of the main menu and of the level selection: a big friendly chef whose eyes look
// about and blink, with the main menu's glass display counter and the selection's shadow.
#include <cmath>

#include "catalog.h"
#include "puppet.h"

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
    roundedRect(cr, cx - 50, hatBase - 26, 100, 30, 6);
    fillShaded(cr, pal::white, 2.4, 0.1);
    for (int b = -1; b <= 1; ++b)
        ellipse(cr, cx + b * 32, hatBase - 52 - (b == 0 ? 10 : 0), 30, 30);
    fillShaded(cr, pal::white, 2.4, 0.1);
    roundedRect(cr, cx - 48, hatBase - 30, 96, 10, 4);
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

void glassCounter(cairo_t* cr) {
    const double w = 380, h = 110;
    roundedRect(cr, 4, 30, w - 8, h - 34, 8);
    fillShaded(cr, pal::darkWood, 2.4);
    roundedRect(cr, 12, 6, w - 24, 44, 6);
    cairo_set_source_rgba(cr, 0.75, 0.92, 1, 0.45);
    cairo_fill_preserve(cr);
    stroke(cr, pal::outline, 2);
    // Pastries behind the glass.
    const Rgb cakes[] = {hex(0xff9ec0), hex(0xffd23f), hex(0xc07a3e),
                         hex(0xa8e06a), hex(0xff9ec0), hex(0xf6922a)};
    for (int i = 0; i < 6; ++i) {
        ellipse(cr, 42 + i * 59, 38, 20, 9);
        fillShaded(cr, cakes[i], 1.6);
        ellipse(cr, 42 + i * 59, 31, 6, 5);
        fillRound(cr, pal::red, 1.2);
    }
    cairo_move_to(cr, 40, 10);
    cairo_line_to(cr, 20, 46);
    cairo_move_to(cr, 70, 10);
    cairo_line_to(cr, 56, 36);
    stroke(cr, pal::white.withAlpha(0.7), 3);
    roundedRect(cr, 0, 24, w, 10, 4);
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
