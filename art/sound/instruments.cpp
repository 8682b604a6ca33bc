/*
 * Renders one note per playNote call: the switch picks an instrument function, which builds a
 * fresh buffer and scales it by velocity. Oscillator phases, filters and the string's delay line
 * are local to the call, so no note inherits state from the one before. The caller's noise stream
 * is the exception: instruments that take it advance it, so the order of calls changes their
 * samples. Where a phase or filter advances inside a synth callback, it moves one step per call
 * rather than following t, so the callback must run once per sample in order.
 */
#include "sound/instruments.h"

#include <algorithm>
#include <cmath>

namespace art::sound::music {
namespace {

// Multiplies the tail after the note is released by a short fade, so a held-note instrument
// stops when the note ends instead of ringing on.
void damp(Samples& s, double held, double release) {
    const size_t start = samplesFor(held);
    const size_t length = std::max<size_t>(1, samplesFor(release));
    // The gain is squared, so halfway through the release it is already 0.25. The buffer keeps its
    // length, and a start beyond its end leaves it untouched.
    for (size_t i = start; i < s.size(); ++i) {
        const double r = double(i - start) / double(length);
        s[i] *= r >= 1.0 ? 0.f : float((1.0 - r) * (1.0 - r));
    }
}

Samples steelPan(double hz, double held, float v) {
    Samples s = strike(hz,
                       {{1.0, 1.0, 0.5},
                        {2.0, 0.5, 0.32},
                        {3.0, 0.2, 0.18},
                        {4.02, 0.08, 0.1},
                        {5.98, 0.04, 0.05}},
                       held + 0.5, 0.002);
    // The fade ends at held + 0.5, the duration requested from strike: a 0.3 s note fades from 0.5
    // s to 0.8 s.
    damp(s, held + 0.2, 0.3);
    for (float& x : s)
        x *= v;
    return s;
}

Samples marimba(double hz, double held, float v) {
    // Velocity scales the upper modes here and the whole note below, so they grow with its square
    // and soft notes sound duller. The length stops growing once held passes 0.6 s.
    Samples s = strike(hz, {{1.0, 1.0, 0.32}, {3.93, 0.22 * v, 0.05}, {9.2, 0.05 * v, 0.015}},
                       std::min(held + 0.6, 1.2), 0.0015);
    for (float& x : s)
        x *= v;
    return s;
}

Samples glock(double hz, double held, float v) {
    Samples s = strike(hz, {{1.0, 1.0, 0.6}, {2.76, 0.3, 0.18}, {5.4, 0.1, 0.06}},
                       std::min(held + 1.0, 1.6), 0.001);
    for (float& x : s)
        x *= v;
    return s;
}

// Karplus-Strong string: a noise burst circulating in a tuned delay line that loses its highs.
Samples ukulele(double hz, double held, float v, Noise& noise) {
    const double length =
        std::max(2.0, kSampleRate / hz - 0.5); // the averaging filter adds half a sample
    // The spare slots keep both interpolated reads behind the write position. With a period of
    // 100.25 samples, length is 99.75, size is 102 and the first read falls at 2.25.
    const size_t size = size_t(length) + 3;
    std::vector<float> line(size, 0.f);
    LowPass pickTone(2500 + 4000 * v);
    for (size_t i = 0; i < size; ++i)
        line[i] = pickTone.process(noise.white());
    Samples s(samplesFor(held + 0.15));
    size_t write = 0;
    float previous = 0.f;
    const size_t releaseAt = samplesFor(held);
    for (size_t i = 0; i < s.size(); ++i) {
        double readPos = double(write) - length;
        while (readPos < 0)
            readPos += double(size);
        const size_t r0 = size_t(readPos) % size, r1 = (r0 + 1) % size;
        const float frac = float(readPos - std::floor(readPos));
        const float y = line[r0] + (line[r1] - line[r0]) * frac;
        // The loss applies once per trip round the loop, so higher notes die faster. In the 0.15 s
        // tail a 220 Hz string makes 33 trips and falls to about 0.09.
        const float loss = i < releaseAt ? 0.996f : 0.93f; // a lifted finger stops the string
        line[write] = loss * 0.5f * (y + previous);
        previous = y;
        write = (write + 1) % size;
        s[i] = y * v;
    }
    fadeIn(s, 0.001);
    fadeOut(s, 0.02);
    return s;
}

Samples bass(double hz, double held, float v) {
    Samples s = synth(held + 0.06, [&](double t) {
        const double x = kTwoPi * hz * t;
        const double body = std::sin(x) + 0.3 * std::sin(2 * x) * decay(t, 0.15) +
                            0.1 * std::sin(3 * x) * decay(t, 0.05);
        return body * pluckEnvelope(t, 0.004, 0.6);
    });
    // The release matches the 0.06 s added to the buffer, so the note reaches silence as it ends.
    damp(s, held, 0.06);
    for (float& x : s)
        x *= v;
    return s;
}

Samples pad(double hz, double held, float v) {
    LowPass tone(1300);
    // Staggered starting phases keep the three detuned saws from jumping together at the onset.
    double p[3] = {0.0, 0.31, 0.67};
    const double detune[3] = {1.0, 1.004, 0.9965};
    return synth(held + 0.6, [&](double t) {
        float sum = 0.f;
        for (int k = 0; k < 3; ++k) {
            const double step = hz * detune[k] / kSampleRate;
            p[k] += step;
            sum += sawWave(p[k], step);
        }
        return tone.process(sum / 3.f) * adsr(t, 0.25, 0.6, 0.8, 0.6, held) * v;
    });
}

Samples whistle(double hz, double held, float v, Noise& noise) {
    Svf breath(hz * 2, 2.0);
    double phase = 0;
    return synth(held + 0.08, [&](double t) {
        // Vibrato eases in only on longer notes, as a player would.
        const double vibrato =
            1.0 + 0.006 * std::sin(kTwoPi * 5.2 * t) * std::clamp((t - 0.15) / 0.2, 0.0, 1.0);
        // The note starts 1.5% flat and slides up to pitch within 20 ms. Because the frequency
        // varies, phase is accumulated instead of computed from t.
        const double f = hz * vibrato * (t < 0.02 ? 0.985 + 0.015 * t / 0.02 : 1.0);
        phase += f / kSampleRate;
        breath.process(noise.white());
        const double tone = std::sin(kTwoPi * phase) + 0.12 * std::sin(2 * kTwoPi * phase);
        return (tone + 0.12 * breath.band()) * adsr(t, 0.025, 0.2, 0.8, 0.08, held) * v;
    });
}

Samples kick(float v) {
    double phase = 0;
    return synth(0.35, [&](double t) {
        // The pitch drops from 143 Hz towards 48 Hz, passing about 83 Hz after 30 ms.
        phase += (48 + 95 * std::exp(-t / 0.03)) / kSampleRate;
        return std::sin(kTwoPi * phase) * pluckEnvelope(t, 0.001, 0.12) * v;
    });
}

Samples clap(float v, Noise& noise) {
    Svf band(1400, 1.1);
    return synth(0.22, [&](double t) {
        band.process(noise.white());
        // Three quick slaps blur into one clap, then a short room tail.
        double env = 0;
        // Slaps start at 0, 9 and 18 ms. Taking the maximum instead of the sum keeps overlaps from
        // growing louder.
        for (int k = 0; k < 3; ++k)
            env = std::max(env, double(pluckEnvelope(t - 0.009 * k, 0.0005, 0.005)));
        env = std::max(env, 0.5 * double(pluckEnvelope(t - 0.02, 0.001, 0.06)));
        return band.band() * env * v;
    });
}

Samples shaker(float v, Noise& noise) {
    HighPass hp(6000);
    return synth(0.09, [&](double t) {
        return hp.process(noise.white()) * pluckEnvelope(t, 0.006, 0.025) * v;
    });
}

Samples conga(double hz, float v, Noise& noise) {
    // Only the skin's tuning matters: a high or a low drum, its pitch dipping after the slap.
    const double tune = hz > 300 ? 330.0 : 220.0;
    HighPass slap(1500);
    double phase = 0;
    return synth(0.3, [&](double t) {
        // The high drum starts at about 370 Hz and settles to 330 Hz.
        phase += tune * (1.0 + 0.12 * std::exp(-t / 0.02)) / kSampleRate;
        return (std::sin(kTwoPi * phase) * pluckEnvelope(t, 0.001, 0.09) +
                0.3 * slap.process(noise.white()) * decay(t, 0.004)) *
               v;
    });
}

Samples waves(double held, float v, Noise& noise) {
    LowPass surf(500), grain(40);
    return synth(held, [&](double t) {
        const double x = t / held;
        // The squared sine is zero at both ends, so the surf needs no separate fades. Swell drives
        // brightness as well as level: at the midpoint it is 0.8, giving a 1470 Hz cutoff.
        const double swell =
            std::pow(std::sin(std::numbers::pi * x), 2.0) * (0.8 + 0.2 * std::sin(kTwoPi * 3 * x));
        surf.setCutoff(350 + 1400 * swell);
        const double texture = 0.7 + 0.6 * grain.process(noise.white() * 8.f);
        return surf.process(noise.white()) * swell * texture * v;
    });
}

} // namespace

Samples playNote(Instrument instrument, double hz, double held, float velocity, Noise& noise) {
    switch (instrument) {
    case Instrument::SteelPan:
        return steelPan(hz, held, velocity);
    case Instrument::Marimba:
        return marimba(hz, held, velocity);
    case Instrument::Ukulele:
        return ukulele(hz, held, velocity, noise);
    case Instrument::Bass:
        return bass(hz, held, velocity);
    case Instrument::Pad:
        return pad(hz, held, velocity);
    case Instrument::Glock:
        return glock(hz, held, velocity);
    case Instrument::Whistle:
        return whistle(hz, held, velocity, noise);
    case Instrument::Kick:
        return kick(velocity);
    case Instrument::Clap:
        return clap(velocity, noise);
    case Instrument::Shaker:
        return shaker(velocity, noise);
    case Instrument::Conga:
        return conga(hz, velocity, noise);
    case Instrument::Waves:
        return waves(held, velocity, noise);
    }
    // Reached only by a value outside the enumerators above, which yields an empty buffer.
    return {};
}

} // namespace art::sound::music
