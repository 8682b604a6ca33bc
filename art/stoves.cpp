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
    // The side handles (8 px, centred just outside the rim) end 2 px inside the picture.
    const double rx = std::min(cx, w - cx) - 7.5, ry = h * 0.3;
    // Burner under the pan.
    ellipse(cr, s.fire.x, up(h, s.fire.y) - 1, 26 * s.fireScale, 5.5);
    fillShaded(cr, pal::charcoal, 1.6);
    // Side handles, then the pan's wall and rim, then its dark inside.
    for (int side = -1; side <= 1; side += 2) {
        roundedRect(cr, cx + side * (rx + 1) - 4, cy - 2, 8, 6, 3);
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

// The visible fire pit of a coal frame (at fire scale 1), inside its 62 x 30 picture.
constexpr double kPitRx = 26, kPitRy = 12;

void grill(cairo_t* cr, const Station& s) {
    const double h = s.h;
    const double gx = s.fire.x, gy = up(h, s.fire.y);
    // The box is centred on the pit (where the game puts the coal frames), a little wider.
    const double prx = kPitRx * s.fireScale, pry = kPitRy * s.fireScale;
    const double bodyL = gx - prx - 6, bodyR = gx + prx + 6;
    const double top = gy - pry + 2, bottom = std::min(h - 8, gy + pry + 9);
    // Legs, then the box, then the rim and the fire pit where the coal frames glow.
    for (double lx : {bodyL + 8, bodyR - 8}) {
        roundedRect(cr, lx - 2.5, bottom - 2, 5, h - bottom, 2);
        fillShaded(cr, pal::charcoal, 1.2);
    }
    cairo_move_to(cr, bodyL, top);
    cairo_line_to(cr, bodyR, top);
    cairo_line_to(cr, bodyR - 5, bottom);
    cairo_line_to(cr, bodyL + 5, bottom);
    cairo_close_path(cr);
    fillShaded(cr, hex(0xc8372d), 2);
    shine(cr, bodyL + 12, bottom - 4, 6, 2.5, 0.3);
    ellipse(cr, gx, gy, prx + 4, pry + 3.5);
    fillShaded(cr, pal::steel, 1.6);
    ellipse(cr, gx, gy, prx + 0.5, pry + 0.5);
    fillShaded(cr, hex(0x5a2a18), 1.2, 0.1);
}

void flameFrame(cairo_t* cr, int frame) {
    // The frames alternate fast on every lit pan, so they differ only by a gentle sway: each
    // tongue keeps its height and its tip leans a pixel the other way. Swapping tall and short
    // tongues instead would strobe.
    const double w = layout::kPanFlameW, h = layout::kPanFlameH;
    const double lean = frame ? 0.45 : -0.45;
    for (int i = 0; i < 7; ++i) {
        double x = 5 + i * (w - 10) / 6;
        double tall =
            (i % 2 ? 12 : 10) + (i == 3 ? 2 : 0) + (frame ? 0.15 : -0.15) * (i % 2 ? 1 : -1);
        double base = h - 2;
        cairo_move_to(cr, x - 4, base);
        cairo_curve_to(cr, x - 4, base - tall * 0.5, x - 1 + lean * 0.5, base - tall * 0.7,
                       x + lean, base - tall);
        cairo_curve_to(cr, x + 1 + lean * 0.5, base - tall * 0.6, x + 4, base - tall * 0.5, x + 4,
                       base);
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
    const double cx = w / 2, cy = h / 2;
    Rng rng("coal");
    // Embers: the same lumps in each frame, glowing differently; bright enough that burnt
    // (black) food on the grate stands out against them.
    cairo_save(cr);
    ellipse(cr, cx, cy, kPitRx, kPitRy);
    cairo_clip(cr);
    cairo_pattern_t* glow = cairo_pattern_create_radial(cx, cy, 2, cx, cy, kPitRx);
    double g = 0.75 + 0.12 * frame;
    cairo_pattern_add_color_stop_rgba(glow, 0, 1, 0.62, 0.15, g);
    cairo_pattern_add_color_stop_rgba(glow, 1, 0.75, 0.2, 0.06, g);
    cairo_set_source(cr, glow);
    cairo_paint(cr);
    cairo_pattern_destroy(glow);
    for (int i = 0; i < 14; ++i) {
        double x = rng.uniform(cx - kPitRx + 3, cx + kPitRx - 3),
               y = rng.uniform(cy - kPitRy + 3, cy + kPitRy - 3), r = rng.uniform(3, 5);
        bool hot = (i + frame) % 3 != 0;
        ellipse(cr, x, y, r, r * 0.75);
        fillShaded(cr, hot ? hex(0xffa040) : hex(0x8a4a30), 0.8, 0.3);
    }
    // The grate: light steel bars over the coals.
    for (double x = cx - kPitRx + 5; x < cx + kPitRx; x += 7) {
        cairo_move_to(cr, x, 0);
        cairo_line_to(cr, x, h);
    }
    setColor(cr, pal::outline.withAlpha(0.8));
    cairo_set_line_width(cr, 2.6);
    cairo_stroke_preserve(cr);
    setColor(cr, hex(0xdfe6eb));
    cairo_set_line_width(cr, 1.3);
    cairo_stroke(cr);
    cairo_restore(cr);
    ellipse(cr, cx, cy, kPitRx, kPitRy);
    stroke(cr, pal::darkSteel, 1.6);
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

// A flame tongue: a teardrop with a round bottom at (x, base) and its tip `tall` above.
void tongue(cairo_t* cr, double x, double base, double r, double tall, double lean) {
    cairo_move_to(cr, x + lean, base - tall);
    cairo_curve_to(cr, x + r * 0.6, base - tall * 0.55, x + r * 1.1, base - r * 1.2, x + r, base);
    cairo_arc(cr, x, base, r, 0, M_PI);
    cairo_curve_to(cr, x - r * 1.1, base - r * 1.2, x - r * 0.6, base - tall * 0.55, x + lean,
                   base - tall);
    cairo_close_path(cr);
}

// Flames over burning food: rounded tongues on a round glowing base, low enough to stay on
// their own station (the next grill up starts about 45 px higher).
void fireFrame(cairo_t* cr, int frame) {
    const double base = 33;
    Rng rng("fire" + std::to_string(frame));
    for (int layer = 0; layer < 2; ++layer) {
        const double k = layer ? 0.55 : 1;
        ellipse(cr, 22, base + 1, 14 * k, 5.5 * k);
        for (int i = 0; i < 4; ++i) {
            double x = 10.5 + i * 7.7 + rng.uniform(-1, 1);
            double tall = (i == 1 || i == 2 ? 24 : 16) + rng.uniform(-3, 3);
            tongue(cr, layer ? 22 + (x - 22) * 0.5 : x, base, 5.5 * k, tall * k + (layer ? 2 : 0),
                   rng.uniform(-2.5, 2.5));
        }
        if (layer == 0) {
            cairo_pattern_t* p = cairo_pattern_create_linear(0, base - 26, 0, base + 6);
            cairo_pattern_add_color_stop_rgba(p, 0, 1, 0.8, 0.2, 0.95);
            cairo_pattern_add_color_stop_rgba(p, 1, 0.92, 0.25, 0.05, 0.95);
            cairo_set_source(cr, p);
            cairo_fill_preserve(cr);
            cairo_pattern_destroy(p);
            stroke(cr, hex(0x8a2a0a), 1.2);
        } else {
            fillFlat(cr, hex(0xffe27a, 0.9));
        }
    }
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
