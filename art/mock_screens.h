// Mock-ups of the scenes, composed from the pictures at the positions the game uses, for
// checking sizes and alignment by eye.
#pragma once

#include <string>

namespace art {

std::string mockSceneNames();
bool writeMock(const std::string& scene, const std::string& file, std::string& error);

} // namespace art
