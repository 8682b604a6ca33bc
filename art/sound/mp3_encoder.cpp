#include "sound/mp3_encoder.h"

#include <lame/lame.h>

#include <algorithm>
#include <cstring>
#include <memory>

namespace art::sound {
namespace {

struct LameDeleter {
    void operator()(lame_global_flags* g) const { lame_close(g); }
};

// Offsets inside the tag frame (MPEG-1 Layer III): the Xing/Info block starts after the 4-byte
// header and the side information; the LAME block follows 120 bytes later.
size_t infoOffset(int channels) { return 4 + (channels == 1 ? 17 : 32); }
constexpr size_t kLameBlock = 120;
constexpr size_t kDelayField = 21;  // inside the LAME block: 12 bits delay, 12 bits padding
constexpr size_t kTagCrcField = 34; // inside the LAME block; the CRC covers the frame up to it

// Widens the delay and padding recorded in the tag frame by `extra` samples each and re-signs
// the tag. Fails when the frame does not hold the tag laid out as expected or the values would
// overflow their 12 bits.
bool widenTrim(uint8_t* frame, size_t size, int channels, int extra, std::string& error) {
    const size_t info = infoOffset(channels);
    const size_t lame = info + kLameBlock;
    const size_t crcAt = lame + kTagCrcField;
    if (size < crcAt + 2 ||
        (std::memcmp(frame + info, "Info", 4) != 0 && std::memcmp(frame + info, "Xing", 4) != 0) ||
        std::memcmp(frame + lame, "LAME", 4) != 0) {
        error = "the encoder's tag frame has an unexpected layout";
        return false;
    }
    const uint16_t stored = uint16_t(frame[crcAt] << 8 | frame[crcAt + 1]);
    if (lameTagCrc(frame, crcAt) != stored) {
        error = "the encoder's tag frame fails its checksum";
        return false;
    }
    uint8_t* field = frame + lame + kDelayField;
    int delay = field[0] << 4 | field[1] >> 4;
    int padding = (field[1] & 0x0F) << 8 | field[2];
    delay += extra;
    padding += extra;
    if (delay > 0xFFF || padding > 0xFFF) {
        error = "loop priming does not fit the tag's delay fields";
        return false;
    }
    field[0] = uint8_t(delay >> 4);
    field[1] = uint8_t((delay & 0x0F) << 4 | padding >> 8);
    field[2] = uint8_t(padding & 0xFF);
    const uint16_t crc = lameTagCrc(frame, crcAt);
    frame[crcAt] = uint8_t(crc >> 8);
    frame[crcAt + 1] = uint8_t(crc & 0xFF);
    return true;
}

// What the encoder is fed: the clip itself, or for a loop the clip wrapped in its own neighbours.
std::vector<float> encoderInput(const Clip& clip, int priming) {
    const size_t n = clip.frames();
    const int ch = clip.channels();
    std::vector<float> in;
    in.reserve((n + 2 * size_t(priming)) * size_t(ch));
    auto push = [&](size_t i) {
        in.push_back(clip.left[i]);
        if (ch == 2) in.push_back(clip.right[i]);
    };
    for (int k = priming; k > 0; --k)
        push((n - size_t(k) % n) % n);
    for (size_t i = 0; i < n; ++i)
        push(i);
    for (int k = 0; k < priming; ++k)
        push(size_t(k) % n);
    return in;
}

} // namespace

uint16_t lameTagCrc(const uint8_t* data, size_t size) {
    uint16_t crc = 0;
    for (size_t i = 0; i < size; ++i) {
        crc ^= data[i];
        for (int b = 0; b < 8; ++b)
            crc = (crc & 1) ? uint16_t((crc >> 1) ^ 0xA001) : uint16_t(crc >> 1);
    }
    return crc;
}

bool encodeMp3(const Clip& clip, const Mp3Settings& settings, std::vector<uint8_t>& out,
               std::string& error) {
    out.clear();
    if (clip.frames() == 0) {
        error = "nothing to encode: the sound is empty";
        return false;
    }
    std::unique_ptr<lame_global_flags, LameDeleter> lame(lame_init());
    if (!lame) {
        error = "the MP3 encoder could not be created";
        return false;
    }
    const int ch = clip.channels();
    lame_set_num_channels(lame.get(), ch);
    lame_set_in_samplerate(lame.get(), kSampleRate);
    lame_set_out_samplerate(lame.get(), kSampleRate);
    lame_set_mode(lame.get(), ch == 1 ? MONO : JOINT_STEREO);
    lame_set_VBR(lame.get(), vbr_off);
    lame_set_brate(lame.get(), settings.bitrateKbps);
    lame_set_quality(lame.get(), settings.quality);
    lame_set_bWriteVbrTag(lame.get(), 1);
    lame_set_write_id3tag_automatic(lame.get(), 0);
    if (lame_init_params(lame.get()) < 0) {
        error = "the MP3 encoder rejected its settings";
        return false;
    }

    const int priming = clip.loop ? kLoopPrimingFrames : 0;
    const std::vector<float> in = encoderInput(clip, priming);
    const int frames = int(in.size() / size_t(ch));
    out.resize(size_t(frames) * 5 / 4 + 7200 + 16384);
    int written = 0;
    const int chunk = 8192;
    for (int start = 0; start < frames; start += chunk) {
        const int count = std::min(chunk, frames - start);
        const int room = int(out.size()) - written;
        int n = ch == 1
                    ? lame_encode_buffer_ieee_float(lame.get(), in.data() + start, nullptr, count,
                                                    out.data() + written, room)
                    : lame_encode_buffer_interleaved_ieee_float(lame.get(),
                                                                in.data() + size_t(start) * 2,
                                                                count, out.data() + written, room);
        if (n < 0) {
            error = "the MP3 encoder failed (code " + std::to_string(n) + ")";
            return false;
        }
        written += n;
    }
    const int flushed =
        lame_encode_flush(lame.get(), out.data() + written, int(out.size()) - written);
    if (flushed < 0) {
        error = "the MP3 encoder failed while flushing (code " + std::to_string(flushed) + ")";
        return false;
    }
    written += flushed;
    out.resize(size_t(written));

    // The stream opens with a placeholder frame; the finished tag replaces it in place.
    uint8_t tag[4096];
    const size_t tagSize = lame_get_lametag_frame(lame.get(), tag, sizeof tag);
    if (tagSize == 0 || tagSize > sizeof tag || tagSize > out.size()) {
        error = "the MP3 encoder gave no tag frame";
        return false;
    }
    if (priming > 0 && !widenTrim(tag, tagSize, ch, priming, error)) return false;
    std::memcpy(out.data(), tag, tagSize);
    return true;
}

} // namespace art::sound
