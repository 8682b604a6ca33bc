/*
 * Turns built asset files into values a test can measure. Pictures are decoded to RGBA and may
 * then be cut with crop or shrunk and softened with glance, and rmseOnWhite reduces two of them to
 * one number. Property lists are searched as text with regular expressions, not parsed as XML, so
 * they must keep the layout the patterns spell out. Files that can't be decoded and text that
 * doesn't match give nullopt.
 */
#include "asset_files.h"

#define STB_IMAGE_IMPLEMENTATION
#include <stb_image.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <regex>
#include <sstream>

namespace art::testing {

// A file that can't be opened gives an empty string, not an error. Binary mode keeps the bytes
// unchanged, which comparing a font's first four bytes relies on.
std::string readFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

std::optional<Image> loadPng(const std::filesystem::path& file) {
    Image img;
    int channels = 0;
    // The final 4 makes the decoder deliver RGBA whatever the file holds; channels only receives
    // the file's own count.
    unsigned char* data = stbi_load(file.c_str(), &img.width, &img.height, &channels, 4);
    if (!data) return std::nullopt;
    img.rgba.assign(data, data + size_t(img.width) * size_t(img.height) * 4);
    stbi_image_free(data);
    return img;
}

Image crop(const Image& image, int x, int y, int w, int h) {
    Image out;
    out.width = w;
    out.height = h;
    out.rgba.resize(size_t(w) * size_t(h) * 4);
    for (int row = 0; row < h; ++row)
        std::copy_n(image.rgba.begin() +
                        long((size_t(y + row) * size_t(image.width) + size_t(x)) * 4),
                    size_t(w) * 4, out.rgba.begin() + long(size_t(row) * size_t(w) * 4));
    return out;
}

namespace {

// One channel of a pixel laid on white, 0..1.
double onWhite(const Image& image, size_t pixel, int channel) {
    // Black at alpha 51 has an opacity of 0.2 and gives 0 * 0.2 + 0.8 = 0.8; a fully transparent
    // pixel counts as white whatever colour it stores.
    const double alpha = image.rgba[pixel * 4 + 3] / 255.0;
    return image.rgba[pixel * 4 + size_t(channel)] / 255.0 * alpha + (1 - alpha);
}

} // namespace

Image glance(const Image& image, int width, int height) {
    // Area-averaged scaling: every output pixel averages the source area it covers, counting
    // the source pixels it only partly covers by their share.
    const double sx = double(image.width) / width, sy = double(image.height) / height;
    std::vector<double> scaled(size_t(width) * size_t(height) * 3, 0.0);
    for (int oy = 0; oy < height; ++oy)
        for (int ox = 0; ox < width; ++ox) {
            // Shrinking 3 pixels to 2 gives sx = 1.5: output 0 covers 0 to 1.5, so source pixel 0
            // weighs 1 and pixel 1 weighs 0.5.
            const double x0 = ox * sx, x1 = x0 + sx, y0 = oy * sy, y1 = y0 + sy;
            double sum[3] = {0, 0, 0}, area = 0;
            // The upper bound is capped at the picture's size because rounding in y1 or x1 could
            // carry ceil one pixel past the edge.
            for (int y = int(y0); y < std::min(image.height, int(std::ceil(y1))); ++y)
                for (int x = int(x0); x < std::min(image.width, int(std::ceil(x1))); ++x) {
                    const double a = (std::min(x1, x + 1.0) - std::max(x0, double(x))) *
                                     (std::min(y1, y + 1.0) - std::max(y0, double(y)));
                    const size_t pixel = size_t(y) * size_t(image.width) + size_t(x);
                    for (int c = 0; c < 3; ++c)
                        sum[c] += a * onWhite(image, pixel, c);
                    area += a;
                }
            for (int c = 0; c < 3; ++c)
                scaled[(size_t(oy) * size_t(width) + size_t(ox)) * 3 + size_t(c)] = sum[c] / area;
        }
    Image out;
    out.width = width;
    out.height = height;
    // Filling with 255 makes the result opaque; the loop below writes only the colours.
    out.rgba.assign(size_t(width) * size_t(height) * 4, 255);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            for (int c = 0; c < 3; ++c) {
                double sum = 0;
                int n = 0;
                for (int dy = -1; dy <= 1; ++dy)
                    for (int dx = -1; dx <= 1; ++dx) {
                        // Clamping repeats the border pixels, so n ends at 9 everywhere; at a
                        // corner, the corner pixel itself counts four times.
                        const int u = std::clamp(x + dx, 0, width - 1);
                        const int v = std::clamp(y + dy, 0, height - 1);
                        sum += scaled[(size_t(v) * size_t(width) + size_t(u)) * 3 + size_t(c)];
                        ++n;
                    }
                out.rgba[(size_t(y) * size_t(width) + size_t(x)) * 4 + size_t(c)] =
                    static_cast<unsigned char>(std::lround(255 * sum / n));
            }
    return out;
}

// The pixel count comes from a alone, so b must be the same size, and neither may be empty. Black
// against white gives 1, equal pictures 0.
double rmseOnWhite(const Image& a, const Image& b) {
    double sum = 0;
    const size_t pixels = a.rgba.size() / 4;
    for (size_t i = 0; i < pixels; ++i)
        for (int c = 0; c < 3; ++c) {
            const double d = onWhite(a, i, c) - onWhite(b, i, c);
            sum += d * d;
        }
    return std::sqrt(sum / double(pixels * 3));
}

std::optional<SheetInfo> readSheet(const std::string& plist) {
    SheetInfo info;
    const std::regex frame(
        R"(<key>([^<]+)</key>\s*<dict>\s*<key>frame</key><string>\{\{(\d+),(\d+)\},\{(\d+),(\d+)\}\}</string>)");
    for (auto it = std::sregex_iterator(plist.begin(), plist.end(), frame);
         it != std::sregex_iterator(); ++it) {
        const auto& m = *it;
        // "{{2,4},{30,40}}" becomes x 2, y 4, w 30, h 40. A repeated name keeps its last
        // rectangle.
        info.frames[m[1]] = {std::stoi(m[2]), std::stoi(m[3]), std::stoi(m[4]), std::stoi(m[5])};
    }
    auto texture = plistValue(plist, "textureFileName");
    if (info.frames.empty() || !texture) return std::nullopt;
    info.texture = *texture;
    return info;
}

std::optional<std::string> plistValue(const std::string& plist, const std::string& key) {
    // The key goes into the pattern unescaped, between its tags, so "speed" doesn't match a longer
    // key that starts with it. The first match wins, and group 2 is the value, which may be empty.
    const std::regex value("<key>" + key + R"(</key>\s*<(string|real|integer)>([^<]*)</)");
    std::smatch m;
    if (!std::regex_search(plist, m, value)) return std::nullopt;
    return m[2].str();
}

} // namespace art::testing
