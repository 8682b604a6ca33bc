// Text on pictures, drawn with the bundled Liberation Sans through FreeType and cairo, so the
// pictures use the same face as the game's labels and look the same on every machine.
#pragma once

#include <cairo.h>

#include <filesystem>
#include <string>

#include "paint.h"

namespace art::text {

// Finds Liberation Sans Regular (the known Debian path first, then a search under
// /usr/share/fonts). Empty when there is none.
std::filesystem::path findFont();
// Chooses the font file for every later call; false when it can't be read.
bool useFont(const std::filesystem::path& file, std::string& error);

enum class Align { Left, Centre, Right };

struct Style {
    double size = 24;
    Rgb fill = pal::white;
    Rgb outline = pal::outline;
    double outlineWidth = 0; // 0: no outline; drawn outside the glyphs
    double heft = 0;         // extra stroke in the fill colour, to make the regular face bolder
};

// Draws one line with its baseline's vertical middle at y (x by the alignment).
void draw(cairo_t* cr, const std::string& utf8, double x, double y, Align align,
          const Style& style);
double width(cairo_t* cr, const std::string& utf8, double size);
// Draws text wrapped to maxWidth, lines `lineHeight` apart, the first line's middle at y.
// Returns the number of lines.
int drawWrapped(cairo_t* cr, const std::string& utf8, double x, double y, double maxWidth,
                double lineHeight, Align align, const Style& style);

} // namespace art::text
