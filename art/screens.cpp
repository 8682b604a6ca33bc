// Full-screen pictures: the main menu's restaurant front, the six loading backgrounds, the
// loading bar with its six fills, and the privacy notice.
#include <cmath>
#include <vector>

#include "catalog.h"
#include "food_art.h"
#include "layout.h"
#include "rng.h"
#include "text.h"

namespace art {
namespace {

const double W = layout::kScreenW, H = layout::kScreenH;

// The layers are painted back to front: deck, rail and balusters, corner posts, the beam with its
// valance, then the lights. The posts therefore cover the ends of the rail, and the beam, which
// reaches down to y 26, covers the tops of the posts, which start at 20.
void restaurantFront(cairo_t* cr) {
    // A wooden deck at the bottom with a railing, posts at the far sides and a string of lights
    // under a striped valance; the middle stays open on the seaside. The deck starts above the
    // bottom edge of the sand (row 475), so no gap shows between them. Drawn past the design
    // area on every side, as far as its overhang reaches.
    const double x0 = -layout::kSideOverhang, x1 = W + layout::kSideOverhang;
    const double y0 = -layout::kEndOverhang, y1 = H + layout::kEndOverhang;
    const double deck = H - 176;
    cairo_rectangle(cr, x0, deck, x1 - x0, y1 - deck);
    // The gradient stops at H although the deck runs on to y1; cairo carries a gradient's last
    // colour on past its end, so the overhang below the screen is plain dark brown.
    cairo_pattern_t* p = cairo_pattern_create_linear(0, deck, 0, H);
    cairo_pattern_add_color_stop_rgb(p, 0, 0.78, 0.52, 0.29);
    cairo_pattern_add_color_stop_rgb(p, 1, 0.55, 0.33, 0.17);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    setColor(cr, hex(0x5a3518, 0.6));
    cairo_set_line_width(cr, 2);
    // The first seam lies 22 below the deck's top edge (H - 176), one plank's height, and the rest
    // follow at the same step into the overhang.
    for (double y = H - 154; y < y1; y += 22) {
        cairo_move_to(cr, x0, y);
        cairo_line_to(cr, x1, y);
    }
    cairo_stroke(cr);
    roundedRect(cr, x0 - 4, H - 206, x1 - x0 + 8, 14, 5);
    fillShaded(cr, pal::wood, 2.4);
    // Starting five steps early, at x -200, carries the balusters into the left overhang and still
    // puts one at x 20, where the row would begin without an overhang.
    for (double x = 20 - 44 * 5; x < x1; x += 44) {
        roundedRect(cr, x, H - 196, 10, 48, 3);
        fillShaded(cr, pal::wood.lighter(0.1), 1.8);
    }
    // The corner posts stand at the ends of the widest screen.
    for (double x : {x0, x1 - 34}) {
        roundedRect(cr, x, 20, 34, y1 - 20, 6);
        fillShaded(cr, pal::darkWood, 2.4);
    }
    cairo_rectangle(cr, x0, y0, x1 - x0, 26 - y0);
    fillShaded(cr, pal::darkWood, 2);
    const double scallop = W / 16;
    // Sixteen scallops fill the screen's width; four more on each side (i from -4 to 19) carry the
    // valance from -W/4 to 5W/4 for the overhang. The colour goes by the parity of i, even ones
    // teal and odd ones white.
    for (int i = -4; i < 20; ++i) {
        double sx0 = i * scallop, sx1 = sx0 + scallop;
        cairo_move_to(cr, sx0, 24);
        cairo_line_to(cr, sx1, 24);
        cairo_line_to(cr, sx1, 40);
        cairo_curve_to(cr, sx1 - 6, 54, sx0 + 6, 54, sx0, 40);
        cairo_close_path(cr);
        fillShaded(cr, (i + 16) % 2 ? pal::white : hex(0x1e9aa6), 2);
    }
    // The string of lights hangs between the corner posts.
    const double left = x0 + 34, right = x1 - 34, span = right - left;
    cairo_move_to(cr, left, 70);
    cairo_curve_to(cr, left + span * 0.29, 120, left + span * 0.71, 120, right, 70);
    stroke(cr, pal::outline, 1.6);
    // Runs from 1 to 25 so that no bulb sits on a post, where t would be 0 or 1.
    for (int i = 1; i < 26; ++i) {
        double t = i / 26.0, x = left + span * t;
        // This is the height of the wire's own Bezier curve: with both ends at 70 and both control
        // points at 120 it comes to 70 + 3 * 50 * t * (1 - t), and 4 * 0.75 is that 3. The added 8
        // hangs the bulb under the wire, so at t 0.5 it is centred at 115.5. Taking x as linear in
        // t is close enough because the control points lie near the thirds of the span. Changing
        // the wire's 70 or 120 means changing them here too.
        double y = 70 + 4 * (120 - 70) * t * (1 - t) * 0.75 + 8;
        ellipse(cr, x, y, 5, 7);
        const Rgb bulbs[] = {pal::yellow, pal::red, hex(0x7fd3f7), pal::green};
        fillRound(cr, bulbs[i % 4], 1.2);
    }
}

// n must be 1 to 6: it indexes the colour tables as n - 1 without a check, seeds the scatter of
// foods and shifts the order in which they come.
void loadingBackground(cairo_t* cr, int n) {
    // Six bright pattern backgrounds, each with a food motif; the middle stays calm for the
    // logo and the bar.
    const Rgb tops[] = {hex(0x58c1f7), hex(0xffb347), hex(0x7ed957),
                        hex(0xff8fb1), hex(0x9b8cff), hex(0x2ec4c9)};
    const Rgb bottoms[] = {hex(0x2398bf), hex(0xf07a2a), hex(0x3ea34a),
                           hex(0xe95a8c), hex(0x5b4fcf), hex(0x1780a8)};
    cairo_pattern_t* p = cairo_pattern_create_radial(W / 2, H / 2, 50, W / 2, H / 2, W * 0.7);
    const Rgb& a = tops[n - 1];
    const Rgb& b = bottoms[n - 1];
    cairo_pattern_add_color_stop_rgb(p, 0, a.r, a.g, a.b);
    cairo_pattern_add_color_stop_rgb(p, 1, b.r, b.g, b.b);
    cairo_set_source(cr, p);
    cairo_paint(cr);
    cairo_pattern_destroy(p);
    // Sun rays.
    cairo_save(cr);
    // Every second one of 24 sectors of 15 degrees becomes a wedge, twelve in all: i 2 covers 30
    // to 45 degrees. They share one path and are filled in one go, so the faint white does not
    // build up where they meet at the centre.
    for (int i = 0; i < 24; i += 2) {
        double a0 = i * M_PI / 12, a1 = a0 + M_PI / 12;
        cairo_move_to(cr, W / 2, H / 2);
        cairo_line_to(cr, W / 2 + 1200 * std::cos(a0), H / 2 + 1200 * std::sin(a0));
        cairo_line_to(cr, W / 2 + 1200 * std::cos(a1), H / 2 + 1200 * std::sin(a1));
        cairo_close_path(cr);
    }
    setColor(cr, pal::white.withAlpha(0.12));
    cairo_fill(cr);
    cairo_restore(cr);
    // Foods scattered round the edges, none overlapping another (a few tries each).
    Rng rng("loading" + std::to_string(n));
    struct Spot {
        double x, y, r;
    };
    std::vector<Spot> taken;
    for (int i = 0; i < 40; ++i) {
        // The radius used for spacing follows the scale, from 34.2 at 0.9 to 57 at 1.5. The draws
        // come from one stream in a fixed order, so adding, removing or moving a call to rng
        // changes every food after it.
        const double k = rng.uniform(0.9, 1.5), rot = rng.uniform(-0.5, 0.5), r = 38 * k;
        double x = 0, y = 0;
        bool found = false;
        for (int attempt = 0; attempt < 12 && !found; ++attempt) {
            // The range takes in the overhang, less 20 points at each side, so wide and tall
            // screens get foods in their margins too.
            x = rng.uniform(20 - layout::kSideOverhang, W + layout::kSideOverhang - 20);
            y = rng.uniform(20 - layout::kEndOverhang, H + layout::kEndOverhang - 20);
            // Keeps food centres out of a box 600 wide between y 150 and 560. Only the centre is
            // tested, so a food may still reach a little way into the box.
            found = !(std::abs(x - W / 2) < 300 && y > 150 && y < 560);
            // Foods count as circles here: two at scale 1 need their centres at least 76 points
            // apart.
            for (const Spot& t : taken)
                if (std::hypot(x - t.x, y - t.y) < r + t.r) found = false;
        }
        // A food with no free spot after twelve tries is dropped, so 40 is an upper limit. Its
        // turn in the cycle of foods is lost with it, since the choice below goes by i and not by
        // the number placed.
        if (!found) continue;
        taken.push_back({x, y, r});
        cairo_save(cr);
        // Moving first and turning second makes the food turn about its own spot instead of the
        // picture's corner.
        cairo_translate(cr, x, y);
        cairo_rotate(cr, rot);
        // n shifts the cycle, so the food for i 0 is fries on background 1 and pizza on background
        // 6.
        switch ((i + n) % 6) {
        case 0:
            placed(cr, 0, 0, kPizzaSize.w, kPizzaSize.h, k, drawPizza);
            break;
        case 1:
            placed(cr, 0, 0, kFriesSize.w, kFriesSize.h, k, drawFries);
            break;
        case 2:
            placed(cr, 0, 0, kHotDogSize.w, kHotDogSize.h, k * 1.2,
                   [](cairo_t* c) { drawHotDog(c, true, true); });
            break;
        case 3:
            placed(cr, 0, 0, 50, 26, k, drawBurgerTop);
            break;
        case 4:
            placed(cr, 0, 0, kCoffeeCupSize.w, kCoffeeCupSize.h, k * 0.8, drawCoffeeCup);
            break;
        default:
            placed(cr, 0, 0, 64, 28, k,
                   [](cairo_t* c) { drawCookingFood(c, CookingFood::Fish, Stage::Cooked); });
        }
        cairo_restore(cr);
    }
    // Drawn after the foods so that none of them covers the lettering.
    text::Style st;
    st.size = 30;
    st.fill = pal::white;
    st.outline = pal::outline;
    st.outlineWidth = 3;
    st.heft = 1;
    text::draw(cr, "Loading...", W / 2, H - 131.31 - 48, text::Align::Centre, st);
}

void barFill(cairo_t* cr, int n) {
    const double w = layout::kBarFillW, h = layout::kBarFillH;
    const Rgb colours[] = {hex(0x43b649), hex(0xf6922a), hex(0xe8402f),
                           hex(0x1e9aa6), hex(0xe95a8c), hex(0xf1b51c)};
    roundedRect(cr, 0, 0, w, h, h / 2);
    // Kept because the same rounded shape is needed twice, first for the fill and then as the clip
    // that holds the stripes and the shine inside the round ends.
    cairo_path_t* shape = cairo_copy_path(cr);
    fillShaded(cr, colours[n - 1], 0, 0.3);
    cairo_save(cr);
    cairo_append_path(cr, shape);
    cairo_clip(cr);
    // Each stripe is 12 wide, repeats every 24 and leans right by the bar's full height. Starting
    // at -h puts the first one's top edge at x 0, so the left end is striped as well.
    for (double x = -h; x < w + h; x += 24) {
        cairo_move_to(cr, x, h);
        cairo_line_to(cr, x + 12, h);
        cairo_line_to(cr, x + 12 + h, 0);
        cairo_line_to(cr, x + h, 0);
        cairo_close_path(cr);
    }
    setColor(cr, pal::white.withAlpha(0.22));
    cairo_fill(cr);
    shine(cr, w * 0.5, h * 0.3, w * 0.48, h * 0.18, 0.4);
    cairo_restore(cr);
    cairo_path_destroy(shape);
}

void barFrame(cairo_t* cr) {
    const double w = layout::kBarFrameW, h = layout::kBarFrameH;
    // Centres a slot in the frame that is one point larger than the fill on each side, its corner
    // radius enlarged to match, so a thin dark rim shows round a full bar.
    const double inset = (w - layout::kBarFillW) / 2;
    roundedRect(cr, 2, 2, w - 4, h - 4, (h - 4) / 2);
    fillShaded(cr, hex(0x5a3518), 2.4);
    roundedRect(cr, inset - 1, (h - layout::kBarFillH) / 2 - 1, layout::kBarFillW + 2,
                layout::kBarFillH + 2, layout::kBarFillH / 2 + 1);
    fillFlat(cr, hex(0x2a1a10));
}

// The paint covers the whole backdrop, overhang included, while the panel and the text are placed
// by the design area. The panel leaves 90 points free at each side and 70 below it.
void privacyNotice(cairo_t* cr) {
    cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, 0, H);
    cairo_pattern_add_color_stop_rgb(p, 0, 0.36, 0.75, 0.95);
    cairo_pattern_add_color_stop_rgb(p, 1, 0.12, 0.55, 0.7);
    cairo_set_source(cr, p);
    cairo_paint(cr);
    cairo_pattern_destroy(p);
    roundedRect(cr, 90, 40, W - 180, H - 110, 34);
    fillShaded(cr, hex(0xfff4d6), 3, 0.06);
    text::Style title;
    title.size = 40;
    title.fill = hex(0x2b6f8f);
    title.heft = 1.2;
    text::draw(cr, "Privacy Notice", W / 2, 100, text::Align::Centre, title);
    text::Style body;
    body.size = 23;
    body.fill = pal::outline;
    const char* notice =
        "Welcome to Tarvolin! Before you start cooking, please read this.\n"
        "The game keeps only your level progress, on this device.\n"
        "It shows advertisements. The advertising service may use your device's advertising "
        "identifier and basic usage data to choose and count the adverts.\n"
        "Tap PRIVACY POLICY to read the full policy, or I AGREE to accept it and play.";
    text::drawWrapped(cr, notice, W / 2, 160, 680, 34, text::Align::Centre, body);
}

} // namespace

// The full-screen pictures are backdrops whose extra margin matches the overhang used in the
// drawing functions above; the bar pieces are plain images of exactly their layout size. The
// lambdas take n by value, so each keeps its own number after the loop has moved on.
void addScreens(Catalog& c) {
    const Catalog::Overhang around{layout::kSideOverhang, layout::kSideOverhang,
                                   layout::kEndOverhang, layout::kEndOverhang};
    c.addBackdrop("main/bg2.png", int(W), int(H), around, restaurantFront);
    for (int n = 1; n <= 6; ++n) {
        c.addBackdrop("loading scene/bg/" + std::to_string(n) + ".png", int(W), int(H), around,
                      [n](cairo_t* cr) { loadingBackground(cr, n); });
        c.addImage("loading scene/bar/" + std::to_string(n) + ".png", layout::kBarFillW,
                   layout::kBarFillH, [n](cairo_t* cr) { barFill(cr, n); });
    }
    c.addImage("loading scene/bar/bgBar.png", layout::kBarFrameW, layout::kBarFrameH, barFrame);
    c.addBackdrop("Privacy_Policy/privacy.png", int(W), int(H), around, privacyNotice);
}

} // namespace art
