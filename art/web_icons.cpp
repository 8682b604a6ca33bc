// The web app's icons: the burger of the kitchen, drawn by the food art, centred on a
// round-cornered square of sea blue with a light rim. The burger fills the middle 60%, inside the
// safe zone of a maskable icon, so that a launcher that cuts the icon to a circle keeps all of it.
#include "web_icons.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "food_art.h"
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

void drawIcon(cairo_t* cr, int size) {
    const double s = size;
    roundedSquare(cr, s, s * 0.18);
    cairo_pattern_t* sea = cairo_pattern_create_linear(0, 0, 0, s);
    cairo_pattern_add_color_stop_rgb(sea, 0, 0.36, 0.74, 0.90);
    cairo_pattern_add_color_stop_rgb(sea, 1, 0.05, 0.33, 0.52);
    cairo_set_source(cr, sea);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(sea);
    cairo_set_source_rgb(cr, 0.96, 0.92, 0.82);
    cairo_set_line_width(cr, s * 0.03);
    cairo_stroke(cr);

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
    for (int size : kWebIconSizes) {
        const Picture icon = render({size, size, [size](cairo_t* cr) { drawIcon(cr, size); }});
        if (!icon.writePng(folder / ("icon-" + std::to_string(size) + ".png"), error)) return false;
    }
    return true;
}

} // namespace art
