// Encodes a clip as a plain 16-bit PCM WAV file.
#pragma once

#include <cstdint>
#include <vector>

#include "sound/clip.h"

namespace art::sound {

std::vector<uint8_t> encodeWav(const Clip& clip);

// The clip's sample as the 16-bit value written, rounded and clamped.
int16_t toPcm16(float v);

} // namespace art::sound
