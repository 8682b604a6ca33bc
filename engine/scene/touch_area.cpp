/*
 * Finds which of several boxes a touch means, letting small boxes catch touches in a larger area
 * around their centre.
 */
#include "engine/scene/touch_area.h"

#include <algorithm>
#include <limits>

#include "engine/scene/node.h"

namespace engine {

Rect touchAreaOf(const Rect& box, float side) {
    // Sides only grow: a 20 by 60 box with side 44 becomes 44 by 60 around the same centre.
    const float width = std::max(box.size.width, side), height = std::max(box.size.height, side);
    return Rect(box.getMidX() - width / 2, box.getMidY() - height / 2, width, height);
}

Rect worldBoxOf(const Node* node) {
    if (!node) return {};
    const Size& size = node->getContentSize();
    return node->getNodeToWorldTransform().applyRect(Rect(0, 0, size.width, size.height));
}

int pickTouchTarget(std::span<const Rect> boxes, Vec2 point, float side) {
    // Direct hits come first, so a neighbour's enlarged area can't take them. Where boxes overlap,
    // the lowest index wins.
    for (size_t i = 0; i < boxes.size(); ++i)
        if (boxes[i].containsPoint(point)) return int(i);
    int best = -1;
    float nearest = std::numeric_limits<float>::infinity();
    for (size_t i = 0; i < boxes.size(); ++i) {
        // A picture of no size (one that could not load) has no area either.
        if (!(boxes[i].size.width > 0) || !(boxes[i].size.height > 0)) continue;
        if (!touchAreaOf(boxes[i], side).containsPoint(point)) continue;
        const float dx = point.x - boxes[i].getMidX(), dy = point.y - boxes[i].getMidY();
        const float distance = dx * dx + dy * dy;
        // Squared distances order the same as real ones. On a tie the earlier box stays.
        if (distance < nearest) {
            nearest = distance;
            best = int(i);
        }
    }
    return best;
}

} // namespace engine
