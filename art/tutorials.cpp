// The four tutorial pages: serving orders, cooking on pans and grills, building burgers,
// sandwiches and hot dogs, and the side stations and the dustbin. Each page shows the real
// kitchen pictures beside short, large text.
#include <cmath>

#include "catalog.h"
#include "layout.h"
#include "text.h"

namespace art {
namespace {

const double W = 960, H = 640;

// Draws a catalogue picture centred at (cx, cy) (pixels, y down) at scale s. Runs at drawing
// time, when the catalogue is complete.
void pic(cairo_t* cr, const std::string& path, double cx, double cy, double s = 1) {
    const PictureSpec* layout = catalog().image(path);
    if (!layout) return;
    // Drawn on its own surface first: pictures with see-through holes clear what they cover.
    Picture p = render(*layout, drawingScale(cr));
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, s, s);
    cairo_set_source_surface(cr, p.surface(), -layout->width / 2.0, -layout->height / 2.0);
    cairo_paint(cr);
    cairo_restore(cr);
}

void arrowRight(cairo_t* cr, double x, double y, double len) {
    cairo_move_to(cr, x, y);
    cairo_line_to(cr, x + len - 10, y);
    stroke(cr, pal::outline, 9);
    cairo_move_to(cr, x, y);
    cairo_line_to(cr, x + len - 10, y);
    stroke(cr, pal::orange, 5);
    cairo_move_to(cr, x + len, y);
    cairo_line_to(cr, x + len - 16, y - 12);
    cairo_line_to(cr, x + len - 16, y + 12);
    cairo_close_path(cr);
    fillShaded(cr, pal::orange, 2);
}

void arrowLeft(cairo_t* cr, double x, double y, double len) {
    cairo_move_to(cr, x, y);
    cairo_line_to(cr, x - len + 10, y);
    stroke(cr, pal::outline, 9);
    cairo_move_to(cr, x, y);
    cairo_line_to(cr, x - len + 10, y);
    stroke(cr, pal::orange, 5);
    cairo_move_to(cr, x - len, y);
    cairo_line_to(cr, x - len + 16, y - 12);
    cairo_line_to(cr, x - len + 16, y + 12);
    cairo_close_path(cr);
    fillShaded(cr, pal::orange, 2);
}

void page(cairo_t* cr, int n, const std::string& title, const std::vector<std::string>& lines) {
    const Rgb tints[] = {hex(0x7fd3f7), hex(0xffc37a), hex(0xa8e06a), hex(0xffa3c0)};
    cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, 0, H);
    const Rgb& t = tints[n - 1];
    cairo_pattern_add_color_stop_rgb(p, 0, t.lighter(0.4).r, t.lighter(0.4).g, t.lighter(0.4).b);
    cairo_pattern_add_color_stop_rgb(p, 1, t.r, t.g, t.b);
    cairo_set_source(cr, p);
    cairo_paint(cr);
    cairo_pattern_destroy(p);
    roundedRect(cr, 40, 120, W - 80, H - 150, 30);
    fillShaded(cr, hex(0xfff8e6), 3, 0.05);
    text::Style head;
    head.size = 46;
    head.fill = pal::white;
    head.outlineWidth = 4;
    head.heft = 1.4;
    text::draw(cr, std::to_string(n) + ". " + title, 60, 62, text::Align::Left, head);
    text::Style body;
    body.size = 26;
    body.fill = pal::outline;
    for (size_t i = 0; i < lines.size(); ++i)
        text::draw(cr, lines[i], W / 2, 440 + double(i) * 40, text::Align::Centre, body);
}

// An order window at (cx, cy) with customer c behind it and the given order cards, as the
// playing scene puts them together (the customer cut off at the window's sill).
void windowWithCustomer(cairo_t* cr, double cx, double cy, int c, const std::vector<int>& orders) {
    const PictureSpec* win = catalog().image("playingScene/demands/window.png");
    const std::string dir = "playingScene/bg/characters/" + std::to_string(c) + "/";
    const PictureSpec* body = catalog().image(dir + "character" + std::to_string(c) + ".png");
    if (!win || !body) return;
    const double left = cx - win->width / 2.0, bottom = cy + win->height / 2.0;
    const layout::Customer& L = layout::kCustomers[c - 1];
    const double bx = left + L.body.x, by = bottom - L.body.y;
    const double blx = bx - body->width / 2.0, bby = by + body->height / 2.0;
    cairo_save(cr);
    cairo_rectangle(cr, left - 40, 0, win->width + 80, bottom);
    cairo_clip(cr);
    pic(cr, dir + "eyeBall.png", blx + L.eyes.x, bby - L.eyes.y);
    pic(cr, dir + "lense.png", blx + L.eyes.x, bby - L.eyes.y);
    pic(cr, dir + "character" + std::to_string(c) + ".png", bx, by);
    // Waiting, so with the waiting face over the body's smile.
    pic(cr, dir + "sad.png", blx + L.sad.x, bby - L.sad.y);
    cairo_restore(cr);
    pic(cr, "playingScene/demands/window.png", cx, cy);
    for (size_t i = 0; i < orders.size(); ++i)
        pic(cr, "playingScene/demands/" + std::to_string(orders[i]) + ".png", cx,
            bottom - win->height * (5 - 2 * double(i)) / 6);
}

void page1(cairo_t* cr) {
    page(cr, 1, "Serve the customers",
         {"Customers wait at the windows with their orders.",
          "Drag each dish onto the window that wants it.",
          "Serve enough customers before the clock runs out!"});
    windowWithCustomer(cr, 300, 270, 2, {1, 26});
    // The drag it explains: from the dish to the window that wants it.
    arrowLeft(cr, 580, 230, 110);
    // The bubble sits 6 px left of its card's centre; centred here beside the arrow's tail.
    pic(cr, "playingScene/demands/1.png", 690, 220, 1.6);
    // The customer box as the HUD shows it: served (upper left) of the level's total.
    pic(cr, "playingScene/box.png", 680, 330);
    text::Style count;
    count.size = 24;
    count.heft = 2;
    const double boxLeft = 680 - 70, boxBottom = 330 + 31;
    text::draw(cr, "1", boxLeft + 61.47, boxBottom - 37.63, text::Align::Centre, count);
    text::draw(cr, "4", boxLeft + 100.33, boxBottom - 21.14, text::Align::Centre, count);
}

void page2(cairo_t* cr) {
    page(cr, 2, "Cook the food",
         {"Drag raw food from the tray onto a free pan or grill.",
          "Take it off when it is cooked, before it burns!", "Burned food goes into the dustbin."});
    pic(cr, "playingScene/cookingFood/chickenPiece/tray.png", 150, 270, 1.3);
    arrowRight(cr, 220, 270, 70);
    pic(cr, "playingScene/pane/1.png", 370, 280, 1.6);
    pic(cr, "playingScene/cookingFood/chickenPiece/1.png", 370, 266, 1.6);
    const char* stages[] = {"1.png", "2.png", "3.png"};
    const char* names[] = {"raw", "cooked", "burned"};
    text::Style st;
    st.size = 24;
    st.fill = pal::outline;
    for (int i = 0; i < 3; ++i) {
        pic(cr, std::string("playingScene/cookingFood/chickenPiece/") + stages[i], 560 + i * 120,
            250, 1.7);
        text::draw(cr, names[i], 560 + i * 120, 310, text::Align::Centre, st);
    }
    pic(cr, "playingScene/dustBin.png", 860, 360, 0.8);
}

void page3(cairo_t* cr) {
    page(cr, 3, "Build burgers and hot dogs",
         {"Tap the bread to put it on a free plate.",
          "Add a salad and cooked food, or a sausage and ketchup.",
          "Then drag the finished dish to its customer."});
    pic(cr, "playingScene/shelf/burger/tray.png", 130, 260, 1.3);
    arrowRight(cr, 200, 260, 60);
    pic(cr, "playingScene/plates/1.png", 340, 290, 1.5);
    pic(cr, "playingScene/shelf/burger/1.png", 340, 262, 1.5);
    pic(cr, "playingScene/salad/leaves/leave.png", 500, 230, 1.5);
    pic(cr, "playingScene/cookingFood/chickenPiece/2.png", 500, 290, 1.5);
    arrowRight(cr, 560, 260, 60);
    pic(cr, "playingScene/demands/1.png", 700, 250, 1.5);
    pic(cr, "playingScene/demands/21.png", 840, 250, 1.5);
}

void page4(cairo_t* cr) {
    page(cr, 4, "Drinks, sides and the bin",
         {"Fries, pizza, coffee and ice cream are ready to take.",
          "The machines refill by themselves.",
          "Drop anything you don't need on the dustbin lid."});
    pic(cr, "playingScene/demands/26.png", 160, 260, 1.6);
    pic(cr, "playingScene/demands/27.png", 320, 260, 1.6);
    pic(cr, "playingScene/demands/25.png", 480, 260, 1.6);
    pic(cr, "playingScene/demands/22.png", 640, 260, 1.6);
    pic(cr, "playingScene/dustBin.png", 820, 290, 1.1);
    pic(cr, "playingScene/hand.png", 820, 200, 1.1);
}

} // namespace

void addTutorials(Catalog& c) {
    const Catalog::Overhang around{layout::kSideOverhang, layout::kSideOverhang,
                                   layout::kEndOverhang, layout::kEndOverhang};
    c.addBackdrop("tutorials/1.png", int(W), int(H), around, page1);
    c.addBackdrop("tutorials/2.png", int(W), int(H), around, page2);
    c.addBackdrop("tutorials/3.png", int(W), int(H), around, page3);
    c.addBackdrop("tutorials/4.png", int(W), int(H), around, page4);
}

} // namespace art
