// The kitchen's answers to the player that are pictures of their own: the ring around a food on a
// pan or grill that fills as it cooks and then, in red, as it nears burning, and the "+1" that
// rises from a window whose customer is served.
#include <cmath>

#include "catalog.h"
#include "text.h"

namespace art {
namespace {

// Steps of each ring: the scene shows frame k while the food is between (k - 1) and k
// sixteenths of the way.
constexpr int kRingSteps = 16;
constexpr int kRingW = 80, kRingH = 48;
constexpr double kRingRx = 35, kRingRy = 19, kRingWidth = 5;

const Rgb kCookedGreen = hex(0x7ed957);
const Rgb kBurningRed = hex(0xf0452b);

// An arc of the ring's ellipse from twelve o'clock, clockwise, over `share` of the way round.
void ellipseArc(cairo_t* cr, double share) {
    cairo_save(cr);
    cairo_translate(cr, kRingW / 2.0, kRingH / 2.0);
    cairo_scale(cr, kRingRx, kRingRy);
    cairo_new_sub_path(cr);
    const double start = -M_PI / 2;
    if (share >= 1)
        cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    else
        cairo_arc(cr, 0, 0, 1, start, start + 2 * M_PI * share);
    cairo_restore(cr);
}

void strokeArc(cairo_t* cr, double share, const Rgb& colour, double width) {
    if (share <= 0) return;
    ellipseArc(cr, share);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    // A dark edge under the colour keeps the ring readable over a pan, a grill or the food.
    cairo_set_line_width(cr, width + 2.5);
    setColor(cr, pal::outline.withAlpha(0.75));
    cairo_stroke_preserve(cr);
    cairo_set_line_width(cr, width);
    setColor(cr, colour);
    cairo_stroke(cr);
}

// Raw to cooked: a green arc over a faint track.
void cookingRing(cairo_t* cr, int step) {
    ellipseArc(cr, 1);
    cairo_set_line_width(cr, kRingWidth);
    setColor(cr, pal::white.withAlpha(0.35));
    cairo_stroke(cr);
    strokeArc(cr, double(step) / kRingSteps, kCookedGreen, kRingWidth);
}

// Cooked to burnt: the full green ring, eaten by red.
void burningRing(cairo_t* cr, int step) {
    strokeArc(cr, 1, kCookedGreen, kRingWidth);
    strokeArc(cr, double(step) / kRingSteps, kBurningRed, kRingWidth);
}

void plusOne(cairo_t* cr) {
    text::Style st;
    st.size = 40;
    st.fill = pal::yellow;
    st.outline = pal::outline;
    st.outlineWidth = 4;
    st.heft = 1.6;
    text::draw(cr, "+1", 36, 26, text::Align::Centre, st);
}

} // namespace

void addKitchenFeedback(Catalog& c) {
    std::vector<FrameSpec> ring;
    for (int k = 1; k <= kRingSteps; ++k) {
        ring.push_back({"cookRing" + std::to_string(k) + ".png",
                        {kRingW, kRingH, [k](cairo_t* cr) { cookingRing(cr, k); }}});
        ring.push_back({"burnRing" + std::to_string(k) + ".png",
                        {kRingW, kRingH, [k](cairo_t* cr) { burningRing(cr, k); }}});
    }
    c.addSheet("playingScene/cookingFood/ring/ring.plist", ring);
    c.addImage("playingScene/plusOne.png", 72, 52, plusOne);
}

} // namespace art
