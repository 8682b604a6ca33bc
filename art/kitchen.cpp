// The kitchen's furniture: the counter across the screen, the shelves under it, the plates,
// the dustbin with its lid and hint hand, and the clock and customer box of the HUD.
#include <cmath>

#include "catalog.h"
#include "effects.h"
#include "layout.h"
#include "paint.h"
#include "rng.h"
#include "text.h"

namespace art {
namespace {

using namespace layout;

// Fills the current path with the cabinets' dark wood, planks every 16 rows from y0 to y1.
void cabinetFill(cairo_t* cr, double y0, double y1) {
    // cairo_fill uses up the current path, so a copy is kept to clip the plank lines to the same
    // area. The save and restore end the clip afterwards, and the copy belongs to this function,
    // which must destroy it.
    cairo_path_t* area = cairo_copy_path(cr);
    cairo_pattern_t* p = cairo_pattern_create_linear(0, y0, 0, y1);
    cairo_pattern_add_color_stop_rgb(p, 0, 0.36, 0.22, 0.13);
    cairo_pattern_add_color_stop_rgb(p, 1, 0.5, 0.31, 0.17);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    cairo_save(cr);
    cairo_append_path(cr, area);
    cairo_clip(cr);
    setColor(cr, hex(0x000000, 0.12));
    cairo_set_line_width(cr, 1);
    for (double y = y0 + 14; y < y1; y += 16) {
        cairo_move_to(cr, -kSideOverhang, y);
        cairo_line_to(cr, kScreenW + kSideOverhang, y);
    }
    cairo_stroke(cr);
    cairo_restore(cr);
    cairo_path_destroy(area);
}

void counter(cairo_t* cr) {
    const double top = kScreenH - kCounterBack, front = kScreenH - kCounterFront; // pixel rows
    // The counter runs on past the design area at the sides; beside and below the cabinets
    // (pictures of their own) a plain wooden front goes down to the bottom of the overhang.
    const double x0 = -kSideOverhang, x1 = kScreenW + kSideOverhang, width = x1 - x0;
    const double bottom = kScreenH + kEndOverhang;
    // Three rectangles that do not overlap form one path: the left strip, the right strip, both
    // from the counter's front edge down, and the piece below the screen between them. The middle
    // above kScreenH stays unpainted.
    cairo_rectangle(cr, x0, front, -x0, bottom - front);
    cairo_rectangle(cr, kScreenW, front, x1 - kScreenW, bottom - front);
    cairo_rectangle(cr, 0, kScreenH, kScreenW, kEndOverhang);
    cabinetFill(cr, front, bottom);
    // Back trim, tiled top in perspective, front lip.
    cairo_rectangle(cr, x0, top, width, front - top);
    cairo_pattern_t* p = cairo_pattern_create_linear(0, top, 0, front);
    cairo_pattern_add_color_stop_rgb(p, 0, 0.86, 0.9, 0.9);
    cairo_pattern_add_color_stop_rgb(p, 1, 0.97, 0.96, 0.92);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    cairo_save(cr);
    cairo_rectangle(cr, x0, top, width, front - top);
    cairo_clip(cr);
    setColor(cr, hex(0xb9c8cc, 0.8));
    cairo_set_line_width(cr, 1.5);
    // All joints aim at a point 700 rows above the back edge. Joint i meets the front at vx + 80 *
    // i, and at the back its distance shrinks by 700 / (700 + depth): on a top 100 rows deep, 80
    // becomes 70.
    const double vx = kScreenW / 2, vy = top - 700;
    for (int i = -24; i <= 24; ++i) {
        double bx = vx + i * 80;
        cairo_move_to(cr, vx + (bx - vx) * (top - vy) / (front - vy), top);
        cairo_line_to(cr, bx, front);
    }
    // The mix of t * t and t spreads the rows towards the viewer: t 0.12 and 0.29 land at about 6%
    // and 17% of the depth, 0.8 and 0.97 at about 70% and 95%.
    for (double t = 0.12; t < 1; t += 0.17) {
        double y = top + (front - top) * t * t * 0.6 + (front - top) * t * 0.4;
        cairo_move_to(cr, x0, y);
        cairo_line_to(cr, x1, y);
    }
    // One stroke for the whole grid, so that the partly clear colour does not darken where joints
    // cross. The clip must still be on, as the outer joints run past the sides.
    cairo_stroke(cr);
    cairo_restore(cr);
    cairo_rectangle(cr, x0, top - 8, width, 10);
    fillShaded(cr, hex(0x2aa6a9), 2);
    // Starts 4 outside the picture on both sides, which pushes most of the rounded corners out of
    // sight.
    roundedRect(cr, x0 - 4, front - 6, width + 8, 20, 6);
    fillShaded(cr, hex(0x26909a), 2);
    cairo_rectangle(cr, x0, front - 4, width, 3);
    fillFlat(cr, pal::white.withAlpha(0.35));
    // A drip mat where the coffee cup stands, left of the machine.
    ellipse(cr, 817.8, kScreenH - 236, 32, 7);
    fillShaded(cr, pal::darkSteel, 1.6);
}

// Uses the same colours and plank spacing as cabinetFill, so the two woods match only while both
// are changed together. It fills its whole rectangle and needs no clip.
void cabinet(cairo_t* cr, double w, double h) {
    cairo_rectangle(cr, 0, 0, w, h);
    cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, 0, h);
    cairo_pattern_add_color_stop_rgb(p, 0, 0.36, 0.22, 0.13);
    cairo_pattern_add_color_stop_rgb(p, 1, 0.5, 0.31, 0.17);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    setColor(cr, hex(0x000000, 0.12));
    cairo_set_line_width(cr, 1);
    for (double y = 14; y < h; y += 16) {
        cairo_move_to(cr, 0, y);
        cairo_line_to(cr, w, y);
    }
    cairo_stroke(cr);
}

void shelfFrame(cairo_t* cr) {
    const double w = 560, h = 110;
    const double dividers[] = {103, 199, 310, 436, 552};
    roundedRect(cr, -4, 0, w + 4, 14, 4);
    fillShaded(cr, pal::wood, 2);
    roundedRect(cr, -4, h - 10, w + 4, 12, 3);
    fillShaded(cr, pal::darkWood, 2);
    // Each number is the middle of a post 8 wide, so 103 covers 99 to 107. The posts reach from y
    // 10 to 102, over the edges of both boards, and leave no gap.
    for (double x : dividers) {
        roundedRect(cr, x - 4, 10, 8, h - 18, 3);
        fillShaded(cr, pal::wood, 1.8);
    }
}

void trayCabinet(cairo_t* cr) {
    const double w = 470, h = 138;
    cairo_rectangle(cr, 0, 0, w, h);
    fillShaded(cr, hex(0x9aa8b2), 0, 0.2);
    // Recess behind the scrolling tray (screen x 550 to 958, y 10.6 to 68.6).
    const double rx = 550.18 - (725.19 - w / 2), ry = h - 68.64 - 4, rw = 410, rh = 66;
    // rx and ry turn screen places into this picture's. Its middle is at screen x 725.19, so its
    // left edge is at 490.19 and the recess at 550.18 - 490.19 = 59.99. Screen y counts from the
    // bottom, hence 138 - 68.64, less 4 of margin: 65.36.
    roundedRect(cr, rx - 2, ry, rw, rh, 8);
    fillShaded(cr, hex(0x4a555e), 2, 0.15);
    setColor(cr, pal::white.withAlpha(0.25));
    for (double y = 8; y < ry - 4; y += 10) {
        cairo_rectangle(cr, 6, y, rx - 14, 2);
        cairo_fill(cr);
    }
}

void plate(cairo_t* cr, const PlateSpot& s, bool locked) {
    // One drawing serves both states, so a locked plate has the same shape as the open one.
    // Locked, it is greyed first and the padlock is added afterwards in full colour.
    auto draw = [s](cairo_t* c) {
        const double w = s.w, h = s.h, cx = w / 2, cy = h * 0.55;
        groundShadow(c, cx, cy + 5, w / 2 - 1, h * 0.35, 0.3);
        ellipse(c, cx, cy, w / 2 - 3, h * 0.36);
        fillShaded(c, s.hotDog ? hex(0xf6d7a7) : hex(0xe8f4f8), 1.8, 0.18);
        ellipse(c, cx, cy + 1, w / 2 - 12, h * 0.24);
        fillShaded(c, pal::white, 0, 0.1);
        ellipse(c, cx, cy, w / 2 - 6, h * 0.31);
        stroke(c, s.hotDog ? pal::red.withAlpha(0.7) : pal::blue.withAlpha(0.6), 1.6);
    };
    if (!locked) {
        draw(cr);
        return;
    }
    drawGreyed(cr, 0, 0, s.w, s.h, draw, 0.05, 0.15);
    padlock(cr, s.w / 2.0, s.h * 0.52, 22);
}

void dustbin(cairo_t* cr) {
    const double w = 101, h = 96;
    const double bottom = h - 3;
    cairo_move_to(cr, 10, 8);
    cairo_line_to(cr, w - 10, 8);
    cairo_line_to(cr, w - 18, bottom);
    cairo_line_to(cr, 18, bottom);
    cairo_close_path(cr);
    fillShaded(cr, hex(0x5fb06a), 2.2);
    setColor(cr, hex(0x2e6b36, 0.6));
    cairo_set_line_width(cr, 2.5);
    // The ribs lean with the tapering sides, since t divides the top and bottom edges alike: the
    // first runs from x 23.5 to 28.8, the third straight down at 50.5.
    for (int i = 1; i < 6; ++i) {
        double t = i / 6.0;
        cairo_move_to(cr, 10 + (w - 20) * t, 14);
        cairo_line_to(cr, 18 + (w - 36) * t, bottom - 4);
    }
    cairo_stroke(cr);
    roundedRect(cr, 6, 4, w - 12, 10, 4);
    fillShaded(cr, hex(0x3f8a4b), 2);
    // The recycling mark: three arrows chasing each other round a circle, on a darker disc.
    const double cx = w / 2, cy = 50, r = 13;
    ellipse(cr, cx, cy, r + 7, r + 7);
    fillFlat(cr, hex(0x2e6b36, 0.55));
    for (int k = 0; k < 3; ++k) {
        // The arrows start a third of a turn apart, about 2.09, and each takes up 1.35 of it,
        // leaving a gap before the next. The shaft stops 0.25 short to make room for the head.
        const double a0 = -M_PI / 2 + k * 2 * M_PI / 3 + 0.3, a1 = a0 + 1.35;
        cairo_new_sub_path(cr);
        cairo_arc(cr, cx, cy, r, a0, a1 - 0.25);
        stroke(cr, pal::white, 4.2);
        // Arrowhead at a1, pointing along the turn.
        const double ex = cx + r * std::cos(a1), ey = cy + r * std::sin(a1);
        const double nx = std::cos(a1 - 0.25), ny = std::sin(a1 - 0.25);
        // The head's base lies 0.1 behind the end of the shaft, so the two overlap without a seam.
        // It is 11 wide against the shaft's 4.2.
        const double bx = cx + r * std::cos(a1 - 0.35), by = cy + r * std::sin(a1 - 0.35);
        cairo_move_to(cr, ex, ey);
        cairo_line_to(cr, bx + nx * 5.5, by + ny * 5.5);
        cairo_line_to(cr, bx - nx * 5.5, by - ny * 5.5);
        cairo_close_path(cr);
        fillFlat(cr, pal::white);
    }
}

void lidFrame(cairo_t* cr, int frame) {
    // Frame 1 and 4 closed, 2 half open, 3 open; the rim of the bin is at y 20 from the bottom.
    const double w = 100, h = 52, rim = h - 20;
    // Here frame is a pose from lidPose: 0 closed, 1 half open, 2 open. As the lid rises it is
    // also flattened, as if tipping back: with the rim at 32, cy goes from 28 to 18 to 12 while
    // the height shrinks to 0.6 and 0.35.
    double lift = frame == 1 ? 10 : frame == 2 ? 16 : 0;
    double squash = frame == 1 ? 0.6 : frame == 2 ? 0.35 : 1;
    if (frame == 1 || frame == 2) {
        ellipse(cr, w / 2, rim, w / 2 - 8, 6);
        fillFlat(cr, hex(0x1d2a20), 1.6);
    }
    double cy = rim - 4 - lift;
    cairo_save(cr);
    cairo_translate(cr, w / 2, cy);
    cairo_scale(cr, 1, squash);
    cairo_move_to(cr, -(w / 2 - 3), 6);
    cairo_curve_to(cr, -(w / 2 - 6), -12, (w / 2 - 6), -12, (w / 2 - 3), 6);
    cairo_close_path(cr);
    // Cairo keeps the path as already scaled, so restoring before the fill leaves the lid squashed
    // but draws its outline at an even width.
    cairo_restore(cr);
    fillShaded(cr, hex(0x3f8a4b), 2);
    roundedRect(cr, w / 2 - 9, cy - 12 * squash - 5, 18, 6, 3);
    fillShaded(cr, pal::darkSteel, 1.6);
}

void hand(cairo_t* cr) {
    // A gloved hand pointing down.
    roundedRect(cr, 10, 2, 22, 26, 8);
    fillShaded(cr, pal::white, 2);
    for (int i = 0; i < 3; ++i) {
        roundedRect(cr, 11 + i * 7, 22, 7, 10, 3.5);
        fillShaded(cr, pal::white, 1.6);
    }
    roundedRect(cr, 17, 24, 8, 24, 4);
    fillShaded(cr, pal::white, 2);
    roundedRect(cr, 8, 2, 26, 7, 3);
    fillShaded(cr, pal::red, 1.6);
}

void clockPanel(cairo_t* cr) {
    const double h = 58;
    roundedRect(cr, 2, 6, 122, 46, 14);
    fillShaded(cr, hex(0x2b6f8f), 2.2);
    roundedRect(cr, 9, 11, 84, 36, 9);
    fillShaded(cr, pal::cream, 1.8, 0.1);
    // Alarm clock: bells, face, hands.
    for (int side = -1; side <= 1; side += 2) {
        // The bells, centred at x 96 and 116, come before the red case so that it covers their
        // lower inner parts.
        ellipse(cr, 106 + side * 10, 12, 6, 5);
        fillShaded(cr, pal::yellow, 1.4);
    }
    ellipse(cr, 106, h / 2, 16, 16);
    fillShaded(cr, pal::red, 2);
    ellipse(cr, 106, h / 2, 11.5, 11.5);
    fillShaded(cr, pal::white, 1.2, 0.1);
    cairo_move_to(cr, 106, h / 2);
    cairo_line_to(cr, 106, h / 2 - 8);
    cairo_move_to(cr, 106, h / 2);
    cairo_line_to(cr, 112, h / 2 + 2);
    stroke(cr, pal::outline, 1.8);
}

void customerBox(cairo_t* cr) {
    roundedRect(cr, 2, 2, 136, 58, 14);
    fillShaded(cr, hex(0x2b6f8f), 2.2);
    roundedRect(cr, 42, 8, 90, 46, 10);
    fillShaded(cr, hex(0x1b4d66), 1.4, 0.1);
    // A small customer: head and shoulders.
    cairo_arc(cr, 22, 46, 14, M_PI, 2 * M_PI);
    // The arc is the upper half of a circle, as y grows downwards; closing it gives the flat lower
    // edge at y 46. Its top is at 46 - 14 = 32, just where the head's lower edge ends.
    cairo_close_path(cr);
    fillShaded(cr, pal::orange, 1.8);
    ellipse(cr, 22, 22, 9.5, 10);
    fillShaded(cr, hex(0xf3c39b), 1.8);
    // The slash between "served" (upper left) and "to serve" (lower right).
    cairo_move_to(cr, 76, 48);
    cairo_line_to(cr, 87, 16);
    stroke(cr, pal::white.withAlpha(0.8), 3);
}

} // namespace

void addKitchen(Catalog& c) {
    const std::string bg = "playingScene/bg/";
    // The four margins make room round the design area for what counter draws at negative x, past
    // kScreenW and below kScreenH.
    c.addBackdrop(bg + "shelf1.png", int(kScreenW), int(kScreenH),
                  {kSideOverhang, kSideOverhang, kEndOverhang, kEndOverhang}, counter);
    c.addImage(bg + "shelf2.png", 560, 110, [](cairo_t* cr) { cabinet(cr, 560, 110); });
    c.addImage(bg + "shelf3.png", 560, 110, shelfFrame);
    c.addImage(bg + "shelf4-1.png", 470, 138, trayCabinet);
    // kPlates must hold at least six spots. Spot i gives files i + 1, and s is copied into the
    // drawing functions because they run later.
    for (int i = 0; i < 6; ++i) {
        const PlateSpot& s = kPlates[i];
        c.addImage("playingScene/plates/" + std::to_string(i + 1) + ".png", s.w, s.h,
                   [s](cairo_t* cr) { plate(cr, s, false); });
        c.addImage("playingScene/plates/lock" + std::to_string(i + 1) + ".png", s.w, s.h,
                   [s](cairo_t* cr) { plate(cr, s, true); });
    }
    c.addImage("playingScene/dustBin.png", 101, 96, dustbin);
    std::vector<FrameSpec> lid;
    // The fourth frame repeats the closed pose, so cap1 to cap4 open the lid and shut it again.
    // The frame names must be just those the manifest lists for this sheet, or unknownEntries
    // reports it.
    const int lidPose[4] = {0, 1, 2, 0};
    for (int f = 0; f < 4; ++f) {
        int pose = lidPose[f];
        lid.push_back({"cap" + std::to_string(f + 1) + ".png",
                       {100, 52, [pose](cairo_t* cr) { lidFrame(cr, pose); }}});
    }
    c.addSheet("playingScene/cap.plist", lid);
    c.addImage("playingScene/hand.png", 42, 52, hand);
    c.addImage("playingScene/clock.png", 126, 58, clockPanel);
    c.addImage("playingScene/box.png", 140, 62, customerBox);
}

} // namespace art
