/*
 * Builds PNG files and throwaway folders for tests without an image library. encodePng() lays the
 * picture out as rows, wraps them in a zlib stream that stores the bytes uncompressed, and puts
 * that into checksummed chunks, which writePng() saves. TempDir owns a folder from construction to
 * destruction, and its write methods put files below it.
 */
#include "test_images.h"

#include <array>
#include <atomic>
#include <fstream>
#include <iterator>
#include <random>
#include <unistd.h>

namespace engine::testing {
namespace {

// Table-driven CRC-32, one byte per step, with the table built on the first call. Passing an
// earlier result as `crc` continues it, because the inversion on entry undoes the one at the
// return.
uint32_t crc32(const uint8_t* data, size_t size, uint32_t crc = 0) {
    static const std::array<uint32_t, 256> table = [] {
        std::array<uint32_t, 256> t{};
        for (uint32_t n = 0; n < 256; ++n) {
            uint32_t c = n;
            for (int k = 0; k < 8; ++k)
                c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[n] = c;
        }
        return t;
    }();
    crc = ~crc;
    for (size_t i = 0; i < size; ++i)
        crc = table[(crc ^ data[i]) & 0xFF] ^ (crc >> 8);
    return ~crc;
}

void putBigEndian(std::vector<uint8_t>& out, uint32_t v) {
    out.push_back(uint8_t(v >> 24));
    out.push_back(uint8_t(v >> 16));
    out.push_back(uint8_t(v >> 8));
    out.push_back(uint8_t(v));
}

void putChunk(std::vector<uint8_t>& out, const char type[4], const std::vector<uint8_t>& data) {
    putBigEndian(out, static_cast<uint32_t>(data.size()));
    // Marks the spot after the length, as the CRC covers the type and the data but not the length.
    size_t start = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), data.begin(), data.end());
    putBigEndian(out, crc32(out.data() + start, out.size() - start));
}

// A zlib stream of stored (uncompressed) deflate blocks.
std::vector<uint8_t> zlibStored(const std::vector<uint8_t>& raw) {
    std::vector<uint8_t> z = {0x78, 0x01};
    size_t pos = 0;
    // Runs at least once, so empty input still gets a final block. A block's length has 16 bits:
    // 70000 bytes become blocks of 65535 and 4465, and only the second carries the final flag.
    do {
        size_t n = std::min<size_t>(65535, raw.size() - pos);
        bool last = pos + n == raw.size();
        z.push_back(last ? 1 : 0);
        // The length and then its complement, both low byte first: 5 bytes give 05 00 FA FF.
        z.push_back(uint8_t(n));
        z.push_back(uint8_t(n >> 8));
        z.push_back(uint8_t(~n));
        z.push_back(uint8_t(~n >> 8));
        z.insert(z.end(), raw.begin() + static_cast<std::ptrdiff_t>(pos),
                 raw.begin() + static_cast<std::ptrdiff_t>(pos + n));
        pos += n;
    } while (pos < raw.size());
    // Adler-32 of the uncompressed bytes, stored high byte first, unlike the block lengths.
    uint32_t a = 1, b = 0;
    for (uint8_t byte : raw) {
        a = (a + byte) % 65521;
        b = (b + a) % 65521;
    }
    putBigEndian(z, (b << 16) | a);
    return z;
}

} // namespace

Image solidImage(int width, int height, Color4B color) {
    Image image;
    image.width = width;
    image.height = height;
    image.rgba.resize(static_cast<size_t>(width) * static_cast<size_t>(height) * 4u);
    for (size_t i = 0; i < image.rgba.size(); i += 4) {
        image.rgba[i] = color.r;
        image.rgba[i + 1] = color.g;
        image.rgba[i + 2] = color.b;
        image.rgba[i + 3] = color.a;
    }
    return image;
}

std::vector<uint8_t> encodePng(const Image& image) {
    std::vector<uint8_t> out = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
    std::vector<uint8_t> header;
    putBigEndian(header, static_cast<uint32_t>(image.width));
    putBigEndian(header, static_cast<uint32_t>(image.height));
    header.insert(header.end(), {8, 6, 0, 0, 0}); // 8-bit RGBA, no interlace
    putChunk(out, "IHDR", header);

    std::vector<uint8_t> raw;
    size_t stride = static_cast<size_t>(image.width) * 4u;
    // Each row has one filter byte in front: a 2x2 picture takes (8 + 1) * 2 = 18 bytes.
    raw.reserve((stride + 1) * static_cast<size_t>(image.height));
    for (int y = 0; y < image.height; ++y) {
        raw.push_back(0); // filter: none
        // image.rgba must hold width * height * 4 bytes, with no padding between rows.
        const uint8_t* row = image.rgba.data() + static_cast<size_t>(y) * stride;
        raw.insert(raw.end(), row, row + stride);
    }
    putChunk(out, "IDAT", zlibStored(raw));
    putChunk(out, "IEND", {});
    return out;
}

bool writePng(const std::filesystem::path& path, const Image& image) {
    std::error_code ec;
    if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), ec);
    std::ofstream file(path, std::ios::binary);
    if (!file) return false;
    std::vector<uint8_t> bytes = encodePng(image);
    file.write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(file);
}

TempDir::TempDir() {
    static std::atomic<unsigned> counter{0};
    std::random_device seed;
    // The process id separates test programs running at once, the counter separates objects within
    // one, and the random part makes a clash with a leftover folder unlikely.
    path_ = std::filesystem::temp_directory_path() /
            ("tarvolin-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter++) + "-" +
             std::to_string(seed() % 100000));
    std::filesystem::create_directories(path_);
}

TempDir::~TempDir() {
    // With an error code, remove_all reports file system errors without throwing, which matters in
    // a destructor.
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
}

std::filesystem::path TempDir::writeText(const std::string& relativePath,
                                         const std::string& text) const {
    // relativePath must not be absolute: operator/ would then drop path_, and the file would land
    // outside the folder that gets removed.
    std::filesystem::path full = path_ / relativePath;
    std::error_code ec;
    std::filesystem::create_directories(full.parent_path(), ec);
    // The temporary stream closes at the end of this statement, before the path is returned, so a
    // caller can read the file at once.
    std::ofstream(full, std::ios::binary) << text;
    return full;
}

std::string readText(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

std::filesystem::path TempDir::writePicture(const std::string& relativePath,
                                            const Image& image) const {
    std::filesystem::path full = path_ / relativePath;
    writePng(full, image);
    return full;
}

} // namespace engine::testing
