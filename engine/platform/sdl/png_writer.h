// PNG files from RGBA8 images (screenshots, failed picture checks).
#pragma once

#include <filesystem>
#include <string>

#include "engine/render/texture.h"

namespace engine {

// Writes the image (rows top to bottom) as a PNG; the folder must exist. False, with error
// filled, when the image is empty or the file can't be written.
bool writePng(const Image& image, const std::filesystem::path& file, std::string& error);

} // namespace engine
