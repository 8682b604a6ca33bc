// Registers the food pictures: the cooking foods in their stages and tray looks, the salad
// pieces and bowls, breads and buns, hot dogs, ketchup, fries, pizza and the cups' contents.
#include <cmath>

#include "catalog.h"
#include "effects.h"
#include "food_art.h"

namespace art {
namespace {

const std::string kPlay = "playingScene/";

// A wooden serving tray (w x h) seen slightly from above.
void woodTray(cairo_t* cr, double w, double h, const Rgb& colour = pal::wood) {
    roundedRect(cr, 2, h * 0.3, w - 4, h * 0.7 - 2, 8);
    fillShaded(cr, colour.darker(0.1), 2);
    roundedRect(cr, 6, h * 0.3 + 3, w - 12, h * 0.7 - 12, 6);
    fillShaded(cr, colour.lighter(0.25), 0, 0.15);
}

void trayItem(cairo_t* cr, CookingFood f) {
    const double w = 86, h = 54;
    roundedRect(cr, 2, 2, w - 4, h - 4, 10);
    fillShaded(cr, hex(0xdfe7ec), 2);
    roundedRect(cr, 7, 7, w - 14, h - 14, 7);
    fillShaded(cr, hex(0xf7fbfd), 0, 0.1);
    Size2 s = cookingFoodSize(f);
    double k = std::min(1.15, std::min((w - 18) / s.w, (h - 14) / s.h));
    placed(cr, w / 2, h / 2 + 1, s.w, s.h, k,
           [&](cairo_t* c) { drawCookingFood(c, f, Stage::Raw); });
}

void bottle(cairo_t* cr, const Rgb& colour) {
    // Nozzle, cap, body (28 x 64, standing).
    cairo_move_to(cr, 12, 2);
    cairo_line_to(cr, 16, 2);
    cairo_line_to(cr, 17.5, 11);
    cairo_line_to(cr, 10.5, 11);
    cairo_close_path(cr);
    fillShaded(cr, colour.darker(0.1), 1.4);
    roundedRect(cr, 7, 10, 14, 8, 2.5);
    fillShaded(cr, pal::white, 1.6);
    cairo_move_to(cr, 8, 17);
    cairo_curve_to(cr, 2, 20, 3, 30, 3, 36);
    cairo_line_to(cr, 3, 56);
    cairo_curve_to(cr, 3, 61, 6, 62, 14, 62);
    cairo_curve_to(cr, 22, 62, 25, 61, 25, 56);
    cairo_line_to(cr, 25, 36);
    cairo_curve_to(cr, 25, 30, 26, 20, 20, 17);
    cairo_close_path(cr);
    fillShaded(cr, colour, 2, 0.25);
    shine(cr, 9, 38, 3, 14, 0.55);
    roundedRect(cr, 6, 38, 16, 12, 3);
    fillFlat(cr, pal::white, 1.2);
    star(cr, 14, 44, 4.5, 2, 5);
    fillFlat(cr, colour.darker(0.15));
}

void saladBowl(cairo_t* cr, Salad s) {
    const double w = 70;
    // Pile of pieces above the rim, then the bowl's front.
    ellipse(cr, w / 2, 22, 31, 10);
    fillShaded(cr, hex(0xe9eef2), 1.8);
    const double spots[][2] = {{22, 16}, {46, 16}, {34, 12}, {28, 21}, {42, 21}};
    for (auto& p : spots)
        placed(cr, p[0], p[1], kSaladPieceSize.w, kSaladPieceSize.h, 0.42,
               [&](cairo_t* c) { drawSaladPiece(c, s); });
    cairo_move_to(cr, 3, 22);
    cairo_curve_to(cr, 6, 44, 22, 46, w / 2, 46);
    cairo_curve_to(cr, 48, 46, 64, 44, 67, 22);
    cairo_curve_to(cr, 58, 30, 12, 30, 3, 22);
    cairo_close_path(cr);
    fillShaded(cr,
               s == Salad::Tomato  ? hex(0x67b7e0)
               : s == Salad::Onion ? hex(0xf0a94a)
                                   : hex(0xe85a4f),
               2);
    shine(cr, 20, 34, 8, 3, 0.5);
}

void cheeseTray(cairo_t* cr) {
    woodTray(cr, 70, 44, hex(0x9fb4c0));
    for (int i = 0; i < 3; ++i) {
        double x = 10 + i * 16, y = 10 + (i % 2) * 3;
        cairo_move_to(cr, x, y + 18);
        cairo_line_to(cr, x + 4, y);
        cairo_line_to(cr, x + 22, y + 4);
        cairo_line_to(cr, x + 20, y + 21);
        cairo_close_path(cr);
        fillShaded(cr, hex(0xffcf3d), 1.6);
        ellipse(cr, x + 10, y + 9, 2.2, 1.8);
        ellipse(cr, x + 15, y + 15, 1.6, 1.4);
        fillFlat(cr, hex(0xe0a514));
    }
}

void burgerTray(cairo_t* cr, bool sandwich) {
    woodTray(cr, 88, 64);
    for (int i = 0; i < 3; ++i) {
        double cx = 22 + i * 22, cy = 30 + (i % 2) * 6;
        placed(cr, cx, cy + 8, 50, 18, 0.62,
               [&](cairo_t* c) { sandwich ? drawSandwichBottom(c) : drawBurgerBottom(c); });
        placed(cr, cx, cy - 2, 50, 26, 0.62,
               [&](cairo_t* c) { sandwich ? drawSandwichTop(c) : drawBurgerTop(c); });
    }
}

void hotDogTray(cairo_t* cr) {
    woodTray(cr, 88, 64);
    for (int i = 0; i < 3; ++i)
        placed(cr, 44 + (i - 1) * 6, 24 + i * 9, kHotDogSize.w, kHotDogSize.h, 1.2,
               [&](cairo_t* c) { drawHotDog(c, false, false); });
}

void pizzaTray(cairo_t* cr) {
    // An open pizza box.
    cairo_move_to(cr, 8, 26);
    cairo_line_to(cr, 80, 26);
    cairo_line_to(cr, 86, 60);
    cairo_line_to(cr, 2, 60);
    cairo_close_path(cr);
    fillShaded(cr, hex(0xd9b27c), 2);
    cairo_move_to(cr, 10, 26);
    cairo_line_to(cr, 14, 3);
    cairo_line_to(cr, 74, 3);
    cairo_line_to(cr, 78, 26);
    cairo_close_path(cr);
    fillShaded(cr, hex(0xc99c62), 2);
    placed(cr, 44, 42, kPizzaSize.w, kPizzaSize.h, 1.05, drawPizza);
}

} // namespace

void addFoodPictures(Catalog& c) {
    const std::string food = kPlay + "cookingFood/";
    for (CookingFood f : kCookingFoods) {
        Size2 s = cookingFoodSize(f);
        std::string dir = food + cookingFoodFolder(f) + "/";
        c.addImage(dir + "1.png", s.w, s.h,
                   [f](cairo_t* cr) { drawCookingFood(cr, f, Stage::Raw); });
        c.addImage(dir + "2.png", s.w, s.h,
                   [f](cairo_t* cr) { drawCookingFood(cr, f, Stage::Cooked); });
        c.addImage(dir + "3.png", s.w, s.h,
                   [f](cairo_t* cr) { drawCookingFood(cr, f, Stage::Burned); });
        c.addImage(dir + "tray.png", 86, 54, [f](cairo_t* cr) { trayItem(cr, f); });
        c.addImage(dir + "trayLock.png", 86, 54, [f](cairo_t* cr) {
            drawGreyed(
                cr, 0, 0, 86, 54, [f](cairo_t* g) { trayItem(g, f); }, 0.1, 0.25);
            padlock(cr, 43, 28, 26);
        });
    }

    const struct {
        Salad salad;
        const char* folder;
        const char* piece;
    } salads[] = {{Salad::Leaves, "leaves", "leave.png"},
                  {Salad::Cucumber, "cucumber", "cucumber.png"},
                  {Salad::Tomato, "tomato", "tomato.png"},
                  {Salad::Onion, "onion", "onion.png"}};
    for (const auto& s : salads) {
        std::string dir = kPlay + "salad/" + s.folder + "/";
        Salad kind = s.salad;
        c.addImage(dir + s.piece, kSaladPieceSize.w, kSaladPieceSize.h,
                   [kind](cairo_t* cr) { drawSaladPiece(cr, kind); });
        c.addImage(dir + "tray.png", 70, 48, [kind](cairo_t* cr) { saladBowl(cr, kind); });
    }
    c.addImage(kPlay + "cheez/tray.png", 70, 44, cheeseTray);

    c.addImage(kPlay + "shelf/burger/1.png", kBunBottomSize.w, kBunBottomSize.h, drawBurgerBottom);
    c.addImage(kPlay + "shelf/burger/2.png", kBunTopSize.w, kBunTopSize.h, drawBurgerTop);
    c.addImage(kPlay + "shelf/burger/tray.png", 88, 64, [](cairo_t* cr) { burgerTray(cr, false); });
    c.addImage(kPlay + "shelf/sandwitch/1.png", kBunBottomSize.w, kBunBottomSize.h,
               drawSandwichBottom);
    c.addImage(kPlay + "shelf/sandwitch/2.png", kBunTopSize.w, kBunTopSize.h, drawSandwichTop);
    c.addImage(kPlay + "shelf/sandwitch/tray.png", 88, 64,
               [](cairo_t* cr) { burgerTray(cr, true); });
    const bool leaves[] = {false, true, true, false}, sausage[] = {false, false, true, true};
    for (int i = 0; i < 4; ++i) {
        bool l = leaves[i], s = sausage[i];
        c.addImage(kPlay + "shelf/hotDog/" + std::to_string(i + 1) + ".png", kHotDogSize.w,
                   kHotDogSize.h, [l, s](cairo_t* cr) { drawHotDog(cr, l, s); });
    }
    c.addImage(kPlay + "shelf/hotDog/tray.png", 88, 64, hotDogTray);
    c.addImage(kPlay + "shelf/pizza/pizza.png", kPizzaSize.w, kPizzaSize.h, drawPizza);
    c.addImage(kPlay + "shelf/pizza/tray.png", 88, 64, pizzaTray);

    c.addImage(kPlay + "ketchup/1/1.png", 28, 64, [](cairo_t* cr) { bottle(cr, kKetchupRed); });
    c.addImage(kPlay + "ketchup/2/2.png", 28, 64, [](cairo_t* cr) { bottle(cr, kKetchupYellow); });
    c.addImage(kPlay + "ketchup/1/layer.png", kKetchupLayerSize.w, kKetchupLayerSize.h,
               [](cairo_t* cr) { drawKetchupLayer(cr, kKetchupRed); });
    c.addImage(kPlay + "ketchup/2/layer.png", kKetchupLayerSize.w, kKetchupLayerSize.h,
               [](cairo_t* cr) { drawKetchupLayer(cr, kKetchupYellow); });
    c.addImage(kPlay + "fries/1.png", kFriesSize.w, kFriesSize.h, drawFries);
    c.addImage(kPlay + "ice cream/1flavour/cup1.png", kIceCupSize.w, kIceCupSize.h,
               drawIceCreamCup);
    c.addImage(kPlay + "ice cream/1flavour/vanela.png", kVanillaSize.w, kVanillaSize.h,
               drawVanilla);
    c.addImage(kPlay + "coffee/cup.png", kCoffeeCupSize.w, kCoffeeCupSize.h, drawCoffeeCup);
    c.addImage(kPlay + "coffee/coffee1.png", kCoffeeTopSize.w, kCoffeeTopSize.h, drawCoffeeTop);
}

} // namespace art
