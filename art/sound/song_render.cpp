// Renders a song into a seamless stereo loop. Everything is mixed circularly: a note that rings
// past the loop's end continues at its start, and the echo runs over the loop twice so its tail
// from the end is already sounding at the start. The loop's end therefore joins its start exactly.
#include <cmath>

#include "sound/music.h"

namespace art::sound::music {
namespace {

void pan(float position, float& left, float& right) {
    const double angle = (double(position) + 1.0) * std::numbers::pi / 4.0;
    left = float(std::cos(angle));
    right = float(std::sin(angle));
}

// Ping-pong echo over a periodic send: the first pass fills the delay lines, the second adds
// what they return to the mix.
void addEcho(const Song& song, const Samples& send, Samples& left, Samples& right) {
    const size_t n = send.size();
    const size_t delay = size_t(std::lround(song.echoBeats * 60.0 / song.bpm * kSampleRate));
    if (n == 0 || delay == 0) return;
    std::vector<float> lineL(delay, 0.f), lineR(delay, 0.f);
    LowPass darkenL(3500), darkenR(3500);
    size_t at = 0;
    for (int pass = 0; pass < 2; ++pass) {
        for (size_t i = 0; i < n; ++i) {
            const float outL = lineL[at], outR = lineR[at];
            lineL[at] = darkenL.process(send[i] + outR * song.echoFeedback);
            lineR[at] = darkenR.process(outL * song.echoFeedback);
            if (pass == 1) {
                left[i] += outL;
                right[i] += outR;
            }
            if (++at == delay) at = 0;
        }
    }
}

} // namespace

Clip renderSong(const Song& song) {
    const size_t frames = loopFrames(song);
    Clip clip;
    clip.loop = true;
    clip.left.assign(frames, 0.f);
    clip.right.assign(frames, 0.f);
    Samples send(frames, 0.f);
    const double samplesPerBeat = double(kSampleRate) * 60.0 / song.bpm;
    const double totalBeats = double(song.beatsPerBar) * double(song.chords.size());
    Noise noise(song.seed);

    for (const Part& part : song.parts) {
        std::vector<NoteEvent> events;
        if (part.chordal) {
            events = chordalEvents(part, song.chords, song.beatsPerBar);
        } else {
            // A written pattern repeats until the song is full.
            const std::vector<NoteEvent> once = parsePattern(part.pattern, part.stepBeats);
            const double length = double(tokensLength(part.pattern)) * part.stepBeats;
            for (double start = 0; length > 0 && start < totalBeats - 1e-9; start += length)
                for (NoteEvent e : once)
                    if (start + e.beat < totalBeats - 1e-9) {
                        e.beat += start;
                        events.push_back(e);
                    }
        }
        float gl = 1.f, gr = 1.f;
        pan(part.pan, gl, gr);
        double lastBeat = -1;
        int strumIndex = 0;
        for (const NoteEvent& e : events) {
            strumIndex = e.beat == lastBeat ? strumIndex + 1 : 0;
            lastBeat = e.beat;
            // A little unevenness in loudness keeps repeated notes from sounding mechanical.
            const float velocity = e.velocity * float(noise.uniform(0.9, 1.05));
            const double held = e.beats * 60.0 / song.bpm;
            const Samples note = playNote(part.instrument, midiToHz(e.midi), held, velocity, noise);
            const long onset =
                std::lround(e.beat * samplesPerBeat + strumIndex * part.strum * kSampleRate);
            mixCircular(clip.left, note, onset, part.gain * gl);
            mixCircular(clip.right, note, onset, part.gain * gr);
            if (part.echo > 0) mixCircular(send, note, onset, part.gain * part.echo);
        }
    }
    addEcho(song, send, clip.left, clip.right);
    return clip;
}

} // namespace art::sound::music
