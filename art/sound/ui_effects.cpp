// Interface and feedback effects: short tonal sounds that tell the player something happened.
#include <cmath>
#include <numbers>

#include "sound/effects.h"

namespace art::sound::effects {
namespace {

double sine(double hz, double t) { return std::sin(kTwoPi * hz * t); }

// A bright struck bar, like a small glockenspiel or marimba key, for jingles.
Samples bar(double hz, double seconds, double tau) {
    return strike(hz, {{1.0, 1.0, tau}, {2.76, 0.28, tau * 0.35}, {5.40, 0.10, tau * 0.15}},
                  seconds, 0.002);
}

// A brass-like note: two detuned sawtooths through a low-pass that opens with the attack.
Samples brass(double hz, double held, double release) {
    Svf filter(800, 0.9);
    double p1 = 0, p2 = 0;
    const double total = held + release;
    return synth(total, [&](double t) {
        const double vibrato = 1.0 + 0.004 * std::sin(kTwoPi * 5.5 * t) * std::min(1.0, t / 0.25);
        const double step1 = hz * vibrato / kSampleRate, step2 = hz * 1.006 * vibrato / kSampleRate;
        p1 += step1;
        p2 += step2;
        const float raw = 0.5f * (sawWave(p1, step1) + sawWave(p2, step2));
        const double open = std::min(1.0, t / 0.05);
        filter.set(700 + 2600 * open * (0.6 + 0.4 * std::exp(-t / 0.3)), 0.9);
        filter.process(raw);
        return filter.low() * adsr(t, 0.02, 0.15, 0.75, release, held);
    });
}

} // namespace

Samples buttonClick() {
    Noise noise(0xC11C0001);
    HighPass hp(3000);
    Samples s = synth(0.07, [&](double t) {
        return 0.55 * sine(2300, t) * decay(t, 0.005) + 0.35 * sine(850, t) * decay(t, 0.011) +
               0.3 * hp.process(noise.white()) * decay(t, 0.0015);
    });
    fadeOut(s, 0.01);
    return s;
}

Samples menuClick() {
    double phase = 0;
    Samples s = synth(0.12, [&](double t) {
        // A quick upward glide reads as a soft "bloop" rather than a tick.
        const double hz = 620 + 780 * (1.0 - std::exp(-t / 0.018));
        phase += hz / kSampleRate;
        return (std::sin(kTwoPi * phase) + 0.2 * std::sin(2 * kTwoPi * phase)) *
               pluckEnvelope(t, 0.002, 0.028);
    });
    fadeOut(s, 0.02);
    return s;
}

Samples highlightBeep() {
    // Heard on every drag highlight, so soft and round: a low, mellow "boop" (a sine with a
    // little octave, sliding up a few cents) that swells in over 25 ms and dies away smoothly,
    // nothing sharp or piercing.
    Samples s = synth(0.2, [&](double t) {
        const double glide = 1.0 + 0.012 * std::min(1.0, t / 0.05);
        const double swell = std::sin(std::numbers::pi / 2 * std::min(1.0, t / 0.025));
        const double body = std::exp(-t / 0.055);
        return (sine(784.0 * glide, t) + 0.12 * sine(1568.0 * glide, t)) * swell * body;
    });
    fadeOut(s, 0.04);
    return s;
}

Samples sparkle() {
    Noise noise(0x5BA4C1E0);
    Samples s(samplesFor(1.5), 0.f);
    // A run of tiny bells climbing a pentatonic scale, slightly uneven like scattered glitter.
    const double scale[] = {0, 2, 4, 7, 9};
    for (int k = 0; k < 16; ++k) {
        const double when = 0.055 * k + noise.uniform(0.0, 0.02);
        const double midi = 96 + scale[k % 5] + 12 * (k / 10) - (k % 3 == 2 ? 5 : 0);
        const float gain = float(0.55 + 0.45 * noise.uniform()) * float(1.0 - 0.03 * k);
        mixInto(s, bar(midiToHz(midi), 0.5, 0.16), long(samplesFor(when)), gain);
    }
    HighPass hp(7000);
    for (size_t i = 0; i < s.size(); ++i) {
        const double t = double(i) / kSampleRate;
        const double shimmer = std::sin(std::numbers::pi * std::min(1.0, t / 1.1));
        s[i] += float(0.06 * shimmer * hp.process(noise.white()));
    }
    fadeOut(s, 0.15);
    return s;
}

Samples levelFanfare() {
    Samples s(samplesFor(2.8), 0.f);
    // Pick-up triplet into a held high note, then the tonic chord.
    struct Note {
        double at, held, midi;
        float gain;
    };
    const Note lead[] = {{0.00, 0.12, 67, 0.8f}, {0.15, 0.12, 72, 0.85f}, {0.30, 0.12, 76, 0.9f},
                         {0.45, 0.28, 79, 1.0f}, {0.78, 0.12, 76, 0.85f}, {0.93, 1.35, 84, 1.0f}};
    for (const Note& n : lead)
        mixInto(s, brass(midiToHz(n.midi), n.held, 0.25), long(samplesFor(n.at)), 0.45f * n.gain);
    for (double midi : {60.0, 64.0, 67.0, 72.0})
        mixInto(s, brass(midiToHz(midi), 1.35, 0.4), long(samplesFor(0.93)), 0.2f);
    // A soft drum under the chord and a glint of bells on top.
    Samples boom = synth(0.6, [](double t) {
        return std::sin(kTwoPi * (70 * t + 30 * 0.08 * (1 - std::exp(-t / 0.08)))) * decay(t, 0.18);
    });
    mixInto(s, boom, long(samplesFor(0.93)), 0.5f);
    const double bells[] = {96, 100, 103, 108};
    for (int k = 0; k < 4; ++k)
        mixInto(s, bar(midiToHz(bells[k]), 0.9, 0.3), long(samplesFor(0.95 + 0.07 * k)), 0.18f);
    fadeOut(s, 0.3);
    return s;
}

Samples gameStart() {
    Samples s(samplesFor(1.3), 0.f);
    // A quick rising arpeggio, then a bright two-note chord: "ready, go!".
    const double run[] = {72, 76, 79, 84};
    for (int k = 0; k < 4; ++k)
        mixInto(s, bar(midiToHz(run[k]), 0.5, 0.12), long(samplesFor(0.085 * k)), 0.7f);
    for (double midi : {88.0, 91.0, 96.0})
        mixInto(s, bar(midiToHz(midi), 0.95, 0.35), long(samplesFor(0.36)), 0.45f);
    double phase = 0;
    Samples whistle = synth(0.34, [&](double t) {
        const double hz = midiToHz(72 + 24 * t / 0.34);
        phase += hz / kSampleRate;
        return std::sin(kTwoPi * phase) * adsr(t, 0.03, 0.1, 0.8, 0.06, 0.28);
    });
    mixInto(s, whistle, 0, 0.25f);
    fadeOut(s, 0.2);
    return s;
}

Samples customerArrives() {
    Samples s(samplesFor(0.9), 0.f);
    // Shop-door chime: a high note falling a major third.
    mixInto(
        s, strike(midiToHz(79), {{1.0, 1.0, 0.35}, {2.0, 0.25, 0.2}, {3.0, 0.08, 0.1}}, 0.9, 0.002),
        0, 0.8f);
    mixInto(
        s, strike(midiToHz(75), {{1.0, 1.0, 0.4}, {2.0, 0.25, 0.22}, {3.0, 0.08, 0.1}}, 0.7, 0.002),
        long(samplesFor(0.17)), 0.8f);
    fadeOut(s, 0.12);
    return s;
}

Samples serveBell() {
    Noise noise(0xBE11BE11);
    // Its highest modes are kept faint and short: near 15 kHz a bell's partial pierces on a
    // phone's small speaker.
    const std::vector<Mode> modes = {{1.0, 1.0, 0.75},
                                     {1.004, 0.45, 0.7},
                                     {2.32, 0.45, 0.42},
                                     {4.25, 0.2, 0.2},
                                     {6.63, 0.025, 0.05}};
    Samples s(samplesFor(1.6), 0.f);
    // A small counter bell struck twice in quick succession, the second a little softer.
    mixInto(s, strike(2350, modes, 1.6, 0.0005), 0, 0.7f);
    mixInto(s, strike(2350, modes, 1.45, 0.0005), long(samplesFor(0.13)), 0.5f);
    HighPass hp(2000);
    LowPass top(6000);
    for (size_t i = 0; i < samplesFor(0.004); ++i)
        s[i] += 0.2f * top.process(hp.process(noise.white())) * (1.f - float(i) / 176.f);
    fadeOut(s, 0.25);
    return s;
}

Samples itemReady() {
    Samples s(samplesFor(0.45), 0.f);
    double phase = 0;
    Samples pop = synth(0.05, [&](double t) {
        phase += (300 + 500 * t / 0.05) / kSampleRate;
        return std::sin(kTwoPi * phase) * pluckEnvelope(t, 0.002, 0.015);
    });
    mixInto(s, pop, 0, 0.5f);
    mixInto(s, bar(midiToHz(81), 0.35, 0.1), long(samplesFor(0.03)), 0.7f);
    mixInto(s, bar(midiToHz(88), 0.37, 0.14), long(samplesFor(0.1)), 0.75f);
    fadeOut(s, 0.08);
    return s;
}

Samples notThis() {
    // A gentle "uh-uh": two muted wooden notes falling a minor third, soft at the attack and dull
    // on top, so a wrong dish is answered without a buzzer's scolding.
    Samples s(samplesFor(0.42), 0.f);
    const double notes[] = {392.0, 329.6};
    for (int k = 0; k < 2; ++k) {
        Samples note =
            strike(notes[k], {{1.0, 1.0, 0.07}, {3.9, 0.18, 0.02}, {2.0, 0.25, 0.04}}, 0.24, 0.006);
        LowPass dull(1600);
        for (float& v : note)
            v = dull.process(v);
        mixInto(s, note, long(samplesFor(0.15 * k)), k == 0 ? 0.85f : 1.f);
    }
    fadeOut(s, 0.05);
    return s;
}

} // namespace art::sound::effects
