// The margin rule: a free-standing picture (a button, a food, a character, a frame of an
// animation) keeps a transparent margin, so nothing of it is cut flat at its canvas edge.
// Backgrounds, tiles, bars and the other pictures meant to reach their edge are listed as
// exceptions.
#pragma once

#include <string>

#include "picture.h"

namespace art {

// Pixels at least this opaque count as drawn.
inline constexpr int kEdgeAlpha = 128;

// True for the pictures (asset paths, or "sheet path:frame name" for sheet frames) that are
// meant to reach all four canvas edges (backgrounds and the like).
bool mayReachEdge(const std::string& name);

// Empty when `picture` keeps the rule; otherwise why not, for the build's error message.
std::string edgeMarginFault(const std::string& name, const Picture& picture);

} // namespace art
