#include "engine/render/texture.h"

#include <algorithm>
#include <atomic>
#include <cmath>

#include "engine/assets/picture_workers.h"
#include "engine/base/log.h"

namespace engine {
namespace {

uint32_t nextTextureId() {
    static std::atomic<uint32_t> counter{0};
    return ++counter;
}

Image transparent(int width, int height) {
    Image image;
    image.width = width;
    image.height = height;
    image.rgba.assign(static_cast<size_t>(width) * static_cast<size_t>(height) * 4u, 0);
    return image;
}

} // namespace

void premultiplyAlpha(const uint8_t* straight, uint8_t* out, size_t pixels) {
    for (size_t i = 0; i < pixels * 4; i += 4) {
        const unsigned a = straight[i + 3];
        for (size_t c = 0; c < 3; ++c)
            out[i + c] = uint8_t((straight[i + c] * a + 127) / 255);
        out[i + 3] = uint8_t(a);
    }
}

Ref<Texture> Texture::create(Image image, std::string key, float scale) {
    return makeRef<Texture>(std::move(image), std::move(key), scale);
}

Ref<Texture> Texture::createLazy(int width, int height, std::string key, PixelSource source,
                                 float scale) {
    return makeRef<Texture>(width, height, std::move(key), std::move(source), scale);
}

namespace {

float usableScale(float scale, const std::string& key) {
    if (scale > 0 && std::isfinite(scale)) return scale;
    logError("Texture '%s': %g pixels a point is not usable; using 1", key.c_str(), double(scale));
    return 1;
}

} // namespace

Texture::Texture(Image image, std::string key, float scale)
    : scale_(usableScale(scale, key)), image_(std::move(image)), decoded_(true),
      key_(std::move(key)), id_(nextTextureId()) {
    if (image_.width < 0 || image_.height < 0) {
        logError("Texture '%s': negative size %d x %d", key_.c_str(), image_.width, image_.height);
        image_ = Image();
    }
    size_t expected = static_cast<size_t>(image_.width) * static_cast<size_t>(image_.height) * 4u;
    if (image_.rgba.size() != expected) {
        logError("Texture '%s': %zu bytes of pixels for %d x %d (expected %zu)", key_.c_str(),
                 image_.rgba.size(), image_.width, image_.height, expected);
        image_.rgba.resize(expected, 0);
    }
    width_ = image_.width;
    height_ = image_.height;
}

Texture::Texture(int width, int height, std::string key, PixelSource source, float scale)
    : scale_(usableScale(scale, key)), source_(std::move(source)), key_(std::move(key)),
      id_(nextTextureId()) {
    if (width < 0 || height < 0) {
        logError("Texture '%s': negative size %d x %d", key_.c_str(), width, height);
        width = height = 0;
        source_ = nullptr;
    }
    width_ = width;
    height_ = height;
}

const Image& Texture::getImage() const {
    if (!decoded_) decode();
    return image_;
}

void Texture::decodeAhead() const {
    if (decoded_ || ahead_ || !source_) return;
    ahead_ = PictureWorkers::submit(source_);
}

void Texture::takePixelsFrom(std::shared_ptr<PictureJob> job) {
    if (!decoded_ && source_) ahead_ = std::move(job);
}

bool Texture::pixelsPending() const { return ahead_ && !ahead_->done(); }

void Texture::decode() const {
    decoded_ = true;
    std::vector<PictureBand> bands;
    const bool fromJob = ahead_ != nullptr;
    std::optional<Image> image = fromJob ? ahead_->take(bands) : source_ ? source_() : std::nullopt;
    ahead_.reset();
    if (image && (image->width != width_ || image->height != height_)) {
        logError("Texture '%s': the picture is now %d x %d, not %d x %d as first read",
                 key_.c_str(), image->width, image->height, width_, height_);
        image.reset();
    }
    if (!image) {
        // Failed once, failed for good: no second error, and the picture draws as nothing.
        source_ = nullptr;
        image_ = transparent(width_, height_);
        return;
    }
    image_ = std::move(*image);
    // Bands worked out beside the pixels are the same as those worked out here.
    if (fromJob && !banded_) {
        bands_ = std::move(bands);
        banded_ = true;
    }
}

const std::vector<PictureBand>& Texture::getBands() const {
    if (banded_) return bands_;
    const Image& image = getImage(); // may bring the bands along
    if (!banded_) {
        bands_ = computePictureBands(image);
        banded_ = true;
    }
    return bands_;
}

std::vector<PictureBand> computePictureBands(const Image& image) {
    std::vector<PictureBand> bands;
    const int w = image.width, h = image.height;
    if (w <= 0 || h <= 0 || image.rgba.size() != size_t(w) * size_t(h) * 4) return bands;
    // A pixel can show when any pixel of its 3 x 3 neighbourhood is not fully transparent
    // (filtering reaches one pixel over), and stays opaque when its whole neighbourhood is fully
    // opaque (beyond the edges the picture repeats its edge pixels, as the atlas pads it). Rows are
    // read straight from the pixels, each once per band that reaches it.
    std::vector<uint8_t> columnSeen(static_cast<size_t>(w)), columnSolid(static_cast<size_t>(w));
    const size_t stride = size_t(w) * 4;
    for (int y0 = 0; y0 < h; y0 += Texture::kBandRows) {
        const int y1 = std::min(h, y0 + Texture::kBandRows);
        // Columns: seen when any pixel of the band's rows (one more each side) is; solid when
        // every pixel of them is.
        std::fill(columnSeen.begin(), columnSeen.end(), uint8_t(0));
        std::fill(columnSolid.begin(), columnSolid.end(), uint8_t(1));
        for (int y = std::max(0, y0 - 1); y <= std::min(h - 1, y1); ++y) {
            const uint8_t* alpha = image.rgba.data() + size_t(y) * stride + 3;
            for (size_t x = 0; x < size_t(w); ++x) {
                const uint8_t a = alpha[x * 4];
                columnSeen[x] |= uint8_t(a != 0);
                columnSolid[x] &= uint8_t(a == 255);
            }
        }
        int first = -1, last = -1;
        for (int x = 0; x < w; ++x) {
            if (!columnSeen[size_t(x)]) continue;
            if (first < 0) first = x;
            last = x;
        }
        if (first < 0) continue;
        PictureBand band;
        band.y0 = y0;
        band.y1 = y1;
        band.x0 = std::max(0, first - 1);
        band.x1 = std::min(w, last + 2);
        // The longest run of columns solid with both neighbours solid.
        int runStart = -1, bestStart = 0, bestLength = 0;
        for (int x = 0; x <= w; ++x) {
            const bool ok = x < w && columnSolid[size_t(x)] &&
                            columnSolid[size_t(std::max(0, x - 1))] &&
                            columnSolid[size_t(std::min(w - 1, x + 1))];
            if (ok && runStart < 0) runStart = x;
            if (!ok && runStart >= 0) {
                if (x - runStart > bestLength) {
                    bestLength = x - runStart;
                    bestStart = runStart;
                }
                runStart = -1;
            }
        }
        band.opaqueX0 = bestStart;
        band.opaqueX1 = bestStart + bestLength;
        // Neighbouring bands alike are one band: a picture's plain areas become a single piece.
        if (!bands.empty()) {
            PictureBand& previous = bands.back();
            if (previous.y1 == band.y0 && previous.x0 == band.x0 && previous.x1 == band.x1 &&
                previous.opaqueX0 == band.opaqueX0 && previous.opaqueX1 == band.opaqueX1) {
                previous.y1 = band.y1;
                continue;
            }
        }
        bands.push_back(band);
    }
    return bands;
}

void Texture::releasePixels() {
    if (!source_ || !decoded_) return;
    ahead_.reset();
    image_ = Image();
    decoded_ = false;
}

} // namespace engine
