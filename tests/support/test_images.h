// Small pictures for tests: an uncompressed PNG encoder and a temporary asset folder, so that
// engine tests can make their own fixtures without the generated assets.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/base/color.h"
#include "engine/render/texture.h"

namespace engine::testing {

// A width x height picture of one colour.
Image solidImage(int width, int height, Color4B color);

// PNG bytes (8-bit RGBA, stored deflate blocks) that any decoder reads.
std::vector<uint8_t> encodePng(const Image& image);
// Writes the PNG, creating folders; false when the file can't be written.
bool writePng(const std::filesystem::path& path, const Image& image);

// A fresh folder under the system's temporary directory, removed with everything in it when the
// object goes away.
class TempDir {
  public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::string str() const { return path_.string(); }
    // Writes a text file below the folder (folders created) and returns its full path.
    std::filesystem::path writeText(const std::string& relativePath, const std::string& text) const;
    std::filesystem::path writePicture(const std::string& relativePath, const Image& image) const;

  private:
    std::filesystem::path path_;
};

// A whole file as text; "" when it can't be read.
std::string readText(const std::filesystem::path& file);

} // namespace engine::testing
