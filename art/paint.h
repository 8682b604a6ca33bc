// Drawing helpers shared by every picture: the palette, shaded fills with a dark outline,
// and the basic shapes the game's flat vector style is built from.
#pragma once

#include <cairo.h>

#include <cstdint>

namespace art {

struct Rgb {
    double r = 0, g = 0, b = 0, a = 1;
    Rgb lighter(double k) const; // towards white by k (0..1)
    Rgb darker(double k) const;  // towards black by k (0..1)
    Rgb withAlpha(double alpha) const { return {r, g, b, alpha}; }
    Rgb mix(const Rgb& o, double k) const;
};

constexpr Rgb hex(uint32_t rgb, double a = 1) {
    return {((rgb >> 16) & 0xff) / 255.0, ((rgb >> 8) & 0xff) / 255.0, (rgb & 0xff) / 255.0, a};
}

// One palette for the whole game.
namespace pal {
inline constexpr Rgb outline = hex(0x3b2417);
inline constexpr Rgb white = hex(0xffffff);
inline constexpr Rgb black = hex(0x000000);
inline constexpr Rgb cream = hex(0xfff4d6);
inline constexpr Rgb sand = hex(0xf3d48c);
inline constexpr Rgb turquoise = hex(0x2ec4c9);
inline constexpr Rgb deepSea = hex(0x1780a8);
inline constexpr Rgb sky = hex(0x7fd3f7);
inline constexpr Rgb sun = hex(0xffd23f);
inline constexpr Rgb leaf = hex(0x5cb83a);
inline constexpr Rgb darkLeaf = hex(0x2f7d2a);
inline constexpr Rgb wood = hex(0xc07a3e);
inline constexpr Rgb darkWood = hex(0x7d4a24);
inline constexpr Rgb red = hex(0xe8402f);
inline constexpr Rgb orange = hex(0xf6922a);
inline constexpr Rgb yellow = hex(0xffd23f);
inline constexpr Rgb mustard = hex(0xf1b51c);
inline constexpr Rgb steel = hex(0xb7c3cc);
inline constexpr Rgb darkSteel = hex(0x5d6b75);
inline constexpr Rgb charcoal = hex(0x34302e);
inline constexpr Rgb pink = hex(0xf59bb0);
inline constexpr Rgb purple = hex(0x8e5bc4);
inline constexpr Rgb blue = hex(0x3b82d6);
inline constexpr Rgb green = hex(0x4cbf56);
inline constexpr Rgb grey = hex(0x9aa0a6);
inline constexpr Rgb bun = hex(0xe6a34f);
inline constexpr Rgb crust = hex(0xc47a2c);
inline constexpr Rgb tile = hex(0xf2efe6);
} // namespace pal

void setColor(cairo_t* cr, const Rgb& c);

// Fills the current path with a soft top-to-bottom gradient around `base`, then strokes it with
// the dark outline. The path is consumed.
void fillShaded(cairo_t* cr, const Rgb& base, double lineWidth = 2.0, double shade = 0.22);
// Same, but keeps a flat colour (for small details) and an optional outline (lineWidth 0: none).
void fillFlat(cairo_t* cr, const Rgb& base, double lineWidth = 0.0);
// A radial gradient from a lighter centre, for round things (buns, fruit, the sun).
void fillRound(cairo_t* cr, const Rgb& base, double lineWidth = 2.0, double shade = 0.25);
void stroke(cairo_t* cr, const Rgb& c, double lineWidth);

void roundedRect(cairo_t* cr, double x, double y, double w, double h, double r);
void ellipse(cairo_t* cr, double cx, double cy, double rx, double ry);
void star(cairo_t* cr, double cx, double cy, double outer, double inner, int points,
          double rotationDeg = -90);
// A white gloss spot, drawn over a shape for the soft vector look.
void shine(cairo_t* cr, double cx, double cy, double rx, double ry, double alpha = 0.45);
// A soft shadow ellipse under standing objects.
void groundShadow(cairo_t* cr, double cx, double cy, double rx, double ry, double alpha = 0.25);
// Clears (makes transparent) the current path: eye holes, windows.
void punch(cairo_t* cr);

} // namespace art
