// The nine customers. Children: 1, 2, 6, 7, 9; adults: 3, 4, 5, 8, all of them men, as the
// adults' voices are. Each body picture is sized
// so its face sits in the right half of the order window (x ~160 from the window's left, clear
// of the order cards on the centre line) and its eyes lie where the layout puts the eyeball,
// pupil and overlays.
#include <cmath>

#include "catalog.h"
#include "layout.h"
#include "puppet.h"
#include "rng.h"

namespace art {
namespace {

enum class Hair { Cap, Bun, Bald, Curly, StrawHat, Spiky, Pigtails, Long, BucketHat };

struct Look {
    Hair hair;
    bool child;
    double top; // picture space above the eyes (hair, hats)
    Rgb skin, hairColour, shirt, accent;
};

const Look kLooks[9] = {
    // clang-format off
    {Hair::Cap, true, 52, hex(0xf8cfae), hex(0x7a4a24), hex(0x3b82d6), hex(0xe8402f)},
    {Hair::Bun, true, 90, hex(0xc98d62), hex(0x3a2418), hex(0xf07aa8), hex(0xffd23f)},
    {Hair::Bald, false, 44, hex(0xe0a877), hex(0x9a9a9a), hex(0x4cbf56), hex(0xffffff)},
    {Hair::Curly, false, 50, hex(0x8d5a3b), hex(0x2a1a12), hex(0xf6922a), hex(0x2ec4c9)},
    {Hair::StrawHat, false, 64, hex(0xf6c9a6), hex(0xb06a2a), hex(0xe8f4f8), hex(0xe8402f)},
    {Hair::Spiky, true, 48, hex(0xe9b48a), hex(0xe08a2a), hex(0x8e5bc4), hex(0xffd23f)},
    {Hair::Pigtails, true, 44, hex(0x6e432b), hex(0x1f140e), hex(0x5cb83a), hex(0xff5d8f)},
    {Hair::Long, false, 66, hex(0xf8d5bd), hex(0xe0b13a), hex(0x2ec4c9), hex(0x1780a8)},
    {Hair::BucketHat, true, 60, hex(0xd7a070), hex(0x4a2c1a), hex(0xf1b51c), hex(0x3b82d6)},
    // clang-format on
};

// How far a figure reaches below its window's bottom edge, in points: enough to pass behind
// the sill, no further.
constexpr double kBelowSill = 6;

struct Geometry {
    int w, h;
    EyeSet eyes;
    double mouthX, mouthY; // pixels
    double headCx, headCy, headRx, headRy;
};

Geometry geometry(int i) {
    const auto& L = layout::kCustomers[i];
    const Look& look = kLooks[i];
    Geometry g{};
    g.w = int(std::lround(2 * (L.body.x + L.eyes.x - 160)));
    g.h = int(std::lround(L.eyes.y + look.top));
    g.eyes.x = L.eyes.x;
    g.eyes.y = up(g.h, L.eyes.y);
    g.eyes.spacing = look.child ? 12.5 : 12;
    g.eyes.rx = look.child ? 8 : 7;
    g.eyes.ry = look.child ? 9 : 8;
    g.mouthX = L.sad.x;
    g.mouthY = up(g.h, L.sad.y);
    double d = L.eyes.y - L.sad.y;
    g.headRy = (d + 40) / 2;
    // Narrow enough that the head, ears included, starts right of the order cards' bubbles.
    g.headRx = look.child ? 28 : 27;
    g.headCx = L.eyes.x;
    g.headCy = up(g.h, (L.eyes.y + 27 + L.sad.y - 13) / 2);
    return g;
}

void headSkin(cairo_t* cr, const Geometry& g, const Look& look) {
    for (int s = -1; s <= 1; s += 2) {
        ellipse(cr, g.headCx + s * (g.headRx - 2), g.eyes.y + 6, 5, 7.5);
        fillShaded(cr, look.skin, 1.6);
    }
    ellipse(cr, g.headCx, g.headCy, g.headRx, g.headRy);
    fillShaded(cr, look.skin, 2, 0.18);
}

void backHair(cairo_t* cr, const Geometry& g, const Look& look) {
    const double cx = g.headCx, cy = g.headCy, rx = g.headRx, ry = g.headRy;
    switch (look.hair) {
    case Hair::Long:
        roundedRect(cr, cx - rx - 4, cy - ry - 4, 2 * rx + 8, ry * 2 + 34, 24);
        fillShaded(cr, look.hairColour, 2);
        break;
    case Hair::Pigtails:
        for (int s = -1; s <= 1; s += 2) {
            // Bunches high on the head, above the face.
            ellipse(cr, cx + s * (rx + 1), cy - ry + 3, 7, 9);
            fillShaded(cr, look.hairColour, 1.8);
        }
        break;
    case Hair::Curly:
        for (int k = 0; k < 14; ++k) {
            double a = M_PI * (0.95 + 1.1 * k / 13.0);
            ellipse(cr, cx + (rx - 1) * std::cos(a), cy + (ry + 2) * std::sin(a) + 8, 7, 10);
        }
        fillShaded(cr, look.hairColour, 1.8);
        break;
    case Hair::Bun:
        // Sits on the crown, overlapping the hair line so it reads as part of the hair.
        ellipse(cr, cx, cy - ry - 16, 22, 24);
        fillShaded(cr, look.hairColour, 2);
        break;
    default:
        break;
    }
}

void frontHair(cairo_t* cr, const Geometry& g, const Look& look) {
    const double cx = g.headCx, cy = g.headCy, rx = g.headRx, ry = g.headRy, top = cy - ry;
    switch (look.hair) {
    case Hair::Cap:
        cairo_arc(cr, cx, top + 16, rx + 1, M_PI, 2 * M_PI);
        cairo_close_path(cr);
        fillShaded(cr, look.accent, 2);
        roundedRect(cr, cx - 4, top + 10, rx + 16, 9, 4);
        fillShaded(cr, look.accent.darker(0.15), 1.8);
        ellipse(cr, cx, top - 14, 4, 4);
        fillFlat(cr, pal::white, 1.4);
        break;
    case Hair::Bun:
    case Hair::Long:
    case Hair::Pigtails:
        cairo_move_to(cr, cx - rx - 1, cy - 2);
        cairo_curve_to(cr, cx - rx - 4, top - 8, cx + rx + 4, top - 8, cx + rx + 1, cy - 2);
        cairo_curve_to(cr, cx + rx - 8, top + 12, cx - 4, top + 20, cx - rx - 1, cy - 2);
        cairo_close_path(cr);
        fillShaded(cr, look.hairColour, 2);
        if (look.hair == Hair::Bun) {
            ellipse(cr, cx + 18, cy - ry - 3, 10, 6);
            ellipse(cr, cx + 2, cy - ry - 3, 10, 6);
            fillShaded(cr, look.accent, 1.6);
        }
        if (look.hair == Hair::Long) {
            // A surfer's headband.
            cairo_move_to(cr, cx - rx + 1, top + 14);
            cairo_curve_to(cr, cx - 8, top + 6, cx + 8, top + 6, cx + rx - 1, top + 14);
            stroke(cr, look.accent, 3.2);
        }
        break;
    case Hair::Bald:
        for (int s = -1; s <= 1; s += 2) {
            ellipse(cr, cx + s * (rx - 3), cy - 8, 6, 12);
            fillShaded(cr, look.hairColour, 1.4);
        }
        // Moustache.
        cairo_move_to(cr, g.mouthX - 16, g.mouthY - 4);
        cairo_curve_to(cr, g.mouthX - 10, g.mouthY - 13, g.mouthX - 2, g.mouthY - 11, g.mouthX,
                       g.mouthY - 8);
        cairo_curve_to(cr, g.mouthX + 2, g.mouthY - 11, g.mouthX + 10, g.mouthY - 13, g.mouthX + 16,
                       g.mouthY - 4);
        cairo_curve_to(cr, g.mouthX + 8, g.mouthY - 6, g.mouthX + 3, g.mouthY - 5, g.mouthX,
                       g.mouthY - 5);
        cairo_curve_to(cr, g.mouthX - 3, g.mouthY - 5, g.mouthX - 8, g.mouthY - 6, g.mouthX - 16,
                       g.mouthY - 4);
        cairo_close_path(cr);
        fillShaded(cr, hex(0x5a4030), 1.2);
        break;
    case Hair::Curly:
        for (int k = 0; k < 9; ++k)
            ellipse(cr, cx - rx + 4 + k * (2 * rx - 8) / 8, top + 4 + (k % 2) * 4, 9, 9);
        fillShaded(cr, look.hairColour, 1.6);
        break;
    case Hair::StrawHat:
        // Worn tilted, its wide brim reaching out on the right, clear of the order bubbles.
        ellipse(cr, cx + 8, top + 14, rx + 12, 9);
        fillShaded(cr, hex(0xf3d27a), 2);
        cairo_arc(cr, cx, top + 12, rx - 4, M_PI, 2 * M_PI);
        cairo_close_path(cr);
        fillShaded(cr, hex(0xf3d27a), 2);
        cairo_rectangle(cr, cx - rx + 5, top + 4, 2 * rx - 10, 7);
        fillFlat(cr, look.accent, 1.2);
        break;
    case Hair::Spiky:
        cairo_move_to(cr, cx - rx, cy - 6);
        for (int k = 0; k <= 6; ++k) {
            double x = cx - rx + k * (2 * rx) / 6;
            cairo_line_to(cr, x - (2 * rx) / 12, top + 6);
            cairo_line_to(cr, x, top - 10 + (k % 2) * 6);
        }
        cairo_line_to(cr, cx + rx, cy - 6);
        cairo_curve_to(cr, cx + rx - 10, top + 14, cx - rx + 10, top + 14, cx - rx, cy - 6);
        cairo_close_path(cr);
        fillShaded(cr, look.hairColour, 2);
        break;
    case Hair::BucketHat:
        // Its brim flares out on the right only, clear of the order bubbles on the left.
        cairo_move_to(cr, cx - rx - 3, top + 18);
        cairo_curve_to(cr, cx - rx - 2, top + 8, cx - rx + 2, top - 18, cx, top - 20);
        cairo_curve_to(cr, cx + rx - 2, top - 18, cx + rx + 4, top + 8, cx + rx + 16, top + 18);
        cairo_curve_to(cr, cx + rx, top + 13, cx - rx, top + 13, cx - rx - 3, top + 18);
        cairo_close_path(cr);
        fillShaded(cr, look.accent, 2);
        for (int k = 0; k < 4; ++k) {
            ellipse(cr, cx - 16 + k * 11, top - 6 + (k % 2) * 5, 3, 3);
            fillFlat(cr, pal::white);
        }
        break;
    }
}

void torso(cairo_t* cr, const Geometry& g, const Look& look) {
    const double half = look.child ? 34 : 46;
    const double x0 = std::max(1.0, g.headCx - half), x1 = std::min(g.w - 1.0, g.headCx + half);
    const double neck = g.headCy + g.headRy - 6;
    roundedRect(cr, g.headCx - 9, neck - 6, 18, 16, 4);
    fillShaded(cr, look.skin.darker(0.08), 1.6);
    cairo_move_to(cr, x0, g.h + 2);
    cairo_line_to(cr, x0, neck + 26);
    cairo_curve_to(cr, x0, neck + 8, g.headCx - 20, neck + 4, g.headCx, neck + 4);
    cairo_curve_to(cr, g.headCx + 20, neck + 4, x1, neck + 8, x1, neck + 26);
    cairo_line_to(cr, x1, g.h + 2);
    cairo_close_path(cr);
    fillShaded(cr, look.shirt, 2, 0.2);
    // Collar and buttons, or stripes for the children.
    cairo_move_to(cr, g.headCx - 12, neck + 5);
    cairo_line_to(cr, g.headCx, neck + 16);
    cairo_line_to(cr, g.headCx + 12, neck + 5);
    stroke(cr, look.accent, 3);
    if (look.child) {
        cairo_save(cr);
        cairo_rectangle(cr, x0, neck + 20, x1 - x0, g.h);
        cairo_clip(cr);
        for (double y = neck + 26; y < g.h; y += 14) {
            cairo_rectangle(cr, x0, y, x1 - x0, 5);
            fillFlat(cr, look.accent.withAlpha(0.85));
        }
        cairo_restore(cr);
    } else {
        for (int k = 0; k < 4; ++k) {
            ellipse(cr, g.headCx, neck + 26 + k * 16, 2.4, 2.4);
            fillFlat(cr, look.accent, 1);
        }
    }
}

void smile(cairo_t* cr, const Geometry& g) {
    cairo_move_to(cr, g.mouthX - 10, g.mouthY - 2);
    cairo_curve_to(cr, g.mouthX - 6, g.mouthY + 7, g.mouthX + 6, g.mouthY + 7, g.mouthX + 10,
                   g.mouthY - 2);
    cairo_close_path(cr);
    fillShaded(cr, hex(0xa8322c), 1.6);
    ellipse(cr, g.mouthX, g.mouthY + 2.5, 4, 1.6);
    fillFlat(cr, hex(0xf07a7a));
}

void faceDetails(cairo_t* cr, const Geometry& g, const Look& look) {
    // Brows, nose, cheeks.
    for (int s = -1; s <= 1; s += 2) {
        double x = g.eyes.x + s * g.eyes.spacing;
        cairo_move_to(cr, x - 6, g.eyes.y - g.eyes.ry - 5 + (s > 0 ? 0 : 0));
        cairo_curve_to(cr, x - 2, g.eyes.y - g.eyes.ry - 8, x + 2, g.eyes.y - g.eyes.ry - 8, x + 6,
                       g.eyes.y - g.eyes.ry - 5);
        stroke(cr, look.hairColour.darker(0.2), 2.2);
        ellipse(cr, x + s * 4, g.mouthY - 8, 5, 3);
        fillFlat(cr, hex(0xff6f6f, 0.35));
    }
    if (look.hair == Hair::Long) {
        // The long-haired surfer's full beard: from the cheeks round the jaw, its upper edge
        // under the mouth, clear of the mouth's overlay.
        const double cx = g.headCx, rx = g.headRx, chin = g.headCy + g.headRy + 4;
        const double inner = g.mouthY + 12, cheek = g.eyes.y + 14;
        cairo_move_to(cr, cx - rx - 1, cheek);
        cairo_curve_to(cr, cx - rx, chin - 2, cx - 14, chin + 2, cx, chin + 2);
        cairo_curve_to(cr, cx + 14, chin + 2, cx + rx, chin - 2, cx + rx + 1, cheek);
        cairo_line_to(cr, cx + rx - 7, cheek);
        cairo_curve_to(cr, cx + rx - 8, inner - 6, cx + 14, inner, cx, inner);
        cairo_curve_to(cr, cx - 14, inner, cx - rx + 8, inner - 6, cx - rx + 7, cheek);
        cairo_close_path(cr);
        fillShaded(cr, look.hairColour.darker(0.45), 1.4);
    }
    double noseY = (g.eyes.y + g.mouthY) / 2 + 2;
    cairo_move_to(cr, g.eyes.x - 1, noseY - 5);
    cairo_curve_to(cr, g.eyes.x + 5, noseY, g.eyes.x + 3, noseY + 3, g.eyes.x - 2, noseY + 3);
    stroke(cr, look.skin.darker(0.35), 1.6);
    if (look.hair == Hair::Spiky) {
        Rng rng("freckles");
        for (int k = 0; k < 8; ++k) {
            ellipse(cr, g.eyes.x + (k < 4 ? -1 : 1) * rng.uniform(8, 18),
                    g.mouthY - rng.uniform(6, 12), 1, 1);
            fillFlat(cr, hex(0xa0522d, 0.7));
        }
    }
}

void body(cairo_t* cr, int i) {
    const Geometry g = geometry(i);
    const Look& look = kLooks[i];
    // The figure ends just under the window's sill: the window scales the customer with it
    // (its pop-in overshoots, a dish held over it stretches it), and a body reaching further
    // down would then show below the counter, over the tray.
    const double sillRow = g.h / 2.0 + layout::kCustomers[i].body.y;
    cairo_rectangle(cr, 0, 0, g.w, sillRow + kBelowSill);
    cairo_clip(cr);
    backHair(cr, g, look);
    torso(cr, g, look);
    headSkin(cr, g, look);
    frontHair(cr, g, look);
    faceDetails(cr, g, look);
    smile(cr, g);
    punchEyes(cr, g.eyes);
}

void sadFace(cairo_t* cr, int i) {
    const Geometry g = geometry(i);
    const Look& look = kLooks[i];
    const auto& L = layout::kCustomers[i];
    const double w = 40, h = 26;
    drawOverlay(
        cr, w, h, L.sad.x, up(g.h, L.sad.y), [&](cairo_t* c) { headSkin(c, g, look); },
        [&](cairo_t* c) { ellipse(c, g.mouthX, g.mouthY + 1, 15, 9.5); },
        [&](cairo_t* c) {
            // Hungry and expectant: a small open mouth with the tongue licking the upper lip.
            // (Served, the overlay hides and the body's wide smile shows.)
            const double x = g.mouthX, y = g.mouthY;
            cairo_move_to(c, x - 7, y - 1);
            cairo_curve_to(c, x - 6, y - 4, x + 6, y - 4, x + 7, y - 1);
            cairo_curve_to(c, x + 6, y + 6, x - 6, y + 6, x - 7, y - 1);
            cairo_close_path(c);
            fillShaded(c, hex(0x8a2a26), 1.6);
            ellipse(c, x + 4.5, y - 2.5, 3.6, 2.8);
            fillShaded(c, hex(0xf2778a), 1.2, 0.15);
            // A little dimple at the other corner of the mouth.
            cairo_arc(c, x - 9, y - 1.5, 2, M_PI * 0.2, M_PI * 0.9);
            stroke(c, look.skin.darker(0.35), 1.2);
        });
}

void closedEyes(cairo_t* cr, int i) {
    const Geometry g = geometry(i);
    const Look& look = kLooks[i];
    const auto& L = layout::kCustomers[i];
    drawOverlay(
        cr, 52, 30, L.closed.x, up(g.h, L.closed.y), [&](cairo_t* c) { headSkin(c, g, look); },
        [&](cairo_t* c) { lidShapes(c, g.eyes); }, [&](cairo_t* c) { lashes(c, g.eyes); });
}

} // namespace

void addCustomers(Catalog& c) {
    for (int i = 0; i < 9; ++i) {
        const Geometry g = geometry(i);
        const std::string n = std::to_string(i + 1);
        const std::string dir = "playingScene/bg/characters/" + n + "/";
        EyeSet e = g.eyes;
        c.addImage(dir + "character" + n + ".png", g.w, g.h, [i](cairo_t* cr) { body(cr, i); });
        c.addImage(dir + "eyeBall.png", 48, 28, [e](cairo_t* cr) { drawEyeballs(cr, e, 48, 28); });
        c.addImage(dir + "lense.png", 48, 28, [e](cairo_t* cr) { drawPupils(cr, e, 48, 28, 4.6); });
        c.addImage(dir + "sad.png", 40, 26, [i](cairo_t* cr) { sadFace(cr, i); });
        c.addImage(dir + "closeEyes.png", 52, 30, [i](cairo_t* cr) { closedEyes(cr, i); });
    }
}

} // namespace art
