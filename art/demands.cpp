// The order window and the 29 order cards. Every card is put together from the same pictures
// the kitchen uses, at the same relative places the game stacks them: a burger card is the
// bottom bun, the cooked filling, the salad and the top bun of a real burger.
#include <cmath>

#include "catalog.h"
#include "food_art.h"
#include "layout.h"

namespace art {
namespace {

enum class Dish { Burger, Sandwich, HotDog, IceCream, Coffee, Fries, Pizza, Direct };

struct Demand {
    int id;
    Dish dish;
    Salad salad = Salad::Leaves;
    CookingFood food = CookingFood::ChickenPiece;
    int ketchup = 0; // 0 none, 1 yellow, 2 red
};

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

// A burger or sandwich as the game stacks it, in the top bun's pixel space (50 x 26): bottom
// layer at (24.69, -9.90), cooked food at (24.69, 0.08), salad at (24.69, 6.07), y up. `spread`
// lifts the top bun and lowers the bottom one by that many pixels, so on an order card the
// filling shows clearly between them.
void stack(cairo_t* cr, bool sandwich, Salad salad, CookingFood food, double spread) {
    const double h = kBunTopSize.h;
    auto at = [&](double x, double y, Size2 s, auto&& draw) {
        placed(cr, x, up(h, y), s.w, s.h, 1, draw);
    };
    at(24.69, -9.90 - spread * 0.6, kBunBottomSize,
       [&](cairo_t* c) { sandwich ? drawSandwichBottom(c) : drawBurgerBottom(c); });
    at(24.69, 0.08, cookingFoodSize(food),
       [&](cairo_t* c) { drawCookingFood(c, food, Stage::Cooked); });
    at(24.69, 6.07, kSaladPieceSize, [&](cairo_t* c) { drawSaladPiece(c, salad); });
    cairo_save(cr);
    cairo_translate(cr, 0, -spread);
    sandwich ? drawSandwichTop(cr) : drawBurgerTop(cr);
    cairo_restore(cr);
}

void dish(cairo_t* cr, const Demand& d, double cx, double cy, double scale) {
    switch (d.dish) {
    case Dish::Burger:
    case Dish::Sandwich: {
        // The stack spans x -4 to 54 and y -19 to 26 (y up) around the top bun.
        placed(cr, cx, cy, 50, 26 + 2 * 8, scale, [&](cairo_t* c) {
            cairo_translate(c, 0, 8 - 5);
            stack(c, d.dish == Dish::Sandwich, d.salad, d.food, 4);
        });
        break;
    }
    case Dish::HotDog:
        placed(cr, cx, cy, kHotDogSize.w, kHotDogSize.h, scale * 1.2, [&](cairo_t* c) {
            drawHotDog(c, true, true);
            if (d.ketchup)
                placed(c, 23.94, up(kHotDogSize.h, 20.97), kKetchupLayerSize.w, kKetchupLayerSize.h,
                       1, [&](cairo_t* k) {
                           drawKetchupLayer(k, d.ketchup == 1 ? kKetchupYellow : kKetchupRed);
                       });
        });
        break;
    case Dish::IceCream:
        placed(cr, cx, cy + 6, kIceCupSize.w, kIceCupSize.h, scale * 1.05, [&](cairo_t* c) {
            drawIceCreamCup(c);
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
    ellipse(cr, cx, cy, r - 3.5, r - 3.5);
    stroke(cr, hex(0xffd6a0), 1.6);
    dish(cr, d, cx, cy + 1, 0.91);
}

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
    for (int i = 0; i < scallops; i += 2) {
        cairo_rectangle(cr, w * i / scallops, 0, w / scallops, 44);
        fillFlat(cr, pal::white);
    }
    shine(cr, w * 0.3, 10, w * 0.3, 6, 0.35);
    cairo_restore(cr);
    cairo_append_path(cr, awning);
    stroke(cr, pal::outline, 2);
    cairo_path_destroy(awning);
    roundedRect(cr, -1, 0, w + 2, 8, 3);
    fillShaded(cr, pal::darkWood, 2);
}

} // namespace

void addDemands(Catalog& c) {
    for (const Demand& d : kDemands)
        c.addImage("playingScene/demands/" + std::to_string(d.id) + ".png", layout::kCardSize,
                   layout::kCardSize, [d](cairo_t* cr) { card(cr, d); });
    c.addImage("playingScene/demands/window.png", layout::kWindowW, layout::kWindowH, orderWindow);
}

} // namespace art
