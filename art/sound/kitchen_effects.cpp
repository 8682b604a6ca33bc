// Kitchen effects: frying, picking food up, pouring, the bin and the clock. Mostly shaped noise
// and struck modes, so they sit under the tonal interface sounds rather than competing.
#include <algorithm>
#include <cmath>

#include "sound/effects.h"

namespace art::sound::effects {
namespace {

// A falling or rising sine glide with a plucked envelope: the body of pops and bubbles.
Samples glide(double fromHz, double toHz, double glideTime, double seconds, double tau) {
    double phase = 0;
    return synth(seconds, [&](double t) {
        const double hz = toHz + (fromHz - toHz) * std::exp(-t / glideTime);
        phase += hz / kSampleRate;
        return std::sin(kTwoPi * phase) * pluckEnvelope(t, 0.002, tau);
    });
}

// A short burst of filtered noise for clicks, crunches and ticks.
Samples noiseBurst(Noise& noise, double centreHz, double q, double seconds, double tau) {
    Svf filter(centreHz, q);
    return synth(seconds, [&](double t) {
        filter.process(noise.white());
        return filter.band() * pluckEnvelope(t, 0.0005, tau);
    });
}

// Running water: a soft band of noise for the stream and, above all, a dense crowd of tiny
// bubbles, each a sine whose pitch rises as it pops. `centre(t)` sets where both sit; a rising
// centre sounds like a vessel filling up.
template <class Centre>
Samples water(Noise& noise, double seconds, double bubblesPerSecond, Centre centre) {
    Svf stream(900, 0.8);
    LowPass wobble(5.0), rumble(500.0);
    Samples s = synth(seconds, [&](double t) {
        const double drift = 1.0 + 0.25 * wobble.process(noise.white() * 5.f);
        stream.set(centre(t) * drift, 0.8);
        stream.process(noise.white());
        return 0.22 * stream.band() + 0.25 * rumble.process(noise.white());
    });
    const int count = int(bubblesPerSecond * seconds);
    for (int k = 0; k < count; ++k) {
        const double at = noise.uniform(0.0, seconds - 0.05);
        const double hz = centre(at) * std::pow(2.0, noise.uniform(-0.8, 1.2));
        const double life = noise.uniform(0.012, 0.04);
        double phase = 0;
        Samples bubble = synth(life, [&](double t) {
            phase += hz * (1.0 + 0.6 * t / life) / kSampleRate;
            return std::sin(kTwoPi * phase) * pluckEnvelope(t, 0.001, life / 3);
        });
        const double loudness = noise.uniform();
        mixInto(s, bubble, long(samplesFor(at)), float(0.08 + 0.5 * loudness * loudness));
    }
    return s;
}

} // namespace

Samples sizzle() {
    // Frying, heard on every drop: a soft, low-passed hiss of steam under uneven crackles of
    // spitting fat. Most of the energy sits below 4 kHz, so that many pans at once make a warm
    // sizzle rather than a wall of hiss.
    Noise noise(0x512211E0);
    Svf hissBand(2600, 0.5);
    LowPass top(4500), top2(4500);
    HighPass lowCut(400);
    LowPass flutter(7.0);
    const double length = 2.2;
    Samples s = synth(length, [&](double t) {
        hissBand.process(noise.white());
        const double swell = 0.75 + 0.25 * std::tanh(4.0 * flutter.process(noise.white() * 4.f));
        // The first moment on the hot metal is the loudest.
        const double onset = std::min(1.0, t / 0.02) * (1.0 + 0.8 * std::exp(-t / 0.25));
        return top2.process(top.process(lowCut.process(hissBand.band()))) * swell * onset;
    });
    // Crackles: sparse, uneven pops of fat, each a short burst of mid noise.
    for (int k = 0; k < 70; ++k) {
        const double at = noise.uniform(0.0, length - 0.05);
        Samples pop = noiseBurst(noise, noise.uniform(900, 2600), 1.2, 0.012, 0.0025);
        LowPass soft(3500);
        for (float& v : pop)
            v = soft.process(v);
        mixInto(s, pop, long(samplesFor(at)), float(noise.uniform(0.3, 0.7)));
    }
    fadeOut(s, 0.7);
    return s;
}

Samples foodPick() {
    Noise noise(0xF00D0001);
    Samples s = glide(540, 250, 0.03, 0.14, 0.035);
    LowPass soft(2000);
    for (size_t i = 0; i < samplesFor(0.01); ++i)
        s[i] += 0.25f * soft.process(noise.white()) * decay(double(i) / kSampleRate, 0.003);
    fadeOut(s, 0.02);
    return s;
}

Samples itemCatch() {
    Noise noise(0xCA7C0001);
    Svf sweep(800, 2.0);
    Samples s = synth(0.2, [&](double t) {
        sweep.set(800 + 2600 * std::min(1.0, t / 0.12), 2.0);
        sweep.process(noise.white());
        const double window = t < 0.12 ? std::sin(std::numbers::pi * t / 0.12) : 0.0;
        return 0.45 * sweep.band() * window;
    });
    mixInto(s, glide(600, 1150, 0.02, 0.12, 0.04), long(samplesFor(0.08)), 0.7f);
    fadeOut(s, 0.02);
    return s;
}

Samples ketchupPick() {
    Noise noise(0x4E7C0001);
    Svf squelch(1800, 6.0);
    Samples s = synth(0.25, [&](double t) {
        squelch.set(300 + 1500 * std::exp(-t / 0.05), 6.0);
        squelch.process(noise.white());
        return 0.35 * squelch.low() * pluckEnvelope(t, 0.01, 0.06);
    });
    mixInto(s, glide(220, 150, 0.03, 0.12, 0.04), 0, 0.6f);
    fadeOut(s, 0.03);
    return s;
}

Samples saladPick() {
    Noise noise(0x5A1AD001);
    Samples s(samplesFor(0.18), 0.f);
    // A few quick grains of mid noise, rounded off on top, over a small soft thump: a crisp
    // leaf crunch that does not hiss.
    const double grains[] = {0.0, 0.012, 0.024, 0.038, 0.052, 0.07, 0.088, 0.11};
    for (double at : grains) {
        Samples grain =
            noiseBurst(noise, noise.uniform(1400, 2800), 0.9, 0.04, noise.uniform(0.008, 0.014));
        LowPass soft(3500);
        for (float& v : grain)
            v = soft.process(v);
        mixInto(s, grain, long(samplesFor(at)), float(noise.uniform(0.6, 1.0)));
    }
    mixInto(s, glide(260, 160, 0.02, 0.08, 0.02), 0, 0.2f);
    fadeOut(s, 0.02);
    return s;
}

Samples shelfPick() {
    Noise noise(0x5E1F0001);
    Samples s =
        strike(410, {{1.0, 1.0, 0.045}, {2.57, 0.5, 0.028}, {4.1, 0.25, 0.014}, {6.3, 0.1, 0.008}},
               0.2, 0.0008);
    LowPass soft(3000);
    for (size_t i = 0; i < samplesFor(0.006); ++i)
        s[i] += 0.4f * soft.process(noise.white()) * decay(double(i) / kSampleRate, 0.002);
    fadeOut(s, 0.03);
    return s;
}

Samples binLid() {
    Noise noise(0xB1B1D001);
    // A thin metal lid: inharmonic modes, each doubled a touch apart so the ring shimmers.
    std::vector<Mode> modes;
    const double ratios[] = {1.0, 2.23, 3.88, 5.85, 8.33, 11.7};
    const double taus[] = {0.45, 0.34, 0.26, 0.2, 0.14, 0.09};
    for (int k = 0; k < 6; ++k) {
        const double amp = 1.0 / (1.0 + 0.5 * k);
        modes.push_back({ratios[k], amp, taus[k]});
        modes.push_back({ratios[k] * 1.0035, amp * 0.6, taus[k] * 0.9});
    }
    Samples s(samplesFor(0.9), 0.f);
    mixInto(s, strike(287, modes, 0.3, 0.0005), 0, 0.25f); // the lid catches the rim
    mixInto(s, strike(287, modes, 0.85, 0.0005), long(samplesFor(0.05)), 0.7f); // and slams shut
    Samples thud = synth(0.15, [](double t) { return std::sin(kTwoPi * 85 * t) * decay(t, 0.04); });
    mixInto(s, thud, long(samplesFor(0.05)), 0.6f);
    mixInto(s, noiseBurst(noise, 3000, 0.7, 0.02, 0.003), long(samplesFor(0.05)), 0.8f);
    fadeOut(s, 0.15);
    return s;
}

Samples clockTicking() {
    Noise noise(0xC10C0001);
    Samples s(samplesFor(10.0), 0.f);
    // Twenty beats at two a second: a brighter tick, then a duller tock.
    for (int k = 0; k < 20; ++k) {
        const bool tick = k % 2 == 0;
        const double hz = tick ? 3300 : 2200;
        Samples beat = noiseBurst(noise, hz, 9.0, 0.06, 0.006);
        beat.resize(std::max(beat.size(), samplesFor(0.14)), 0.f);
        mixInto(beat, strike(hz, {{1.0, 0.5, 0.012}, {1.5, 0.2, 0.008}}, 0.06), 0, 1.f);
        // A woody body under the click, so the ticking carries over the music.
        mixInto(beat, strike(tick ? 880 : 660, {{1.0, 0.7, 0.035}, {2.4, 0.25, 0.015}}, 0.14), 0,
                1.f);
        mixInto(s, beat, long(samplesFor(0.5 * k)), tick ? 1.f : 0.8f);
    }
    return s;
}

Samples coffeeTap() {
    Noise noise(0xC0FFEE01);
    const double length = 3.0;
    Samples s(samplesFor(length), 0.f);
    const double on = 0.08, off = 2.86;
    // The tap handle clicks, then a steady stream, then the handle again.
    const std::vector<Mode> handle = {{1.0, 1.0, 0.012}, {2.7, 0.4, 0.006}};
    mixInto(s, strike(1700, handle, 0.06), 0, 0.5f);
    Samples stream = water(noise, off - on, 140.0, [](double) { return 850.0; });
    fadeIn(stream, 0.06);
    fadeOut(stream, 0.08);
    mixInto(s, stream, long(samplesFor(on)), 0.9f);
    mixInto(s, strike(1500, handle, 0.06), long(samplesFor(off + 0.02)), 0.45f);
    fadeOut(s, 0.05);
    return s;
}

Samples bottleFill() {
    Noise noise(0xB0771E01);
    const double length = 3.0;
    // The air column above the drink shortens, so its resonance climbs as the bottle fills.
    Samples s = water(noise, length, 110.0,
                      [&](double t) { return 380.0 * std::pow(1400.0 / 380.0, t / length); });
    // The air column's own resonance, heard as a rising hollow tone under the bubbles.
    Svf column(380, 5.0);
    for (size_t i = 0; i < s.size(); ++i) {
        const double t = double(i) / kSampleRate;
        column.set(380.0 * std::pow(1400.0 / 380.0, t / length), 5.0);
        column.process(noise.white());
        s[i] += 0.35f * column.band();
    }
    fadeIn(s, 0.05);
    fadeOut(s, 0.18);
    return s;
}

Samples crackle() {
    // Fat spitting in a pan that has gone too hot: a faint hiss under sharp, uneven pops that
    // come thicker towards the end, a warning that stands out from the steady sizzle.
    Noise noise(0xC4AC1E01);
    const double length = 1.1;
    Svf hiss(5200, 0.7);
    Samples s = synth(length, [&](double t) {
        hiss.process(noise.white());
        return 0.14 * hiss.band() * std::min(1.0, t / 0.05);
    });
    for (int k = 0; k < 50; ++k) {
        // A uniform draw to a power under one bunches the pops towards the end.
        const double u = noise.uniform();
        const double at = (length - 0.06) * std::pow(u, 0.7);
        Samples pop =
            noiseBurst(noise, noise.uniform(1800, 6500), 1.2, 0.018, noise.uniform(0.0015, 0.004));
        mixInto(pop, glide(noise.uniform(900, 1600), 500, 0.004, 0.018, 0.003), 0, 0.35f);
        mixInto(s, pop, long(samplesFor(at)), float(noise.uniform(0.35, 1.0)));
    }
    // Pops that land together would stick out far above the rest: a soft clip rounds them off,
    // so the crackle as a whole carries as well as the kitchen's other warnings.
    const float peak = std::max(peakOf(s), 1e-6f);
    for (float& v : s)
        v = std::tanh(2.f * v / peak);
    fadeIn(s, 0.01);
    fadeOut(s, 0.08);
    return s;
}

Samples foodBurnt() {
    // A flare of flame: a soft low "whoomp" of noise whose brightness falls away, with a few
    // last pops and a charred hiss trailing off.
    Noise noise(0xB0B7F1A3);
    const double length = 1.2;
    Svf body(900, 0.8);
    LowPass rumble(180);
    Samples s = synth(length, [&](double t) {
        body.set(300 + 2400 * std::exp(-t / 0.12), 0.8);
        body.process(noise.white());
        const double swell = std::min(1.0, t / 0.03) * std::exp(-t / 0.35);
        return (0.8 * body.low() + 0.9 * rumble.process(noise.white() * 3.f)) * swell;
    });
    Samples thump = synth(0.25, [](double t) {
        return std::sin(kTwoPi * (70 + 40 * std::exp(-t / 0.03)) * t) *
               pluckEnvelope(t, 0.004, 0.07);
    });
    mixInto(s, thump, 0, 0.7f);
    for (int k = 0; k < 10; ++k)
        mixInto(s, noiseBurst(noise, noise.uniform(2000, 5000), 1.2, 0.012, 0.003),
                long(samplesFor(noise.uniform(0.15, length - 0.1))),
                float(noise.uniform(0.2, 0.5)));
    fadeOut(s, 0.25);
    return s;
}

} // namespace art::sound::effects
