// A finished sound ready for encoding: one or two channels at kSampleRate, and whether it is a
// loop (its end must run straight into its start).
#pragma once

#include "sound/dsp.h"

namespace art::sound {

struct Clip {
    Samples left;
    Samples right; // empty for a mono clip
    bool loop = false;

    bool stereo() const { return !right.empty(); }
    size_t frames() const { return left.size(); }
    int channels() const { return stereo() ? 2 : 1; }
};

} // namespace art::sound
