// The web app's icons: the burger of the kitchen, drawn by the food art, centred on sea blue: a
// round-cornered square with a light rim for browsers and desktops, and a full-bleed square for
// launchers that cut their own shape. The burger fills the middle 60%, inside a maskable icon's
// safe zone, so a launcher that cuts the icon to a circle keeps all of it. The screenshots are
// the kitchen and the main menu as their mock-ups compose them.
#include "web_icons.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "food_art.h"
#include "mock_screens.h"
#include "picture.h"

namespace art {
namespace {

void roundedSquare(cairo_t* cr, double size, double radius) {
    cairo_new_sub_path(cr);
    cairo_arc(cr, size - radius, radius, radius, -M_PI / 2, 0);
    cairo_arc(cr, size - radius, size - radius, radius, 0, M_PI / 2);
    cairo_arc(cr, radius, size - radius, radius, M_PI / 2, M_PI);
    cairo_arc(cr, radius, radius, radius, M_PI, 3 * M_PI / 2);
    cairo_close_path(cr);
}

void drawIcon(cairo_t* cr, int size, bool fullBleed) {
    const double s = size;
    if (fullBleed)
        cairo_rectangle(cr, 0, 0, s, s);
    else
        roundedSquare(cr, s, s * 0.18);
    cairo_pattern_t* sea = cairo_pattern_create_linear(0, 0, 0, s);
    cairo_pattern_add_color_stop_rgb(sea, 0, 0.36, 0.74, 0.90);
    cairo_pattern_add_color_stop_rgb(sea, 1, 0.05, 0.33, 0.52);
    cairo_set_source(cr, sea);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(sea);
    if (fullBleed) {
        cairo_new_path(cr);
    } else {
        cairo_set_source_rgb(cr, 0.96, 0.92, 0.82);
        cairo_set_line_width(cr, s * 0.03);
        cairo_stroke(cr);
    }

    // Bottom bun, a leaf and the top bun, as the food art draws them at their own sizes, stacked
    // a little into each other as in the kitchen.
    const double width = s * 0.6;
    const double scale = width / kBunTopSize.w;
    const double height = (kBunTopSize.h * 0.8 + kBunBottomSize.h) * scale;
    const double left = (s - width) / 2, top = (s - height) / 2;
    auto place = [&](double x, double y, const std::function<void()>& draw) {
        cairo_save(cr);
        cairo_translate(cr, x, y);
        cairo_scale(cr, scale, scale);
        draw();
        cairo_restore(cr);
    };
    place(left, top + kBunTopSize.h * 0.8 * scale, [&] { drawBurgerBottom(cr); });
    place(left - (kSaladPieceSize.w - kBunTopSize.w) / 2.0 * scale,
          top + kBunTopSize.h * 0.62 * scale, [&] { drawSaladPiece(cr, Salad::Leaves); });
    place(left, top, [&] { drawBurgerTop(cr); });
}

} // namespace

bool writeWebIcons(const std::filesystem::path& folder, std::string& error) {
    for (int size : kWebIconSizes)
        for (bool fullBleed : {false, true}) {
            const Picture icon = render(
                {size, size, [size, fullBleed](cairo_t* cr) { drawIcon(cr, size, fullBleed); }});
            const std::string name =
                (fullBleed ? "icon-maskable-" : "icon-") + std::to_string(size) + ".png";
            if (!icon.writePng(folder / name, error)) return false;
        }
    return writeMock("playing", (folder / "screenshot-kitchen.png").string(), error) &&
           writeMock("main", (folder / "screenshot-menu.png").string(), error);
}

} // namespace art
