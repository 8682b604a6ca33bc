// Buttons, titles and boards of the menus: the settings menu, the main menu's buttons and logo
// with its spinning ring, the result panels and buttons, the level boards and numbers.
#include <cmath>

#include "buttons.h"
#include "catalog.h"
#include "effects.h"
#include "layout.h"
#include "text.h"

namespace art {
namespace {

const Rgb kTeal = hex(0x1e9aa6);
const Rgb kOrange = hex(0xf6922a);
const Rgb kGreen = hex(0x43b649);
const Rgb kPink = hex(0xe95a8c);

// Outline and heft grow with the size, so small and large titles keep the same look: size 40 gets
// an outline of 3.6 and a heft of 1.6.
text::Style titleStyle(double size, const Rgb& fill = pal::white) {
    text::Style st;
    st.size = size;
    st.fill = fill;
    st.outline = pal::outline;
    st.outlineWidth = size * 0.09;
    st.heft = size * 0.04;
    return st;
}

void logo(cairo_t* cr) {
    const double w = 408, h = 230;
    // Title word over the ring's centre (204, 158 up), a ribbon below; drawn a little smaller
    // and left of the picture's middle, so that its right end (screen x 845) stays clear of the
    // settings buttons that unfold down the screen's right edge.
    cairo_translate(cr, 204 - 12, up(h, 158));
    // Cairo applies the last transform to the points first: the ring's centre goes to the origin,
    // is scaled there, and lands 12 left of where it was. An x becomes 192 + 0.85 * (x - 204), so
    // the ribbon's ends at 40 and 368 come out at 52.6 and 331.4.
    cairo_scale(cr, 0.85, 0.85);
    cairo_translate(cr, -204, -up(h, 158));
    const double ty = up(h, 158);
    // The dark copy, 3 to the right and 4 down, has to be drawn before the yellow word so that it
    // shows only as a shadow behind it.
    text::draw(cr, "Tarvolin", w / 2 + 3, ty + 4, text::Align::Centre,
               titleStyle(86, hex(0x3b2417)));
    text::Style st = titleStyle(86, pal::yellow);
    text::draw(cr, "Tarvolin", w / 2, ty, text::Align::Centre, st);
    const double ry = up(h, 62);
    cairo_move_to(cr, 40, ry - 22);
    cairo_line_to(cr, 368, ry - 22);
    cairo_line_to(cr, 352, ry);
    cairo_line_to(cr, 368, ry + 22);
    cairo_line_to(cr, 40, ry + 22);
    cairo_line_to(cr, 56, ry);
    cairo_close_path(cr);
    fillShaded(cr, pal::red, 2.4);
    text::draw(cr, "SEASIDE KITCHEN", w / 2, ry, text::Align::Centre, titleStyle(26));
}

void ring(cairo_t* cr) {
    const double s = 240, c = s / 2;
    // Sixteen rays, each 11.25 degrees wide and starting 22.5 degrees after the last, so rays and
    // gaps are equally wide; ray 1 runs from 22.5 to 33.75 degrees. They gather in one path, which
    // is filled once after the loop.
    for (int i = 0; i < 16; ++i) {
        double a0 = i * M_PI / 8, a1 = a0 + M_PI / 16;
        cairo_move_to(cr, c, c);
        cairo_arc(cr, c, c, c - 2, a0, a1);
        cairo_close_path(cr);
    }
    // The alpha falls from 0.95 near the centre to 0 at radius 120, so the rays fade out before
    // the picture's edge instead of being cut off by it.
    cairo_pattern_t* p = cairo_pattern_create_radial(c, c, 10, c, c, c);
    cairo_pattern_add_color_stop_rgba(p, 0, 1, 0.95, 0.6, 0.95);
    cairo_pattern_add_color_stop_rgba(p, 1, 1, 0.75, 0.2, 0.0);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    // The context holds its own reference to the pattern while it is the source; this gives up the
    // one from the create call.
    cairo_pattern_destroy(p);
    ellipse(cr, c, c, c * 0.55, c * 0.55);
    stroke(cr, pal::yellow.withAlpha(0.8), 6);
}

// A five-pointed star of outer radius r: gold and glossy when lit, a pressed-in socket when not.
void litStar(cairo_t* cr, double cx, double cy, double r) {
    star(cr, cx, cy, r, r * 0.43, 5);
    // The edge is 9% of the radius but at least 1.5, so that it doesn't get too thin on small
    // stars: radius 34 gives 3.06, while radius 12 would give 1.08 and gets 1.5.
    fillShaded(cr, pal::yellow, std::max(1.5, r * 0.09));
    shine(cr, cx - r * 0.18, cy - r * 0.3, r * 0.34, r * 0.16, 0.6);
}

void starSocket(cairo_t* cr, double cx, double cy, double r) {
    star(cr, cx, cy, r, r * 0.43, 5);
    cairo_set_source_rgba(cr, 0.55, 0.42, 0.25, 0.28);
    // Keeps the path, so the stroke below can follow the same star.
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, std::max(1.2, r * 0.07));
    cairo_set_source_rgba(cr, 0.45, 0.32, 0.18, 0.55);
    cairo_stroke(cr);
}

// Win and loss share the panel and its measures; won changes the ribbon's colour and what stands
// below it. The body starts at y 40 and the ribbon spans 26 to 106, so the ribbon has to be drawn
// after the body to lie across its top edge.
void resultPanel(cairo_t* cr, const std::string& title, bool won) {
    const double w = 520, h = 380;
    roundedRect(cr, 10, 40, w - 20, h - 50, 30);
    fillShaded(cr, hex(0xfff4d6), 3, 0.1);
    roundedRect(cr, 26, 56, w - 52, h - 82, 22);
    stroke(cr, hex(0xf3c16b), 3);
    // Ribbon with the title.
    cairo_move_to(cr, 20, 26);
    cairo_line_to(cr, w - 20, 26);
    cairo_line_to(cr, w - 44, 66);
    cairo_line_to(cr, w - 20, 106);
    cairo_line_to(cr, 20, 106);
    cairo_line_to(cr, 44, 66);
    cairo_close_path(cr);
    fillShaded(cr, won ? pal::red : hex(0x5d6b75), 3);
    text::draw(cr, title, w / 2, 66, text::Align::Centre, titleStyle(40));
    // Three star sockets, or a broken plate, and the subtitle: all above y 212, where the row of
    // buttons the scene lays over the panel begins. The scene lights the stars a win earned over
    // the sockets ("LastScene/star.png", the middle one at full size, the others at 0.8).
    if (won) {
        for (int i = -1; i <= 1; ++i) {
            // Centres fall at x 188, 260 and 332, the middle one 10 higher. The radii match
            // "LastScene/star.png", whose star has radius 34: at scale 0.8 it is 27.2. Change the
            // two together, or the lit stars no longer cover their sockets.
            const double r = i == 0 ? 34 : 27.2;
            starSocket(cr, w / 2 + i * 72, 152 - (i == 0 ? 10 : 0), r);
        }
        text::Style st = titleStyle(24, hex(0x2b6f8f));
        // titleStyle sets an outline for its size; the subtitle goes without one.
        st.outlineWidth = 0;
        text::draw(cr, "Every customer served!", w / 2, 200, text::Align::Centre, st);
    } else {
        ellipse(cr, w / 2, 148, 56, 24);
        fillShaded(cr, pal::white, 3);
        // The crack zigzags from y 124 to 172, which are the plate's top and bottom edges (148
        // less and plus 24).
        cairo_move_to(cr, w / 2 - 10, 124);
        cairo_line_to(cr, w / 2 + 6, 140);
        cairo_line_to(cr, w / 2 - 6, 154);
        cairo_line_to(cr, w / 2 + 8, 172);
        stroke(cr, pal::outline, 3);
        text::Style st = titleStyle(24, hex(0x2b6f8f));
        st.outlineWidth = 0;
        text::draw(cr, "Time is up! Try again.", w / 2, 200, text::Align::Centre, st);
    }
}

// Index 1 and 2 have their own frame colours and any other index takes the third; addMenus passes
// 1 to 3.
void board(cairo_t* cr, int index) {
    const double w = layout::kBoardW, h = layout::kBoardH;
    const Rgb frame = index == 1 ? hex(0x2b8fb8) : index == 2 ? hex(0x43a34a) : hex(0xe0702a);
    roundedRect(cr, 4, 4, w - 8, h - 8, 30);
    fillShaded(cr, frame, 3);
    roundedRect(cr, 18, 18, w - 36, h - 36, 20);
    fillShaded(cr, hex(0xfff4d6), 2, 0.08);
    // Every slot starts locked; the number pictures cover the open ones.
    for (const auto& s : layout::kLevelSlots) {
        // A slot is the tile's centre with y up, while Cairo's y runs down, hence the flip. Half
        // the tile, 48, is then taken off to get its corner: x 114.72 gives a left edge at 66.72.
        double x = s.x, y = up(h, s.y), t = layout::kLevelTile;
        drawGreyed(
            cr, x - t / 2, y - t / 2, int(t), int(t),
            [t](cairo_t* c) {
                roundedRect(c, 3, 3, t - 6, t - 6, 18);
                fillShaded(c, hex(0x8fb4c8), 2.4);
            },
            0.3, 0.1);
        // Drawn outside the callback above, so the padlock isn't greyed with its tile.
        padlock(cr, x, y, 38);
    }
}

// n must lie in 1 to 45, as it picks one of three colours by fifteens: 15 gives index 0, 16 gives
// 1 and 45 gives 2. The tile has the same rectangle and corners as the locked one on the board, so
// it covers that completely.
void levelTile(cairo_t* cr, int n) {
    const double t = layout::kLevelTile;
    const Rgb colours[] = {hex(0xf6922a), hex(0x43b649), hex(0x1e9aa6)};
    const Rgb c = colours[(n - 1) / 15];
    roundedRect(cr, 3, 3, t - 6, t - 6, 18);
    fillShaded(cr, c, 2.4, 0.28);
    shine(cr, t * 0.38, t * 0.25, t * 0.28, t * 0.12, 0.55);
    // Just the number: the scene lays the level's best stars along the bottom edge.
    text::draw(cr, std::to_string(n), t / 2, t / 2 - 7, text::Align::Centre, titleStyle(46));
}

// The points are shares of the radius that roundButton hands over, so the arrow scales with the
// button, and they mirror each other above and below cy.
void arrow(cairo_t* cr, bool pressed) {
    roundButton(cr, 80, 80, kOrange, pressed, [](cairo_t* c, double cx, double cy, double r) {
        cairo_move_to(c, cx - r * 0.6, cy - r * 0.35);
        cairo_line_to(c, cx + r * 0.05, cy - r * 0.35);
        cairo_line_to(c, cx + r * 0.05, cy - r * 0.8);
        cairo_line_to(c, cx + r * 0.85, cy);
        cairo_line_to(c, cx + r * 0.05, cy + r * 0.8);
        cairo_line_to(c, cx + r * 0.05, cy + r * 0.35);
        cairo_line_to(c, cx - r * 0.6, cy + r * 0.35);
        cairo_close_path(c);
        fillFlat(c, pal::white);
    });
}

// Both ends are notched 26 inwards. The ribbon runs from y 10 to h - 8, so its middle, where the
// label sits, is h / 2 + 1: for h 96 it spans 10 to 88 with the middle at 49.
void banner(cairo_t* cr, double w, double h, const std::string& label, const Rgb& colour) {
    cairo_move_to(cr, 4, 10);
    cairo_line_to(cr, w - 4, 10);
    cairo_line_to(cr, w - 30, h / 2 + 2);
    cairo_line_to(cr, w - 4, h - 8);
    cairo_line_to(cr, 4, h - 8);
    cairo_line_to(cr, 30, h / 2 + 2);
    cairo_close_path(cr);
    fillShaded(cr, colour, 3);
    text::draw(cr, label, w / 2, h / 2 + 1, text::Align::Centre, titleStyle(h * 0.42));
}

} // namespace

// Registers pictures under the paths they are later looked up by. The drawing functions run after
// this method has returned, so they must capture what they need by value.
void addMenus(Catalog& c) {
    const int s = layout::kMenuChildSize;
    c.addImage("setting btns/menue/1.png", layout::kMenuButtonW, layout::kMenuButtonH,
               [](cairo_t* cr) {
                   roundButton(cr, layout::kMenuButtonW, layout::kMenuButtonH, hex(0x2b6f8f), false,
                               iconGear);
               });
    auto icon = [&](const std::string& path, Rgb colour,
                    std::function<void(cairo_t*, double, double, double)> draw) {
        // Copies s, colour and draw into the stored function; the outer lambda's references are
        // good only while addMenus runs.
        c.addImage(path, s, s, [=](cairo_t* cr) { roundButton(cr, s, s, colour, false, draw); });
    };
    icon("setting btns/volume/1.png", kTeal,
         [](cairo_t* cr, double x, double y, double r) { iconSpeaker(cr, x, y, r, true); });
    icon("setting btns/volume/2.png", hex(0x8a949c),
         [](cairo_t* cr, double x, double y, double r) { iconSpeaker(cr, x, y, r, false); });
    icon("setting btns/sound/1.png", kTeal,
         [](cairo_t* cr, double x, double y, double r) { iconNote(cr, x, y, r, true); });
    icon("setting btns/sound/2.png", hex(0x8a949c),
         [](cairo_t* cr, double x, double y, double r) { iconNote(cr, x, y, r, false); });
    icon("setting btns/home/1.png", kOrange, iconHome);
    icon("setting btns/1.png", kPink, iconGrid);

    // The first round makes the resting pictures and the second the pressed ones, named with a 1
    // before the extension: "main/play.png", then "main/play1.png".
    for (int pressed = 0; pressed < 2; ++pressed) {
        std::string suffix = pressed ? "1.png" : ".png";
        bool p = pressed;
        c.addImage("main/play" + suffix, 170, 68,
                   [p](cairo_t* cr) { pillButton(cr, 170, 68, kGreen, "PLAY", 34, p); });
        c.addImage("main/More-Fun" + suffix, 118, 52,
                   [p](cairo_t* cr) { pillButton(cr, 118, 52, kPink, "More Fun", 19, p); });
        c.addImage("main/Rate-Us" + suffix, 118, 52,
                   [p](cairo_t* cr) { pillButton(cr, 118, 52, kTeal, "Rate Us", 19, p); });
        c.addImage("LastScene/replay" + suffix, 104, 104,
                   [p](cairo_t* cr) { roundButton(cr, 104, 104, kOrange, p, iconReplay); });
        c.addImage("LastScene/home" + suffix, 104, 104,
                   [p](cairo_t* cr) { roundButton(cr, 104, 104, kTeal, p, iconHome); });
        c.addImage("LastScene/next" + suffix, 104, 104,
                   [p](cairo_t* cr) { roundButton(cr, 104, 104, kGreen, p, iconNext); });
        c.addImage("selection/arrow" + suffix, 80, 80, [p](cairo_t* cr) { arrow(cr, p); });
    }
    c.addImage("main/text.png", 408, 230, logo);
    c.addImage("main/ring.png", 240, 240, ring);
    c.addImage("LastScene/level-completed.png", 520, 380,
               [](cairo_t* cr) { resultPanel(cr, "LEVEL COMPLETED", true); });
    c.addImage("LastScene/star.png", 80, 80, [](cairo_t* cr) { litStar(cr, 40, 40, 34); });
    c.addImage("selection/star.png", 28, 28, [](cairo_t* cr) { litStar(cr, 14, 14, 12); });
    // Same centre, radius and inner ratio as "selection/star.png", so a lit star laid over the
    // slot fits it.
    c.addImage("selection/starSlot.png", 28, 28, [](cairo_t* cr) {
        star(cr, 14, 14, 12, 12 * 0.43, 5);
        fillFlat(cr, hex(0x6f5a3e, 0.55), 1.4);
    });
    c.addImage("LastScene/gameover.png", 520, 380,
               [](cairo_t* cr) { resultPanel(cr, "GAME OVER", false); });
    c.addImage("selection/text.png", 440, 96,
               [](cairo_t* cr) { banner(cr, 440, 96, "SELECT LEVEL", hex(0x2b6f8f)); });
    for (int b = 1; b <= 3; ++b)
        c.addImage("selection/window" + std::to_string(b) + ".png", layout::kBoardW,
                   layout::kBoardH, [b](cairo_t* cr) { board(cr, b); });
    // 45 is three boards of 15 slots. More levels would also need another colour in levelTile and
    // another board.
    for (int n = 1; n <= 45; ++n)
        c.addImage("selection/" + std::to_string(n) + ".png", layout::kLevelTile,
                   layout::kLevelTile, [n](cairo_t* cr) { levelTile(cr, n); });
    c.addImage("tutorials/skip.png", 124, 52,
               [](cairo_t* cr) { pillButton(cr, 124, 52, kOrange, "SKIP >>", 22, false); });
    c.addImage("Privacy_Policy/ok_button.png", 160, 52,
               [](cairo_t* cr) { pillButton(cr, 160, 52, kGreen, "I AGREE", 22, false); });
    c.addImage("Privacy_Policy/privacy_button.png", 160, 52,
               [](cairo_t* cr) { pillButton(cr, 160, 52, kTeal, "PRIVACY POLICY", 17, false); });
}

} // namespace art
