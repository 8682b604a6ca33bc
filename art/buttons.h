// Button looks shared by the menus: round icon buttons, pill buttons with a word, and the
// pressed ("selected") variant of each.
#pragma once

#include <cairo.h>

#include <functional>
#include <string>

#include "paint.h"

namespace art {

// A round glossy button filling a w x h picture; `icon` draws on it in white (centre cx, cy).
void roundButton(cairo_t* cr, double w, double h, const Rgb& colour, bool pressed,
                 const std::function<void(cairo_t*, double cx, double cy, double r)>& icon);
// A pill-shaped button with a word.
void pillButton(cairo_t* cr, double w, double h, const Rgb& colour, const std::string& label,
                double textSize, bool pressed);

// White icons (drawn centred at cx, cy within radius r).
void iconSpeaker(cairo_t* cr, double cx, double cy, double r, bool on);
void iconNote(cairo_t* cr, double cx, double cy, double r, bool on);
void iconHome(cairo_t* cr, double cx, double cy, double r);
void iconGear(cairo_t* cr, double cx, double cy, double r);
void iconGrid(cairo_t* cr, double cx, double cy, double r);
void iconReplay(cairo_t* cr, double cx, double cy, double r);
void iconNext(cairo_t* cr, double cx, double cy, double r);

} // namespace art
