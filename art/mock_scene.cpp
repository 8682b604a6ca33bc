/*
 * Composes a tree of nodes into one picture. The builder functions fill in nodes, add nests them,
 * and renderMock hands the root to drawNode, which calls itself for the children. Positions are in
 * the parent's space with y up, and drawNode turns them into Cairo's y down.
 */
#include "mock_scene.h"

#include <algorithm>
#include <cmath>

#include "catalog.h"
#include "text.h"

namespace art {

// Returns the stored child rather than the argument, so that grandchildren can be added to it.
MockNode& MockNode::add(MockNode child) {
    children.push_back(std::move(child));
    return children.back();
}

MockNode sprite(const std::string& path, double x, double y, int z) {
    MockNode n;
    n.picture = catalog().image(path);
    // An unknown path leaves the node without a picture; its children are still drawn.
    if (n.picture) {
        n.w = n.picture->width;
        n.h = n.picture->height;
    }
    n.x = x;
    n.y = y;
    n.z = z;
    return n;
}

MockNode frame(const std::string& sheet, const std::string& name, double x, double y, int z) {
    MockNode n;
    if (const SheetSpec* s = catalog().sheet(sheet))
        for (const auto& f : s->frames)
            if (f.name == name) {
                n.picture = &f.picture;
                n.w = f.picture.width;
                n.h = f.picture.height;
            }
    n.x = x;
    n.y = y;
    n.z = z;
    return n;
}

MockNode textLabel(const std::string& text, double x, double y, double size, double scale,
                   Rgb colour) {
    MockNode n;
    n.label = text;
    n.labelSize = size;
    n.labelColour = colour;
    n.x = x;
    n.y = y;
    n.sx = n.sy = scale;
    return n;
}

MockNode screen(double w, double h) {
    MockNode n;
    n.w = w;
    n.h = h;
    n.ax = n.ay = 0;
    return n;
}

namespace {

void drawNode(cairo_t* cr, const MockNode& n, double parentH) {
    if (!n.visible) return;
    cairo_save(cr);
    // In a parent 640 high, y 100 becomes 540 from the top.
    cairo_translate(cr, n.x, parentH - n.y);
    cairo_rotate(cr, n.rotation * M_PI / 180);
    cairo_scale(cr, n.sx, n.sy);
    // Moves the origin from the anchor to the node's top-left corner; an 80 by 50 node anchored at
    // its centre shifts by -40 and -25. It comes last so that rotation and scale turn about the
    // anchor.
    cairo_translate(cr, -n.ax * n.w, -(1 - n.ay) * n.h);
    std::vector<const MockNode*> order;
    for (const auto& c : n.children)
        order.push_back(&c);
    // Stable, so children with equal z keep the order they were added in.
    std::stable_sort(order.begin(), order.end(),
                     [](const MockNode* a, const MockNode* b) { return a->z < b->z; });
    if (n.clipChildren) {
        cairo_rectangle(cr, 0, 0, n.w, n.h);
        cairo_clip(cr);
    }
    auto self = [&] {
        if (n.picture) {
            Picture p = render(*n.picture);
            cairo_set_source_surface(cr, p.surface(), 0, 0);
            cairo_paint_with_alpha(cr, n.opacity);
        }
        if (!n.label.empty()) {
            text::Style st;
            st.size = n.labelSize;
            st.fill = n.labelColour;
            text::draw(cr, n.label, 0, 0, text::Align::Centre, st);
        }
    };
    // Children with negative z go beneath the node's own picture: with z -1, 0 and 2 the order is
    // -1, the node, 0, 2. The check after the loop covers a node with no child at z 0 or above.
    bool drewSelf = false;
    for (const MockNode* c : order) {
        if (!drewSelf && c->z >= 0) {
            self();
            drewSelf = true;
        }
        drawNode(cr, *c, n.h);
    }
    if (!drewSelf) self();
    cairo_restore(cr);
}

} // namespace

Picture renderMock(const MockNode& root) {
    Picture pic(int(root.w), int(root.h));
    cairo_t* cr = cairo_create(pic.surface());
    setColor(cr, hex(0x202020));
    cairo_paint(cr);
    // The root's own space is the screen: draw its children directly.
    MockNode r = root;
    // These values make drawNode's moves cancel out, so the root's top-left corner lands on the
    // picture's. They are set on a copy because the caller's root is const.
    r.x = 0;
    r.y = root.h;
    r.ax = 0;
    r.ay = 1;
    drawNode(cr, r, root.h);
    cairo_destroy(cr);
    return pic;
}

} // namespace art
