// How a generated sound is stored for delivery. Every file is MP3, whatever its name ends in:
// the file names are part of the game's interface, the encoding is ours, and MP3 is what both
// the desktop's mixer and the browsers' audio decoding read. Music, the largest files and the
// first ones a phone downloads, goes at a rate that keeps the download small.
#pragma once

#include "sound/clip.h"
#include "sound/mp3_encoder.h"

namespace art::sound {

inline Mp3Settings deliveryEncoding(const Clip& clip) {
    // Music is stereo and longer; effects are mono and mostly short transients.
    return clip.stereo() ? Mp3Settings{80, 2} : Mp3Settings{96, 2};
}

} // namespace art::sound
