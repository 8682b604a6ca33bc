// The order window and the 29 order cards. Most cards show the kitchen's own pictures of the
// dish; burgers and sandwiches are redrawn bigger and bolder, so that their salad and filling
// read at a glance on a phone.
#include <cmath>

#include "catalog.h"
#include "food_art.h"
#include "layout.h"

namespace art {
namespace {

// Picks the branch of dish() that draws a card. Direct covers foods shown on their own, drawn as
// the kitchen's cooked picture.
enum class Dish { Burger, Sandwich, HotDog, IceCream, Coffee, Fries, Pizza, Direct };

// One order card. dish() reads salad and food for burgers and sandwiches, food alone for Direct,
// and ketchup for hot dogs; for other dishes the fields have no effect.
struct Demand {
    int id;
    Dish dish;
    Salad salad = Salad::Leaves;
    CookingFood food = CookingFood::ChickenPiece;
    int ketchup = 0; // 0 none, 1 yellow, 2 red
};

// Each id becomes the file name of its card, so ids must stay unique, and they need not be
// consecutive: 23 and 24 are not used. An explicit {} gives a field its zero value, not the
// default member value above; that is harmless here because these dishes never read the fields so
// filled.
const Demand kDemands[] = {
    // clang-format off
    {1, Dish::Burger, Salad::Leaves, CookingFood::ChickenPiece},   {2, Dish::Burger, Salad::Onion, CookingFood::ChickenPiece},
    {3, Dish::Burger, Salad::Cucumber, CookingFood::ChickenPiece}, {4, Dish::Burger, Salad::Tomato, CookingFood::ChickenPiece},
    {5, Dish::Burger, Salad::Leaves, CookingFood::FishPiece},      {6, Dish::Burger, Salad::Onion, CookingFood::FishPiece},
    {7, Dish::Burger, Salad::Cucumber, CookingFood::FishPiece},    {8, Dish::Burger, Salad::Tomato, CookingFood::FishPiece},
    {9, Dish::Burger, Salad::Cucumber, CookingFood::SeaFood1},     {10, Dish::Burger, Salad::Onion, CookingFood::SeaFood1},
    {11, Dish::Burger, Salad::Leaves, CookingFood::SeaFood1},      {12, Dish::Sandwich, Salad::Leaves, CookingFood::SeaFood1},
    {13, Dish::Sandwich, Salad::Onion, CookingFood::SeaFood1},     {14, Dish::Sandwich, Salad::Cucumber, CookingFood::SeaFood1},
    {15, Dish::Sandwich, Salad::Cucumber, CookingFood::ChickenPiece}, {16, Dish::Sandwich, Salad::Tomato, CookingFood::ChickenPiece},
    {17, Dish::Sandwich, Salad::Onion, CookingFood::ChickenPiece}, {18, Dish::Sandwich, Salad::Leaves, CookingFood::ChickenPiece},
    {19, Dish::HotDog, {}, {}, 0}, {20, Dish::HotDog, {}, {}, 1}, {21, Dish::HotDog, {}, {}, 2},
    {22, Dish::IceCream}, {25, Dish::Coffee}, {26, Dish::Fries}, {27, Dish::Pizza},
    {28, Dish::Direct, {}, CookingFood::ChickenLeg}, {29, Dish::Direct, {}, CookingFood::ChickenFull},
    {30, Dish::Direct, {}, CookingFood::Fish}, {31, Dish::Direct, {}, CookingFood::SeaFood2},
    // clang-format on
};

// Burgers and sandwiches on a card are drawn for a glance rather than copied from the
// kitchen's pieces: flatter buns, a salad layer and a filling twice as thick, each filling
// with its tell exaggerated (the fish's tail, the shrimps' tails, the chicken's grill marks).
// Card space: the stack is centred on x 30 and spans x 3 to 57, y 14 to 56 (y down).
constexpr double kStackX = 30, kStackL = 7, kStackR = 53;

// Draws the salad layer from y down to about y + h, three units wider than the bread on each side
// (x 4 to 56). The slices and rings take their height from h, and the onion's hole needs h above 6
// to keep a positive height.
void cardSalad(cairo_t* cr, Salad salad, double y, double h) {
    const double l = kStackL - 3, r = kStackR + 3, mid = y + h / 2;
    switch (salad) {
    case Salad::Leaves:
        // A frilly bright leaf hanging out on both sides.
        cairo_move_to(cr, l, y + 2);
        // Eleven points, 5.2 units apart, run left to right along the top edge, odd ones at y and
        // even ones 2.5 lower, which gives the zigzag.
        for (int i = 0; i <= 10; ++i)
            cairo_line_to(cr, l + i * (r - l) / 10, y + (i % 2 ? 0 : 2.5));
        // The way back, right to left, so that both edges form one closed outline. Each curve ends
        // half a step (2.6) left of its own x, and alternate ends drop 2.5 lower, which makes the
        // lower edge wavy.
        for (int i = 10; i >= 0; --i) {
            const double x = l + i * (r - l) / 10;
            cairo_curve_to(cr, x + 1.5, y + h + 1, x - 1.5, y + h + 2, x - 2.6,
                           y + h - 1 + (i % 2) * 2.5);
        }
        cairo_close_path(cr);
        fillShaded(cr, hex(0x56c62a), 1.4, 0.25);
        setColor(cr, hex(0xd4f7a0));
        cairo_set_line_width(cr, 1.1);
        for (double x = l + 5; x < r - 3; x += 8) {
            cairo_move_to(cr, x, y + 3);
            cairo_line_to(cr, x + 2, y + h - 1);
        }
        cairo_stroke(cr);
        break;
    case Salad::Cucumber:
        // Pale slices with dark green rims, shown a little tilted.
        for (int i = 0; i < 4; ++i) {
            // The centres fall at x 10.5, 23.5, 36.5 and 49.5. They are 13 apart with a radius of
            // 7.2, so each slice overlaps the one before it by 1.4 and leaves no gap.
            const double cx = l + 6.5 + i * (r - l - 13) / 3;
            ellipse(cr, cx, mid, 7.2, h / 2 + 0.5);
            fillShaded(cr, hex(0x1f6e26), 1.2, 0.1);
            ellipse(cr, cx, mid, 5.4, h / 2 - 1.5);
            fillFlat(cr, hex(0xeefcd2));
            setColor(cr, hex(0x8fbf5a));
            for (int k = 0; k < 3; ++k) {
                ellipse(cr, cx - 2.2 + k * 2.2, mid + (k == 1 ? -1 : 1), 0.8, 1.1);
                cairo_fill(cr);
            }
        }
        break;
    case Salad::Tomato:
        // Thick red slices with their seeds.
        for (int i = 0; i < 3; ++i) {
            // Centres at x 13, 30 and 47 with a radius of 10: neighbours overlap by 3, and the
            // later slice lies on top.
            const double cx = l + 9 + i * (r - l - 18) / 2;
            ellipse(cr, cx, mid, 10, h / 2 + 0.8);
            fillShaded(cr, hex(0xe8281c), 1.3, 0.15);
            setColor(cr, hex(0xff9a7a));
            for (int k = 0; k < 3; ++k) {
                ellipse(cr, cx - 5 + k * 5, mid, 1.8, h / 2 - 1.8);
                cairo_fill(cr);
            }
        }
        break;
    case Salad::Onion:
        // Deep purple rings of red onion.
        for (int i = 0; i < 3; ++i) {
            const double cx = l + 9 + i * (r - l - 18) / 2;
            // Both ellipses go into one path, and the even-odd rule turns the inner one into a
            // hole. The rule is set back to winding straight away because it stays in the cairo
            // state and would affect later fills.
            ellipse(cr, cx, mid, 10, h / 2 + 0.5);
            ellipse(cr, cx, mid, 4, h / 2 - 3);
            cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
            fillShaded(cr, hex(0x7a1f8e), 1.3, 0.1);
            cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
            ellipse(cr, cx, mid, 7, h / 2 - 1.6);
            stroke(cr, hex(0xd9a6e6), 1.1);
        }
        break;
    }
}

// Draws the filling between y and y + h, one unit wider than the bread on each side. Tails reach 4
// units above and below that band. Any food without a case of its own gets the chicken patty.
void cardFilling(cairo_t* cr, CookingFood food, double y, double h) {
    const double l = kStackL - 1, r = kStackR + 1, mid = y + h / 2;
    switch (food) {
    case CookingFood::FishPiece: {
        // A golden breaded fillet whose big tail fans out on the right.
        cairo_move_to(cr, r - 8, mid - 1.5);
        cairo_line_to(cr, r + 4, y - 4);
        cairo_curve_to(cr, r + 1, mid - 1, r + 1, mid + 1, r + 4, y + h + 4);
        cairo_line_to(cr, r - 8, mid + 1.5);
        cairo_close_path(cr);
        fillShaded(cr, hex(0xf2c230), 1.4);
        // The body comes after the tail and ends at r - 6, two units past the tail's root at r -
        // 8, so it covers the joint.
        roundedRect(cr, l, y, r - l - 6, h, h / 2);
        fillShaded(cr, hex(0xf8d040), 1.5, 0.25);
        setColor(cr, hex(0xc4841c));
        for (int k = 0; k < 9; ++k) {
            ellipse(cr, l + 5 + k * 4.4, mid + (k % 2 ? -2 : 2), 1, 0.8);
            cairo_fill(cr);
        }
        break;
    }
    case CookingFood::SeaFood1: {
        // Shrimps: coral bodies whose curled, fanned tails stick out on both sides.
        for (int s = -1; s <= 1; s += 2) {
            // s mirrors the tail: -1 draws the left one from x 9 out to 2, +1 the right one from x
            // 51 out to 58. The point at 4.5 units is the notch between the two tips.
            const double x = s < 0 ? l + 3 : r - 3;
            cairo_move_to(cr, x, mid - 2);
            cairo_line_to(cr, x + s * 7, y - 4);
            cairo_line_to(cr, x + s * 4.5, mid);
            cairo_line_to(cr, x + s * 7, y + h + 4);
            cairo_line_to(cr, x, mid + 2);
            cairo_close_path(cr);
            fillShaded(cr, hex(0xc81e2a), 1.3);
        }
        roundedRect(cr, l, y, r - l, h, h / 2);
        fillShaded(cr, hex(0xf04a5e), 1.5, 0.2);
        setColor(cr, hex(0xfff0e0, 0.9));
        cairo_set_line_width(cr, 1.3);
        for (double x = l + 6; x < r - 3; x += 6) {
            cairo_move_to(cr, x, y + 1.5);
            cairo_curve_to(cr, x + 2, mid - 1, x + 2, mid + 1, x, y + h - 1.5);
        }
        cairo_stroke(cr);
        break;
    }
    default: {
        // A grilled chicken patty with bold charred bars.
        roundedRect(cr, l, y, r - l, h, 4);
        fillShaded(cr, hex(0xc98a4a), 1.5, 0.2);
        // The bars overshoot the patty, so they are clipped to a rectangle one unit inside it,
        // which leaves its outline clear. The restore afterwards lifts the clip; without it the
        // salad and top bread would be cut too.
        cairo_save(cr);
        roundedRect(cr, l + 1, y + 1, r - l - 2, h - 2, 3);
        cairo_clip(cr);
        setColor(cr, hex(0x4a2410));
        cairo_set_line_width(cr, 2.6);
        // Each bar slants left by h on its way down, so the loop runs on to r + h. Stopping at r
        // would leave the lower right corner without bars.
        for (double x = l + 2; x < r + h; x += 7.5) {
            cairo_move_to(cr, x, y - 1);
            cairo_line_to(cr, x - h, y + h + 1);
        }
        cairo_stroke(cr);
        cairo_restore(cr);
        break;
    }
    }
}

void cardBreadTop(cairo_t* cr, bool sandwich, double y, double h) {
    const double l = kStackL, r = kStackR;
    if (sandwich) {
        // A slice of bread: brown crust over a pale crumb with its pores, the loaf's two
        // rounded shoulders on top.
        cairo_move_to(cr, l, y + h);
        cairo_line_to(cr, l, y + 5);
        cairo_curve_to(cr, l, y - 1, l + 11, y - 1, kStackX, y + 2);
        cairo_curve_to(cr, r - 11, y - 1, r, y - 1, r, y + 5);
        cairo_line_to(cr, r, y + h);
        cairo_close_path(cr);
        fillShaded(cr, hex(0xb86a26), 1.6, 0.15);
        // The crumb repeats the crust's outline, 3 units in at the sides and 2 at the bottom; what
        // stays uncovered is the crust.
        cairo_move_to(cr, l + 3, y + h - 2);
        cairo_line_to(cr, l + 3, y + 6);
        cairo_curve_to(cr, l + 3, y + 2.5, l + 11, y + 2.5, kStackX, y + 5);
        cairo_curve_to(cr, r - 11, y + 2.5, r - 3, y + 2.5, r - 3, y + 6);
        cairo_line_to(cr, r - 3, y + h - 2);
        cairo_close_path(cr);
        fillFlat(cr, hex(0xfbecc4));
        setColor(cr, hex(0xe0c48a));
        // The x values are card coordinates and the y values are relative to y, so the pores
        // follow the slice up and down but not sideways. The bun's seeds below work the same way.
        const double pores[][2] = {{12, 8}, {19, 10}, {27, 8}, {35, 10}, {42, 8}, {47, 10}};
        for (auto& p : pores) {
            ellipse(cr, p[0], y + p[1] - 2, 1.3, 0.9);
            cairo_fill(cr);
        }
        return;
    }
    // A flattened bun dome with seeds.
    cairo_move_to(cr, l, y + h);
    // A curve with both control points at one height rises three quarters of the way to them. With
    // y 13 and h 14 they lie at 14, and the dome peaks at 17.25.
    cairo_curve_to(cr, l - 1, y + 1, r + 1, y + 1, r, y + h);
    cairo_close_path(cr);
    fillShaded(cr, pal::bun, 1.6, 0.3);
    shine(cr, kStackX - 8, y + 4, 8, 2, 0.5);
    setColor(cr, hex(0xfff3c4));
    const double seeds[][2] = {{16, 6}, {24, 4}, {33, 4.5}, {41, 6.5}, {20, 8}, {29, 8}, {37, 9}};
    for (auto& sd : seeds) {
        ellipse(cr, sd[0], y + sd[1], 1.5, 0.8);
        cairo_fill(cr);
    }
}

// The lower bread, with its flat side up under the filling. The crumb inset is 1.2 at the top and
// 2.2 at the bottom, so the crust looks heavier below.
void cardBreadBottom(cairo_t* cr, bool sandwich, double y, double h) {
    const double l = kStackL, r = kStackR;
    if (sandwich) {
        roundedRect(cr, l, y, r - l, h, 2);
        fillShaded(cr, hex(0xb86a26), 1.6, 0.15);
        roundedRect(cr, l + 3, y + 1.2, r - l - 6, h - 3.4, 1.5);
        fillFlat(cr, hex(0xfbecc4));
        return;
    }
    cairo_move_to(cr, l, y);
    cairo_line_to(cr, r, y);
    cairo_curve_to(cr, r, y + h, r - 4, y + h, r - 8, y + h);
    cairo_line_to(cr, l + 8, y + h);
    cairo_curve_to(cr, l + 4, y + h, l, y + h, l, y);
    cairo_close_path(cr);
    fillShaded(cr, pal::bun, 1.6, 0.25);
}

// Paints from the bottom up, as each layer covers the upper edge of the one under it. The bands
// are bread 47 to 55, filling 36 to 47, salad 25.5 to 37 and top 13 to 27, so salad laps over the
// filling by 1 and the top over the salad by 1.5. Change a height here together with its
// neighbours.
void stack(cairo_t* cr, bool sandwich, Salad salad, CookingFood food) {
    cardBreadBottom(cr, sandwich, 47, 8);
    cardFilling(cr, food, 36, 11);
    cardSalad(cr, salad, 25.5, 11.5);
    cardBreadTop(cr, sandwich, 13, 14);
}

// Draws the dish of a card. Burgers and sandwiches use the fixed stack coordinates and ignore cx,
// cy and scale, so moving the bubble means moving the kStack constants and the heights in stack()
// as well.
void dish(cairo_t* cr, const Demand& d, double cx, double cy, double scale) {
    switch (d.dish) {
    case Dish::Burger:
    case Dish::Sandwich:
        stack(cr, d.dish == Dish::Sandwich, d.salad, d.food);
        break;
    case Dish::HotDog:
        placed(cr, cx, cy, kHotDogSize.w, kHotDogSize.h, scale * 1.2, [&](cairo_t* c) {
            drawHotDog(c, true, true);
            if (d.ketchup) {
                // A bolder zigzag of sauce than the kitchen's, over the whole sausage.
                const Rgb sauce = d.ketchup == 1 ? kKetchupYellow : kKetchupRed;
                cairo_move_to(c, 5, 15);
                for (int i = 1; i <= 9; ++i)
                    cairo_line_to(c, 5 + i * 4.2, (i % 2) ? 10.5 : 17.5);
                cairo_set_line_join(c, CAIRO_LINE_JOIN_ROUND);
                cairo_set_line_cap(c, CAIRO_LINE_CAP_ROUND);
                // The sauce is stroked twice, and a stroke uses up the current path, so a copy is
                // kept for the second pass and must be destroyed. The darker 6.4 line under the
                // 4.4 one leaves a rim of 1 unit on each side.
                cairo_path_t* zigzag = cairo_copy_path(c);
                stroke(c, sauce.darker(0.35), 6.4);
                cairo_append_path(c, zigzag);
                stroke(c, sauce, 4.4);
                cairo_path_destroy(zigzag);
            }
        });
        break;
    case Dish::IceCream:
        placed(cr, cx, cy + 6, kIceCupSize.w, kIceCupSize.h, scale * 1.05, [&](cairo_t* c) {
            drawIceCreamCup(c);
            // The ice cream is placed inside the cup's own drawing, so it shares the cup's
            // position and scale; it comes second to lie over the cup.
            placed(c, kVanillaX, up(kIceCupSize.h, kVanillaY), kVanillaSize.w, kVanillaSize.h, 1,
                   drawVanilla);
        });
        break;
    case Dish::Coffee:
        placed(cr, cx, cy, kCoffeeCupSize.w, kCoffeeCupSize.h, scale * 0.95, [&](cairo_t* c) {
            drawCoffeeCup(c);
            placed(c, kCoffeeTopX, up(kCoffeeCupSize.h, kCoffeeTopY), kCoffeeTopSize.w,
                   kCoffeeTopSize.h, 1, drawCoffeeTop);
        });
        break;
    case Dish::Fries:
        placed(cr, cx, cy, kFriesSize.w, kFriesSize.h, scale * 1.0, drawFries);
        break;
    case Dish::Pizza:
        placed(cr, cx, cy, kPizzaSize.w, kPizzaSize.h, scale * 0.9, drawPizza);
        break;
    case Dish::Direct: {
        Size2 s = cookingFoodSize(d.food);
        // The largest scale that fits the food into 54 x 46 without distorting it. A 100 x 50
        // picture gives min(0.54, 0.92) = 0.54, so it becomes 54 x 27 before the card's own scale
        // of 0.91.
        double k = std::min(54.0 / s.w, 46.0 / s.h);
        placed(cr, cx, cy, s.w, s.h, scale * k,
               [&](cairo_t* c) { drawCookingFood(c, d.food, Stage::Cooked); });
        break;
    }
    }
}

// The card is placed on the window's centre line; its bubble sits left of the card's centre so
// it ends before the customer's face (which starts about 24 px right of the centre line).
void card(cairo_t* cr, const Demand& d) {
    const double cx = layout::kCardBubbleX, cy = layout::kCardSize / 2.0, r = layout::kCardBubbleR;
    ellipse(cr, cx, cy, r, r);
    fillShaded(cr, pal::white, 2, 0.08);
    // A thin ring 3.5 units inside the bubble's edge, drawn before the dish so that wide food
    // passes over it.
    ellipse(cr, cx, cy, r - 3.5, r - 3.5);
    stroke(cr, hex(0xffd6a0), 1.6);
    dish(cr, d, cx, cy + 1, 0.91);
}

// Painted back to front: glass, posts, sill, awning, top rail. The glass runs 1 unit under the
// posts and 2 under the sill, and the awning hides the tops of the posts.
void orderWindow(cairo_t* cr) {
    const double w = layout::kWindowW, h = layout::kWindowH;
    // Glass: a faint tint and a diagonal shine, so the customer behind shows clearly.
    cairo_rectangle(cr, 10, 36, w - 20, h - 50);
    cairo_set_source_rgba(cr, 0.8, 0.95, 1, 0.08);
    cairo_fill(cr);
    cairo_move_to(cr, 24, h - 20);
    cairo_line_to(cr, 44, h - 20);
    cairo_line_to(cr, 110, 40);
    cairo_line_to(cr, 90, 40);
    cairo_close_path(cr);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.1);
    cairo_fill(cr);
    // Posts and sill.
    for (double x : {0.0, w - 11}) {
        roundedRect(cr, x, 28, 11, h - 28, 4);
        fillShaded(cr, pal::wood, 2);
    }
    roundedRect(cr, -1, h - 16, w + 2, 16, 4);
    fillShaded(cr, pal::darkWood, 2);
    // Striped, scalloped awning.
    cairo_move_to(cr, 0, 4);
    cairo_line_to(cr, w, 4);
    cairo_line_to(cr, w, 28);
    const int scallops = 8;
    // Runs from right to left because the path stands at the right edge. Each curve starts where
    // the last one ended and dips to 38.5; the final one ends at x 0, ready to close.
    for (int i = scallops; i > 0; --i) {
        double x1 = w * i / scallops, x0 = w * (i - 1) / scallops;
        cairo_curve_to(cr, x1 - 2, 42, x0 + 2, 42, x0, 28);
    }
    cairo_close_path(cr);
    cairo_path_t* awning = cairo_copy_path(cr);
    setColor(cr, pal::red);
    cairo_fill(cr);
    cairo_save(cr);
    cairo_append_path(cr, awning);
    cairo_clip(cr);
    // White goes over every second eighth of the red. A stripe is as wide as a scallop, so each
    // scallop has one colour, and the clip trims the 44 high rectangles to the curved edge.
    for (int i = 0; i < scallops; i += 2) {
        cairo_rectangle(cr, w * i / scallops, 0, w / scallops, 44);
        fillFlat(cr, pal::white);
    }
    shine(cr, w * 0.3, 10, w * 0.3, 6, 0.35);
    cairo_restore(cr);
    // The outline waits until the clip is lifted, which would otherwise cut away the outer half of
    // the line.
    cairo_append_path(cr, awning);
    stroke(cr, pal::outline, 2);
    cairo_path_destroy(awning);
    roundedRect(cr, -1, 0, w + 2, 8, 3);
    fillShaded(cr, pal::darkWood, 2);
}

} // namespace

// Registers a picture for each card and one for the window. Every card's drawer holds its own copy
// of the Demand, so it can run after this function has returned.
void addDemands(Catalog& c) {
    for (const Demand& d : kDemands)
        c.addImage("playingScene/demands/" + std::to_string(d.id) + ".png", layout::kCardSize,
                   layout::kCardSize, [d](cairo_t* cr) { card(cr, d); });
    // The frame runs right to the canvas edges, which edge_margin.cpp permits by this exact path;
    // rename it in both places.
    c.addImage("playingScene/demands/window.png", layout::kWindowW, layout::kWindowH, orderWindow);
}

} // namespace art
