#include "picture_sets.h"

#include <cairo.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <system_error>

namespace art {
namespace {

// How far a reduced two-pixel picture may stray from the one-pixel one: the mean difference of
// its channels (0 to 255), and the share of pixels that differ by more than kFarApart in some
// channel (something drawn in one set that the other lacks, or moved).
constexpr double kMostMeanDifference = 4.0;
constexpr double kMostFarShare = 0.02;
constexpr int kFarApart = 96;

uint32_t pixelAt(const unsigned char* data, int stride, int x, int y) {
    uint32_t p;
    std::memcpy(&p, data + size_t(y) * size_t(stride) + size_t(x) * 4, 4);
    return p;
}

// The pictures kept at one pixel a point (a path, or a folder ending in '/'), and why.
constexpr std::string_view kKeptAtOnePixel[] = {
    // Sky and sea of the three backdrops: vertical gradients with a few faint strokes, alike at
    // both densities, and among the largest textures of their scenes.
    "main/bg/sky.png",
    "main/bg/water.png",
    "selection/bg/sky.png",
    "selection/bg/water.png",
    "playingScene/bg/bg/day/sky.png",
    "playingScene/bg/bg/day/water.png",
    // The six loading backdrops: 2.2 MB to download at two pixels a point (their dithered rays
    // do not compress), over a third of all a dense screen would fetch; at one pixel their
    // food and lettering are a little soft on such a screen for the seconds the scene shows.
    "loading scene/bg/",
};

} // namespace

bool keptAtOnePixel(std::string_view relPath) {
    for (std::string_view kept : kKeptAtOnePixel) {
        if (kept.ends_with('/') ? relPath.starts_with(kept) : relPath == kept) return true;
    }
    return false;
}

bool writeOnePixelList(const std::filesystem::path& outDir, std::string& error) {
    const std::filesystem::path file = outDir / kDenseFolder / kOnePixelList;
    std::error_code ec;
    std::filesystem::create_directories(file.parent_path(), ec);
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << "# The pictures this set shows from the one-pixel set (a path, or a folder ending in "
           "/).\n";
    for (std::string_view kept : kKeptAtOnePixel)
        out << kept << '\n';
    if (!out.flush()) error = "cannot write " + file.string();
    return bool(out);
}

std::filesystem::path pictureFile(const std::filesystem::path& outDir, const std::string& relPath,
                                  double scale) {
    return scale == 1 ? outDir / relPath : outDir / kDenseFolder / relPath;
}

std::array<Picture, 2> renderSets(const PictureSpec& layout) {
    return {render(layout, kSetScales[0]), render(layout, kSetScales[1])};
}

bool writeSets(const std::array<Picture, 2>& sets, const std::filesystem::path& outDir,
               const std::string& relPath, std::string& error) {
    const bool onePixelOnly = keptAtOnePixel(relPath);
    for (size_t i = 0; i < sets.size(); ++i) {
        const std::filesystem::path file = pictureFile(outDir, relPath, kSetScales[i]);
        if (onePixelOnly && kSetScales[i] != 1) {
            std::error_code ec;
            std::filesystem::remove(file, ec);
            continue;
        }
        if (!sets[i].writePng(file, error)) return false;
    }
    return true;
}

std::string setsDisagree(const std::string& name, const Picture& plain, const Picture& dense) {
    const int w = plain.width(), h = plain.height();
    if (dense.width() != 2 * w || dense.height() != 2 * h) {
        return name + ": the two-pixel picture is " + std::to_string(dense.width()) + " x " +
               std::to_string(dense.height()) + " pixels, not twice " + std::to_string(w) + " x " +
               std::to_string(h);
    }
    if (w == 0 || h == 0) return {};
    cairo_surface_flush(plain.surface());
    cairo_surface_flush(dense.surface());
    const unsigned char* a = cairo_image_surface_get_data(plain.surface());
    const unsigned char* b = cairo_image_surface_get_data(dense.surface());
    const int strideA = cairo_image_surface_get_stride(plain.surface());
    const int strideB = cairo_image_surface_get_stride(dense.surface());
    double total = 0;
    size_t far = 0;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const uint32_t one = pixelAt(a, strideA, x, y);
            const uint32_t quad[4] = {
                pixelAt(b, strideB, 2 * x, 2 * y), pixelAt(b, strideB, 2 * x + 1, 2 * y),
                pixelAt(b, strideB, 2 * x, 2 * y + 1), pixelAt(b, strideB, 2 * x + 1, 2 * y + 1)};
            int worst = 0;
            for (int shift = 0; shift < 32; shift += 8) {
                int sum = 0;
                for (uint32_t q : quad)
                    sum += int((q >> shift) & 0xff);
                const int d = std::abs(int((one >> shift) & 0xff) - (sum + 2) / 4);
                total += d;
                worst = std::max(worst, d);
            }
            if (worst > kFarApart) ++far;
        }
    }
    const double pixels = double(w) * double(h);
    const double mean = total / (pixels * 4);
    const double farShare = double(far) / pixels;
    if (std::getenv("TARVOLIN_ART_SET_STATS"))
        std::fprintf(stderr, "sets %-60s mean %.2f far %.4f\n", name.c_str(), mean, farShare);
    if (mean <= kMostMeanDifference && farShare <= kMostFarShare) return {};
    char why[160];
    std::snprintf(why, sizeof why,
                  ": the two sets differ when reduced (mean difference %.2f, %.1f%% of the pixels "
                  "far apart)",
                  mean, 100 * farShare);
    return name + why;
}

} // namespace art
