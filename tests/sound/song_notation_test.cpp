// The music's notation: written-out patterns, chord symbols and chord-degree patterns.
#include <gtest/gtest.h>

#include "sound/music.h"

namespace sound_test {
namespace {

using namespace art::sound::music;

// Beats are in quarter-note style units of the pattern, and pitch is a MIDI number: c4 is 60, c5
// is 72.
struct Expected {
    double beat, beats, midi;
};

// Events are compared index by index, so their order counts. The size check comes first because
// ASSERT_EQ leaves this helper on a mismatch, before got[i] could run past the end.
void expectEvents(const std::vector<NoteEvent>& got, const std::vector<Expected>& want) {
    ASSERT_EQ(got.size(), want.size());
    for (size_t i = 0; i < want.size(); ++i) {
        EXPECT_DOUBLE_EQ(got[i].beat, want[i].beat) << "event " << i;
        EXPECT_DOUBLE_EQ(got[i].beats, want[i].beats) << "event " << i;
        EXPECT_DOUBLE_EQ(got[i].midi, want[i].midi) << "event " << i;
    }
}

// Each token takes one step of 0.5 beats and "|" takes none. In the first row c5 and its hold fill
// steps 0 and 1, giving 1.0 beat; step 2 rests; both notes of e5+g5 start at step 3, beat 1.5.
TEST(SongNotation, PatternsReadNotesHoldsRestsAndDrums) {
    const struct {
        const char* pattern;
        std::vector<Expected> events;
    } cases[] = {
        // clang-format off
        {"c5 - . e5+g5", {{0, 1.0, 72}, {1.5, 0.5, 76}, {1.5, 0.5, 79}}},
        {"f#4 | bb3 - -", {{0, 0.5, 66}, {0.5, 1.5, 58}}},
        {". - c4", {{1.0, 0.5, 60}}}, // a hold after a rest holds nothing
        {"x . h l", {{0, 0.5, 60}, {1.0, 0.5, 76}, {1.5, 0.5, 57}}},
        {"c5 zz c5", {{0, 0.5, 72}, {1.0, 0.5, 72}}}, // an unknown token is a rest
        // clang-format on
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pattern);
        expectEvents(parsePattern(c.pattern, 0.5), c.events);
    }
}

// The first number is the root's MIDI pitch, the others are semitones above it. A symbol that
// cannot be read gives an empty list, which the check of the songs' chords relies on.
TEST(SongNotation, ChordSymbolsGiveRootAndIntervals) {
    EXPECT_EQ(parseChord("C"), (std::vector<int>{60, 0, 4, 7}));
    EXPECT_EQ(parseChord("Bb"), (std::vector<int>{70, 0, 4, 7}));
    EXPECT_EQ(parseChord("F#m"), (std::vector<int>{66, 0, 3, 7}));
    EXPECT_EQ(parseChord("D7"), (std::vector<int>{62, 0, 4, 7, 10}));
    EXPECT_EQ(parseChord("Am7"), (std::vector<int>{69, 0, 3, 7, 10}));
    EXPECT_TRUE(parseChord("H").empty());
    EXPECT_TRUE(parseChord("Csus").empty());
}

// Here C sits at 48: 8 is its octave (60), 10 the third above that (64), 5l the fifth an octave
// down (55 - 12 = 43), and c the whole chord, held for two steps.
TEST(SongNotation, ChordalPartsPlayDegreesOfEachBarsChord) {
    Part part{Instrument::Bass, "1 3 5 8 10 5l c -", 0.5, true, 3};
    const std::vector<NoteEvent> events = chordalEvents(part, {"C", "Am"}, 4);
    expectEvents(events, {
                             // clang-format off
        {0.0, 0.5, 48}, {0.5, 0.5, 52}, {1.0, 0.5, 55}, {1.5, 0.5, 60}, {2.0, 0.5, 64}, {2.5, 0.5, 43},
        {3.0, 1.0, 48}, {3.0, 1.0, 52}, {3.0, 1.0, 55},
        {4.0, 0.5, 57}, {4.5, 0.5, 60}, {5.0, 0.5, 64}, {5.5, 0.5, 69}, {6.0, 0.5, 72}, {6.5, 0.5, 52},
        {7.0, 1.0, 57}, {7.0, 1.0, 60}, {7.0, 1.0, 64},
                             // clang-format on
                         });
}

TEST(SongNotation, EverySongLoopIsAWholeNumberOfSamplesPerBeat) {
    for (Tune tune : {Tune::MainMenu, Tune::Tutorial, Tune::LevelSelect}) {
        const Song s = song(tune);
        // At 120 bpm a beat is 2646000 / 120 = 22050 samples with nothing left over.
        EXPECT_EQ((44100 * 60) % s.bpm, 0) << "bpm " << s.bpm << " puts beats between samples";
        for (const std::string& chord : s.chords)
            EXPECT_FALSE(parseChord(chord).empty()) << chord;
        const double seconds = double(loopFrames(s)) / 44100;
        // The menus' loops are short; the one under the levels runs a minute or more.
        EXPECT_GE(seconds, tune == Tune::LevelSelect ? 60.0 : 15.0);
        EXPECT_LE(seconds, tune == Tune::LevelSelect ? 90.0 : 30.0);
    }
}

} // namespace
} // namespace sound_test
