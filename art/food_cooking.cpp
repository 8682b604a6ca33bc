// The eight cooking foods in their three stages. Raw: smooth outline, pale and glossy. Cooked:
// a puffed, crumbed outline with dark grill marks. Burned: a shrunken, jagged outline, black
// with glowing cracks. The stages differ in shape as well as colour.
#include <cmath>

#include "food_art.h"
#include "shapes.h"

namespace art {
namespace {

// Turns a food and a stage into a picture by reshaping hand-placed contours and painting them one
// part at a time. drawCookingFood lists the parts from back to front and hands each to part, which
// gets the stage's outline from forStage, fills it, and adds gloss, crumbs, grill marks or cracks
// inside a clip. Details drawn outside part, such as eyes, bones and shell lines, are not clipped
// and rely on their own coordinates. One random generator per picture passes by reference through
// all the parts, so adding, removing or reordering draws changes the marks that come after.
struct StageColours {
    Rgb raw, cooked, burned;
};

// Every colour triple below uses this as its burned entry, so burned foods share one black and are
// told apart by outline.
const Rgb kCharred = hex(0x2a1c15);
const Rgb kEmber = hex(0xff7a1a);

// Derives the outline from the raw contour. Cooked growth is taken about the centroid, so the food
// swells in place: the 46 x 12 hot dog becomes about 47.8 x 12.7 before the bumps are added.
Contour forStage(const Contour& base, Stage stage, Rng& rng) {
    switch (stage) {
    case Stage::Raw:
        return base;
    case Stage::Cooked:
        return bumpy(scaled(base, 1.04, 1.06, centroid(base)), 0.9, 18);
    case Stage::Burned:
        return charred(base, rng, 1.9, 0.92);
    }
    // The switch covers all three stages; this only serves a value from outside the enum.
    return base;
}

void grillMarks(cairo_t* cr, double x0, double x1, double y0, double y1) {
    cairo_save(cr);
    setColor(cr, hex(0x5a2a10, 0.75));
    cairo_set_line_width(cr, 2.4);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    // The strokes lean left by 0.7 of the height, so the loop runs past x1 to cover the lower
    // right corner. With x0 = 0, x1 = 50 and a height of 20, the stroke starting at x 60 ends at x
    // 46, inside the food. The ends stick out of the box, so the caller must have set a clip.
    for (double x = x0 + 6; x < x1 + (y1 - y0); x += 9) {
        cairo_move_to(cr, x, y0);
        cairo_line_to(cr, x - (y1 - y0) * 0.7, y1);
    }
    cairo_stroke(cr);
    cairo_restore(cr);
}

// Draws three ember cracks and eight ash specks within the given box. It expects the caller's
// clip, since a crack can wander out of the food.
void cracks(cairo_t* cr, double x0, double x1, double y0, double y1, Rng& rng) {
    cairo_save(cr);
    setColor(cr, kEmber);
    cairo_set_line_width(cr, 1.3);
    for (int k = 0; k < 3; ++k) {
        double x = rng.uniform(x0 + 3, x1 - 3), y = rng.uniform(y0, y1);
        cairo_move_to(cr, x, y);
        for (int i = 0; i < 3; ++i) {
            // Each crack is a random walk of three steps, so it can end up to 15 px sideways and
            // 12 px up or down from its start.
            x += rng.uniform(-5, 5);
            y += rng.uniform(-4, 4);
            cairo_line_to(cr, x, y);
        }
    }
    cairo_stroke(cr);
    // Ash specks.
    setColor(cr, hex(0x8a8580, 0.8));
    for (int i = 0; i < 8; ++i) {
        cairo_arc(cr, rng.uniform(x0, x1), rng.uniform(y0, y1), rng.uniform(0.6, 1.3), 0, 2 * M_PI);
        cairo_fill(cr);
    }
    cairo_restore(cr);
}

// Paints one part of a food: fill, outline and the stage's surface marks, clipped to the part.
void part(cairo_t* cr, const Contour& base, Stage stage, const StageColours& c, Rng& rng,
          bool marks = true) {
    // The box is measured on the reshaped outline, not on the base, so that the marks fit the
    // puffed or shrunken food. The contour needs at least one point, or the box stays inverted at
    // its starting values.
    Contour shape = forStage(base, stage, rng);
    double x0 = 1e9, x1 = -1e9, y0 = 1e9, y1 = -1e9;
    for (const auto& p : shape) {
        x0 = std::min(x0, p.x);
        x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y);
        y1 = std::max(y1, p.y);
    }
    const Rgb& colour = stage == Stage::Raw ? c.raw : stage == Stage::Cooked ? c.cooked : c.burned;
    // Burned outlines take the polygon path, which keeps their jagged corners; the smooth path
    // would soften them.
    if (stage == Stage::Burned)
        polyPath(cr, shape);
    else
        smoothPath(cr, shape);
    // The outline is needed again for the clip and for the burned rim, and cairo_clip clears the
    // current path. The copy belongs to this function and is freed at the end.
    cairo_path_t* path = cairo_copy_path(cr);
    fillShaded(cr, colour, 1.6, stage == Stage::Burned ? 0.12 : 0.25);
    cairo_save(cr);
    cairo_append_path(cr, path);
    cairo_clip(cr);
    if (stage == Stage::Raw) {
        // The gloss sits left of centre and near the top, sized from the box. For the raw hot dog
        // (x 3 to 49, y 3 to 15) it is centred at (19.1, 6.6) with sizes 13.8 and 2.64.
        shine(cr, (x0 + x1) / 2 - (x1 - x0) * 0.15, y0 + (y1 - y0) * 0.3, (x1 - x0) * 0.3,
              (y1 - y0) * 0.22, 0.55);
    } else if (stage == Stage::Cooked) {
        setColor(cr, c.cooked.lighter(0.35));
        // Crumbs are scattered over the whole box and the clip drops those outside the outline, so
        // fewer than ten may show.
        for (int i = 0; i < 10; ++i) {
            cairo_arc(cr, rng.uniform(x0, x1), rng.uniform(y0, y1), 0.8, 0, 2 * M_PI);
            cairo_fill(cr);
        }
        if (marks) grillMarks(cr, x0, x1, y0, y1);
    } else {
        cracks(cr, x0, x1, y0, y1, rng);
        // An ash-grey rim inside the outline keeps the black food readable on the dark grate.
        cairo_append_path(cr, path);
        // The stroke is centred on the outline and the clip removes its outer half, so 0.7 px of
        // the 1.4 px width remains.
        setColor(cr, hex(0x9a918a, 0.7));
        cairo_set_line_width(cr, 1.4);
        cairo_stroke(cr);
    }
    // Lifts the clip, which would otherwise cut off the next part of the food.
    cairo_restore(cr);
    cairo_path_destroy(path);
}

// A curled shrimp body: a thick head end at the inner top, curving down round the bottom to a thin
// tail end at the outer side (the left unless flipped).
Contour prawn(double cx, double cy, double r, double thick, bool flip) {
    Contour c;
    const int n = 16;
    // With y pointing down, the sweep goes from 54 degrees above the right-hand side, down through
    // the bottom, to the far left.
    const double a0 = -0.3 * M_PI, a1 = M_PI;
    // Gives a point on the outer (side 1) or inner (side -1) edge. The thickness tapers to 45% at
    // the tail: with r 7.5 and thick 7, the head spans radii 4 to 11 and the tail about 5.9 to
    // 9.1. Flipping mirrors x about cx.
    auto at = [&](int i, double side) {
        double a = a0 + (a1 - a0) * i / n;
        double rr = r + side * thick / 2 * (1 - 0.55 * double(i) / n);
        return Pt{cx + (flip ? -1 : 1) * rr * std::cos(a), cy + rr * std::sin(a)};
    };
    for (int i = 0; i <= n; ++i)
        c.push_back(at(i, 1));
    // The inner edge is walked backwards so that the 34 points form one closed band that does not
    // cross itself.
    for (int i = n; i >= 0; --i)
        c.push_back(at(i, -1));
    return c;
}

// Call it after the body is painted, or the body covers the eye. Burning greys the white but
// leaves the pupil black, and the pupil sits 0.4 px to the right on every eye.
void eyeDot(cairo_t* cr, double x, double y, Stage stage) {
    ellipse(cr, x, y, 2.2, 2.2);
    fillFlat(cr, stage == Stage::Burned ? hex(0x6b625c) : pal::white, 0.8);
    ellipse(cr, x + 0.4, y, 1.1, 1.1);
    fillFlat(cr, pal::black);
}

} // namespace

// The contours in drawCookingFood are written in fixed pixels for these sizes. Changing a size
// here does not scale the drawing, so both must change together. A value outside the enum gives 0
// x 0.
Size2 cookingFoodSize(CookingFood f) {
    switch (f) {
    case CookingFood::HotDog:
        return {52, 18};
    case CookingFood::ChickenPiece:
        return {54, 22};
    case CookingFood::FishPiece:
        return {60, 22};
    case CookingFood::SeaFood1:
        return {60, 24};
    case CookingFood::Fish:
        return {64, 28};
    case CookingFood::ChickenLeg:
        return {58, 32};
    case CookingFood::ChickenFull:
        return {64, 44};
    case CookingFood::SeaFood2:
        return {60, 38};
    }
    return {};
}

// These strings also seed the random marks in drawCookingFood, so renaming a folder changes the
// look of that food as well as its path.
std::string cookingFoodFolder(CookingFood f) {
    switch (f) {
    case CookingFood::HotDog:
        return "hotDog";
    case CookingFood::ChickenPiece:
        return "chickenPiece";
    case CookingFood::FishPiece:
        return "fishPeice";
    case CookingFood::SeaFood1:
        return "seaFood/1";
    case CookingFood::Fish:
        return "fish";
    case CookingFood::ChickenLeg:
        return "chickenLeg";
    case CookingFood::ChickenFull:
        return "chickenFull";
    case CookingFood::SeaFood2:
        return "seaFood/2";
    }
    return {};
}

void drawCookingFood(cairo_t* cr, CookingFood f, Stage stage) {
    // Food and stage both go into the seed, so each picture has its own: the raw hot dog uses
    // "foodhotDog0" and the burned crab "foodseaFood/22".
    Rng rng(std::string("food") + cookingFoodFolder(f) + char('0' + int(stage)));
    // Only the chicken leg uses this set; the other foods bring their own raw and cooked colours.
    const StageColours meat{hex(0xf7b3a6), hex(0xd98a2f), kCharred};
    switch (f) {
    case CookingFood::HotDog: {
        // The 3 px margin leaves room for puffing: cooked growth takes the left side from x 3 to
        // about 2.1 before bumps and outline.
        part(cr, roundedRectContour(3, 3, 46, 12, 6), stage,
             {hex(0xf08c90), hex(0xc9683a), kCharred}, rng);
        break;
    }
    case CookingFood::ChickenPiece: {
        // A thick, lumpy cutlet wider than the bun, deep brown when cooked, with grill marks:
        // never the pale fish slab or the sausage beside it.
        Contour c = {{4, 11},  {6.5, 5.5}, {15, 4},  {27, 6},    {39, 4},  {48.5, 5.5},
                     {50, 11}, {48.5, 16}, {40, 18}, {28, 16.5}, {15, 18}, {6.5, 16.5}};
        part(cr, c, stage, {hex(0xf7cfa0), hex(0xb0601f), kCharred}, rng);
        if (stage == Stage::Raw) {
            setColor(cr, pal::white.withAlpha(0.6));
            cairo_set_line_width(cr, 1);
            // Three pale fibres, at y 8, 12 and 16. They are drawn after part has lifted its clip,
            // so their ends at x 9 and 45 are chosen to stay inside the cutlet.
            for (double y = 8; y <= 16; y += 4) {
                cairo_move_to(cr, 9, y);
                cairo_curve_to(cr, 20, y - 3, 32, y + 3, 45, y - 1);
            }
            cairo_stroke(cr);
        }
        break;
    }
    case CookingFood::FishPiece: {
        // A straight-cut slab with a tail fin sticking out on the right; cooked, it is breaded
        // pale gold with crumbs, without grill marks.
        const StageColours fish{hex(0xfdeae2), hex(0xd9a445), kCharred};
        Contour tail = {{44, 11.5}, {57, 3.5}, {54.5, 11.5}, {57, 19.5}};
        // The tail goes first so that the slab, which reaches x 48, covers its root at x 44. Both
        // pass false because this food has no grill marks.
        part(cr, tail, stage, fish, rng, false);
        Contour slab = {{5, 6.5}, {24, 4.5}, {46, 6},   {48, 11.5},
                        {46, 17}, {24, 18},  {5, 16.5}, {4, 11.5}};
        part(cr, slab, stage, fish, rng, false);
        if (stage == Stage::Raw) {
            setColor(cr, hex(0xf4a98f));
            cairo_set_line_width(cr, 1.1);
            for (double x = 12; x < 44; x += 7) {
                cairo_move_to(cr, x, 6);
                cairo_curve_to(cr, x - 4, 10, x + 3, 14, x - 1, 18);
            }
            cairo_stroke(cr);
        } else if (stage == Stage::Cooked) {
            setColor(cr, hex(0xa8701f));
            for (int i = 0; i < 22; ++i) {
                // No clip is active here, so the ranges follow the slab alone and stop at x 44,
                // where the tail begins.
                ellipse(cr, rng.uniform(6, 44), rng.uniform(7, 18), 1, 0.8);
                cairo_fill(cr);
            }
        }
        break;
    }
    case CookingFood::SeaFood1: {
        // Two shrimps curled like a C, hanging below the middle so they show under a bun, with
        // striped shells and fanned tails reaching past either side.
        const StageColours shrimp{hex(0xeef3f7), hex(0xe0461f), kCharred};
        for (int side = -1; side <= 1; side += 2) {
            // The side value mirrors the pair about x 30, giving centres at 17.5 and 42.5. Tail
            // tips reach x 3.5 and 56.5 in the 60 px picture.
            const double cx = 30 + side * 12.5, cy = 11;
            // Tail fan at the outer end.
            Contour fan = {{cx + side * 8, cy + 2},
                           {cx + side * 14, cy - 3},
                           {cx + side * 13, cy + 3},
                           {cx + side * 14, cy + 9}};
            // The fan is painted before the body, whose tail end then overlaps the fan's inner
            // corner 8 px from the centre.
            part(cr, fan, stage, shrimp, rng, false);
            Contour body = prawn(cx, cy, 7.5, 7, side > 0);
            part(cr, body, stage, shrimp, rng, false);
            if (stage != Stage::Burned) {
                // Shell segments.
                setColor(cr, stage == Stage::Raw ? hex(0xb3c3cf) : hex(0xffc9a8));
                cairo_set_line_width(cr, 1.3);
                for (double a = -0.2; a < 3.0; a += 0.5) {
                    // The cosine is negated for the right-hand shrimp to match the flip in prawn;
                    // without it the seven lines would fall on the open side of the curl.
                    double ca = std::cos(a) * (side > 0 ? -1 : 1), sa = std::sin(a);
                    cairo_move_to(cr, cx + 4.5 * ca, cy + 4.5 * sa);
                    cairo_line_to(cr, cx + 10.8 * ca, cy + 10.8 * sa);
                }
                cairo_stroke(cr);
            }
            // Puts the eye on the head end. For the left shrimp this is (22.1, 5), close to the
            // middle of the head edge at about (21.9, 4.9).
            eyeDot(cr, cx - side * 4.6, cy - 6, stage);
        }
        break;
    }
    case CookingFood::Fish: {
        const StageColours fish{hex(0x93b9d8), hex(0xd9913a), kCharred};
        Contour tail = {{44, 14}, {60, 4}, {57, 14}, {60, 24}};
        part(cr, tail, stage, fish, rng, false);
        // The body spans x 4 to 48 and covers the tail's root at x 44. It keeps the default marks,
        // so only the body gets grill marks when cooked.
        part(cr, ellipseContour(26, 14, 22, 10.5), stage, fish, rng);
        eyeDot(cr, 12, 12, stage);
        // The curved line behind the eye is drawn in every stage, over any cracks or grill marks.
        setColor(cr, pal::outline.withAlpha(0.6));
        cairo_set_line_width(cr, 1.2);
        cairo_move_to(cr, 18, 7);
        cairo_curve_to(cr, 21, 11, 21, 17, 18, 21);
        cairo_stroke(cr);
        break;
    }
    case CookingFood::ChickenLeg: {
        const Rgb bone = stage == Stage::Burned ? hex(0x8c837a) : hex(0xfbf1dc);
        // The bone bypasses part, so burning changes its colour but not its shape. It is painted
        // before the meat, which reaches x 37 and hides the bone's blunt end at x 32.
        roundedRect(cr, 32, 13, 18, 6, 3);
        fillShaded(cr, bone, 1.4);
        ellipse(cr, 51, 12.5, 4, 3.6);
        ellipse(cr, 51, 19.5, 4, 3.6);
        fillShaded(cr, bone, 1.4);
        Contour meatShape = {{4, 16},  {7, 7},   {16, 3},  {27, 5},  {36, 12},
                             {37, 16}, {36, 20}, {27, 27}, {16, 29}, {7, 25}};
        part(cr, meatShape, stage, meat, rng);
        break;
    }
    case CookingFood::ChickenFull: {
        const StageColours skin{hex(0xf6c3b0), hex(0xd2822a), kCharred};
        // The two side pieces mirror each other about x 32 and go first, so that the body,
        // spanning x 8 to 56, covers their inner halves. Only the body takes grill marks.
        part(cr, ellipseContour(11, 30, 8, 6), stage, skin, rng, false);
        part(cr, ellipseContour(53, 30, 8, 6), stage, skin, rng, false);
        part(cr, ellipseContour(32, 24, 24, 16), stage, skin, rng);
        const Rgb bone = stage == Stage::Burned ? hex(0x8c837a) : hex(0xfbf1dc);
        // Both bone ends are gathered into one path and filled together, after the side pieces so
        // that they stay on top.
        ellipse(cr, 5, 35, 3.2, 3.2);
        ellipse(cr, 59, 35, 3.2, 3.2);
        fillShaded(cr, bone, 1.2);
        break;
    }
    case CookingFood::SeaFood2: {
        const StageColours crab{hex(0x9dbcd2), hex(0xf0603e), kCharred};
        // The legs are stroked lines, not contours, so they cannot go through part and must pick
        // the stage's colour here.
        const Rgb leg = stage == Stage::Raw      ? crab.raw
                        : stage == Stage::Cooked ? crab.cooked
                                                 : crab.burned;
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        for (int side = -1; side <= 1; side += 2)
            for (int i = 0; i < 3; ++i) {
                // Each leg bends once: for the left side and i = 0 it runs (18, 25), (6, 28), (4,
                // 31.5). The inner ends lie under the shell, which is painted later.
                cairo_move_to(cr, 30 + side * 12, 25 + i * 3);
                cairo_line_to(cr, 30 + side * 24, 28 + i * 3.5);
                cairo_line_to(cr, 30 + side * 26, 31.5 + i * 1.2);
                setColor(cr, pal::outline);
                cairo_set_line_width(cr, 4);
                // Keeping the path lets the same leg be stroked again at half the width, which
                // leaves a 1 px outline on each side. The second stroke clears it for the next
                // leg.
                cairo_stroke_preserve(cr);
                setColor(cr, leg);
                cairo_set_line_width(cr, 2);
                cairo_stroke(cr);
            }
        part(cr, ellipseContour(10, 9, 7, 6), stage, crab, rng, false);
        part(cr, ellipseContour(50, 9, 7, 6), stage, crab, rng, false);
        part(cr, ellipseContour(30, 22, 17, 11), stage, crab, rng);
        // The eyes come last and straddle the shell's top edge: their tops are at y 10.8, while
        // the raw shell's edge there is near 11.5.
        eyeDot(cr, 25, 13, stage);
        eyeDot(cr, 35, 13, stage);
        break;
    }
    }
}

} // namespace art
