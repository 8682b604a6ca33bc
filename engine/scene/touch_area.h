// Touch areas: a finger is broad and lands off small pictures, so a picture answers a touch
// within an area of at least kMinimumTouchSide on each axis, centred on it. A touch on a picture
// itself keeps the outcome the order of the tests gives; only a touch beside every picture looks
// at the areas, and where those overlap the picture whose centre is nearest takes it.
#pragma once

#include <span>

#include "engine/base/geometry.h"

namespace engine {

class Node;

// Design points: 44 CSS pixels on a phone 390 pixels high showing the 640-point design height.
inline constexpr float kMinimumTouchSide = 72;

// `box` grown on each axis to at least `side`, about its centre.
Rect touchAreaOf(const Rect& box, float side = kMinimumTouchSide);

// A node's content rectangle in world space (design points): the box of its four corners.
Rect worldBoxOf(const Node* node);

// Which of the pictures `boxes` (one space, in the order they are tested) a finger at `point`
// takes: the first whose box holds the point; failing that, among those whose touch area holds
// it, the one with the nearest centre (the first of equals); -1 for none. Boxes of no size
// have no touch area.
int pickTouchTarget(std::span<const Rect> boxes, Vec2 point, float side = kMinimumTouchSide);

} // namespace engine
