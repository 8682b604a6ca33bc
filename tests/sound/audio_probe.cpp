/*
 * Turns MP3 or WAV bytes into float samples per channel, or into an error text when the bytes do
 * not hold together. readSound loads a file and picks the reader by its first four bytes.
 * decodeMp3 runs probeMp3 first, so a stream whose frames do not line up is refused before the
 * decoder sees it, and the delay and padding found there decide which decoded samples are kept. No
 * state is kept between calls.
 */
#include "audio_probe.h"

#include <lame/lame.h>

#include <cstring>
#include <fstream>
#include <iterator>

namespace sound_test {
namespace {

// size is the whole frame in bytes, its four header bytes included, so adding it to a frame's
// position gives the next frame.
struct FrameHeader {
    int bitrateKbps = 0, sampleRate = 0, channels = 0, size = 0;
};

// MPEG-1 Layer III only: everything the generator writes is 44.1 kHz MPEG-1.
bool parseHeader(const uint8_t* p, FrameHeader& h) {
    // A frame starts with eleven set bits: the whole first byte and the top three of the second.
    // The caller must have four readable bytes at p.
    if (p[0] != 0xFF || (p[1] & 0xE0) != 0xE0) return false;
    const int version = (p[1] >> 3) & 3, layer = (p[1] >> 1) & 3;
    if (version != 3 || layer != 1) return false;
    // Indexed by the header's four bitrate bits, in kbit/s. The 0 (free format) and the -1 entries
    // give no usable frame size, so they are rejected below.
    static const int rates[] = {0,   32,  40,  48,  56,  64,  80,  96,
                                112, 128, 160, 192, 224, 256, 320, -1};
    static const int freqs[] = {44100, 48000, 32000, -1};
    h.bitrateKbps = rates[p[2] >> 4];
    h.sampleRate = freqs[(p[2] >> 2) & 3];
    if (h.bitrateKbps <= 0 || h.sampleRate <= 0) return false;
    // Mode 3 is single channel; the other three modes all carry two.
    h.channels = ((p[3] >> 6) & 3) == 3 ? 1 : 2;
    // A frame holds 1152 samples, hence 1152 / 8 * 1000 = 144000. At 128 kbit/s and 44100 Hz the
    // division gives 417 bytes, or 418 with the padding bit set.
    h.size = 144000 * h.bitrateKbps / h.sampleRate + ((p[2] >> 1) & 1);
    return true;
}

// Bitwise CRC-16, lowest bit first, starting from 0. The single byte 0x01 gives 0xC0C1, and no
// bytes give 0.
uint16_t tagCrc(const uint8_t* data, size_t size) {
    uint16_t crc = 0;
    for (size_t i = 0; i < size; ++i) {
        crc ^= data[i];
        for (int b = 0; b < 8; ++b)
            crc = (crc & 1) ? uint16_t((crc >> 1) ^ 0xA001) : uint16_t(crc >> 1);
    }
    return crc;
}

size_t id3Length(const std::vector<uint8_t>& b) {
    if (b.size() < 10 || std::memcmp(b.data(), "ID3", 3) != 0) return 0;
    // The size has seven bits in each byte and leaves out the ten-byte tag header. Size bytes 0,
    // 0, 2, 1 mean 2 * 128 + 1 = 257, so the audio starts at byte 267.
    return 10 + (size_t(b[6] & 0x7F) << 21 | size_t(b[7] & 0x7F) << 14 | size_t(b[8] & 0x7F) << 7 |
                 size_t(b[9] & 0x7F));
}

} // namespace

// A file that cannot be opened gives an empty vector, which readSound reports as an error.
std::vector<uint8_t> readBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<uint8_t>((std::istreambuf_iterator<char>(in)),
                                std::istreambuf_iterator<char>());
}

double Mp3Info::seconds() const {
    if (!valid || sampleRate == 0) return 0.0;
    // Delay and padding stay at -1 without a tag, so they count only with one. Ten frames with
    // delay 576 and padding 944 leave 11520 - 1520 = 10000 samples, about 0.227 s.
    const long samples = long(audioFrames) * 1152 - (hasInfoTag ? long(delay + padding) : 0L);
    return double(samples) / sampleRate;
}

// Each early return leaves valid false and sets error; the fields filled so far stay as they are.
Mp3Info probeMp3(const std::vector<uint8_t>& bytes) {
    Mp3Info info;
    size_t pos = id3Length(bytes);
    info.startsWithId3 = pos > 0;
    bool first = true;
    while (pos + 4 <= bytes.size()) {
        FrameHeader h;
        if (!parseHeader(bytes.data() + pos, h)) {
            info.error = "no frame header at byte " + std::to_string(pos);
            return info;
        }
        if (pos + size_t(h.size) > bytes.size()) {
            info.error = "the last frame is cut short";
            return info;
        }
        const uint8_t* frame = bytes.data() + pos;
        // The tag sits after the four header bytes and the side information, which takes 17 bytes
        // for mono and 32 for stereo.
        const size_t xing = 4 + (h.channels == 1 ? 17 : 32);
        if (first) {
            info.sampleRate = h.sampleRate;
            info.channels = h.channels;
            // 156 bytes from the tag's start reach exactly to the end of its checksum (120 + 34 +
            // 2), so the reads below stay inside the frame.
            if (size_t(h.size) >= xing + 156 && (std::memcmp(frame + xing, "Info", 4) == 0 ||
                                                 std::memcmp(frame + xing, "Xing", 4) == 0)) {
                info.hasInfoTag = true;
                const uint8_t* lame = frame + xing + 120;
                const uint8_t* f = lame + 21;
                // Two 12-bit values share three bytes: 0x24 0x03 0xB0 is delay 0x240 = 576 and
                // padding 0x3B0 = 944.
                info.delay = f[0] << 4 | f[1] >> 4;
                info.padding = (f[1] & 0x0F) << 8 | f[2];
                // The checksum covers the frame from its first header byte up to the checksum
                // itself, which is stored high byte first.
                const size_t crcAt = size_t(lame + 34 - frame);
                info.tagCrcOk =
                    std::memcmp(lame, "LAME", 4) == 0 &&
                    tagCrc(frame, crcAt) == uint16_t(frame[crcAt] << 8 | frame[crcAt + 1]);
            } else {
                // Without a tag the first frame is sound like the rest and has to be counted.
                ++info.audioFrames;
            }
            first = false;
        } else {
            if (h.sampleRate != info.sampleRate || h.channels != info.channels) {
                info.error = "frame format changes at byte " + std::to_string(pos);
                return info;
            }
            ++info.audioFrames;
        }
        pos += size_t(h.size);
    }
    if (first) {
        info.error = "no MPEG audio frame";
        return info;
    }
    // One to three leftover bytes are too few for a header, so they end the loop and show up here.
    info.valid = pos == bytes.size();
    if (!info.valid) info.error = "trailing bytes after the last frame";
    return info;
}

bool decodeMp3(const std::vector<uint8_t>& bytes, Pcm& out, std::string& error) {
    const Mp3Info info = probeMp3(bytes);
    if (!info.valid) {
        error = info.error;
        return false;
    }
    hip_t hip = hip_decode_init();
    std::vector<short> left, right;
    std::vector<short> l(1152 * 4), r(1152 * 4);
    mp3data_struct data{};
    std::vector<uint8_t> copy = bytes; // the decoder takes a non-const buffer
    // Feed the stream in pieces, then keep asking until the decoder has given out every frame
    // it still holds.
    for (size_t pos = 0; pos <= copy.size();) {
        // Once all bytes are fed, len is 0 and one last call with no input drains the decoder
        // before the break below.
        const size_t len = std::min<size_t>(1024, copy.size() - pos);
        int n = hip_decode1_headers(hip, len ? copy.data() + pos : nullptr, len, l.data(), r.data(),
                                    &data);
        // n is the number of samples per channel: 0 means the decoder needs more input, below 0 is
        // an error.
        while (n > 0) {
            left.insert(left.end(), l.begin(), l.begin() + n);
            right.insert(right.end(), r.begin(), r.begin() + n);
            n = hip_decode1_headers(hip, nullptr, 0, l.data(), r.data(), &data);
        }
        if (n < 0) {
            hip_decode_exit(hip);
            error = "the decoder rejected the stream";
            return false;
        }
        if (len == 0) break;
        pos += len;
    }
    hip_decode_exit(hip);
    // This decoder adds 529 samples of its own delay to the encoder's.
    const size_t skip = info.hasInfoTag ? size_t(info.delay) + 529 : 0;
    const size_t keep =
        info.hasInfoTag ? info.audioFrames * 1152 - size_t(info.delay + info.padding) : left.size();
    // Checked before copying, because the loop below indexes up to skip + keep. out is still
    // untouched if this fails.
    if (skip + keep > left.size()) {
        error = "the stream decodes to " + std::to_string(left.size()) +
                " samples, fewer than the " + std::to_string(skip + keep) + " its tag promises";
        return false;
    }
    out = {};
    out.sampleRate = info.sampleRate;
    out.channels = info.channels;
    for (size_t i = skip; i < skip + keep; ++i) {
        out.left.push_back(float(left[i]) / 32768.f);
        if (info.channels == 2) out.right.push_back(float(right[i]) / 32768.f);
    }
    return true;
}

bool readWav(const std::vector<uint8_t>& b, Pcm& out, std::string& error) {
    auto u16 = [&](size_t at) { return unsigned(b[at] | b[at + 1] << 8); };
    auto u32 = [&](size_t at) { return u16(at) | u16(at + 2) << 16; };
    if (b.size() < 12 || std::memcmp(b.data(), "RIFF", 4) != 0 ||
        std::memcmp(b.data() + 8, "WAVE", 4) != 0) {
        error = "no RIFF/WAVE header";
        return false;
    }
    // The RIFF size leaves out its own field and the four bytes before it.
    if (u32(4) + 8 != b.size()) {
        error = "the RIFF size does not match the file";
        return false;
    }
    out = {};
    int bits = 0;
    for (size_t pos = 12; pos + 8 <= b.size();) {
        const size_t size = u32(pos + 4);
        if (pos + 8 + size > b.size()) break;
        if (std::memcmp(b.data() + pos, "fmt ", 4) == 0 && size >= 16) {
            if (u16(pos + 8) != 1) break;
            out.channels = int(u16(pos + 10));
            out.sampleRate = int(u32(pos + 12));
            bits = int(u16(pos + 22));
        } else if (std::memcmp(b.data() + pos, "data", 4) == 0 && bits == 16 && out.channels > 0) {
            // One frame is two bytes per channel, so 16 bytes of stereo are 4 frames; an
            // incomplete last frame is dropped.
            const size_t frames = size / (2 * size_t(out.channels));
            for (size_t i = 0; i < frames; ++i) {
                const size_t at = pos + 8 + i * 2 * size_t(out.channels);
                // The cast brings back the sign: 0xE000 reads as 57344, becomes -8192 and gives
                // -0.25.
                out.left.push_back(float(int16_t(u16(at))) / 32768.f);
                if (out.channels == 2) out.right.push_back(float(int16_t(u16(at + 2))) / 32768.f);
            }
            return true;
        }
        // Chunks start at even offsets, so a chunk of 5 bytes takes 8 + 5 + 1 = 14.
        pos += 8 + size + (size & 1);
    }
    error = "no 16-bit PCM format and data chunks";
    return false;
}

bool readSound(const std::filesystem::path& path, Pcm& out, std::string& error) {
    const std::vector<uint8_t> bytes = readBytes(path);
    if (bytes.empty()) {
        error = "cannot read " + path.string();
        return false;
    }
    // By what the file holds, not by its name.
    const bool wav = bytes.size() >= 4 && std::memcmp(bytes.data(), "RIFF", 4) == 0;
    return wav ? readWav(bytes, out, error) : decodeMp3(bytes, out, error);
}

} // namespace sound_test
