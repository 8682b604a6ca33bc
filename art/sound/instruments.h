// The music's instruments: each renders one note as a mono buffer that starts at the note's
// onset and includes its release tail.
#pragma once

#include "sound/dsp.h"

namespace art::sound::music {

enum class Instrument {
    SteelPan, // bright ringing lead
    Marimba,  // wooden mallet, for arpeggios
    Ukulele,  // plucked string, for strummed chords
    Bass,     // round plucked bass
    Pad,      // soft sustained chord bed
    Glock,    // small bells for sparkling melodies
    Whistle,  // breathy tin-whistle lead
    Kick,     // soft bass drum
    Clap,     // hand clap on the back beat
    Shaker,   // shaker on the off-beats
    Conga,    // hand drum; pitch picks high or low skin
    Waves,    // a swell of surf; the note's length is the swell's
};

// `hz` is the pitch (drums use it only to pick their tuning), `held` seconds the note is held,
// `velocity` 0 to 1. The noise stream supplies the variation of noisy instruments.
Samples playNote(Instrument instrument, double hz, double held, float velocity, Noise& noise);

} // namespace art::sound::music
