// Image inputs found by fuzzing that once reached the decoder's unsafe paths, kept so that they
// stay refused with one clear error.
#include <gtest/gtest.h>

#include <vector>

#include "engine/assets/image_decoder.h"
#include "engine/base/log.h"

namespace engine {
namespace {

using Bytes = std::vector<uint8_t>;

Bytes operator+(Bytes a, const Bytes& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// A DHT segment with one table of the given class and id and sixteen code counts, followed by as
// many symbols as the counts add up to.
Bytes huffmanTable(uint8_t classAndId, const std::vector<uint8_t>& counts) {
    size_t symbols = 0;
    for (uint8_t c : counts)
        symbols += c;
    const size_t length = 2 + 1 + 16 + symbols;
    Bytes out = {0xFF, 0xC4, uint8_t(length >> 8), uint8_t(length), classAndId};
    out.insert(out.end(), counts.begin(), counts.end());
    out.insert(out.end(), symbols, 0);
    return out;
}

const std::vector<uint8_t> kOneCode = {1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};

// An 8x8 grey baseline JPEG (every coefficient zero) decoding with the given tables.
Bytes greyJpeg(const Bytes& tables) {
    Bytes quantisation = {0xFF, 0xDB, 0x00, 0x43, 0x00};
    quantisation.insert(quantisation.end(), 64, 1);
    const Bytes frame = {0xFF, 0xC0, 0x00, 0x0B, 0x08, 0x00, 0x08,
                         0x00, 0x08, 0x01, 0x01, 0x11, 0x00};
    const Bytes scan = {0xFF, 0xDA, 0x00, 0x08, 0x01, 0x01,
                        0x00, 0x00, 0x3F, 0x00, 0x3F}; // DC size 0, end of block, padded with ones
    return Bytes{0xFF, 0xD8} + quantisation + frame + tables + scan + Bytes{0xFF, 0xD9};
}

// The game ships PNG only, and the installed stb_image's JPEG reader is unsafe on outside data:
// a table declaring more than 256 codes made it write past its Huffman arrays, and a scan using a
// table the file never defined made it decode with uninitialised memory (reading out of bounds
// with what it found). JPEG is refused outright, sound or not, with one error naming the cause.
TEST(ImageDecoderRegression, JpegIsRefusedBeforeTheDecoderReadsIt) {
    const Bytes sound = greyJpeg(huffmanTable(0x00, kOneCode) + huffmanTable(0x10, kOneCode));
    const Bytes tooManyCodes =
        greyJpeg(huffmanTable(0x00, std::vector<uint8_t>(16, 17)) + huffmanTable(0x10, kOneCode));
    const Bytes undefinedTable = greyJpeg(huffmanTable(0x00, kOneCode)); // no AC table at all
    for (const Bytes& jpeg : {sound, tooManyCodes, undefinedTable}) {
        LogCapture log;
        EXPECT_FALSE(decodeImage(jpeg.data(), jpeg.size(), "picture.jpg"));
        EXPECT_EQ(log.lines().size(), 1u);
        EXPECT_TRUE(
            log.contains("cannot decode image 'picture.jpg': JPEG is not supported, only PNG"));
    }
}

} // namespace
} // namespace engine
