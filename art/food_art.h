// The food, drawn once and used everywhere: on the pans and grills, in the tray, in burgers,
// sandwiches and hot dogs, and on the order cards. Each function paints in its own picture's
// coordinates (top-left origin, y down) at the size given beside it.
#pragma once

#include <cairo.h>

#include <string>

#include "paint.h"

namespace art {

enum class Stage { Raw, Cooked, Burned };

enum class CookingFood {
    HotDog,
    ChickenPiece,
    FishPiece,
    SeaFood1,
    Fish,
    ChickenLeg,
    ChickenFull,
    SeaFood2
};
inline constexpr CookingFood kCookingFoods[] = {CookingFood::HotDog,      CookingFood::ChickenPiece,
                                                CookingFood::FishPiece,   CookingFood::SeaFood1,
                                                CookingFood::Fish,        CookingFood::ChickenLeg,
                                                CookingFood::ChickenFull, CookingFood::SeaFood2};

struct Size2 {
    int w = 0, h = 0;
};

Size2 cookingFoodSize(CookingFood f);
// Folder under playingScene/cookingFood/ ("hotDog", "fishPeice", "seaFood/1", ...).
std::string cookingFoodFolder(CookingFood f);
void drawCookingFood(cairo_t* cr, CookingFood f, Stage stage);

enum class Salad { Leaves, Cucumber, Tomato, Onion };
inline constexpr Size2 kSaladPieceSize{58, 16};
void drawSaladPiece(cairo_t* cr, Salad s);

inline constexpr Size2 kBunTopSize{50, 26};
inline constexpr Size2 kBunBottomSize{50, 18};
void drawBurgerTop(cairo_t* cr);
void drawBurgerBottom(cairo_t* cr);
void drawSandwichTop(cairo_t* cr);
void drawSandwichBottom(cairo_t* cr);

inline constexpr Size2 kHotDogSize{48, 32};
void drawHotDog(cairo_t* cr, bool leaves, bool sausage);
inline constexpr Size2 kKetchupLayerSize{40, 12};
void drawKetchupLayer(cairo_t* cr, const Rgb& sauce);
inline constexpr Rgb kKetchupRed = hex(0xd8261c);
inline constexpr Rgb kKetchupYellow = hex(0xf5c518);

inline constexpr Size2 kPizzaSize{66, 42};
void drawPizza(cairo_t* cr);
inline constexpr Size2 kFriesSize{38, 52};
void drawFries(cairo_t* cr);
inline constexpr Size2 kIceCupSize{30, 36};
void drawIceCreamCup(cairo_t* cr);
inline constexpr Size2 kVanillaSize{30, 28};
void drawVanilla(cairo_t* cr);
inline constexpr Size2 kCoffeeCupSize{60, 52};
void drawCoffeeCup(cairo_t* cr);
inline constexpr Size2 kCoffeeTopSize{34, 10};
void drawCoffeeTop(cairo_t* cr);

// Where the coffee surface sits in the cup (the game places it at this point, y up).
inline constexpr double kCoffeeTopX = 31.94, kCoffeeTopY = 41.95;
inline constexpr double kVanillaX = 15.06, kVanillaY = 35.96;

// Draws `draw` (a picture of size w x h) with its centre at (cx, cy) scaled by s.
template <typename F>
void placed(cairo_t* cr, double cx, double cy, double w, double h, double s, F&& draw) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, s, s);
    cairo_translate(cr, -w / 2, -h / 2);
    draw(cr);
    cairo_restore(cr);
}

} // namespace art
