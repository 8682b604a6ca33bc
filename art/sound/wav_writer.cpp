/*
 * Builds a WAV image in memory, a 44-byte header and then 16-bit samples, through a writer that
 * only moves forward, so the order of calls is the file layout.
 */
#include "sound/wav_writer.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace art::sound {
namespace {

// Writes little-endian fields into a buffer sized up front.
class ByteWriter {
  public:
    explicit ByteWriter(size_t size) : bytes_(size, 0) {}
    void u16(uint32_t v) {
        bytes_[at_++] = uint8_t(v & 0xFF);
        bytes_[at_++] = uint8_t((v >> 8) & 0xFF);
    }
    void u32(uint32_t v) {
        u16(v & 0xFFFF);
        u16(v >> 16);
    }
    void tag(const char* t) {
        for (int i = 0; i < 4; ++i)
            bytes_[at_++] = uint8_t(t[i]);
    }
    // Moves the buffer out, so this must be the last call.
    std::vector<uint8_t> take() { return std::move(bytes_); }

  private:
    std::vector<uint8_t> bytes_;
    size_t at_ = 0;
};

} // namespace

int16_t toPcm16(float v) {
    // Clamping first keeps the result within 16 bits: 1.5 gives 32767, -1 gives -32767, and 0.5
    // (16383.5) rounds to 16384.
    const float scaled = std::clamp(v, -1.f, 1.f) * 32767.f;
    return int16_t(std::lround(scaled));
}

std::vector<uint8_t> encodeWav(const Clip& clip) {
    const uint32_t channels = uint32_t(clip.channels());
    const uint32_t dataBytes = uint32_t(clip.frames() * channels * 2);
    ByteWriter out(44 + size_t(dataBytes));
    out.tag("RIFF");
    // Counts the bytes after this field: the 44-byte header less its first 8, plus the samples.
    out.u32(36 + dataBytes);
    out.tag("WAVE");
    out.tag("fmt ");
    out.u32(16);
    out.u16(1); // integer PCM
    out.u16(channels);
    out.u32(kSampleRate);
    out.u32(kSampleRate * channels * 2);
    out.u16(channels * 2);
    out.u16(16);
    out.tag("data");
    out.u32(dataBytes);
    for (size_t i = 0; i < clip.frames(); ++i) {
        out.u16(uint16_t(toPcm16(clip.left[i])));
        if (clip.stereo()) out.u16(uint16_t(toPcm16(clip.right[i])));
    }
    return out.take();
}

} // namespace art::sound
