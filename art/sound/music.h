// The music loops: a small step sequencer that renders a song of chord-driven and written-out
// parts into a stereo loop whose end runs seamlessly into its start.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "sound/clip.h"
#include "sound/instruments.h"

namespace art::sound::music {

// One voice of a song. Its pattern is a list of steps separated by spaces ('|' may mark bars):
// a note "c5", "f#4", "bb3" or several joined by '+', '-' holding the previous step on, '.'
// a rest, and for drums 'x' (hit), 'X' (accent), 'o' (ghost), 'h'/'l' (high/low drum),
// 'w' (a wave swell). A chordal part's pattern is one bar of chord degrees played over each
// bar's chord: '1' '3' '5' '7' and '8' '10' '12' an octave up, an 'l' suffix an octave down,
// 'c' the whole chord.
struct Part {
    Instrument instrument;
    std::string pattern;
    double stepBeats = 0.5;
    bool chordal = false;
    int octave = 4; // chordal parts: the octave the chord roots sit in
    float gain = 1.f;
    float pan = 0.f;    // -1 left to 1 right
    float echo = 0.f;   // send to the ping-pong echo
    double strum = 0.0; // seconds between the strings of a 'c' chord
};

struct Song {
    int bpm = 120; // chosen so a beat is a whole number of samples
    int beatsPerBar = 4;
    std::vector<std::string> chords; // one per bar; the song is this many bars long
    std::vector<Part> parts;
    double echoBeats = 0.75;
    float echoFeedback = 0.35f;
    uint64_t seed = 1;
};

struct NoteEvent {
    double beat;  // onset from the start of the pattern
    double beats; // how long it is held
    double midi;
    float velocity;
};

// Reads a written-out pattern. Tokens it does not know are skipped as rests.
std::vector<NoteEvent> parsePattern(std::string_view pattern, double stepBeats);
// How many steps a pattern has.
size_t tokensLength(std::string_view pattern);
// Semitones of a chord symbol ("F", "Bb", "C7", "Dm", "Am7", "Gmaj7") above middle C's octave:
// the root as a MIDI note in octave 4 first, then the chord tones as intervals. Empty if unknown.
std::vector<int> parseChord(std::string_view symbol);
// Expands a chordal part over the song's chords.
std::vector<NoteEvent> chordalEvents(const Part& part, const std::vector<std::string>& chords,
                                     int beatsPerBar);

size_t loopFrames(const Song& song);
Clip renderSong(const Song& song);

enum class Tune { MainMenu, Tutorial, LevelSelect };
Song song(Tune tune);

} // namespace art::sound::music
