/*
 * Turns the text of a song into timed notes and works out the loop's length in samples. Both
 * pattern readers share one tokenizer and advance a beat counter by one step per token, emitting
 * the events that renderSong later plays. Written-out parts name their pitches or drums directly,
 * while chordal parts have each bar's symbol resolved by parseChord and then pick degrees from it.
 * Nothing is kept between calls.
 */
#include <algorithm>
#include <cctype>
#include <cmath>

#include "sound/music.h"

namespace art::sound::music {
namespace {

// "c5" -> 72, "f#4" -> 66, "bb3" -> 58; -1 if the token is no note.
int noteNumber(std::string_view token) {
    if (token.size() < 2) return -1;
    static const int letters[] = {9, 11, 0, 2, 4, 5, 7}; // a b c d e f g
    const char letter = char(std::tolower(static_cast<unsigned char>(token[0])));
    if (letter < 'a' || letter > 'g') return -1;
    int semitone = letters[letter - 'a'];
    size_t i = 1;
    if (token[i] == '#')
        ++semitone, ++i;
    else if (token[i] == 'b' && i + 1 < token.size())
        --semitone, ++i;
    // Exactly one octave digit must remain. The length test comes first, so "c#", which leaves i
    // past the end, is refused without reading token[i].
    if (i + 1 != token.size() || !std::isdigit(static_cast<unsigned char>(token[i]))) return -1;
    return 12 * (token[i] - '0' + 1) + semitone;
}

// The views point into pattern, so its text must outlive them. Runs of separators yield no empty
// tokens, so a bar mark takes no time.
std::vector<std::string_view> tokens(std::string_view pattern) {
    std::vector<std::string_view> out;
    size_t i = 0;
    while (i < pattern.size()) {
        while (i < pattern.size() && (pattern[i] == ' ' || pattern[i] == '|' || pattern[i] == '\n'))
            ++i;
        size_t j = i;
        while (j < pattern.size() && pattern[j] != ' ' && pattern[j] != '|' && pattern[j] != '\n')
            ++j;
        if (j > i) out.push_back(pattern.substr(i, j - i));
        i = j;
    }
    return out;
}

struct Drum {
    char token;
    double midi;
    float velocity;
};
// Matching is case-sensitive: 'x' plays at 0.8 and 'X' at full velocity. A character missing here
// produces no event, which is how '.' becomes a rest.
constexpr Drum kDrums[] = {{'x', 60, 0.8f}, {'X', 60, 1.f},   {'o', 60, 0.45f}, {'h', 76, 0.75f},
                           {'H', 76, 1.f},  {'l', 57, 0.75f}, {'w', 60, 0.8f}};

} // namespace

// renderSong multiplies this by the step length to find where a written pattern repeats, so rests
// and holds count too.
size_t tokensLength(std::string_view pattern) { return tokens(pattern).size(); }

std::vector<NoteEvent> parsePattern(std::string_view pattern, double stepBeats) {
    std::vector<NoteEvent> events;
    size_t lastStepStart = 0; // events of the most recent sounding step, which '-' extends
    bool holding = false;
    double beat = 0;
    for (std::string_view token : tokens(pattern)) {
        if (token == "-") {
            // Every note of a joined chord lengthens together. With half-beat steps, "f5 - c5"
            // holds f5 for one beat and starts c5 at beat 1.
            if (holding)
                for (size_t k = lastStepStart; k < events.size(); ++k)
                    events[k].beats += stepBeats;
        } else {
            const size_t before = events.size();
            if (token.size() == 1) {
                for (const Drum& d : kDrums)
                    if (d.token == token[0])
                        events.push_back({beat, stepBeats, d.midi, d.velocity});
            } else {
                size_t start = 0;
                while (start <= token.size()) {
                    size_t plus = token.find('+', start);
                    if (plus == std::string_view::npos) plus = token.size();
                    const int midi = noteNumber(token.substr(start, plus - start));
                    if (midi >= 0) events.push_back({beat, stepBeats, double(midi), 0.8f});
                    start = plus + 1;
                }
            }
            // A step that added nothing ends the hold, so a '-' after a rest passes time without
            // lengthening the note before it.
            holding = events.size() > before;
            lastStepStart = before;
        }
        beat += stepBeats;
    }
    return events;
}

std::vector<int> parseChord(std::string_view symbol) {
    // Octave 4 is appended to reuse the note reader: "Bb" is read as "Bb4", giving 60 + 11 - 1 =
    // 70.
    const int root =
        noteNumber(std::string(symbol.substr(
                       0, symbol.size() > 1 && (symbol[1] == '#' || symbol[1] == 'b') ? 2 : 1)) +
                   "4");
    // An empty symbol must leave here, because substr(1) below would throw on it.
    if (root < 0) return {};
    std::string_view quality =
        symbol.substr(symbol.size() > 1 && (symbol[1] == '#' || symbol[1] == 'b') ? 2 : 1);
    std::vector<int> tones;
    if (quality.empty())
        tones = {0, 4, 7};
    else if (quality == "m")
        tones = {0, 3, 7};
    else if (quality == "7")
        tones = {0, 4, 7, 10};
    else if (quality == "m7")
        tones = {0, 3, 7, 10};
    else if (quality == "maj7")
        tones = {0, 4, 7, 11};
    else
        return {};
    tones.insert(tones.begin(), root);
    return tones;
}

std::vector<NoteEvent> chordalEvents(const Part& part, const std::vector<std::string>& chords,
                                     int beatsPerBar) {
    std::vector<NoteEvent> events;
    for (size_t bar = 0; bar < chords.size(); ++bar) {
        const std::vector<int> chord = parseChord(chords[bar]);
        // The bar stays silent but keeps its time, since onsets are computed from the bar index.
        if (chord.empty()) continue;
        const int root = chord[0] + 12 * (part.octave - 4);
        const std::vector<int> tones(chord.begin() + 1, chord.end());
        auto degree = [&](std::string_view d) -> std::vector<int> {
            int shift = 0;
            if (!d.empty() && d.back() == 'l') shift = -12, d.remove_suffix(1);
            if (d == "c") {
                std::vector<int> all;
                for (int t : tones)
                    all.push_back(root + t + shift);
                return all;
            }
            int up = 0;
            int n = 0;
            for (char c : d) {
                if (!std::isdigit(static_cast<unsigned char>(c))) return {};
                n = n * 10 + (c - '0');
            }
            // Folds the upper octave onto the lower: '10' becomes 3 with 12 semitones added, so it
            // is the third an octave up.
            if (n >= 8) up = 12, n -= 7;
            const size_t index =
                size_t((n - 1) / 2); // 1 -> root, 3 -> third, 5 -> fifth, 7 -> seventh
            if (n % 2 == 0 || index >= 4) return {};
            // On a plain triad '7' has no tone of its own and plays the root's octave instead; on
            // "C7" it gives 10 semitones.
            const int tone = index < tones.size() ? tones[index] : 12;
            return {root + tone + up + shift};
        };
        double beat = double(bar) * beatsPerBar;
        size_t lastStart = 0;
        bool holding = false;
        for (std::string_view token : tokens(part.pattern)) {
            if (token == "-") {
                if (holding)
                    for (size_t k = lastStart; k < events.size(); ++k)
                        events[k].beats += part.stepBeats;
            } else {
                lastStart = events.size();
                const std::vector<int> notes = token == "." ? std::vector<int>{} : degree(token);
                // Chord notes go in back to back with the same beat, which renderSong relies on to
                // count the strings of a strum.
                for (size_t k = 0; k < notes.size(); ++k)
                    events.push_back({beat, part.stepBeats, double(notes[k]), 0.8f});
                holding = !notes.empty();
            }
            beat += part.stepBeats;
        }
    }
    return events;
}

size_t loopFrames(const Song& song) {
    // Whole-number division, while renderSong places notes by the exact fractional beat; the two
    // agree only if bpm divides the samples per minute evenly.
    const size_t perBeat = size_t(kSampleRate) * 60 / size_t(song.bpm);
    return perBeat * size_t(song.beatsPerBar) * song.chords.size();
}

} // namespace art::sound::music
