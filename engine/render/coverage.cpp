// Coverage: polygon clipping (Sutherland-Hodgman against an axis-aligned rectangle) and areas.
#include "engine/render/coverage.h"

#include <cmath>
#include <vector>

#include "engine/render/draw_list.h"

namespace engine {
namespace {

// Keeps the part of the polygon on the inner side of one edge of the rectangle.
template <class Inside, class Cross>
int clipEdge(const Vec2* in, int count, Vec2* out, Inside inside, Cross cross) {
    // Each corner is followed by the crossing on its outgoing side, so the result stays in order
    // around the polygon. An empty input skips the loop, so the modulo never sees a count of zero.
    int n = 0;
    for (int i = 0; i < count; ++i) {
        const Vec2& a = in[i];
        const Vec2& b = in[(i + 1) % count];
        const bool ina = inside(a), inb = inside(b);
        if (ina) out[n++] = a;
        if (ina != inb) out[n++] = cross(a, b);
    }
    return n;
}

Rect intersect(const Rect& a, const Rect& b) {
    const float x0 = std::fmax(a.getMinX(), b.getMinX()), y0 = std::fmax(a.getMinY(), b.getMinY());
    const float x1 = std::fmin(a.getMaxX(), b.getMaxX()), y1 = std::fmin(a.getMaxY(), b.getMaxY());
    // Rectangles that don't meet give a zero size instead of a negative one: x spans 0..10 and
    // 20..30 give x 20, width 0, and a polygon clipped to that has no area.
    return {x0, y0, std::fmax(0.0f, x1 - x0), std::fmax(0.0f, y1 - y0)};
}

} // namespace

float clippedArea(const Vec2* corners, int count, const Rect& clip) {
    // Eight corners plus one for each of the four edges is twelve, within the sixteen the buffers
    // hold.
    if (count < 3 || count > 8) return 0;
    // Each edge adds at most one corner: four edges take a quad to at most eight.
    Vec2 a[16], b[16];
    for (int i = 0; i < count; ++i)
        a[i] = corners[i];
    const float x0 = clip.getMinX(), x1 = clip.getMaxX(), y0 = clip.getMinY(), y1 = clip.getMaxY();
    auto atX = [](float x) {
        return [x](const Vec2& p, const Vec2& q) {
            // Never divides by zero: clipEdge asks for a crossing only when p and q lie on
            // different sides of the edge, so their x differ.
            const float t = (x - p.x) / (q.x - p.x);
            return Vec2(x, p.y + (q.y - p.y) * t);
        };
    };
    auto atY = [](float y) {
        return [y](const Vec2& p, const Vec2& q) {
            const float t = (y - p.y) / (q.y - p.y);
            return Vec2(p.x + (q.x - p.x) * t, y);
        };
    };
    // The four passes swap the two buffers, each reading what the last one wrote; an even number
    // of passes leaves the result in a.
    int n = clipEdge(
        a, count, b, [x0](const Vec2& p) { return p.x >= x0; }, atX(x0));
    n = clipEdge(
        b, n, a, [x1](const Vec2& p) { return p.x <= x1; }, atX(x1));
    n = clipEdge(
        a, n, b, [y0](const Vec2& p) { return p.y >= y0; }, atY(y0));
    n = clipEdge(
        b, n, a, [y1](const Vec2& p) { return p.y <= y1; }, atY(y1));
    // Shoelace sum, whose sign depends on the winding, hence the fabs below. A 2 x 3 rectangle
    // sums to 12 and gives 6.
    double twice = 0;
    for (int i = 0; i < n; ++i) {
        const Vec2& p = a[i];
        const Vec2& q = a[(i + 1) % n];
        twice += double(p.x) * double(q.y) - double(q.x) * double(p.y);
    }
    return float(std::fabs(twice) * 0.5);
}

double drawListCoverage(const DrawList& list, Size design) {
    const double screen = double(design.width) * double(design.height);
    // Written as a negation so that a NaN size is turned away along with zero and negative ones.
    if (!(screen > 0)) return 0;
    const Rect whole(0, 0, design.width, design.height);
    std::vector<Rect> clips{whole};
    double painted = 0;
    for (const DrawCommand& c : list.commands()) {
        switch (c.kind) {
        case DrawCommand::Kind::Quad: {
            const Vec2 corners[4] = {{c.v[0].x, c.v[0].y},
                                     {c.v[1].x, c.v[1].y},
                                     {c.v[2].x, c.v[2].y},
                                     {c.v[3].x, c.v[3].y}};
            painted += clippedArea(corners, 4, clips.back());
            break;
        }
        case DrawCommand::Kind::PushClip:
            // Each entry is already cut to all those below it, so a quad needs clipping to the top
            // one alone.
            clips.push_back(intersect(clips.back(), c.clip));
            break;
        case DrawCommand::Kind::PopClip:
            // The design rectangle at the bottom is never popped, which keeps clips.back() valid
            // even after an unmatched pop.
            if (clips.size() > 1) clips.pop_back();
            break;
        case DrawCommand::Kind::CompositeLayer:
            // A composite counts as one full screen whatever its opacity or the open clips: a
            // screen-filling quad in a layer plus its composite makes 2.0.
            painted += screen;
            break;
        case DrawCommand::Kind::BeginLayer:
        case DrawCommand::Kind::EndLayer:
            break;
        }
    }
    return painted / screen;
}

} // namespace engine
