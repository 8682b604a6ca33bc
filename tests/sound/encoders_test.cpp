// The MP3 and WAV writers on small clips whose every sample is known.
#include <gtest/gtest.h>

#include <cmath>

#include "audio_probe.h"
#include "sound/mp3_encoder.h"
#include "sound/wav_writer.h"

namespace sound_test {
namespace {

using art::sound::Clip;

// The right channel has its own frequency, so swapped or merged channels would not match. The left
// peaks below 0.6 and the right at 0.5, well clear of clipping.
Clip testClip(bool stereo, bool loop) {
    Clip clip;
    clip.loop = loop;
    // Not a whole number of MP3 frames long, so the padding is uneven; whole cycles, so a loop.
    const size_t n = 10000;
    for (size_t i = 0; i < n; ++i) {
        const double t = double(i) / double(n);
        clip.left.push_back(
            float(0.4 * std::sin(2 * M_PI * 30 * t) + 0.2 * std::sin(2 * M_PI * 71 * t)));
        if (stereo) clip.right.push_back(float(0.5 * std::sin(2 * M_PI * 45 * t)));
    }
    return clip;
}

// Signal-to-error ratio, higher is better: 25 dB means the error has about 1/316 of the signal's
// energy. got must be at least as long as want. The floor on noise keeps an exact match from
// dividing by zero.
double errorDb(const std::vector<float>& got, const std::vector<float>& want) {
    double signal = 0, noise = 0;
    for (size_t i = 0; i < want.size(); ++i) {
        signal += double(want[i]) * want[i];
        noise += double(got[i] - want[i]) * (got[i] - want[i]);
    }
    return 10.0 * std::log10(signal / std::max(noise, 1e-12));
}

TEST(Mp3Encoder, TrimmingByTheTagGivesBackExactlyTheClip) {
    for (const bool stereo : {false, true}) {
        int plainDelay = -1;
        // The plain clip has to come first, since its delay is the base the looped one is compared
        // with.
        for (const bool loop : {false, true}) {
            SCOPED_TRACE(std::string(stereo ? "stereo" : "mono") + (loop ? " loop" : ""));
            const Clip clip = testClip(stereo, loop);
            std::vector<uint8_t> bytes;
            std::string error;
            ASSERT_TRUE(art::sound::encodeMp3(clip, {stereo ? 128 : 96, 3}, bytes, error)) << error;
            const Mp3Info info = probeMp3(bytes);
            ASSERT_TRUE(info.valid) << info.error;
            EXPECT_TRUE(info.tagCrcOk) << "players ignore a tag whose checksum fails";
            EXPECT_EQ(info.channels, stereo ? 2 : 1);
            if (!loop) {
                plainDelay = info.delay;
            } else {
                EXPECT_EQ(info.delay - plainDelay, art::sound::kLoopPrimingFrames);
            }

            Pcm pcm;
            ASSERT_TRUE(decodeMp3(bytes, pcm, error)) << error;
            // This has to stop the test on a mismatch, because errorDb indexes the decoded samples
            // by the clip's length.
            ASSERT_EQ(pcm.left.size(), clip.frames());
            // Aligned to the sample: a trim off by even one sample would wreck this match.
            EXPECT_GT(errorDb(pcm.left, clip.left), 25.0);
            if (stereo) {
                EXPECT_GT(errorDb(pcm.right, clip.right), 25.0);
            }
        }
    }
}

TEST(Mp3Encoder, RefusesAnEmptyClip) {
    std::vector<uint8_t> bytes;
    std::string error;
    // A default Clip has no samples; the refusal must also come with a reason.
    EXPECT_FALSE(art::sound::encodeMp3(Clip{}, {}, bytes, error));
    EXPECT_FALSE(error.empty());
}

TEST(WavWriter, WritesAPlainHeaderAndRoundedClampedSamples) {
    Clip clip;
    clip.left = {0.f, 1.5f, -1.5f, 0.5f};
    clip.right = {-0.25f, 0.f, 1.f, -1.f};
    const std::vector<uint8_t> bytes = art::sound::encodeWav(clip);
    // A 44-byte header, then 4 frames of two 16-bit samples.
    ASSERT_EQ(bytes.size(), 44u + 4 * 4);
    auto u16 = [&](size_t at) { return unsigned(bytes[at] | bytes[at + 1] << 8); };
    auto u32 = [&](size_t at) { return u16(at) | u16(at + 2) << 16; };
    EXPECT_EQ(u32(4), bytes.size() - 8);
    EXPECT_EQ(u16(20), 1u); // integer PCM
    EXPECT_EQ(u16(22), 2u);
    EXPECT_EQ(u32(24), 44100u);
    EXPECT_EQ(u32(28), 44100u * 4);
    EXPECT_EQ(u16(32), 4u);
    EXPECT_EQ(u16(34), 16u);
    EXPECT_EQ(u32(40), 16u);
    // Left and right alternate. Full scale is 32767 both ways, so 1.5 and -1.5 clamp to 32767 and
    // -32767. Rounding goes to the nearest value: 0.5 gives 16383.5 and becomes 16384, -0.25 gives
    // -8191.75 and becomes -8192.
    const int16_t want[] = {0, -8192, 32767, 0, -32767, 32767, 16384, -32767};
    for (size_t i = 0; i < 8; ++i)
        EXPECT_EQ(int16_t(u16(44 + 2 * i)), want[i]) << "sample " << i;
}

} // namespace
} // namespace sound_test
