// Pans and grills, their flame and coal sheets, and the smoke and fire over cooking food.
#include <cmath>

#include "catalog.h"
#include "layout.h"
#include "paint.h"
#include "rng.h"

namespace art {
namespace {

using layout::Station;

void pan(cairo_t* cr, const Station& s) {
    const double w = s.w, h = s.h;
    const double cx = s.spot.x, cy = up(h, s.spot.y) - 1;
    const double rx = w / 2 - 6, ry = h * 0.3;
    // Burner under the pan.
    ellipse(cr, s.fire.x, up(h, s.fire.y) - 1, 26 * s.fireScale, 5.5);
    fillShaded(cr, pal::charcoal, 1.6);
    // Side handles, then the pan's wall and rim, then its dark inside.
    for (int side = -1; side <= 1; side += 2) {
        roundedRect(cr, cx + side * (rx + 1) - 5, cy - 2, 10, 6, 3);
        fillShaded(cr, pal::charcoal, 1.4);
    }
    cairo_move_to(cr, cx - rx, cy);
    cairo_line_to(cr, cx - rx + 3, cy + ry * 0.9);
    cairo_curve_to(cr, cx - rx * 0.6, cy + ry * 1.55, cx + rx * 0.6, cy + ry * 1.55, cx + rx - 3,
                   cy + ry * 0.9);
    cairo_line_to(cr, cx + rx, cy);
    cairo_close_path(cr);
    fillShaded(cr, hex(0x7d8a94), 1.8);
    ellipse(cr, cx, cy, rx, ry);
    fillShaded(cr, pal::steel, 1.8);
    ellipse(cr, cx, cy + 0.8, rx - 4, ry - 3.5);
    fillShaded(cr, hex(0x3a3f44), 0, 0.3);
    shine(cr, cx - rx * 0.35, cy - ry * 0.3, rx * 0.35, ry * 0.25, 0.25);
}

void grill(cairo_t* cr, const Station& s) {
    const double w = s.w, h = s.h;
    const double gx = s.fire.x, gy = up(h, s.fire.y);
    const double grx = layout::kCoalW * s.fireScale / 2 + 3,
                 gry = layout::kCoalH * s.fireScale / 2 + 3;
    const double bodyL = 4, bodyR = w - 4;
    // Legs, then the box, then the fire pit where the coal frames glow.
    for (double lx : {bodyL + 8, bodyR - 8}) {
        roundedRect(cr, lx - 2.5, gy + 6, 5, h - gy - 7, 2);
        fillShaded(cr, pal::charcoal, 1.2);
    }
    cairo_move_to(cr, bodyL, gy - gry + 4);
    cairo_line_to(cr, bodyR, gy - gry + 4);
    cairo_line_to(cr, bodyR - 6, gy + gry + 8);
    cairo_line_to(cr, bodyL + 6, gy + gry + 8);
    cairo_close_path(cr);
    fillShaded(cr, hex(0xc8372d), 2);
    roundedRect(cr, bodyL - 1, gy - gry + 1, bodyR - bodyL + 2, 6, 3);
    fillShaded(cr, pal::darkSteel, 1.6);
    ellipse(cr, gx, gy, grx, gry);
    fillShaded(cr, hex(0x221b18), 1.4, 0.1);
    shine(cr, bodyL + 12, gy + gry, 6, 3, 0.3);
    (void)w;
}

void flameFrame(cairo_t* cr, int frame) {
    const double w = layout::kPanFlameW, h = layout::kPanFlameH;
    for (int i = 0; i < 7; ++i) {
        double x = 5 + i * (w - 10) / 6;
        double tall = ((i + frame) % 2 ? 13 : 9) + (i == 3 ? 2 : 0);
        double base = h - 2;
        cairo_move_to(cr, x - 4, base);
        cairo_curve_to(cr, x - 4, base - tall * 0.5, x - 1, base - tall * 0.7, x + (frame ? 1 : -1),
                       base - tall);
        cairo_curve_to(cr, x + 1, base - tall * 0.6, x + 4, base - tall * 0.5, x + 4, base);
        cairo_close_path(cr);
        cairo_pattern_t* p = cairo_pattern_create_linear(0, base - tall, 0, base);
        cairo_pattern_add_color_stop_rgba(p, 0, 1, 0.85, 0.3, 0.95);
        cairo_pattern_add_color_stop_rgba(p, 0.55, 1, 0.5, 0.1, 0.95);
        cairo_pattern_add_color_stop_rgba(p, 1, 0.25, 0.45, 1, 0.95);
        cairo_set_source(cr, p);
        cairo_fill(cr);
        cairo_pattern_destroy(p);
    }
}

void coalFrame(cairo_t* cr, int frame) {
    const double w = layout::kCoalW, h = layout::kCoalH;
    Rng rng("coal");
    // Embers: the same lumps in each frame, glowing differently.
    cairo_save(cr);
    ellipse(cr, w / 2, h / 2, w / 2 - 1, h / 2 - 1);
    cairo_clip(cr);
    cairo_pattern_t* glow = cairo_pattern_create_radial(w / 2, h / 2, 2, w / 2, h / 2, w / 2);
    double g = 0.55 + 0.2 * frame;
    cairo_pattern_add_color_stop_rgba(glow, 0, 1, 0.55, 0.1, g);
    cairo_pattern_add_color_stop_rgba(glow, 1, 0.6, 0.1, 0.05, g * 0.6);
    cairo_set_source(cr, glow);
    cairo_paint(cr);
    cairo_pattern_destroy(glow);
    for (int i = 0; i < 16; ++i) {
        double x = rng.uniform(4, w - 4), y = rng.uniform(4, h - 4), r = rng.uniform(3, 5.5);
        bool hot = (i + frame) % 3 == 0;
        ellipse(cr, x, y, r, r * 0.75);
        fillShaded(cr, hot ? hex(0xff8a2a) : hex(0x3b3431), 0.8, 0.3);
    }
    cairo_restore(cr);
    // The grate over the coals.
    cairo_save(cr);
    ellipse(cr, w / 2, h / 2, w / 2 - 1, h / 2 - 1);
    cairo_clip(cr);
    for (double x = 6; x < w; x += 7) {
        cairo_move_to(cr, x, 0);
        cairo_line_to(cr, x, h);
    }
    setColor(cr, pal::outline);
    cairo_set_line_width(cr, 2.6);
    cairo_stroke_preserve(cr);
    setColor(cr, pal::steel);
    cairo_set_line_width(cr, 1.2);
    cairo_stroke(cr);
    cairo_restore(cr);
    ellipse(cr, w / 2, h / 2, w / 2 - 1, h / 2 - 1);
    stroke(cr, pal::darkSteel, 2);
}

void whiteSmoke(cairo_t* cr, int frame) {
    const double puffs[3][3] = {{14, 30, 7}, {22, 20, 8}, {18, 10, 6}};
    for (int i = 0; i < 3; ++i) {
        double dx = (frame == 1 ? 2 : frame == 2 ? -2 : 0) * (i % 2 ? 1 : -1);
        double y = puffs[i][1] - frame * 1.5;
        ellipse(cr, puffs[i][0] + dx, y, puffs[i][2] + frame * 0.6,
                puffs[i][2] * 0.85 + frame * 0.6);
        setColor(cr, pal::white.withAlpha(0.55 - i * 0.08));
        cairo_fill(cr);
    }
}

void fireFrame(cairo_t* cr, int frame) {
    const double w = 44, h = 44;
    Rng rng("fire" + std::to_string(frame));
    for (int layer = 0; layer < 2; ++layer) {
        for (int i = 0; i < 5; ++i) {
            double x = 6 + i * 8 + rng.uniform(-1.5, 1.5);
            double tall = (layer ? 18 : 30) + rng.uniform(-6, 6) + (i == 2 ? 6 : 0);
            double base = h - 4;
            cairo_move_to(cr, x - 6, base);
            cairo_curve_to(cr, x - 7, base - tall * 0.5, x - 1, base - tall * 0.7,
                           x + rng.uniform(-3, 3), base - tall);
            cairo_curve_to(cr, x + 2, base - tall * 0.6, x + 7, base - tall * 0.4, x + 6, base);
            cairo_close_path(cr);
        }
        if (layer == 0) {
            cairo_pattern_t* p = cairo_pattern_create_linear(0, 4, 0, h);
            cairo_pattern_add_color_stop_rgba(p, 0, 1, 0.8, 0.2, 0.95);
            cairo_pattern_add_color_stop_rgba(p, 1, 0.9, 0.2, 0.05, 0.95);
            cairo_set_source(cr, p);
            cairo_fill_preserve(cr);
            cairo_pattern_destroy(p);
            stroke(cr, hex(0x8a2a0a), 1.2);
        } else {
            fillFlat(cr, hex(0xffe27a, 0.9));
        }
    }
    (void)w;
}

} // namespace

void addKitchenStoves(Catalog& c) {
    for (int i = 0; i < 4; ++i) {
        const Station& p = layout::kPans[i];
        c.addImage("playingScene/pane/" + std::to_string(i + 1) + ".png", p.w, p.h,
                   [p](cairo_t* cr) { pan(cr, p); });
        const Station& g = layout::kGrills[i];
        c.addImage("playingScene/grill/" + std::to_string(i + 1) + ".png", g.w, g.h,
                   [g](cairo_t* cr) { grill(cr, g); });
    }
    std::vector<FrameSpec> flames, coals, smoke, fire;
    for (int f = 0; f < 2; ++f)
        flames.push_back(
            {"flame" + std::to_string(f + 1) + ".png",
             {layout::kPanFlameW, layout::kPanFlameH, [f](cairo_t* cr) { flameFrame(cr, f); }}});
    for (int f = 0; f < 3; ++f)
        coals.push_back({"coal" + std::to_string(f + 1) + ".png",
                         {layout::kCoalW, layout::kCoalH, [f](cairo_t* cr) { coalFrame(cr, f); }}});
    for (int f = 0; f < 3; ++f)
        smoke.push_back({"whiteSmoke" + std::to_string(f + 1) + ".png",
                         {40, 40, [f](cairo_t* cr) { whiteSmoke(cr, f); }}});
    for (int f = 0; f < 5; ++f)
        fire.push_back(
            {std::to_string(f + 1) + ".png", {44, 44, [f](cairo_t* cr) { fireFrame(cr, f); }}});
    c.addSheet("playingScene/pane/flame/flame.plist", flames);
    c.addSheet("playingScene/grill/coal.plist", coals);
    c.addSheet("playingScene/cookingFood/smoke/smoke white.plist", smoke);
    c.addSheet("playingScene/cookingFood/smoke/flame.plist", fire);
}

} // namespace art
