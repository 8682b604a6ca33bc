// Salad pieces, buns and breads, hot dogs, ketchup, pizza, fries, ice cream and coffee.
#include "food_art.h"

#include <cmath>

#include "shapes.h"

namespace art {

// Builds finished food pictures from fixed coordinates, one function per picture, straight onto
// the caller's cairo context. Each works in painter's order: lay a path, fill it, then lay the
// next shape over it, so the order of statements decides what hides what. The functions do not
// call one another and share only the context, so each sets the colour and line width before it
// strokes. Only the pizza and the fries draw random numbers.
void drawSaladPiece(cairo_t* cr, Salad s) {
    switch (s) {
    case Salad::Leaves: {
        // A frilly lettuce leaf hanging out on both sides.
        cairo_move_to(cr, 5, 6);
        // The top edge runs left to right through 13 points from x 5 to 53, with y switching
        // between 4 and 5.5 for a slight ripple.
        for (int i = 0; i <= 12; ++i)
            cairo_line_to(cr, 5 + i * 4, 4 + (i % 2) * 1.5);
        // Walks back from right to left so the outline closes without crossing itself. Each curve
        // makes one frill: its control points reach y 14.5 and 15.5, which keeps the leaf inside
        // the 16 px high picture, and it ends at y 11 or 13 by turns.
        for (int i = 12; i >= 0; --i) {
            double x = 5 + i * 4;
            cairo_curve_to(cr, x + 1.5, 14.5, x - 1, 15.5, x - 2.2, 11 + (i % 2) * 2);
        }
        cairo_close_path(cr);
        fillShaded(cr, hex(0x6ccf3f), 1.4, 0.3);
        setColor(cr, hex(0xc9f59b, 0.9));
        cairo_set_line_width(cr, 0.9);
        // Seven veins, at x 7 to 49, are gathered into one path and stroked together after the
        // loop.
        for (double x = 7; x < 56; x += 7) {
            cairo_move_to(cr, x, 6);
            cairo_line_to(cr, x + 1.5, 12);
        }
        cairo_stroke(cr);
        break;
    }
    case Salad::Cucumber:
        for (int i = 0; i < 4; ++i) {
            // Centres fall at 10, 22.7, 35.4 and 48.1. The step of 12.7 is less than a slice's
            // width of 16.4, so each slice overlaps the one before it.
            double cx = 10 + i * 12.7;
            ellipse(cr, cx, 8, 8.2, 6.5);
            fillShaded(cr, hex(0x2f8a35), 1.3);
            ellipse(cr, cx, 8, 6.2, 4.8);
            fillFlat(cr, hex(0xd8f2a8));
            setColor(cr, hex(0x9cc96a));
            for (int k = 0; k < 3; ++k) {
                // The middle seed sits at y 6.8 and the outer two at 8.8, which makes a small
                // triangle.
                ellipse(cr, cx - 2.5 + k * 2.5, 8 + (k == 1 ? -1.2 : 0.8), 0.9, 1.3);
                cairo_fill(cr);
            }
        }
        break;
    case Salad::Tomato:
        for (int i = 0; i < 3; ++i) {
            // The step of 17.5 against a width of 19 gives a 1.5 px overlap, and the three slices
            // span x 2 to 56.
            double cx = 11.5 + i * 17.5;
            ellipse(cr, cx, 8, 9.5, 6.8);
            fillShaded(cr, hex(0xe5372b), 1.4);
            setColor(cr, hex(0xff8a70));
            for (int k = 0; k < 3; ++k) {
                ellipse(cr, cx - 5 + k * 5, 8, 1.8, 3.2);
                cairo_fill(cr);
            }
            setColor(cr, hex(0xffe08a));
            for (int k = 0; k < 3; ++k) {
                cairo_arc(cr, cx - 5 + k * 5, 8, 0.8, 0, 2 * M_PI);
                cairo_fill(cr);
            }
        }
        break;
    case Salad::Onion:
        for (int i = 0; i < 3; ++i) {
            double cx = 11.5 + i * 17.5;
            ellipse(cr, cx, 8, 9.3, 6.6);
            ellipse(cr, cx, 8, 5.5, 3.4);
            // Two nested ovals under the even-odd rule fill only the ring between them, so
            // whatever lies below the onion shows through the hole. The rule is part of the
            // context's state, so it goes back to winding before the next shape.
            cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
            fillShaded(cr, hex(0xb66fcb), 1.3);
            cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
            // The pale line runs between the ring's outer radii (9.3, 6.6) and inner radii (5.5,
            // 3.4), so it reads as a layer within the onion.
            ellipse(cr, cx, 8, 7.8, 5);
            stroke(cr, hex(0xf6e6fa), 1.3);
        }
        break;
    }
}

void drawBurgerTop(cairo_t* cr) {
    // The dome of the bun; its flat cut sits 4 px above the picture's bottom edge so the salad
    // and the patty below show under it.
    cairo_move_to(cr, 2, 21);
    // The two curves mirror each other about x 25 and meet at the top of the dome at y 2.
    cairo_curve_to(cr, 2, 6, 12, 2, 25, 2);
    cairo_curve_to(cr, 38, 2, 48, 6, 48, 21);
    cairo_curve_to(cr, 48, 23, 46, 23, 44, 23);
    cairo_line_to(cr, 6, 23);
    cairo_curve_to(cr, 4, 23, 2, 23, 2, 21);
    cairo_close_path(cr);
    fillShaded(cr, pal::bun, 1.8, 0.28);
    shine(cr, 18, 8, 10, 4, 0.5);
    setColor(cr, hex(0xfff3c4));
    // Seed centres are picked by hand to lie on the dome; they are painted after the shading so
    // that it does not cover them.
    const double seeds[][2] = {{14, 9}, {22, 6}, {30, 8}, {37, 11}, {19, 13}, {28, 14}, {10, 15}};
    for (auto& s : seeds) {
        ellipse(cr, s[0], s[1], 1.6, 0.9);
        cairo_fill(cr);
    }
}

void drawBurgerBottom(cairo_t* cr) {
    cairo_move_to(cr, 3, 4);
    cairo_line_to(cr, 47, 4);
    cairo_curve_to(cr, 48, 12, 44, 15, 38, 15);
    cairo_line_to(cr, 12, 15);
    cairo_curve_to(cr, 6, 15, 2, 12, 3, 4);
    cairo_close_path(cr);
    fillShaded(cr, pal::bun, 1.8, 0.25);
    // The pale cut face goes on last: it spans y 3 to 6.2 and so covers the body's top edge at y
    // 4.
    roundedRect(cr, 3, 3, 44, 3.2, 1.5);
    fillFlat(cr, hex(0xf8dca0));
}

void drawSandwichTop(cairo_t* cr) {
    // A slice of white bread with its crust, seen from the side.
    roundedRect(cr, 2, 3, 46, 19, 7);
    fillShaded(cr, pal::crust, 1.8);
    // The crumb is inset 3 px on every side of the crust, which leaves an even brown border.
    roundedRect(cr, 5, 6, 40, 13, 5);
    fillShaded(cr, hex(0xfdf0d0), 0, 0.12);
}

void drawSandwichBottom(cairo_t* cr) {
    roundedRect(cr, 2, 3, 46, 12, 4);
    fillShaded(cr, pal::crust, 1.8);
    // Here the crust shows unevenly: 1.5 px above the crumb and 4 px below it, so the slice looks
    // thicker at its base.
    roundedRect(cr, 5, 4.5, 40, 6.5, 3);
    fillShaded(cr, hex(0xfdf0d0), 0, 0.12);
}

// The two flags are independent, and with both false the result is an empty bun. The front half
// must stay last, since it hides the lower part of the filling.
void drawHotDog(cairo_t* cr, bool leaves, bool sausage) {
    // Back half of the bun, then what lies in it, then the front half.
    roundedRect(cr, 3, 8, 42, 14, 7);
    fillShaded(cr, pal::bun.darker(0.08), 1.6);
    if (leaves) {
        cairo_move_to(cr, 4, 17);
        for (int i = 0; i <= 10; ++i)
            cairo_line_to(cr, 4 + i * 4, 12 + (i % 2) * 2.5);
        cairo_line_to(cr, 44, 19);
        cairo_close_path(cr);
        fillShaded(cr, hex(0x6ccf3f), 1.2, 0.3);
    }
    if (sausage) {
        // The sausage spans y 14 to 23 and the front bun starts at y 20, so its upper 6 px stay in
        // view. It also covers the leaf's plain lower edge at y 17 to 19.
        roundedRect(cr, 2, 14, 44, 9, 4.5);
        fillShaded(cr, hex(0xb9542c), 1.5);
        shine(cr, 16, 16.5, 10, 1.6, 0.5);
    }
    cairo_move_to(cr, 3, 20);
    cairo_curve_to(cr, 3, 30, 10, 30, 24, 30);
    cairo_curve_to(cr, 38, 30, 45, 30, 45, 20);
    cairo_close_path(cr);
    fillShaded(cr, pal::bun, 1.8, 0.25);
    shine(cr, 18, 25, 9, 2.2, 0.4);
}

void drawKetchupLayer(cairo_t* cr, const Rgb& sauce) {
    // A zigzag of sauce, kept 1.5 px inside the picture with its thick outline.
    cairo_move_to(cr, 4, 6);
    for (int i = 1; i <= 8; ++i)
        cairo_line_to(cr, 4 + i * 4, (i % 2) ? 3.6 : 8.4);
    setColor(cr, sauce.darker(0.35));
    cairo_set_line_width(cr, 5.4);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    // The path is kept for a second, narrower stroke. The widths 5.4 and 3.6 leave a dark border
    // of 0.9 px on each side of the sauce.
    cairo_stroke_preserve(cr);
    setColor(cr, sauce);
    cairo_set_line_width(cr, 3.6);
    cairo_stroke(cr);
}

void drawPizza(cairo_t* cr) {
    ellipse(cr, 33, 22, 31, 18);
    fillShaded(cr, hex(0xe1a04a), 1.8);
    ellipse(cr, 33, 21, 26, 14.5);
    fillShaded(cr, hex(0xe84b2a), 0, 0.15);
    Rng rng("pizza cheese");
    for (int i = 0; i < 9; ++i) {
        // These ranges keep every blob's centre on the sauce oval, even at a corner: for (14, 30),
        // (19/26)² + (9/14.5)² is about 0.92, below 1.
        ellipse(cr, rng.uniform(14, 52), rng.uniform(13, 30), rng.uniform(4, 6),
                rng.uniform(2.5, 3.5));
        fillFlat(cr, hex(0xffe48a));
    }
    const double pep[][2] = {{22, 16}, {38, 14}, {46, 24}, {28, 27}, {33, 20}};
    for (auto& p : pep) {
        ellipse(cr, p[0], p[1], 3.4, 2.2);
        fillShaded(cr, hex(0xb32218), 0.8);
    }
    setColor(cr, hex(0x3d8b2f));
    for (int i = 0; i < 5; ++i) {
        // The herbs draw on the same generator after the cheese, so changing the number of draws
        // in the cheese loop moves them too.
        ellipse(cr, rng.uniform(16, 50), rng.uniform(14, 29), 1.6, 1);
        cairo_fill(cr);
    }
    // Slice cuts.
    setColor(cr, pal::outline.withAlpha(0.45));
    cairo_set_line_width(cr, 1);
    for (int k = 0; k < 3; ++k) {
        // Three diameters 60 degrees apart make six slices. Using the sauce oval's own radii puts
        // the ends on its rim: k = 0 runs from (7, 21) to (59, 21). One stroke for all three keeps
        // the translucent lines from darkening where they cross.
        double a = k * M_PI / 3;
        cairo_move_to(cr, 33 - 26 * std::cos(a), 21 - 14.5 * std::sin(a));
        cairo_line_to(cr, 33 + 26 * std::cos(a), 21 + 14.5 * std::sin(a));
    }
    cairo_stroke(cr);
}

void drawFries(cairo_t* cr) {
    Rng rng("fries");
    for (int i = 0; i < 9; ++i) {
        // The tilt is drawn before the top, and that order fixes which random value each gets. At
        // the extremes a fry's top spans x 4 to 37.4, inside the 38 px width.
        double x = 7 + i * 3, tilt = rng.uniform(-3, 3), top = rng.uniform(2, 10);
        cairo_move_to(cr, x, 30);
        cairo_line_to(cr, x + tilt, top);
        cairo_line_to(cr, x + tilt + 3.4, top);
        cairo_line_to(cr, x + 3.4, 30);
        cairo_close_path(cr);
        fillShaded(cr, hex(0xffcf3a), 1, 0.2);
    }
    // The red carton with a white band.
    cairo_move_to(cr, 3, 20);
    cairo_curve_to(cr, 12, 26, 26, 26, 35, 20);
    cairo_line_to(cr, 31, 50);
    cairo_line_to(cr, 7, 50);
    cairo_close_path(cr);
    fillShaded(cr, pal::red, 1.8);
    // The band's corners stay about half a pixel inside the slanting sides: at y 33 the carton's
    // left edge is near x 4.7 and the band starts at 5.2.
    cairo_move_to(cr, 5.2, 33);
    cairo_curve_to(cr, 14, 36, 24, 36, 32.8, 33);
    cairo_line_to(cr, 32.2, 37);
    cairo_curve_to(cr, 24, 40, 14, 40, 5.8, 37);
    cairo_close_path(cr);
    fillFlat(cr, pal::white);
    star(cr, 19, 44, 4, 1.8, 5);
    fillFlat(cr, pal::yellow);
}

void drawIceCreamCup(cairo_t* cr) {
    cairo_move_to(cr, 3, 6);
    cairo_line_to(cr, 27, 6);
    cairo_line_to(cr, 23.5, 34);
    cairo_line_to(cr, 6.5, 34);
    cairo_close_path(cr);
    fillShaded(cr, hex(0xf77fa5), 1.6);
    setColor(cr, pal::white.withAlpha(0.85));
    cairo_set_line_width(cr, 2.2);
    for (int i = 0; i < 3; ++i) {
        // The stripes are 6 px apart at the top and 5 px at the bottom, so they close in with the
        // cup's taper.
        cairo_move_to(cr, 8 + i * 6, 9);
        cairo_line_to(cr, 9 + i * 5, 31);
    }
    cairo_stroke(cr);
    // The rim covers the cup's open top edge at y 6 and ends at y 8, just above the stripes.
    roundedRect(cr, 2.2, 3, 25.6, 5, 2.5);
    fillShaded(cr, hex(0xfbe0ea), 1.4);
}

void drawVanilla(cairo_t* cr) {
    // A soft-serve swirl in three rolls and a tip.
    ellipse(cr, 15, 19, 13, 5.5);
    fillShaded(cr, hex(0xfff6dc), 1.6, 0.18);
    ellipse(cr, 15, 13, 10.5, 5);
    fillShaded(cr, hex(0xfff6dc), 1.6, 0.18);
    ellipse(cr, 15, 7.5, 7.5, 4.5);
    fillShaded(cr, hex(0xfff6dc), 1.6, 0.18);
    cairo_move_to(cr, 11, 5);
    cairo_curve_to(cr, 12, 3, 15, 2.2, 18, 2.2);
    cairo_curve_to(cr, 17, 2, 18, 3.5, 19, 5);
    cairo_close_path(cr);
    fillShaded(cr, hex(0xfff6dc), 1.4, 0.18);
    shine(cr, 11, 12, 4, 2, 0.7);
    setColor(cr, hex(0xff5d8f));
    const double sprinkles[][2] = {{8, 18}, {20, 16}, {13, 11}, {18, 8}, {23, 20}};
    for (auto& s : sprinkles) {
        // Each pair is the top-left corner of a 3 x 1.2 bar, not its centre as with the bun's
        // seeds.
        roundedRect(cr, s[0], s[1], 3, 1.2, 0.6);
        cairo_fill(cr);
    }
}

void drawCoffeeCup(cairo_t* cr) {
    // Handle on the left, body centred on the coffee surface (x 31.94).
    cairo_arc(cr, 13, 24, 8, M_PI * 0.5, M_PI * 1.5);
    setColor(cr, pal::outline);
    cairo_set_line_width(cr, 6.5);
    cairo_stroke(cr);
    cairo_arc(cr, 13, 24, 8, M_PI * 0.5, M_PI * 1.5);
    setColor(cr, hex(0xf4f1ea));
    cairo_set_line_width(cr, 3.5);
    cairo_stroke(cr);
    cairo_move_to(cr, 13, 9);
    cairo_line_to(cr, 51, 9);
    cairo_curve_to(cr, 51, 32, 49, 44, 40, 48);
    cairo_line_to(cr, 24, 48);
    cairo_curve_to(cr, 15, 44, 13, 32, 13, 9);
    cairo_close_path(cr);
    fillShaded(cr, hex(0xf4f1ea), 1.8, 0.2);
    roundedRect(cr, 15, 24, 34, 7, 2);
    fillFlat(cr, hex(0x2fa3a8));
    // The rim reaches x 12.5 to 51.5, just past the body's 13 to 51, so it covers the top corners.
    ellipse(cr, 32, 10, 19.5, 5);
    fillShaded(cr, hex(0xd9d3c7), 1.6);
    // Set half a pixel lower than the rim, this oval leaves 1.9 px of rim at the back and 0.9 px
    // in front.
    ellipse(cr, 32, 10.5, 16.5, 3.6);
    fillFlat(cr, hex(0x8b7f70));
}

void drawCoffeeTop(cairo_t* cr) {
    // The radius of 16.5 equals that of the cup's inner oval. Placed at kCoffeeTopY, the surface
    // is 52 - 41.95 = 10.05 px below the cup's top, which is where that oval sits.
    ellipse(cr, 17, 5, 16.5, 4.2);
    fillShaded(cr, hex(0x6b3b1f), 0, 0.2);
    ellipse(cr, 17, 5, 10, 2.4);
    fillFlat(cr, hex(0xe7c9a0));
    ellipse(cr, 17, 5, 5, 1.2);
    fillFlat(cr, hex(0x9a6338));
}

} // namespace art
