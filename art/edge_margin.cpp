#include "edge_margin.h"

#include <cstdint>
#include <cstring>
#include <string_view>

namespace art {
namespace {

enum Edge : unsigned { kLeft = 1, kRight = 2, kTop = 4, kBottom = 8, kAll = 15 };

struct Exception {
    std::string_view name; // a path, or a folder ending in '/'
    unsigned edges;        // the edges it may reach
};

// Pictures that reach some edges on purpose: full-screen backgrounds and pages, backdrop strips
// that meet the next piece or the screen's side, counters and shelves, fill bars, streams that
// run out of their frame, and the cooks standing behind their display counter, which hides their
// bottom in every scene that shows them. The customers keep a margin all round: their window
// scales them, so nothing may hide a cut of theirs.
constexpr Exception kReachesEdge[] = {
    {"Privacy_Policy/privacy.png", kAll},
    {"loading scene/bg/", kAll},
    {"loading scene/bar/", kAll},
    {"main/bg/sky.png", kAll},
    {"main/bg/water.png", kAll},
    {"main/bg/sand.png", kAll},
    {"main/bg/land.png", kBottom},
    {"main/bg2.png", kAll},
    {"main/cook/cook.png", kBottom},
    {"playingScene/bg/bg/day/", kAll},
    {"playingScene/bg/shelf", kAll},
    {"playingScene/demands/window.png", kAll},
    {"playingScene/coffee/coffee.plist:", kTop | kBottom},
    {"playingScene/ice cream/1flavour/icecream.plist:", kTop | kBottom},
    {"selection/bg/sky.png", kAll},
    {"selection/bg/water.png", kAll},
    {"selection/bg/sand.png", kAll},
    {"selection/bg/land.png", kBottom},
    {"selection/bg/character/cook.png", kBottom},
    {"tutorials/1.png", kAll},
    {"tutorials/2.png", kAll},
    {"tutorials/3.png", kAll},
    {"tutorials/4.png", kAll},
};

unsigned allowedEdges(const std::string& name) {
    unsigned edges = 0;
    for (const Exception& e : kReachesEdge) {
        const bool folder =
            e.name.back() == '/' || e.name.back() == ':' || e.name == "playingScene/bg/shelf";
        if (name == e.name || (folder && name.rfind(e.name, 0) == 0)) edges |= e.edges;
    }
    return edges;
}

unsigned touchedEdges(const Picture& p) {
    const int w = p.width(), h = p.height();
    if (!p.surface() || w <= 0 || h <= 0) return 0;
    cairo_surface_flush(p.surface());
    const unsigned char* data = cairo_image_surface_get_data(p.surface());
    const int stride = cairo_image_surface_get_stride(p.surface());
    auto drawn = [&](int x, int y) {
        uint32_t px;
        std::memcpy(&px, data + size_t(y) * size_t(stride) + size_t(x) * 4, 4);
        return int(px >> 24) >= kEdgeAlpha;
    };
    unsigned edges = 0;
    for (int x = 0; x < w; ++x) {
        if (drawn(x, 0)) edges |= kTop;
        if (drawn(x, h - 1)) edges |= kBottom;
    }
    for (int y = 0; y < h; ++y) {
        if (drawn(0, y)) edges |= kLeft;
        if (drawn(w - 1, y)) edges |= kRight;
    }
    return edges;
}

} // namespace

bool mayReachEdge(const std::string& name) { return allowedEdges(name) == kAll; }

std::string edgeMarginFault(const std::string& name, const Picture& picture) {
    const unsigned cut = touchedEdges(picture) & ~allowedEdges(name);
    if (!cut) return {};
    std::string edges;
    for (auto [bit, word] :
         {std::pair{kLeft, "left"}, {kRight, "right"}, {kTop, "top"}, {kBottom, "bottom"}})
        if (cut & bit) edges += std::string(edges.empty() ? "" : ", ") + word;
    return "opaque pixels touch the canvas edge (" + edges +
           "); leave a transparent margin, or list the picture among those meant to reach "
           "that edge";
}

} // namespace art
