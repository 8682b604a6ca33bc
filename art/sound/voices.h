// Customer voices: short happy phrases spoken by the system's speech synthesiser (espeak-ng)
// and then pitched and shaped; a synthesised chirp stands in when the synthesiser cannot run.
#pragma once

#include <string>

#include "sound/dsp.h"

namespace art::sound::voices {

struct Speaker {
    const char* phrase;
    const char* voice; // the synthesiser's voice and variant
    int pitch;         // the synthesiser's base pitch, 0 to 99
    int speed;         // words per minute
    double shift;      // resampling factor on top: above 1 raises pitch and quickens, for children
    bool child;
};

inline constexpr int kChildVoices = 7;
inline constexpr int kAdultVoices = 6;

// n counts from 1; out of range yields nullptr.
const Speaker* childVoice(int n);
const Speaker* adultVoice(int n);

// Speaks the phrase by running `program` with the speaker's settings into a temporary WAV file.
// When the program is missing or fails, returns chirp(speaker) instead and logs one warning for
// the whole run (the game still gets a voice, only a plainer one).
Samples speak(const Speaker& speaker, const std::string& program = "espeak-ng");

// A wordless, voice-like chirp with one syllable per vowel group of the phrase.
Samples chirp(const Speaker& speaker);

// How many fallback warnings this process has logged (at most one).
int fallbackWarnings();

} // namespace art::sound::voices
