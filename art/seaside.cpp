// The seaside behind the kitchen and the menus: sky, sea, sand, sun, distant land, palm tree,
// clouds, ship, boat, beach chairs and birds. Three moods share the drawing: the playing
// scene's day set, the main menu's golden afternoon (also the playing scene's second set) and
// the level selection's bright morning.
#include <cmath>

#include "catalog.h"
#include "layout.h"
#include "paint.h"
#include "rng.h"

namespace art {
namespace {

// The three moods below are filled in by position, so the order of the fields matters. Note that
// seaNear comes before seaFar, although water paints seaFar at the top.
struct Mood {
    Rgb skyTop, skyBottom, seaNear, seaFar, sand, sun, land;
};
const Mood kDay{hex(0x3fa9f5), hex(0xbfeaff), hex(0x22b8c4), hex(0x1a8fb8),
                hex(0xf5d88f), hex(0xffd83f), hex(0x57a84a)};
const Mood kAfternoon{hex(0x5b8fe0), hex(0xffd3a1), hex(0x2aa9b8), hex(0x2a6f9e),
                      hex(0xf2c983), hex(0xffa93a), hex(0x4b8f4a)};
const Mood kMorning{hex(0x58c1f7), hex(0xe0f6ff), hex(0x36c9c8), hex(0x2398bf),
                    hex(0xf8df9c), hex(0xfff06a), hex(0x62b354)};

// The gradient spans the full height passed in. addSet includes the top overhang in it, so
// skyBottom is reached at the picture's lower edge and the overhang holds the deepest part of
// skyTop.
void sky(cairo_t* cr, const Mood& m, double w, double h) {
    cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, 0, h);
    cairo_pattern_add_color_stop_rgb(p, 0, m.skyTop.r, m.skyTop.g, m.skyTop.b);
    cairo_pattern_add_color_stop_rgb(p, 1, m.skyBottom.r, m.skyBottom.g, m.skyBottom.b);
    cairo_rectangle(cr, 0, 0, w, h);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
}

void water(cairo_t* cr, const Mood& m, double w, double h) {
    cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, 0, h);
    cairo_pattern_add_color_stop_rgb(p, 0, m.seaFar.r, m.seaFar.g, m.seaFar.b);
    cairo_pattern_add_color_stop_rgb(p, 1, m.seaNear.r, m.seaNear.g, m.seaNear.b);
    // The sea stops 8 short of the bottom, so the last rows hold only the foam; being slightly
    // transparent, it lets what lies behind the picture show through there.
    cairo_rectangle(cr, 0, 0, w, h - 8);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    // The seed uses the size and not the mood, so two sets with sea pictures of the same size get
    // the same waves in different colours.
    Rng rng("waves" + std::to_string(int(w)) + std::to_string(int(h)));
    setColor(cr, pal::white.withAlpha(0.35));
    cairo_set_line_width(cr, 1.6);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    // One wave for every 2500 square points, so the density stays the same whatever the size: 1000
    // x 182 gives 72.
    for (int i = 0; i < int(w * h / 2500); ++i) {
        // Waves lower in the picture are nearer the viewer and so longer: the factor is 1 at half
        // height and close to 1.4 at the lowest waves of a sea 182 high. The length needs y, so y
        // has to be drawn first.
        double x = rng.uniform(0, w), y = rng.uniform(10, h - 20),
               len = rng.uniform(8, 22) * (0.5 + y / h);
        cairo_move_to(cr, x, y);
        cairo_curve_to(cr, x + len / 3, y - 2, x + 2 * len / 3, y - 2, x + len, y);
        cairo_stroke(cr);
    }
    // Foam where the sea meets the sand.
    cairo_move_to(cr, 0, h - 14);
    // Each curve starts and ends at h - 14, dipping above and below it between, so the pieces join
    // without a step. The loop runs until the foam has passed w, and the canvas edge cuts off the
    // rest.
    for (double x = 0; x <= w; x += 24)
        cairo_curve_to(cr, x + 6, h - 20, x + 18, h - 8, x + 24, h - 14);
    cairo_line_to(cr, w, h);
    cairo_line_to(cr, 0, h);
    cairo_close_path(cr);
    fillFlat(cr, pal::white.withAlpha(0.85));
}

// Paints a gradient from light to slightly dark, then grains, then shells and starfish on top.
// Grains and shells share one stream, so changing the number of grains also moves every shell.
void sand(cairo_t* cr, const Mood& m, double w, double h) {
    cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, 0, h);
    cairo_pattern_add_color_stop_rgb(p, 0, m.sand.lighter(0.2).r, m.sand.lighter(0.2).g,
                                     m.sand.lighter(0.2).b);
    cairo_pattern_add_color_stop_rgb(p, 1, m.sand.darker(0.08).r, m.sand.darker(0.08).g,
                                     m.sand.darker(0.08).b);
    cairo_rectangle(cr, 0, 0, w, h);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    Rng rng("sand" + std::to_string(int(w)));
    // One grain for every 400 square points, 750 on a sand of 1000 x 300.
    for (int i = 0; i < int(w * h / 400); ++i) {
        setColor(cr, m.sand.darker(rng.uniform(0.1, 0.25)).withAlpha(0.6));
        cairo_arc(cr, rng.uniform(0, w), rng.uniform(0, h), rng.uniform(0.6, 1.6), 0, 2 * M_PI);
        cairo_fill(cr);
    }
    // A few shells and starfish.
    for (int i = 0; i < 6; ++i) {
        // The margins of 20 keep a shape from being cut at the sides or the bottom, and the top
        // fifth is left bare. Odd i gives a starfish and even i a shell, three of each.
        double x = rng.uniform(20, w - 20), y = rng.uniform(h * 0.2, h - 20);
        if (i % 2) {
            star(cr, x, y, 7, 3, 5, rng.uniform(0, 70));
            fillShaded(cr, hex(0xf2845c), 1.2);
        } else {
            cairo_move_to(cr, x - 6, y + 3);
            cairo_curve_to(cr, x - 6, y - 6, x + 6, y - 6, x + 6, y + 3);
            cairo_close_path(cr);
            fillShaded(cr, hex(0xfde7e7), 1.2);
        }
    }
}

// The radii nest: at size 96 the glow fades from radius 19.2 to 48, the star's points reach about
// 44, its notches come in to about 28 and the disc has radius 26.4, just inside the notches.
void sunDisc(cairo_t* cr, const Mood& m, double size) {
    double c = size / 2;
    cairo_pattern_t* glow = cairo_pattern_create_radial(c, c, size * 0.2, c, c, c);
    // The glow reaches zero alpha exactly at the canvas's edge, and cairo keeps that last colour
    // beyond it, so the corners stay transparent and no square outline shows round the sun.
    cairo_pattern_add_color_stop_rgba(glow, 0, m.sun.r, m.sun.g, m.sun.b, 0.6);
    cairo_pattern_add_color_stop_rgba(glow, 1, m.sun.r, m.sun.g, m.sun.b, 0);
    cairo_set_source(cr, glow);
    cairo_paint(cr);
    cairo_pattern_destroy(glow);
    star(cr, c, c, c * 0.92, c * 0.58, 12, 0);
    fillFlat(cr, m.sun.lighter(0.2).withAlpha(0.8));
    ellipse(cr, c, c, c * 0.55, c * 0.55);
    fillRound(cr, m.sun, 2);
}

void land(cairo_t* cr, const Mood& m, double w, double h) {
    Rng rng("land" + std::to_string(int(w)));
    // Hills from one end to the other, each end coming down to the sea a little inside the
    // canvas, so the range never ends in a cut.
    const double start = 2, end = w - 2;
    cairo_move_to(cr, start, h);
    double x = start;
    // Each pass adds one hill as a curve from the end of the one before, peaking towards top and
    // ending in a shallow dip 4 to 14 above the base. The path begins at the base line and the
    // last hill returns to it, so closing it runs along the bottom.
    while (x < end) {
        double step = rng.uniform(50, 110), top = rng.uniform(4, h * 0.6);
        // The last hill takes what is left (a short rest joins the one before).
        const bool last = end - (x + step) < 50;
        if (last) step = end - x;
        cairo_curve_to(cr, x + step * 0.3, top, x + step * 0.7, top, x + step,
                       last ? h : h - rng.uniform(4, 14));
        x += step;
    }
    cairo_close_path(cr);
    fillShaded(cr, m.land, 1.4, 0.15);
    // Little white houses on the hills.
    for (int i = 0; i < 5; ++i) {
        // A house is 8 high, so its foot lies 4 to 12 above the base, about the level of the dips
        // between the hills.
        double hx = rng.uniform(30, w - 40), hy = h - rng.uniform(12, 20);
        cairo_rectangle(cr, hx, hy, 10, 8);
        fillFlat(cr, pal::white, 0.8);
        cairo_move_to(cr, hx - 1, hy);
        cairo_line_to(cr, hx + 5, hy - 5);
        cairo_line_to(cr, hx + 11, hy);
        cairo_close_path(cr);
        fillFlat(cr, pal::red, 0.8);
    }
}

// Trunk, bark rings, fronds and coconuts are drawn in that order, so the fronds hide the trunk's
// top and the nuts lie over the fronds. Everything hangs on topX and topY, the crown's centre.
void palmTree(cairo_t* cr, double w, double h) {
    const double baseX = w * 0.42, topX = w * 0.5, topY = h * 0.24;
    cairo_move_to(cr, baseX - 9, h - 2);
    cairo_curve_to(cr, baseX - 4, h * 0.6, topX - 20, h * 0.4, topX - 5, topY);
    cairo_line_to(cr, topX + 5, topY + 2);
    cairo_curve_to(cr, topX - 8, h * 0.42, baseX + 8, h * 0.6, baseX + 9, h - 2);
    cairo_close_path(cr);
    fillShaded(cr, hex(0xa8743e), 2);
    setColor(cr, hex(0x6b4424, 0.7));
    cairo_set_line_width(cr, 1.5);
    // Ten rings, with t running from 0.3 to 0.93 down the trunk. Their centres follow a straight
    // line from crown to base, shifted by 2, as an approximation to the curved trunk.
    for (double t = 0.3; t < 0.98; t += 0.07) {
        double y = topY + (h - topY) * t;
        double cx = topX + (baseX - topX) * t - 2;
        cairo_move_to(cr, cx - 7, y);
        cairo_line_to(cr, cx + 7, y - 3);
    }
    cairo_stroke(cr);
    const double fronds[][2] = {{-0.95, 0.25}, {-0.6, -0.35}, {-0.1, -0.55}, {0.45, -0.4},
                                {0.95, 0.2},   {0.35, 0.5},   {-0.4, 0.5}};
    // Each pair gives a frond's direction, sideways and down, as a share of its reach. One curve
    // runs out to the tip and a second returns a little lower, which gives the leaf its width. At
    // w 170 the first frond's tip is at 85 - 0.95 * 85 = 4.25, so shares close to 1 would touch
    // the picture's edge.
    for (auto& f : fronds) {
        double ex = topX + f[0] * w * 0.5, ey = topY + f[1] * h * 0.2 + h * 0.06;
        double mx = topX + f[0] * w * 0.3, my = topY - h * 0.08 + f[1] * h * 0.05;
        cairo_move_to(cr, topX, topY);
        cairo_curve_to(cr, mx, my - 10, ex, ey - 12, ex, ey);
        cairo_curve_to(cr, ex - f[0] * 6, ey - 2, mx, my + 8, topX, topY + 6);
        cairo_close_path(cr);
        fillShaded(cr, pal::leaf, 1.8, 0.3);
    }
    for (int i = 0; i < 3; ++i) {
        ellipse(cr, topX - 6 + i * 6, topY + 8 + (i % 2) * 3, 5, 5);
        fillRound(cr, hex(0x7a4a24), 1.4);
    }
}

void cloud(cairo_t* cr, double w, double h) {
    const double bumps[][3] = {{0.22, 0.62, 0.2},
                               {0.42, 0.42, 0.28},
                               {0.62, 0.48, 0.24},
                               {0.8, 0.64, 0.17},
                               {0.5, 0.7, 0.25}};
    // The bumps span y -0.056 h to 1.125 h; squeezed into 0.05 h to 0.95 h so that nothing is
    // cut flat at the picture's edge.
    const double k = 0.9 / 1.181;
    // Adds one bump to the path; less shrinks both radii by the same number of points. At h 80 the
    // second bump, the highest, has its centre at about 33 and a radius of about 29, so its top is
    // at 4, which is 0.05 h.
    auto bump = [&](const double* b, double less) {
        ellipse(cr, w * b[0], h * (0.05 + k * (b[1] + 0.056)), w * b[2] - less,
                h * b[2] * 1.7 * k - less);
    };
    // The bumps are laid down three times: filled, then outlined one by one, then filled again 1.5
    // smaller. The last pass wipes out the outlines where bumps overlap, so only the cloud's outer
    // edge keeps its line. A shrink smaller than the part of the line inside a bump, about 0.8,
    // would leave traces.
    for (auto& b : bumps)
        bump(b, 0);
    fillShaded(cr, pal::white, 0, 0.08);
    for (auto& b : bumps)
        bump(b, 0);
    stroke(cr, hex(0xa9c9e0), 1.6);
    for (auto& b : bumps)
        bump(b, 1.5);
    fillFlat(cr, pal::white);
}

void ship(cairo_t* cr, double w, double h, const Rgb& hull) {
    // Funnel, deck house with portholes, hull down to the waterline.
    roundedRect(cr, w * 0.55, h * 0.08, w * 0.12, h * 0.32, 3);
    fillShaded(cr, pal::red, 1.6);
    roundedRect(cr, w * 0.25, h * 0.32, w * 0.55, h * 0.28, 4);
    fillShaded(cr, pal::white, 1.6);
    for (int i = 0; i < 5; ++i) {
        ellipse(cr, w * 0.32 + i * w * 0.1, h * 0.46, 2.6, 2.6);
        fillFlat(cr, hex(0x2a6f9e));
    }
    cairo_move_to(cr, 2, h * 0.58);
    cairo_line_to(cr, w - 2, h * 0.58);
    cairo_line_to(cr, w * 0.86, h * 0.9);
    cairo_line_to(cr, w * 0.1, h * 0.9);
    cairo_close_path(cr);
    fillShaded(cr, hull, 1.8);
    // The stripe is shorter than the deck line because the hull's sides slope inwards; it has to
    // stay within them at this height.
    cairo_rectangle(cr, w * 0.06, h * 0.66, w * 0.86, 3);
    fillFlat(cr, pal::white);
}

void boat(cairo_t* cr, double w, double h) {
    cairo_move_to(cr, w * 0.5, 3);
    cairo_line_to(cr, w * 0.5, h * 0.72);
    cairo_line_to(cr, w * 0.12, h * 0.72);
    cairo_close_path(cr);
    fillShaded(cr, pal::white, 1.6);
    cairo_move_to(cr, w * 0.54, 10);
    cairo_line_to(cr, w * 0.86, h * 0.7);
    cairo_line_to(cr, w * 0.54, h * 0.7);
    cairo_close_path(cr);
    fillShaded(cr, pal::orange, 1.6);
    cairo_move_to(cr, 4, h * 0.74);
    cairo_line_to(cr, w - 4, h * 0.74);
    cairo_line_to(cr, w * 0.8, h - 3);
    cairo_line_to(cr, w * 0.2, h - 3);
    cairo_close_path(cr);
    fillShaded(cr, pal::blue, 1.8);
}

// The coordinates are fixed for a picture of 200 x 70, the size registered in addSeaside; a
// different size there would not scale the drawing.
void chairs(cairo_t* cr) {
    const double w = 200, h = 70;
    // Umbrella, then two deck chairs.
    cairo_move_to(cr, 100, 10);
    cairo_line_to(cr, 100, h - 4);
    stroke(cr, pal::outline, 3);
    cairo_move_to(cr, 50, 22);
    cairo_curve_to(cr, 60, -4, 140, -4, 150, 22);
    cairo_close_path(cr);
    fillShaded(cr, pal::red, 2);
    // i takes the values 0 and 2, giving two white panels that meet at the umbrella's top, with
    // lower edges from x 62 to 81 and from 100 to 119.
    for (int i = 0; i < 4; i += 2) {
        cairo_move_to(cr, 100, 4);
        cairo_line_to(cr, 62 + i * 19, 20);
        cairo_line_to(cr, 81 + i * 19, 20);
        cairo_close_path(cr);
        fillFlat(cr, pal::white);
    }
    for (int side = 0; side < 2; ++side) {
        // The second chair is the first moved 104 to the right, not mirrored: they cover x 18 to
        // 76 and 122 to 180, one on each side of the pole.
        double x = side ? 122 : 18;
        cairo_move_to(cr, x, h - 6);
        cairo_line_to(cr, x + 18, 34);
        cairo_line_to(cr, x + 30, 36);
        cairo_line_to(cr, x + 58, h - 16);
        cairo_line_to(cr, x + 58, h - 8);
        cairo_line_to(cr, x + 14, h - 8);
        cairo_close_path(cr);
        fillShaded(cr, side ? pal::turquoise : pal::yellow, 1.8);
        cairo_move_to(cr, x + 4, h - 4);
        cairo_line_to(cr, x + 20, 36);
        cairo_move_to(cr, x + 56, h - 4);
        cairo_line_to(cr, x + 50, h - 18);
        stroke(cr, pal::darkWood, 2.4);
    }
    (void)w;
}

// The outline runs along the wings' upper edge from left tip to right tip and back along the lower
// edge. wingsUp moves only the tips and the outer control points, while the body and beak depend
// on cy alone, so the two frames of a bird line up and just the wings move. At h 30 the tips are
// at 4 with the wings up and at 24.5 with them down.
void bird(cairo_t* cr, double w, double h, bool wingsUp, const Rgb& body) {
    double cy = h * 0.55;
    cairo_move_to(cr, 3, wingsUp ? 4 : cy + 8);
    cairo_curve_to(cr, w * 0.25, wingsUp ? 2 : cy + 4, w * 0.4, cy - 2, w * 0.5, cy);
    cairo_curve_to(cr, w * 0.6, cy - 2, w * 0.75, wingsUp ? 2 : cy + 4, w - 3,
                   wingsUp ? 4 : cy + 8);
    cairo_curve_to(cr, w * 0.72, wingsUp ? 9 : cy + 9, w * 0.6, cy + 4, w * 0.5, cy + 5);
    cairo_curve_to(cr, w * 0.4, cy + 4, w * 0.28, wingsUp ? 9 : cy + 9, 3, wingsUp ? 4 : cy + 8);
    cairo_close_path(cr);
    fillShaded(cr, body, 1.6);
    ellipse(cr, w * 0.5, cy + 2, w * 0.1, h * 0.14);
    fillShaded(cr, body, 1.4);
    cairo_move_to(cr, w * 0.5 - 2, cy + 6);
    cairo_line_to(cr, w * 0.5 + 2, cy + 6);
    cairo_line_to(cr, w * 0.5, cy + 10);
    cairo_close_path(cr);
    fillFlat(cr, pal::orange, 1);
}

// The sky, sea and sand go on past the design area at the sides; the sky also above it, and the
// sand below it where the sand reaches the bottom of the screen.
void addSet(Catalog& c, const std::string& dir, const Mood& m, int skyH, int waterH, int sandW,
            int sandH, bool sandAtBottom, int landW, int palmW, int palmH) {
    const int side = layout::kSideOverhang, end = layout::kEndOverhang;
    // The 960 is the design width; the overhang is added on both sides, so x 0 of the design area
    // lies side points into the picture.
    const int wide = 960 + 2 * side, tallSky = skyH + end;
    // Capturing by value copies the Mood itself and not just the reference, along with the sizes,
    // so the drawing function does not depend on anything from this call when it runs later.
    c.addImage(dir + "sky.png", wide, tallSky, [=](cairo_t* cr) { sky(cr, m, wide, tallSky); });
    c.addImage(dir + "water.png", wide, waterH, [=](cairo_t* cr) { water(cr, m, wide, waterH); });
    // Only the level selection passes sandAtBottom as true and gets the extra height; the other
    // two sets keep their sand at the given 300.
    const int sandWide = sandW + 2 * side, sandTall = sandH + (sandAtBottom ? end : 0);
    c.addImage(dir + "sand.png", sandWide, sandTall,
               [=](cairo_t* cr) { sand(cr, m, sandWide, sandTall); });
    c.addImage(dir + "sun.png", 96, 96, [=](cairo_t* cr) { sunDisc(cr, m, 96); });
    c.addImage(dir + "land.png", landW, 48, [=](cairo_t* cr) { land(cr, m, landW, 48); });
    c.addImage(dir + "palmTree.png", palmW, palmH,
               [=](cairo_t* cr) { palmTree(cr, palmW, palmH); });
}

} // namespace

void addSeaside(Catalog& c) {
    // Horizon at y 540 in the playing scene and the main menu: sky 100 tall from the top, sea
    // from 455 up under it, sand from 165 to 465 under the sea, land standing on the horizon.
    addSet(c, "playingScene/bg/bg/day/", kDay, 100, 182, 960, 300, false, 560, 170, 280);
    // With the same sizes as the day set, this one repeats its waves and its hills, whose random
    // streams are seeded from the size, and differs in colour.
    addSet(c, "main/bg/", kAfternoon, 100, 182, 960, 300, false, 560, 170, 280);
    // Level selection: horizon at 495, sea down to 340, sand up to 358.
    addSet(c, "selection/bg/", kMorning, 146, 260, 980, 360, true, 700, 200, 400);
    // The size is given twice, once for the canvas and once for the drawing. The two must agree,
    // since the drawing function receives only the context; a larger drawing would be cut off and
    // a smaller one would leave a blank margin.
    c.addImage("main/bg/cloud1.png", 186, 80, [](cairo_t* cr) { cloud(cr, 186, 80); });
    c.addImage("main/bg/cloud2.png", 186, 70, [](cairo_t* cr) { cloud(cr, 186, 70); });
    c.addImage("main/bg/cloud3.png", 148, 60, [](cairo_t* cr) { cloud(cr, 148, 60); });
    c.addImage("main/bg/ship.png", 130, 56, [](cairo_t* cr) { ship(cr, 130, 56, hex(0x2a5ea8)); });
    c.addImage("selection/bg/ship.png", 130, 62,
               [](cairo_t* cr) { ship(cr, 130, 62, hex(0x2b8a5e)); });
    c.addImage("selection/bg/boat.png", 110, 72, [](cairo_t* cr) { boat(cr, 110, 72); });
    c.addImage("main/bg/chairs.png", 200, 70, chairs);
    c.addSheet(
        "main/bg/bird.plist",
        {{"bird1.png", {50, 30, [](cairo_t* cr) { bird(cr, 50, 30, true, hex(0x4a4f5a)); }}},
         {"bird2.png", {50, 30, [](cairo_t* cr) { bird(cr, 50, 30, false, hex(0x4a4f5a)); }}}});
    // The same bird drawing at a larger size and in white; both frames must share one size,
    // because the body's position is worked out from it.
    c.addSheet(
        "main/bg/seagull.plist",
        {{"seagull1.png", {64, 36, [](cairo_t* cr) { bird(cr, 64, 36, true, pal::white); }}},
         {"seagull2.png", {64, 36, [](cairo_t* cr) { bird(cr, 64, 36, false, pal::white); }}}});
}

} // namespace art
