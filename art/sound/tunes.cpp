// The game's three music loops, written out as chords, melodies and grooves for the sequencer.
// All are bright major-key seaside tunes, each with its own lead instrument and tempo.
#include "sound/music.h"

#include <string>
#include <vector>

namespace art::sound::music {
namespace {

using I = Instrument;

// The title screen: a bouncy calypso with a steel pan lead.
Song mainMenu() {
    Song s;
    s.bpm = 126;
    s.seed = 0x4D41494E;
    s.chords = {"F", "Bb", "C7", "F", "Dm", "Gm", "C7", "F", "Bb", "C7", "F", "C7"};
    s.parts = {
        {I::SteelPan,
         "f5 - c5 - a4 c5 f5 g5 | a5 - g5 f5 d5 - f5 - | e5 - g5 - c6 - bb5 g5 | a5 - - f5 c5 - . "
         ". |"
         "d5 - f5 a5 d6 - a5 f5 | g5 - bb5 - d6 - c6 bb5 | a5 g5 e5 c5 g5 - e5 c5 | f5 - - - a5 - "
         "c6 - |"
         "d6 - bb5 f5 d5 f5 bb5 - | c6 - bb5 g5 e5 g5 c6 - | a5 g5 f5 c5 a4 c5 f5 a5 | g5 - e5 - "
         "c5 - e5 g5",
         0.5, false, 4, 0.5f, 0.15f, 0.25f},
        // clang-format off
        {I::Ukulele, ". c . c . c - c", 0.5, true, 4, 0.32f, -0.3f, 0.1f, 0.012},
        {I::Bass, "1 - . 5 8 . 5 .", 0.5, true, 2, 0.7f, 0.f},
        {I::Shaker, "o . x . o . x . o . x . o . x .", 0.25, false, 4, 0.22f, 0.4f},
        {I::Conga, "l . h h l . h .", 0.5, false, 4, 0.32f, -0.2f},
        {I::Kick, "x . x .", 1.0, false, 4, 0.45f, 0.f},
        {I::Waves, "w - - w - -", 4.0, false, 4, 0.2f, 0.f},
        // clang-format on
    };
    return s;
}

// The tutorial: slower and gentle, marimba and bells over the surf.
Song tutorial() {
    Song s;
    s.bpm = 100;
    s.seed = 0x54555452;
    s.chords = {"G", "Em", "C", "D", "G", "Em", "Am", "D7"};
    s.parts = {
        {I::Glock,
         "d5 - - b4 d5 - g5 - | e5 - - - b4 - e5 - | g5 - e5 - c5 - e5 g5 | f#5 - - - a5 - f#5 - |"
         "g5 - b5 - d6 - b5 - | g5 - e5 - b4 - e5 - | c6 - a5 - e5 - a5 c6 | b5 - a5 - f#5 - d5 -",
         0.5, false, 4, 0.34f, 0.2f, 0.3f},
        // clang-format off
        {I::Marimba, "1 5 8 10 12 10 8 5", 0.5, true, 4, 0.34f, -0.25f, 0.1f},
        {I::Pad, "c - - - - - - -", 0.5, true, 3, 0.16f, 0.f},
        {I::Bass, "1 - - - 5 - - -", 0.5, true, 2, 0.55f, 0.f},
        {I::Shaker, ". o . o . o . o", 0.5, false, 4, 0.14f, 0.35f},
        {I::Waves, "w - . w - - . .", 4.0, false, 4, 0.3f, 0.f},
        // clang-format on
    };
    return s;
}

// `bar` written n times, as bars of a pattern.
std::string bars(const std::string& bar, int n) {
    std::string out;
    for (int i = 0; i < n; ++i)
        out += (i ? " | " : "") + bar;
    return out;
}

// The level map, which goes on playing through every level (up to 15 minutes): quicker, with a
// tin-whistle lead and hand claps, and long enough not to wear thin - 36 bars (62 s) in four
// sections: the tune (A), a bridge where the lead rests and a glockenspiel answers (B), the tune
// again (A), and a four-bar break with the drums out that leads back to the start.
Song levelSelect() {
    Song s;
    s.bpm = 140;
    s.seed = 0x4C45564C;
    const std::vector<std::string> a = {"C",  "Am", "F", "G", "C", "Am",
                                        "Dm", "G",  "F", "G", "C", "G"};
    const std::vector<std::string> b = {"F", "G", "Em", "Am", "Dm", "G", "C", "C"};
    const std::vector<std::string> brk = {"F", "G", "Am", "G"};
    for (const auto* section : {&a, &b, &a, &brk})
        s.chords.insert(s.chords.end(), section->begin(), section->end());

    const std::string tune =
        "e5 - g5 - c6 - g5 e5 | a5 - - g5 e5 - c5 - | f5 - a5 - c6 - a5 f5 | g5 - - - d5 - g5 - |"
        "e5 g5 c6 g5 e5 g5 c6 e6 | d6 - c6 - a5 - e5 - | f5 - a5 - d6 - c6 a5 | b5 - - - g5 - - - |"
        "a5 - c6 - f6 - c6 a5 | b5 - d6 - g6 - d6 b5 | c6 - g5 - e5 - g5 - | d5 - g5 - b5 - d6 -";
    const std::string bridge =
        "a5 - - c6 a5 - f5 - | g5 - b5 - d6 - - - | e6 - d6 - b5 - g5 - | a5 - - - - - . . |"
        ". . . . . . . . | . . . . . . . . | e5 - g5 - c6 - e6 - | d6 - c6 - g5 - - - ";
    const std::string breakLead = bars(". . . . . . . .", 3) + " | . . . . b4 - d5 -";
    const std::string lead = tune + " | " + bridge + " | " + tune + " | " + breakLead;

    // The glockenspiel answers only where the lead rests.
    const std::string answer = bars(". . . . . . . .", 16) +
                               " | d6 - f6 - a6 - f6 - | g6 - f6 - d6 - b5 - | " +
                               bars(". . . . . . . .", 14) +
                               " | c6 - . e6 - . g6 - | b5 - - - . . . . | a5 - c6 - e6 - c6 - "
                               "| g5 - - - . . . .";
    // Drums play through A and B and drop out for the break.
    const std::string kick = bars("x x x x", 32) + " | " + bars(". . . .", 3) + " | . . x x";
    const std::string clap = bars(". x . x", 32) + " | " + bars(". . . .", 3) + " | . . . x";
    s.parts = {
        {I::Whistle, lead, 0.5, false, 4, 0.38f, 0.1f, 0.2f},
        {I::Glock, answer, 0.5, false, 4, 0.3f, -0.2f, 0.3f},
        // clang-format off
        {I::Ukulele, "c . c c . c c .", 0.5, true, 4, 0.28f, -0.35f, 0.08f, 0.01},
        {I::Marimba, "1 . 5 . 3 . 5 .", 0.5, true, 5, 0.18f, 0.4f, 0.15f},
        {I::Bass, "1 . 8 . 5 . 8 .", 0.5, true, 2, 0.6f, 0.f},
        {I::Kick, kick, 1.0, false, 4, 0.42f, 0.f},
        {I::Clap, clap, 1.0, false, 4, 0.28f, 0.05f, 0.1f},
        {I::Shaker, "x o o x o o x o", 0.25, false, 4, 0.16f, 0.3f},
        {I::Waves, "w - - - . .", 4.0, false, 4, 0.18f, 0.f},
        // clang-format on
    };
    return s;
}

} // namespace

Song song(Tune tune) {
    switch (tune) {
    case Tune::MainMenu:
        return mainMenu();
    case Tune::Tutorial:
        return tutorial();
    case Tune::LevelSelect:
        return levelSelect();
    }
    return mainMenu();
}

} // namespace art::sound::music
