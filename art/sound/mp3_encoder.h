// Encodes a clip as constant-bitrate MP3 with LAME, led by an Info/LAME tag frame that tells
// decoders the encoder delay and padding, so they can trim them and play the exact samples.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "sound/clip.h"

namespace art::sound {

struct Mp3Settings {
    int bitrateKbps = 96;
    // LAME's quality knob: 0 best and slowest, 9 worst.
    int quality = 3;
};

// Samples of the loop's own end fed before its start (and of its start after its end) when a loop
// is encoded, so the encoder sees the seam as the player will; the tag's delay and padding grow
// by the same amount so a trimming decoder plays exactly the loop.
inline constexpr int kLoopPrimingFrames = 1152;

bool encodeMp3(const Clip& clip, const Mp3Settings& settings, std::vector<uint8_t>& out,
               std::string& error);

// CRC-16 of the LAME tag (polynomial 0x8005, reflected, starting at 0).
uint16_t lameTagCrc(const uint8_t* data, size_t size);

} // namespace art::sound
