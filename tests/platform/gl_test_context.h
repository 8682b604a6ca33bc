// One hidden GL ES 2 window for the whole test binary, on SDL's offscreen driver, and picture
// helpers for checking rendered regions.
#pragma once

#include <string>

#include "engine/base/color.h"
#include "engine/base/geometry.h"
#include "engine/render/texture.h"

namespace engine {
class SdlPlatform;
}

namespace platform_testing {

// The shared context, or null (with the reason) when none can be made on this machine.
engine::SdlPlatform* glContext(std::string& why);

// The pixel at (x, y), x from the left and y from the TOP of the picture.
engine::Color4B pixelAt(const engine::Image& image, int x, int y);

// Every pixel of the rectangle (pixels, from the top-left) within `tolerance` of `expected` in
// each of r, g and b. On failure, `detail` names the first pixel that is off.
bool regionMatches(const engine::Image& image, int x, int y, int width, int height,
                   engine::Color3B expected, int tolerance, std::string& detail);

// Saves the picture under the build folder for a failed check and returns where it went.
std::string saveFailedPicture(const engine::Image& image, const std::string& name);

} // namespace platform_testing
