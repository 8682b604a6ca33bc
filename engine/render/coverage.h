// Coverage: how much of the screen a frame's quads paint, counted from their geometry. 1.0 means
// each point of the design area is painted once on average (the floor for a frame that fills the
// screen); the excess is overdraw. Quads are clipped to the design area and to their clips.
#pragma once

#include "engine/base/geometry.h"

namespace engine {

class DrawList;

// The area of the convex polygon `corners` (in order, either way round) inside `clip`.
float clippedArea(const Vec2* corners, int count, const Rect& clip);

// Painted area of the list's quads (offscreen layers and their composites included) divided by
// the design area.
double drawListCoverage(const DrawList& list, Size design);

} // namespace engine
