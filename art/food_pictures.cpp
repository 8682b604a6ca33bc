// Registers the food pictures: the cooking foods in their stages and tray looks, the salad
// pieces and bowls, breads and buns, hot dogs, ketchup, fries, pizza and the cups' contents.
#include <cmath>

#include "catalog.h"
#include "effects.h"
#include "food_art.h"

namespace art {
namespace {

// Ends in a slash, and is a std::string so that kPlay + "folder/" joins into a path; two plain
// literals could not be added.
const std::string kPlay = "playingScene/";

// A wooden serving tray (w x h) seen slightly from above.
void woodTray(cairo_t* cr, double w, double h, const Rgb& colour = pal::wood) {
    // Leaves the top 30% of the height free for goods that stand up behind the rim. On an 88 x 64
    // tray the board runs from y 19.2 to 62 and its floor from 22.2 to 55: a front rim of 7
    // against 3 at the back, which makes it look tilted.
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
    // The largest scale that keeps the food within 68 x 40, capped at 1.15. A 50 x 40 food gets
    // min(1.36, 1) = 1; a 40 x 30 one could grow by 1.33 and stops at 1.15.
    double k = std::min(1.15, std::min((w - 18) / s.w, (h - 14) / s.h));
    // Ignores k for a fixed 1.05, with centres at 40, 20 and 46, 33. The return keeps the single
    // drawing below from adding a third sausage.
    if (f == CookingFood::HotDog) {
        // A pair of sausages, so the tray's first item reads apart from the chicken piece
        // beside it.
        for (int i = 0; i < 2; ++i)
            placed(cr, w / 2 + (i ? 3 : -3), h / 2 - 7 + i * 13, s.w, s.h, 1.05,
                   [&](cairo_t* c) { drawCookingFood(c, f, Stage::Raw); });
        return;
    }
    placed(cr, w / 2, h / 2 + 1, s.w, s.h, k,
           [&](cairo_t* c) { drawCookingFood(c, f, Stage::Raw); });
}

// Painted from the top down, each part over the end of the one before: the nozzle ends at y 11
// under a cap starting at 10, the cap at 18 under a body starting at 17, so no gap shows. The
// outline is symmetric about x 14.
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

// The salad pieces as they lie heaped in a bowl, seen from above, big enough to tell apart at
// the bowl's size.
void bowlPiece(cairo_t* cr, Salad s, double x, double y, double turn) {
    // Each case draws its piece round the origin, and the move and turn put it in the heap. The
    // cases must leave by break, so that the restore below is reached and the next piece starts
    // from the bowl's own axes.
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_rotate(cr, turn);
    switch (s) {
    case Salad::Leaves:
        // A ruffled lettuce leaf with its pale rib.
        cairo_move_to(cr, -10, 0);
        // y grows downwards, so the angles from M_PI to 2 * M_PI trace the upper edge from left to
        // right. Odd steps are pushed out by 7.5 / 7 and even ones pulled in by 6.2 / 7, which
        // makes the ruffle; the curve after the loop is the smooth lower edge.
        for (int i = 0; i <= 8; ++i) {
            const double a = M_PI + M_PI * i / 8;
            const double r = i % 2 ? 7.5 : 6.2;
            cairo_line_to(cr, 10 * std::cos(a) * r / 7, 6 * std::sin(a) * r / 7);
        }
        cairo_curve_to(cr, 8, 5, -8, 6, -10, 0);
        cairo_close_path(cr);
        fillShaded(cr, hex(0x5cc92e), 1.3, 0.25);
        cairo_move_to(cr, -7, 1);
        cairo_curve_to(cr, -2, -2, 3, -2, 8, -1);
        stroke(cr, hex(0xd8f7a8), 1.2);
        break;
    case Salad::Cucumber:
        ellipse(cr, 0, 0, 6.5, 5.5);
        fillShaded(cr, hex(0x1f6e26), 1.2, 0.1);
        ellipse(cr, 0, 0, 4.8, 3.9);
        fillFlat(cr, hex(0xeefcd2));
        setColor(cr, hex(0x9cc96a));
        for (int k = 0; k < 3; ++k) {
            const double a = k * 2 * M_PI / 3;
            ellipse(cr, 1.8 * std::cos(a), 1.5 * std::sin(a), 0.8, 0.8);
            cairo_fill(cr);
        }
        break;
    case Salad::Tomato:
        ellipse(cr, 0, 0, 7, 6);
        fillShaded(cr, hex(0xe5372b), 1.3, 0.15);
        setColor(cr, hex(0xff8a70));
        for (int k = 0; k < 3; ++k) {
            // The first pocket is at 90 degrees, straight down here. The seed loop below repeats
            // these angles and radii so that each seed lands in the middle of its pocket; change
            // both together.
            const double a = M_PI / 2 + k * 2 * M_PI / 3;
            ellipse(cr, 3 * std::cos(a), 2.6 * std::sin(a), 1.9, 1.6);
            cairo_fill(cr);
        }
        setColor(cr, hex(0xffe08a));
        for (int k = 0; k < 3; ++k) {
            const double a = M_PI / 2 + k * 2 * M_PI / 3;
            cairo_arc(cr, 3 * std::cos(a), 2.6 * std::sin(a), 0.7, 0, 2 * M_PI);
            cairo_fill(cr);
        }
        break;
    case Salad::Onion:
        // Both ellipses go into one path, and the even-odd rule leaves the inner one open, so that
        // what lies below shows through the ring. The rule stays in force for later fills until it
        // is set back.
        ellipse(cr, 0, 0, 7, 6);
        ellipse(cr, 0, 0, 3.2, 2.6);
        cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
        fillShaded(cr, hex(0x7a1f8e), 1.2, 0.1);
        cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
        // The pale line runs midway through the ring: (7 + 3.2) / 2 = 5.1 across and (6 + 2.6) / 2
        // = 4.3 down.
        ellipse(cr, 0, 0, 5.1, 4.3);
        stroke(cr, hex(0xe6c2f0), 1);
        break;
    }
    cairo_restore(cr);
}

// Each salad has its own bowl, unlike the others in colour and shape: a wide wooden bowl of
// leaves, a tall white bowl with a green band for the cucumber, a round blue bowl of tomato and
// a square yellow dish of onion rings.
void saladBowl(cairo_t* cr, Salad s) {
    // A salad needs a case in both switches, and the two must meet at the rim. For the leaves the
    // inside reaches 35 - 33 = 2 and 35 + 33 = 68 at y 25, just where the front wall starts and
    // ends. The front is painted after the heap to hide its lower part.
    const double w = 70;
    struct Heap {
        double x, y, turn;
    };
    const Heap heap[] = {{21, 18, 0.3},  {35, 14, -0.2}, {49, 18, 0.5},
                         {28, 22, -0.6}, {42, 22, 0.1},  {35, 19, 1.2}};
    // The bowl's inside, then the heap, then the front.
    switch (s) {
    case Salad::Leaves:
        ellipse(cr, w / 2, 25, 33, 8);
        fillShaded(cr, hex(0x8a5226), 1.8);
        break;
    case Salad::Cucumber:
        ellipse(cr, w / 2, 20, 25, 7.5);
        fillShaded(cr, hex(0xe9eef2), 1.8);
        break;
    case Salad::Tomato:
        ellipse(cr, w / 2, 22, 31, 9);
        fillShaded(cr, hex(0x2f7fb0), 1.8);
        break;
    case Salad::Onion:
        roundedRect(cr, 6, 14, w - 12, 15, 5);
        fillShaded(cr, hex(0xd89a1c), 1.8);
        break;
    }
    for (const Heap& h : heap) {
        // Fits the one heap to each bowl. The cucumber's narrow bowl pulls x 21 in to 35 - 14 *
        // 0.75 = 24.5, and the shift in y follows the rim, which is at 25 for the leaves and 20
        // for the cucumber against 22 for the tomato.
        const double spreadX = s == Salad::Cucumber ? 0.75 : 1.0;
        const double y = s == Salad::Leaves ? h.y + 4 : s == Salad::Cucumber ? h.y - 2 : h.y;
        bowlPiece(cr, s, w / 2 + (h.x - w / 2) * spreadX, y, h.turn);
    }
    switch (s) {
    case Salad::Leaves:
        // Wide and shallow, of wood with its grain.
        cairo_move_to(cr, 2, 25);
        cairo_curve_to(cr, 6, 42, 22, 44, w / 2, 44);
        cairo_curve_to(cr, 48, 44, 64, 42, 68, 25);
        cairo_curve_to(cr, 58, 32, 12, 32, 2, 25);
        cairo_close_path(cr);
        fillShaded(cr, hex(0xc07a3e), 2);
        setColor(cr, hex(0x7d4a24, 0.5));
        cairo_set_line_width(cr, 1);
        for (int k = 0; k < 2; ++k) {
            cairo_move_to(cr, 10, 33 + k * 4);
            cairo_curve_to(cr, 24, 37 + k * 4, 46, 37 + k * 4, 60, 33 + k * 4);
        }
        cairo_stroke(cr);
        break;
    case Salad::Cucumber:
        // Tall, straight-sided white porcelain with a green band.
        cairo_move_to(cr, 10, 20);
        cairo_line_to(cr, 14, 45);
        cairo_line_to(cr, 56, 45);
        cairo_line_to(cr, 60, 20);
        cairo_curve_to(cr, 50, 27, 20, 27, 10, 20);
        cairo_close_path(cr);
        fillShaded(cr, hex(0xf4f7f8), 2);
        // The band's upper corners lie on the slanted sides: a side moves in by 4 over 25 rows, so
        // ten rows down it is at 10 + 1.6 = 11.6, and at 58.4 on the right. Both long edges sag
        // like the rim, so the band seems to go round the bowl.
        cairo_move_to(cr, 11.6, 30);
        cairo_curve_to(cr, 24, 34, 46, 34, 58.4, 30);
        cairo_line_to(cr, 57.6, 36);
        cairo_curve_to(cr, 46, 40, 24, 40, 12.4, 36);
        cairo_close_path(cr);
        fillFlat(cr, hex(0x2f9a3a));
        break;
    case Salad::Tomato:
        // Round and deep.
        cairo_move_to(cr, 4, 22);
        cairo_curve_to(cr, 4, 46, 22, 46, w / 2, 46);
        cairo_curve_to(cr, 48, 46, 66, 46, 66, 22);
        cairo_curve_to(cr, 58, 30, 12, 30, 4, 22);
        cairo_close_path(cr);
        fillShaded(cr, hex(0x67b7e0), 2);
        break;
    case Salad::Onion:
        // A square dish with upright sides.
        cairo_move_to(cr, 5, 24);
        cairo_line_to(cr, 7, 42);
        cairo_curve_to(cr, 7, 44, 8, 45, 10, 45);
        cairo_line_to(cr, 60, 45);
        cairo_curve_to(cr, 62, 45, 63, 44, 63, 42);
        cairo_line_to(cr, 65, 24);
        cairo_close_path(cr);
        fillShaded(cr, hex(0xf5c02a), 2);
        break;
    }
    shine(cr, 20, 36, 8, 3, 0.5);
}

void cheeseTray(cairo_t* cr) {
    // A fitting of the counter, not something to pick up: a low built-in box in the counter's
    // tile and teal trim with its lid shut, a small cheese mark on the lid.
    const double w = 70, h = 44;
    roundedRect(cr, 3, 12, w - 6, h - 16, 6);
    fillShaded(cr, hex(0x2aa6a9), 1.6, 0.2);
    // The lid covers y 9 to 25 and is painted over the box, whose top edge at 12 it hides. The
    // tile joints below stay inside it, from 11 to 23.
    roundedRect(cr, 6, 9, w - 12, 16, 5);
    fillShaded(cr, hex(0xdfe8e8), 1.4, 0.12);
    setColor(cr, hex(0xb9c8cc));
    cairo_set_line_width(cr, 1);
    for (double x = 16; x < w - 10; x += 10) {
        cairo_move_to(cr, x, 11);
        cairo_line_to(cr, x, 23);
    }
    cairo_stroke(cr);
    cairo_move_to(cr, w / 2 - 6, 21);
    cairo_line_to(cr, w / 2 + 6, 21);
    cairo_line_to(cr, w / 2 + 6, 14);
    cairo_close_path(cr);
    fillFlat(cr, hex(0xe8c866), 1);
}

// The buns stand 22 apart but are 50 * 0.62 = 31 wide, so neighbours overlap and the later one
// lies in front; the middle one sits 6 lower. Each bottom is painted before its top, which then
// rests on it.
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
    // Painted last, over the finished box; its centre at y 42 is close to the middle of the base,
    // which runs from 26 to 60.
    placed(cr, 44, 42, kPizzaSize.w, kPizzaSize.h, 1.05, drawPizza);
}

} // namespace

void addFoodPictures(Catalog& c) {
    // A path given here is the key by which produce finds the picture for a manifest entry. A
    // spelling changed only here, odd as some folder and file names are, leaves its entry unknown
    // to the catalogue.
    const std::string food = kPlay + "cookingFood/";
    for (CookingFood f : kCookingFoods) {
        Size2 s = cookingFoodSize(f);
        std::string dir = food + cookingFoodFolder(f) + "/";
        // The drawing functions are stored and run later, when the pictures are rendered, so they
        // hold f by value; a reference to the loop variable would be dead by then.
        c.addImage(dir + "1.png", s.w, s.h,
                   [f](cairo_t* cr) { drawCookingFood(cr, f, Stage::Raw); });
        c.addImage(dir + "2.png", s.w, s.h,
                   [f](cairo_t* cr) { drawCookingFood(cr, f, Stage::Cooked); });
        c.addImage(dir + "3.png", s.w, s.h,
                   [f](cairo_t* cr) { drawCookingFood(cr, f, Stage::Burned); });
        c.addImage(dir + "tray.png", 86, 54, [f](cairo_t* cr) { trayItem(cr, f); });
        // The padlock is drawn after drawGreyed and outside it, so it keeps its full colours on
        // the greyed tray. x 43 is the middle of the 86 wide picture.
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
        // The size must agree with saladBowl, which works from its own width of 70 and draws walls
        // down to y 46.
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
    // Read the two lists by column: picture 1 is the plain bun, 2 has leaves, 3 leaves and
    // sausage, 4 sausage alone.
    const bool leaves[] = {false, true, true, false}, sausage[] = {false, false, true, true};
    for (int i = 0; i < 4; ++i) {
        bool l = leaves[i], s = sausage[i];
        c.addImage(kPlay + "shelf/hotDog/" + std::to_string(i + 1) + ".png", kHotDogSize.w,
                   kHotDogSize.h, [l, s](cairo_t* cr) { drawHotDog(cr, l, s); });
    }
    c.addImage(kPlay + "shelf/hotDog/tray.png", 88, 64, hotDogTray);
    c.addImage(kPlay + "shelf/pizza/pizza.png", kPizzaSize.w, kPizzaSize.h, drawPizza);
    c.addImage(kPlay + "shelf/pizza/tray.png", 88, 64, pizzaTray);

    // The number stands in both the folder and the file name. 1 is red and 2 yellow, and each
    // layer below takes the same colour constant as its bottle so that they match.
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
