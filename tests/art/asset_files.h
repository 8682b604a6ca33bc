// Helpers for the art tests: reading files and PNGs of the built asset tree and the few
// values the tests need from the generator's property lists.
#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace art::testing {

std::string readFile(const std::filesystem::path& file);

struct Image {
    int width = 0, height = 0;
    std::vector<unsigned char> rgba; // width * height * 4
};
std::optional<Image> loadPng(const std::filesystem::path& file);

// The w x h part of `image` from (x, y), which must lie inside it.
Image crop(const Image& image, int x, int y, int w, int h);
// `image` laid on white and scaled to `width` x `height` pixels (area averaging), then blurred
// by a box of one pixel's radius: roughly what an eye takes in at a glance of a small picture.
Image glance(const Image& image, int width, int height);
// Root-mean-square difference (0..1) of two same-sized pictures, each laid on white first, so
// that shapes and colours both count.
double rmseOnWhite(const Image& a, const Image& b);

struct FrameRect {
    int x = 0, y = 0, w = 0, h = 0;
};
// The frames of a sheet property list by name, and its texture file name; nullopt when the
// text does not have the expected form.
struct SheetInfo {
    std::map<std::string, FrameRect> frames;
    std::string texture;
};
std::optional<SheetInfo> readSheet(const std::string& plist);

// Value of <key>name</key><string|real|integer>...</...> in a flat property list, or nullopt.
std::optional<std::string> plistValue(const std::string& plist, const std::string& key);

} // namespace art::testing
