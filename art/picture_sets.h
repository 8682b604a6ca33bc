// The two picture sets: every picture, sheet texture and particle texture is drawn at one and at
// two pixels a point, with the same layout in points. The one-pixel set lies at the asset root
// beside the files both sets share (property lists, sounds, the font); the two-pixel set lies
// under kDenseFolder with the same paths. A device loads one set only.
//
// A few pictures are kept at one pixel a point in both sets (the two-pixel set lists them in
// kOnePixelList, and the engine shows the one-pixel picture for them): smooth fills whose second
// set would show nothing more at twice the texture memory, and the loading scene's backdrops,
// whose two-pixel set would be the largest part of a dense screen's download. Their two-pixel
// pictures are still drawn and checked against the one-pixel ones, only not written.
#pragma once

#include <array>
#include <filesystem>
#include <string>
#include <string_view>

#include "picture.h"

namespace art {

inline constexpr double kSetScales[] = {1, 2};
inline constexpr const char* kDenseFolder = "2x";
// Under kDenseFolder: the pictures the two-pixel set shows from the one-pixel set, a path a line.
inline constexpr const char* kOnePixelList = "one-pixel.txt";

// Whether the picture `relPath` is kept at one pixel a point in both sets.
bool keptAtOnePixel(std::string_view relPath);
// Writes kOnePixelList into the two-pixel set under outDir; false with error filled.
bool writeOnePixelList(const std::filesystem::path& outDir, std::string& error);

// Where the picture `relPath` of the set drawn at `scale` goes under outDir.
std::filesystem::path pictureFile(const std::filesystem::path& outDir, const std::string& relPath,
                                  double scale);

// The picture drawn for each set, in the order of kSetScales.
std::array<Picture, 2> renderSets(const PictureSpec& layout);
// Writes each set's picture as `relPath` of its set (only the one-pixel picture, any earlier
// two-pixel one removed, for a picture kept at one pixel); false with error filled.
bool writeSets(const std::array<Picture, 2>& sets, const std::filesystem::path& outDir,
               const std::string& relPath, std::string& error);

// Empty when `dense` is `plain` drawn at twice the pixels: exactly twice its size, and alike
// when reduced to its size (2 x 2 pixels averaged); otherwise why not, naming the picture.
std::string setsDisagree(const std::string& name, const Picture& plain, const Picture& dense);

} // namespace art
