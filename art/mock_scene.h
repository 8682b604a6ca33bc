// A tiny stand-in for the engine's scene graph, to compose mock-ups of the scenes from the
// catalogue's pictures with the engine's conventions: y up, a sprite's position is its anchor
// point (centre by default), a child's position is relative to its parent's lower-left corner,
// children of negative z draw before their parent.
#pragma once

#include <string>
#include <vector>

#include "paint.h"
#include "picture.h"

namespace art {

struct MockNode {
    const PictureSpec* picture = nullptr;
    double w = 0, h = 0;
    double x = 0, y = 0, ax = 0.5, ay = 0.5, sx = 1, sy = 1, rotation = 0, opacity = 1;
    int z = 0;
    bool visible = true;
    // A text label instead of a picture: drawn centred at the node's position.
    std::string label;
    double labelSize = 20;
    Rgb labelColour = pal::white;
    // Clip the children to this node's content box (the tray's scroll window).
    bool clipChildren = false;
    std::vector<MockNode> children;

    MockNode& add(MockNode child);
};

// A sprite of the catalogue image at (x, y); a missing path gives an empty node.
MockNode sprite(const std::string& path, double x, double y, int z = 0);
// A sprite of one sheet frame.
MockNode frame(const std::string& sheet, const std::string& name, double x, double y, int z = 0);
MockNode textLabel(const std::string& text, double x, double y, double size, double scale,
                   Rgb colour);
// The screen: a 960 x 640 (or given size) root anchored at its lower-left corner.
MockNode screen(double w = 960, double h = 640);

// Draws the tree into a picture the size of the root.
Picture renderMock(const MockNode& root);

} // namespace art
