// The side stations: the ice-cream machine with its handle and pouring frames, and the coffee
// machine with its pouring frames. Their children (cups, handle, streams) are placed by the
// game at fixed points, which fix where the nozzles are drawn.
#include <cmath>

#include "catalog.h"
#include "paint.h"
#include "text.h"

namespace art {
namespace {

void iceCreamMachine(cairo_t* cr) {
    const double h = 120;
    // A low machine: it stands under window 1, whose lowest order bubble comes down to 99 px
    // above the picture's bottom right of the handle, so nothing right of x 70 rises above 96.
    // Body, top, the front panel with a cone sign, nozzle (stream at y 48.94 below it), drip
    // tray under the cup (cup at 65.18, 25).
    roundedRect(cr, 14, up(h, 94), 94, 90, 14);
    fillShaded(cr, hex(0xf7a8c8), 2.2);
    cairo_move_to(cr, 20, up(h, 90));
    cairo_curve_to(cr, 24, up(h, 99), 96, up(h, 99), 102, up(h, 90));
    cairo_close_path(cr);
    fillShaded(cr, hex(0xfde3ee), 2);
    roundedRect(cr, 22, up(h, 62), 78, 36, 8);
    fillShaded(cr, hex(0xfdf2f7), 1.6, 0.1);
    // Cone icon on the panel, left of the handle's pivot.
    cairo_move_to(cr, 30, up(h, 80));
    cairo_line_to(cr, 42, up(h, 80));
    cairo_line_to(cr, 36, up(h, 64));
    cairo_close_path(cr);
    fillShaded(cr, hex(0xe3a55a), 1.2);
    ellipse(cr, 36, up(h, 82), 6.5, 5);
    fillShaded(cr, hex(0xfff6dc), 1.2);
    // Pivot plate for the handle at (61.81, 92.89).
    ellipse(cr, 61.81, up(h, 92.89), 7, 7);
    fillShaded(cr, pal::steel, 1.6);
    // Nozzle above the cup.
    cairo_move_to(cr, 55, up(h, 82));
    cairo_line_to(cr, 73, up(h, 82));
    cairo_line_to(cr, 69, up(h, 67));
    cairo_line_to(cr, 59, up(h, 67));
    cairo_close_path(cr);
    fillShaded(cr, pal::steel, 1.8);
    // Drip tray.
    roundedRect(cr, 36, up(h, 9), 58, 7, 3);
    fillShaded(cr, pal::darkSteel, 1.6);
    shine(cr, 30, up(h, 88), 10, 3, 0.5);
}

void iceHandle(cairo_t* cr) {
    // Pivot at 10% from the bottom (the game sets the anchor there); a short lever whose knob
    // stays left of the order bubble above it.
    roundedRect(cr, 5.5, 24, 5, 21, 2.5);
    fillShaded(cr, pal::steel, 1.6);
    ellipse(cr, 8, 22, 6.5, 6.5);
    fillRound(cr, pal::red, 1.8);
    ellipse(cr, 8, 43.2, 3.2, 3.2);
    fillShaded(cr, pal::darkSteel, 1.4);
}

void stream(cairo_t* cr, double w, double h, const Rgb& colour, int frame) {
    cairo_move_to(cr, w / 2 - 3, 0);
    for (int i = 1; i <= 6; ++i) {
        double y = h * i / 6, wob = ((i + frame) % 2 ? 1.3 : -1.3);
        cairo_line_to(cr, w / 2 - 3 + wob, y);
    }
    for (int i = 6; i >= 0; --i) {
        double y = h * i / 6, wob = ((i + frame) % 2 ? 1.3 : -1.3);
        cairo_line_to(cr, w / 2 + 3 + wob, y);
    }
    cairo_close_path(cr);
    fillShaded(cr, colour, 1.2, 0.15);
    ellipse(cr, w / 2 + (frame ? 2 : -2), h - 4, 2, 2);
    fillFlat(cr, colour, 0.8);
}

void coffeeMachine(cairo_t* cr) {
    const double w = 130, h = 170;
    // Body (x 8 to 126), bean hopper on top, display, buttons; the spout reaches out of the
    // left side to x 1.8 (the stream falls at x 1.56), above the cup that stands left of the
    // machine.
    roundedRect(cr, 8, up(h, 150), 116, 146, 14);
    fillShaded(cr, hex(0x3d4a55), 2.2);
    cairo_move_to(cr, 30, up(h, 150));
    cairo_line_to(cr, 36, up(h, 168));
    cairo_line_to(cr, 96, up(h, 168));
    cairo_line_to(cr, 102, up(h, 150));
    cairo_close_path(cr);
    fillShaded(cr, hex(0x8c5a36), 2);
    roundedRect(cr, 20, up(h, 140), 92, 40, 8);
    fillShaded(cr, hex(0x9fe3e0), 1.6, 0.15);
    text::Style st;
    st.size = 20;
    st.fill = hex(0x1b4d66);
    text::draw(cr, "COFFEE", 66, up(h, 120), text::Align::Centre, st);
    const Rgb buttons[] = {pal::red, pal::yellow, pal::green};
    for (int i = 0; i < 3; ++i) {
        ellipse(cr, 44 + i * 22, up(h, 84), 7, 7);
        fillRound(cr, buttons[i], 1.6);
    }
    roundedRect(cr, 22, up(h, 60), 92, 44, 8);
    fillShaded(cr, hex(0x2a333b), 1.6);
    // Coffee beans.
    for (int i = 0; i < 3; ++i) {
        ellipse(cr, 48 + i * 18, up(h, 38), 7, 9);
        fillRound(cr, hex(0x7a4424), 1.4);
        cairo_move_to(cr, 48 + i * 18, up(h, 46));
        cairo_curve_to(cr, 45 + i * 18, up(h, 38), 51 + i * 18, up(h, 36), 48 + i * 18, up(h, 30));
        stroke(cr, hex(0x3b1d0c), 1.2);
    }
    // Spout arm and nozzle.
    roundedRect(cr, 2, up(h, 100), 15, 10, 4);
    fillShaded(cr, pal::steel, 1.8);
    roundedRect(cr, 1.8, up(h, 92), 6, 10, 2);
    fillShaded(cr, pal::darkSteel, 1.6);
    shine(cr, 30, up(h, 135), 12, 5, 0.35);
    (void)w;
}

} // namespace

void addStations(Catalog& c) {
    const std::string ice = "playingScene/ice cream/1flavour/";
    c.addImage(ice + "machine.png", 120, 120, iceCreamMachine);
    c.addImage(ice + "handle.png", 16, 48, iceHandle);
    std::vector<FrameSpec> iceFrames, coffeeFrames;
    for (int f = 0; f < 2; ++f) {
        iceFrames.push_back({"ice" + std::to_string(f + 1) + ".png",
                             {14, 34, [f](cairo_t* cr) { stream(cr, 14, 34, hex(0xfff6dc), f); }}});
        coffeeFrames.push_back(
            {"coffee" + std::to_string(f + 1) + ".png",
             {12, 28, [f](cairo_t* cr) { stream(cr, 12, 28, hex(0x6b3b1f), f); }}});
    }
    c.addSheet(ice + "icecream.plist", iceFrames);
    c.addImage("playingScene/coffee/dispenser1.png", 130, 170, coffeeMachine);
    c.addSheet("playingScene/coffee/coffee.plist", coffeeFrames);
}

} // namespace art
